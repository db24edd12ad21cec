#!/usr/bin/env python3
"""Writes the content of levels 2 to 10: content/resources/Levels/"Level N.json" and
"Level N New.json", and each level's cut-scene entry in the gameplay scene.

    python3 scripts/levels/build.py            # every level
    python3 scripts/levels/build.py 4 10       # some

The JSON written is the content (reviewed and checked with `velmora check`); draw a level with
`velmora map "Level N" --out level.png` after a change. Only the objects "CutScenes/CutScene N"
of the levels built here are rewritten in the gameplay scene; the rest of the file is left as
it is.
"""

import os
import re
import sys

sys.path.insert(0, os.path.dirname(__file__))
from kit import *  # noqa: E402,F401,F403

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
LEVELS = os.path.join(ROOT, "content", "resources", "Levels")
SCENE = os.path.join(ROOT, "content", "scenes", "GamePlay_ Dovezedor.json")

BUILDERS = {}


def level(n):
    def wrap(fn):
        BUILDERS[n] = fn
        return fn
    return wrap


# ---------------------------------------------------------------------------------------------
# Level 4: the container port. The truck comes up the lane between the container stacks to the
# loading spot under the gantry crane; the crane lifts the container from the quay onto it.

@level(4)
def level_4():
    L = "Level 4"
    spot_x, spot_z = 3, 40
    crane = obj("Crane", [0, 0, spot_z], comps=[
        comp("Animator", enabled=False, state="Crane Lift", default_state="Crane Lift"),
        comp("AnimatorState", name="Crane Lift", target=ref(L + "/Crane/Crane_front"), keys=[
            [0, [-5, 12, 0], None], [6, [-5, 2.9, 0], None], [7.5, [-5, 2.9, 0], None],
            [11, [-5, 10, 0], None], [15, [spot_x, 10, 0], None], [20, [spot_x, 4.5, 0], None],
            [21.5, [spot_x, 4.5, 0], None], [23, [spot_x, 11, 0], None]]),
        comp("AudioSource", enabled=False, clip="crane_motor", loop=True, volume=0.8),
    ], children=[
        solid("Leg West South", [-10, 8, -6], [1.4, 16, 1.4], ORANGE),
        solid("Leg West North", [-10, 8, 6], [1.4, 16, 1.4], ORANGE),
        solid("Leg East South", [10, 8, -6], [1.4, 16, 1.4], ORANGE),
        solid("Leg East North", [10, 8, 6], [1.4, 16, 1.4], ORANGE),
        deco("Beam South", [0, 16.5, -6], [22, 1.2, 1.2], ORANGE),
        deco("Beam North", [0, 16.5, 6], [22, 1.2, 1.2], ORANGE),
        deco("Boom", [0, 17.4, 0], [24, 0.8, 3], YELLOW, texture="stripes"),
        obj("Crane_front", [-5, 12, 0], children=[
            deco("Spreader", [0, 0, 0], [2.6, 0.4, 6.2], YELLOW),
            deco("Cables", [0, 3, 0], [0.1, 6, 0.1], DARK),
        ]),
    ])
    container = obj("Container", [-5, 0, spot_z], comps=[
        comp("Animator", state="ContainerDoors"),
        comp("AnimatorState", name="ContainerDoors", target=ref(L + "/Container/Door"),
             keys=[[0, None, [0, 0, 0]], [2, None, [0, -100, 0]]]),
        comp("AnimatorState", name="Container_Door_Close", target=ref(L + "/Container/Door"),
             keys=[[0, None, [0, -100, 0]], [2, None, [0, 0, 0]]]),
    ], children=[
        deco("Box", [0, 1.3, 0], [2.5, 2.6, 6], BLUE, texture="stripes"),
        obj("Door", [1.25, 0, -3], children=[deco("Panel", [-1.25, 1.3, -0.05], [2.5, 2.5, 0.1],
                                                   [0.1, 0.22, 0.6])]),
    ])
    stacks = []
    colours = [RED, GREEN, BLUE, ORANGE, [0.5, 0.2, 0.55], YELLOW]
    for i, z in enumerate(range(-50, 25, 14)):
        for side, x in (("West", -5.5), ("East", 11.5)):
            h = 2.6 * (1 + (i + (side == "East")) % 3)
            stacks.append(solid("Stack %s %d" % (side, i + 1), [x, h / 2, z], [6, h, 12],
                                colours[(i * 2 + (side == "East")) % len(colours)], "stripes"))
    camera_scene = obj("Crane Scene", active=False, children=[
        camera("Crane Camera", [22, 13, 22], [22, -52, 0], keys=[
            [0, [22, 13, 22], [22, -52, 0]], [23, [18, 9, 28], [18, -70, 0]]],
            state="Crane Watch"),
        obj("Parked Truck", [spot_x, 0.1, spot_z], children=[
            deco("Trailer", [0, 1.2, -1], [2.5, 0.4, 8], GREY),
            deco("Cab", [0, 1.8, 4.1], [2.4, 2.4, 1.8], RED)]),
    ])
    truck = vehicle("Container Truck", "truck", [spot_x, 0.1, -66], colour=RED, followed=True,
                    comps=[comp("PakingPointfor4thLevel", Container=ref(L + "/Container"),
                                Crane=ref(L + "/Crane"), Camera=ref(L + "/Crane Scene"),
                                Car1=ref(L + "/Port Pickup"),
                                Crane_front=ref(L + "/Crane/Crane_front"))],
                    model=[deco("Trailer", [0, 1.2, -1], [2.5, 0.4, 8], GREY),
                           deco("Cab", [0, 1.8, 4.1], [2.4, 2.4, 1.8], RED)])
    mission = obj(L, children=[
        ground(80, 180, ASPHALT, "asphalt", (0, 10)),
        collectibles([(spot_x, z) for z in (-45, -30, -15, 0, 15)]),
        marker("Loading Spot", "ParkPointTruck", spot_x, spot_z, 4, 12),
        crane, container, camera_scene,
        deco("Port Pickup", [-14, 0.8, 52], [1.9, 1.5, 4.6], WHITE),
        truck,
    ])
    extra = obj(L + " New", children=[
        bounds(-40, 40, -80, 100),
        floor("Lane", [spot_x, 0, -15], [8, 120], WHITE, "stripes"),
        obj("Stacks", children=stacks),
        floor("Quay", [0, 0, 76], [80, 12], CONCRETE),
        solid("Quay Kerb", [0, 0.4, 82.5], [80, 0.8, 1], YELLOW, "stripes"),
        floor("Harbour Water", [0, 0, 91], [80, 17], WATER, "water"),
        solid("Office", [-28, 4, -60], [14, 8, 10], WHITE, "brick"),
        solid("Gate House", [22, 2, -72], [6, 4, 5], BRICK, "brick"),
    ])
    cut = [
        [0, [3, 30, -90], [30, 0, 0]], [8, [3, 18, -50], [20, 0, 0]],
        [16, [24, 22, 10], [30, -35, 0]], [24, [30, 25, 45], [35, -80, 0]]]
    return mission, extra, cut, "Level4CutScene"


