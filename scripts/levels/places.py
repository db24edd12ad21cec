"""Building blocks for writing level content: solids, markers, collectibles and vehicles as the
content's JSON objects, at the scale of real vehicles (metres; a truck is about 10 m long).

The JSON under content/resources/Levels is what these scripts write: change a level in
make_levels_11_20.py, run `python3 scripts/levels/make_levels_11_20.py N`, then `velmora check`,
and commit the script and the files together.
"""

import os
import sys
import re

sys.path.insert(0, os.path.dirname(__file__))
from kit import ROOT, level_file, write_resource  # noqa: E402


def _registered(cls):
    """Whether the code registers a component class (content naming an unknown class is
    rejected, so parts that need a class the build does not have yet are left out)."""
    pattern = re.compile(r"HOST_COMPONENT\(\s*" + re.escape(cls) + r"\s*\)")
    for top in ("platform", "core", "objectives", "vehicles", "frontend", "ads"):
        for dirpath, _, files in os.walk(os.path.join(ROOT, top)):
            for f in files:
                if f.endswith(".h"):
                    with open(os.path.join(dirpath, f), encoding="utf-8") as fh:
                        if pattern.search(fh.read()):
                            return True
    return False


_known = {}


def has(cls):
    if cls not in _known:
        _known[cls] = _registered(cls)
    return _known[cls]


# The colours and the JSON writer are the shared ones of kit.py (levels 2 to 10); these add the
# ones the later levels need.
from kit import (ASPHALT, BLUE, BRICK, CONCRETE, DARK, GRASS, GREEN, ORANGE, RED, SAND, STEEL,  # noqa: F401
                 WATER, WHITE, WOOD, YELLOW, comp, ref)
import kit  # noqa: E402

BROWN = [0.45, 0.3, 0.16]
BLACK = [0.05, 0.05, 0.05]


def obj(name, pos=None, rot=None, comps=None, children=None, tag=None, active=True, scale=None):
    o = {"name": name}
    if tag:
        o["tag"] = tag
    if not active:
        o["active"] = False
    if pos is not None:
        o["position"] = [round(v, 3) for v in pos]
    if rot is not None and any(rot):
        o["rotation"] = rot
    if scale is not None:
        o["scale"] = scale
    if comps:
        o["components"] = comps
    if children:
        o["children"] = children
    return o


def shape(size, colour, kind="box", texture=None, centre=None, glow=False):
    """kit's Shape component as a list, or nothing while the build has no shapes."""
    if not has("Shape"):
        return []
    return [kit.shape(size, colour, kind=kind, texture=texture, centre=centre, glow=glow)]


def solid(name, pos, size, colour=CONCRETE, rot=None, texture=None, children=None, kind="box"):
    """A static solid box (or a ramp-shaped picture over a box collider turned to its slope)."""
    return obj(name, pos, rot, [comp("BoxCollider", size=size)] + shape(size, colour, kind, texture),
               children)


def prop(name, pos, size, colour, rot=None, kind="box", texture=None, children=None, glow=False):
    """Something seen and not touched: markings, roofs, water surfaces, lamps."""
    return obj(name, pos, rot, shape(size, colour, kind, texture, glow=glow), children)


def plane(name, pos, size_xz, colour, texture=None, rot=None):
    return prop(name, pos, [size_xz[0], 0.02, size_xz[1]], colour, rot, "plane", texture)


def ground(name, size_xz, colour=GRASS, texture="grass", pos=(0, -0.5, 0)):
    return solid(name, list(pos), [size_xz[0], 1, size_xz[1]], colour, texture=texture)


def ramp(name, pos, length, rise, width, heading=0, colour=CONCRETE, down=False, base=0.0):
    """A driveable slope: a box collider turned to the slope, its top surface rising `rise` over
    `length` along the heading (falling, when `down`). `pos` is the middle of the slope's top at
    ground level in x and z; the box is 0.6 m thick under its surface. `base`: the height the
    slope starts from (below 0 for a slope up out of a river bed)."""
    import math

    angle = math.degrees(math.atan2(rise, length))
    slope = math.hypot(length, rise)
    pitch = angle if down else -angle
    thick = 0.6
    y = base + rise / 2 - (thick / 2) * math.cos(math.radians(angle))
    return obj(name, [pos[0], y, pos[2]], [pitch, heading, 0],
               [comp("BoxCollider", size=[width, thick, slope])] + shape([width, thick, slope], colour,
                                                                         texture="asphalt"))


