"""Building blocks for level content: solids with their shapes, markers, vehicles, collectibles.

Each function returns the JSON object of a scene object (docs/content.md). The levels written
with them are in scripts/levels/build.py; the JSON they write is the content, this only saves
typing it.
"""

import argparse
import json
import os

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
CONTENT = os.path.join(ROOT, "content")

# Colours, 0..1.
ASPHALT = [0.23, 0.24, 0.26]
CONCRETE = [0.62, 0.62, 0.6]
GRASS = [0.3, 0.5, 0.25]
WATER = [0.15, 0.35, 0.6]
SAND = [0.76, 0.7, 0.5]
WHITE = [0.92, 0.92, 0.9]
YELLOW = [0.95, 0.78, 0.1]
RED = [0.8, 0.15, 0.12]
BLUE = [0.15, 0.3, 0.75]
GREEN = [0.15, 0.55, 0.25]
ORANGE = [0.9, 0.45, 0.1]
GREY = [0.5, 0.5, 0.52]
DARK = [0.12, 0.12, 0.13]
BRICK = [0.6, 0.3, 0.22]
STEEL = [0.55, 0.58, 0.62]
WOOD = [0.55, 0.38, 0.2]


def num(v):
    v = round(float(v), 3)
    return int(v) if v.is_integer() else v


def obj(name, pos=None, rot=None, tag=None, active=None, comps=(), children=(), scale=None):
    o = {"name": name}
    if tag:
        o["tag"] = tag
    if active is False:
        o["active"] = False
    if pos is not None:
        o["position"] = [num(v) for v in pos]
    if rot is not None:
        o["rotation"] = [num(v) for v in rot]
    if scale is not None:
        o["scale"] = scale
    if comps:
        o["components"] = list(comps)
    if children:
        o["children"] = list(children)
    return o


def comp(cls, enabled=True, **fields):
    c = {"class": cls}
    if not enabled:
        c["enabled"] = False
    if fields:
        c["fields"] = fields
    return c


def ref(path):
    return {"ref": path}


def shape(size, colour, kind="box", texture=None, centre=None, glow=False):
    f = {"size": size, "colour": colour}
    if kind != "box":
        f["kind"] = kind
    if texture:
        f["texture"] = texture
    if centre:
        f["centre"] = centre
    if glow:
        f["glow"] = True
    return comp("Shape", **f)


def box_collider(size, centre=None, trigger=False):
    f = {"size": size}
    if centre:
        f["centre"] = centre
    if trigger:
        f["is_trigger"] = True
    return comp("BoxCollider", **f)


def solid(name, pos, size, colour, texture=None, rot=None, children=(), tag=None, active=None):
    """A static box that vehicles hit: collider and look together."""
    return obj(name, pos, rot, tag=tag, active=active,
               comps=[box_collider(size), shape(size, colour, texture=texture)], children=children)


def deco(name, pos, size, colour, kind="box", texture=None, rot=None, glow=False, children=()):
    """Only a look: nothing to hit."""
    return obj(name, pos, rot, comps=[shape(size, colour, kind, texture, glow=glow)],
               children=children)


def floor(name, pos, size, colour, texture=None, rot=None):
    """A flat surface on the ground (road, yard, marking): drawn, not hit."""
    return obj(name, [pos[0], pos[1] + 0.01, pos[2]], rot,
               comps=[shape([size[0], 0, size[1]], colour, "plane", texture)])


def ground(width, length, colour, texture, centre=(0, 0)):
    """The level's floor: a 1 m slab whose top is at height 0, as wide as the level."""
    x, z = centre
    return obj("Ground", [x, -0.5, z], comps=[
        box_collider([width, 1, length]),
        shape([width, 0, length], colour, "plane", texture, centre=[0, 0.5, 0])])


def bounds(x0, x1, z0, z1, height=3, colour=CONCRETE, texture="brick"):
    """Four walls around the level, so no vehicle leaves it."""
    w, l = x1 - x0, z1 - z0
    cx, cz = (x0 + x1) / 2, (z0 + z1) / 2
    h = height / 2
    return obj("Bounds", children=[
        solid("Wall North", [cx, h, z1 + 0.5], [w + 2, height, 1], colour, texture),
        solid("Wall South", [cx, h, z0 - 0.5], [w + 2, height, 1], colour, texture),
        solid("Wall West", [x0 - 0.5, h, cz], [1, height, l], colour, texture),
        solid("Wall East", [x1 + 0.5, h, cz], [1, height, l], colour, texture),
    ])