# ---------------------------------------------------------------------------------------------

def write(path, o):
    with open(path, "w") as f:
        f.write(dumps({"object": o}) + "\n")


def replace_cut_scene(text, number, keys, state):
    """Rewrites the camera of "CutScenes/CutScene N" in the scene's text, keeping the rest."""
    name = '"name": "CutScene %d"' % number
    at = text.find(name)
    if at < 0:
        raise SystemExit("the gameplay scene has no CutScene %d" % number)
    start = text.rfind("{", 0, at)
    depth, i, in_str = 0, start, False
    while True:
        ch = text[i]
        if in_str:
            if ch == "\\":
                i += 1
            elif ch == '"':
                in_str = False
        elif ch == '"':
            in_str = True
        elif ch == "{":
            depth += 1
        elif ch == "}":
            depth -= 1
            if depth == 0:
                break
        i += 1
    old = text[start:i + 1]
    indent = len(text[text.rfind("\n", 0, start) + 1:start])
    skip = re.search(r'"name": "Skip"', old) is not None
    children = [camera("CutSceneCamera", keys[0][1], keys[0][2], keys=keys, state=state)]
    if skip:
        children.append({"name": "Skip", "components": [{"class": "Button", "fields": {
            "on_press": [[{"ref": "Manager"}, "UIGame_Manager", "SkipButton"]]}}]})
    new = dumps(obj("CutScene %d" % number, active=False, children=children), indent)
    return text[:start] + new + text[i + 1:]


def main(args):
    wanted = [int(a) for a in args] or sorted(BUILDERS)
    with open(SCENE) as f:
        scene = f.read()
    for n in wanted:
        mission, extra, cut, state = BUILDERS[n]()
        write(os.path.join(LEVELS, "Level %d.json" % n), mission)
        write(os.path.join(LEVELS, "Level %d New.json" % n), extra)
        if cut:
            scene = replace_cut_scene(scene, n, cut, state)
        print("Level %d written" % n)
    with open(SCENE, "w") as f:
        f.write(scene)


if __name__ == "__main__":
    main(sys.argv[1:])