def walls(prefix, x0, x1, z0, z1, height=3, colour=BRICK, gaps=()):
    """Four walls bounding the rectangle x0..x1, z0..z1 (their inner faces on its edges)."""
    t = 1.0
    cx, cz = (x0 + x1) / 2, (z0 + z1) / 2
    w, d = x1 - x0, z1 - z0
    return [
        solid(prefix + " South", [cx, height / 2, z0 - t / 2], [w + 2 * t, height, t], colour, texture="brick"),
        solid(prefix + " North", [cx, height / 2, z1 + t / 2], [w + 2 * t, height, t], colour, texture="brick"),
        solid(prefix + " West", [x0 - t / 2, height / 2, cz], [t, height, d], colour, texture="brick"),
        solid(prefix + " East", [x1 + t / 2, height / 2, cz], [t, height, d], colour, texture="brick"),
    ]


def trigger(name, pos, size, tag=None, comps=None, children=None, active=True, rot=None):
    return obj(name, pos, rot, [comp("BoxCollider", size=size, is_trigger=True)] + (comps or []),
               children, tag=tag, active=active)


def marker(name, pos, size, tag="ParkPoint", heading=0, active=True, pose_child=False, comps=None):
    """A parking marker: a trigger volume tagged for cars or trucks, glowing lines on the ground.
    `pose_child`: the pose object that `PakingPointfor2ndVehcile` reads (first child of the first
    child) and `ParkCarSecond` (first child)."""
    lines = obj("Marker Lines", [0, -size[1] / 2 + 0.02, 0], None,
                shape([size[0], 0.02, size[2]], YELLOW, "plane", "stripes", glow=True),
                [obj("Pose", [0, 0.08, 0])] if pose_child else None)
    return trigger(name, pos, size, tag, comps, [lines], active, [0, heading, 0])


def collectible(name, pos, tag="coin"):
    colour = {"coin": YELLOW, "Heart": RED, "Star": ORANGE}[tag]
    model = obj("Model", None, None, shape([0.9, 0.9, 0.15], colour, "cylinder", glow=True))
    if has("Shape"):
        model["rotation"] = [90, 0, 0]
    return trigger(name, pos, [1.5, 1.5, 1.5], tag, children=[model])


def collectibles(points):
    """The level's collectibles: three coins, a heart and a star at the five points given."""
    names = [("Coin 1", "coin"), ("Coin 2", "coin"), ("Coin 3", "coin"), ("Heart", "Heart"), ("Star", "Star")]
    return obj("Collectibles", children=[collectible(n, p, t) for (n, t), p in zip(names, points)])


# Vehicles. Children in this order, so that the eighth child (index 7, hidden while a vehicle
# is posed or parked) is its direction arrow: All Audio Sources, the four wheels, Body, Lights,
# Direction Arrow.
KINDS = {
    # collider size, collider centre, wheel x, front z, rear z, radius, mass, torque, top speed
    "truck": ([2.5, 2.2, 9.4], [0, 1.75, 0], 1.05, 3.1, -2.9, 0.55, 9000, 2600, 55),
    "tractor": ([2.5, 2.2, 6.2], [0, 1.75, 0], 1.05, 2.0, -1.8, 0.55, 7000, 2100, 55),
    "carrier": ([2.6, 1.6, 11], [0, 1.5, 0], 1.1, 3.8, -3.6, 0.55, 10000, 3000, 50),
    "car": ([1.9, 1.1, 4.4], [0, 0.95, 0], 0.85, 1.4, -1.4, 0.38, 1400, 420, 90),
    "jeep": ([2.0, 1.5, 4.6], [0, 1.15, 0], 0.9, 1.5, -1.5, 0.45, 2100, 650, 80),
    "police": ([1.9, 1.2, 4.6], [0, 0.95, 0], 0.85, 1.45, -1.45, 0.38, 1500, 450, 100),
}


def body_model(kind, colour):
    """The vehicle's picture, under its "Body" child."""
    size, centre = KINDS[kind][0], KINDS[kind][1]
    w, h, l = size
    parts = []
    if kind in ("truck", "tractor", "carrier"):
        cab_l = 2.4
        parts.append(prop("Cab", [0, centre[1] + 0.3, l / 2 - cab_l / 2], [w, h + 0.4, cab_l], colour))
        parts.append(prop("Windscreen", [0, centre[1] + 0.9, l / 2 + 0.01], [w - 0.3, 0.8, 0.05], DARK))
        if kind == "truck":
            parts.append(prop("Load", [0, centre[1] + 0.5, -cab_l / 2], [w, h + 0.8, l - cab_l - 0.3],
                              WHITE, texture="stripes"))
        elif kind == "carrier":
            parts.append(prop("Deck", [0, 1.3, -cab_l / 2], [w, 0.3, l - cab_l], STEEL, texture="grid"))
        else:
            parts.append(prop("Chassis", [0, 0.9, -cab_l / 2], [w - 0.6, 0.4, l - cab_l], DARK))
    else:
        parts.append(prop("Shell", [0, centre[1] - 0.1, 0], [w, h * 0.6, l], colour))
        parts.append(prop("Roof", [0, centre[1] + h * 0.35, -0.2], [w - 0.2, h * 0.45, l * 0.5], colour))
        parts.append(prop("Windows", [0, centre[1] + h * 0.35, -0.2], [w - 0.15, h * 0.3, l * 0.52], DARK))
        if kind == "police":
            parts.append(prop("Light Bar", [0, centre[1] + h * 0.62, -0.2], [1.2, 0.15, 0.3], BLUE, glow=True))
    return obj("Body", children=parts)