def trigger(name, tag, pos, size, rot=None, active=None, comps=(), children=()):
    return obj(name, pos, rot, tag=tag, active=active,
               comps=[box_collider(size, trigger=True)] + list(comps), children=children)


def marker(name, tag, x, z, width, length, rot=None, active=None, pose=None, comps=()):
    """A parking marker: a trigger volume 3 m high standing on the ground, its painted lines under
    it. `pose` (a local [x, y, z] or True for the centre) adds the pose objects that scripts read
    under a marker (its first child, and that child's first child)."""
    children = []
    if pose is not None:
        p = [0, -1.4, 0] if pose is True else pose
        children.append(obj("Pose", p, children=[obj("Spot")]))
    children.append(obj("Marker Lines", [0, -1.48, 0],
                        comps=[shape([width, 0, length], YELLOW, "plane", "stripes", glow=True)]))
    return trigger(name, tag, [x, 1.5, z], [width, 3, length], rot, active, comps, children)


def collectibles(points):
    """Coins along the way, then a heart and a star: [(x, z), ...]."""
    out = []
    n = len(points)
    for i, (x, z) in enumerate(points):
        if i == n - 1 and n >= 3:
            name, tag, colour = "Star", "Star", WHITE
        elif i == n - 2 and n >= 3:
            name, tag, colour = "Heart", "Heart", RED
        else:
            name, tag, colour = "Coin %d" % (i + 1), "coin", YELLOW
        out.append(trigger(name, tag, [x, 1, z], [1.5, 1.5, 1.5], children=[
            obj("Model", comps=[shape([0.9, 0.9, 0.2], colour, "cylinder", glow=True)],
                rot=[90, 0, 0])]))
    return obj("Collectibles", children=out)


KINDS = {
    # body box, its centre, wheel x, wheel z, wheel radius, wheel height, mass, torque, top speed
    "car": dict(size=[1.8, 1.1, 4.4], centre=[0, 0.95, 0], wx=0.8, wz=1.4, r=0.36, wy=0.42,
                mass=1300, torque=380, top=60, clip="car_engine"),
    "jeep": dict(size=[1.9, 1.4, 4.2], centre=[0, 1.15, 0], wx=0.85, wz=1.35, r=0.42, wy=0.5,
                 mass=1800, torque=520, top=55, clip="car_engine"),
    "truck": dict(size=[2.5, 2.4, 10], centre=[0, 1.9, 0], wx=1.05, wz=3.6, r=0.55, wy=0.62,
                  mass=8000, torque=2100, top=45, clip="truck_engine"),
    "carrier": dict(size=[2.5, 1.6, 12], centre=[0, 1.5, 0], wx=1.05, wz=4.4, r=0.55, wy=0.62,
                    mass=9000, torque=2400, top=45, clip="truck_engine"),
    "forklift": dict(size=[1.3, 1.6, 2.8], centre=[0, 1.15, 0], wx=0.55, wz=0.85, r=0.33, wy=0.38,
                     mass=2500, torque=600, top=20, clip="car_engine"),
}