# How far behind and how high above each kind of vehicle the follow camera sits (the kit's
# default, 9 m and 3.5 m, suits a car).
VIEWS = {"truck": (17, 6.5), "carrier": (18, 7), "tractor": (14, 5.5), "jeep": (10, 4), "car": (9, 3.5),
         "police": (9, 3.5)}
DEFAULT_VIEW = (9, 3.5)

# How high the direction arrow floats over each kind of vehicle: half a metre or so over the top
# of its body (a truck's load box tops out at 3.75 m), and at least a metre under the follow
# camera, which looks down on it. Flat and at the camera's own height it is seen edge on, a line
# nobody can read (cars, jeeps and police cars had it there, 3.3 to 3.7 m up). Checked for each
# vehicle the player drives (one with a goal), whose camera is its kind's view or the default.
ARROW_HEIGHTS = {"truck": 4.4, "tractor": 3.9, "carrier": 3.8, "car": 2.1, "jeep": 2.5, "police": 2.3}
# Over the big vehicles, seen from 14-18 m behind, a car's arrow reads as a green speck: theirs
# is twice the size (where it points somewhere).
SMALL_ARROW = [0.6, 0.1, 1.6]
ARROW_SIZES = {"truck": [1.2, 0.15, 3.2], "tractor": [1.2, 0.15, 3.2], "carrier": [1.2, 0.15, 3.2]}


def vehicle(name, pos, heading=0, kind="truck", colour=RED, comps=None, followed=True,
            active=True, tag="Player", engine="truck_engine", kinematic=True, extra=None, level=None,
            goal=None, view=False):
    """A kit vehicle. With `level` and `goal` (an object path) its direction arrow points at the
    goal; with `view` the follow camera takes this kind's distance when the vehicle starts."""
    size, centre, wx, fz, rz, radius, mass, torque, top = KINDS[kind]
    wheels = []
    for wname, x, z in (("Wheel FL", -wx, fz), ("Wheel FR", wx, fz), ("Wheel RL", -wx, rz), ("Wheel RR", wx, rz)):
        wheels.append(obj(wname, [x, radius + 0.05, z], None, [comp(
            "WheelCollider", radius=radius, spring=mass * 16, damper=mass * 1.6)]))
    cs = [
        comp("RigidBody", mass=mass, is_kinematic=kinematic, centre_of_mass=[0, 0.45, 0]),
        comp("BoxCollider", size=size, centre=centre),
        comp("VehicleController", engine_clip=engine, motor_torque=torque, top_speed=top,
             brake_torque=torque * 3, handbrake_torque=torque * 5),
    ]
    if followed:
        cs.append(comp("FollowedVehicle"))
    cs.append(comp("Coin_Particles"))
    if view and has("CameraDistance"):
        distance, height = VIEWS[kind]
        cs.append(comp("CameraDistance", _Distance=distance, _Height=height))
    cs += comps or []
    arrow_y = ARROW_HEIGHTS[kind]
    camera_y = (VIEWS[kind] if view else DEFAULT_VIEW)[1]
    assert not goal or camera_y - arrow_y >= 1, f"{name}: its arrow at {arrow_y} m is seen edge on from {camera_y} m"
    aim = []
    if goal and has("LookatTarget"):
        aim = [comp("LookatTarget", Target=ref(goal), DummyArrow=ref(f"{level}/{name}/Arrow Aim"))]
    # A vehicle only the level moves (not the player's, no goal) shows no arrow pointing nowhere.
    arrow = obj("Direction Arrow", [0, arrow_y, 0], None,
                shape(ARROW_SIZES.get(kind, SMALL_ARROW) if goal else SMALL_ARROW, GREEN, "ramp", glow=True) + aim,
                active=bool(goal) or tag == "Player")
    children = [obj("All Audio Sources")] + wheels + [body_model(kind, colour), obj("Lights"), arrow]
    children += extra or []
    if aim:
        children.append(obj("Arrow Aim", [0, arrow_y, 0]))
    return obj(name, pos, [0, heading, 0], cs, children, tag=tag, active=active)


def write_level(out, n, content, new_children):
    """Writes "Level n" and "Level n New" (the place under its "Scenery", as every level has it)
    into the content folder `out`."""
    new_children = [obj("Scenery", children=new_children)]
    for name, children in ((f"Level {n}", content), (f"Level {n} New", new_children)):
        write_resource(level_file(out, name), {"name": name, "children": children})