def vehicle(name, kind, pos, heading=0, colour=RED, comps=(), kinematic=True, active=None,
            followed=False, model=(), extra=()):
    """A drivable vehicle of the kit. Children in order: "All Audio Sources", the four wheels,
    "Body" (its look), "Lights", "Direction Arrow" (index 7: hidden while a script poses it).
    The vehicle a level starts with is named "Truck" whatever it is: scenarios and tests name
    it so."""
    k = KINDS[kind]
    sx, sy, sz = k["size"]
    wheels = []
    for nm, x, z in (("Wheel FL", -k["wx"], k["wz"]), ("Wheel FR", k["wx"], k["wz"]),
                     ("Wheel RL", -k["wx"], -k["wz"]), ("Wheel RR", k["wx"], -k["wz"])):
        wheels.append(obj(nm, [x, k["wy"], z], comps=[comp("WheelCollider", radius=k["r"])]))
    look = list(model) or [
        deco("Body", [0, k["centre"][1], -0.3], [sx, sy * 0.7, sz * 0.8], colour),
        deco("Cab", [0, k["centre"][1] + sy * 0.45, sz * 0.22], [sx * 0.95, sy * 0.6, sz * 0.3],
             [min(1, c * 1.1 + 0.05) for c in colour]),
    ]
    components = [
        comp("RigidBody", mass=k["mass"], is_kinematic=kinematic,
             centre_of_mass=[0, round(k["centre"][1] * 0.4, 2), 0]),
        box_collider(k["size"], k["centre"]),
        comp("VehicleController", engine_clip=k["clip"], motor_torque=k["torque"],
             top_speed=k["top"]),
    ]
    if followed:
        components.append(comp("FollowedVehicle"))
    components.append(comp("Coin_Particles"))
    components += list(comps)
    children = [obj("All Audio Sources")] + wheels + [
        obj("Body", children=look),
        obj("Lights", [0, k["centre"][1], sz / 2],
            comps=[shape([sx * 0.8, 0.2, 0.05], WHITE, glow=True)]),
        obj("Direction Arrow", [0, sy + 1.6, 0],
            comps=[shape([0.8, 0.1, 1.4], [0.2, 0.9, 0.3], "ramp", glow=True)]),
    ] + list(extra)
    return obj(name, pos, [0, heading, 0], tag="Player", active=active, comps=components,
               children=children)


def camera(name, pos, rot, active=None, keys=None, state=None, fov=None, comps=()):
    """A camera; with `keys` ([[t, pos, rot], ...]) it flies them when its object is shown."""
    cs = [comp("Camera", **({"field_of_view": fov} if fov else {}))]
    if keys:
        cs.append(comp("Animator", state=state, default_state=state))
        cs.append(comp("AnimatorState", name=state, keys=keys))
    cs += list(comps)
    return obj(name, pos, rot, active=active, comps=cs)


# ----- writing JSON the way the content files are written: short lists on one line -----

def _inline(v):
    return isinstance(v, list) and all(not isinstance(x, (list, dict)) for x in v) and len(v) <= 6


def dumps(v, indent=0):
    """The JSON text of `v`: short lists of plain values and short objects on one line."""
    pad = " " * indent
    if isinstance(v, dict):
        if not v:
            return "{}"
        if all(_inline(x) or not isinstance(x, (list, dict)) for x in v.values()) and \
                len(json.dumps(v)) < 72:
            return json.dumps(v, ensure_ascii=False)
        items = [pad + "  " + json.dumps(k) + ": " + dumps(x, indent + 2) for k, x in v.items()]
        return "{\n" + ",\n".join(items) + "\n" + pad + "}"
    if isinstance(v, list):
        if not v:
            return "[]"
        if _inline(v) or (all(_inline(x) or not isinstance(x, (list, dict)) for x in v)
                          and len(json.dumps(v)) < 80):
            return json.dumps(v, ensure_ascii=False)
        items = [pad + "  " + dumps(x, indent + 2) for x in v]
        return "[\n" + ",\n".join(items) + "\n" + pad + "]"
    if isinstance(v, float) and v.is_integer():
        return str(int(v)) if abs(v) < 1e15 else json.dumps(v)
    return json.dumps(v, ensure_ascii=False)


# ----- the generators' command line and files -----

def arguments(doc, levels):
    """The command line of a level generator: the numbers of the levels to write (every one of
    `levels` when none is given) and `--out DIR`, the content folder written into (the source
    tree's content/ by default; tests/levels_generated.py writes into a temporary one)."""
    parser = argparse.ArgumentParser(description=doc, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("levels", nargs="*", type=int, metavar="N",
                        help="a level to write (default: all of %d to %d)" % (min(levels), max(levels)))
    parser.add_argument("--out", default=CONTENT, metavar="DIR",
                        help="the content folder to write into (default: the source tree's content/)")
    args = parser.parse_args()
    unknown = [n for n in args.levels if n not in levels]
    if unknown:
        parser.error("no level %s here (this script writes %s)" % (
            ", ".join(map(str, unknown)), ", ".join(map(str, sorted(levels)))))
    args.levels = args.levels or sorted(levels)
    return args


def level_file(out, name):
    """The path of the level resource `name` ("Level 4 New") in the content folder `out`."""
    return os.path.join(out, "resources", "Levels", name + ".json")


def write_text(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def write_resource(path, root):
    """Writes a resource file holding the object `root`."""
    write_text(path, dumps({"object": root}) + "\n")
