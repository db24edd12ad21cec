#!/usr/bin/env python3
"""Writes the content of levels 2 to 10: content/resources/Levels/"Level N.json" and
"Level N New.json", and each level's cut-scene entry in the gameplay scene.

    python3 scripts/levels/build.py            # every level
    python3 scripts/levels/build.py 4 10       # some
    python3 scripts/levels/build.py --out DIR  # into another content folder

The JSON written is the content (reviewed and checked with `velmora check`); draw a level with
`velmora map "Level N" --out level.png` after a change. Only the objects "CutScenes/CutScene N"
of the levels built here are rewritten in the gameplay scene; the rest of the file is left as
it is.
"""

import json
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from kit import *  # noqa: E402,F401,F403

# The gameplay scene, as a path under a content folder.
SCENE = os.path.join("scenes", "GamePlay_ Dovezedor.json")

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
    truck = vehicle("Truck", "truck", [spot_x, 0.1, -66], colour=RED, followed=True,
                    comps=[comp("PakingPointfor4thLevel", Container=ref(L + "/Container"),
                                Crane=ref(L + "/Crane"), Camera=ref(L + "/Crane Scene"),
                                Car1=ref(L + "/Port Pickup"),
                                Crane_front=ref(L + "/Crane/Crane_front")),
                           comp("CameraDistance", _Distance=16, _Height=7)],
                    model=[deco("Trailer", [0, 1.2, -1], [2.5, 0.4, 8], GREY),
                           deco("Cab", [0, 1.8, 4.1], [2.4, 2.4, 1.8], RED)])
    with_arrow(truck, L, L + "/Loading Spot")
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
        floor("Lane", [spot_x, 0, -15], [8, 120], [0.3, 0.3, 0.32], "asphalt"),
        floor("Lane Line", [spot_x - 4.2, 0.01, -15], [0.3, 120], WHITE),
        floor("Lane Line East", [spot_x + 4.2, 0.01, -15], [0.3, 120], WHITE),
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
    return mission, extra, dict(keys=cut, state="Level4CutScene")


# ---------------------------------------------------------------------------------------------
# Level 3: the harbour. The car comes down the harbour road between the sheds to the parking
# spot on the quay; parked, the level's view gives way to the ferry leaving (slot 2, 45 s).
# The quay ends at the water: a car driven over the edge sinks and the kit puts it back.

def ferry(name, pos, more_comps=()):
    return obj(name, pos, comps=list(more_comps), children=[
        deco("Hull", [0, 1, 0], [12, 4, 36], WHITE),
        deco("Hull Stripe", [0, 2.4, 0], [12.1, 0.6, 36.1], BLUE),
        deco("Deck House", [0, 5, -4], [9, 4, 16], WHITE),
        deco("Bridge", [0, 8, 2], [8, 2, 5], [0.2, 0.25, 0.3], glow=True),
        deco("Funnel", [0, 10, -8], [2.5, 4, 2.5], RED, "cylinder"),
    ])


@level(3)
def level_3():
    L = "Level 3"
    spot_x, spot_z = -6, 32
    car = vehicle("Truck", "car", [spot_x, 0.1, -58], colour=BLUE, followed=True,
                  comps=[comp("ParkCarSecond")])
    with_arrow(car, L, L + "/Quay Parking")
    sheds = []
    for i, z in enumerate(range(-45, 20, 16)):
        sheds.append(solid("Shed West %d" % (i + 1), [-20, 3, z], [10, 6, 12],
                           [BRICK, CONCRETE, GREEN][i % 3], "brick"))
        sheds.append(solid("Shed East %d" % (i + 1), [12, 2.5 + i % 2, z], [10, 5 + 2 * (i % 2), 12],
                           [CONCRETE, BLUE, BRICK][i % 3], "brick"))
    mission = obj(L, children=[
        obj("Ground", [0, -0.5, -20], comps=[
            box_collider([60, 1, 120]),
            shape([60, 0, 120], CONCRETE, "plane", "asphalt", centre=[0, 0.5, 0])]),
        collectibles([(spot_x, z) for z in (-44, -30, -16, -2, 12)]),
        marker("Quay Parking", "ParkPoint", spot_x, spot_z, 3, 5.5, pose=True),
        ferry("Docked Ferry", [8, -1, 62]),
        car,
    ])
    extra = obj(L + " New", children=[
        floor("Harbour Road", [spot_x, 0, -20], [7, 110], ASPHALT, "asphalt"),
        floor("Road Line", [spot_x, 0.01, -20], [0.2, 110], WHITE, "stripes"),
        obj("Sheds", children=sheds),
        solid("Bollards", [0, 0.35, 39.6], [60, 0.7, 0.6], YELLOW, "stripes"),
        obj("Basin", [0, -14, 62], comps=[
            box_collider([60, 2, 44]),
            shape([60, 0, 44], [0.1, 0.2, 0.35], "plane", centre=[0, 1, 0])]),
        # At the quay's height: below it the land beyond the level would cover the water.
        floor("Harbour Water", [0, 0, 62], [60, 44], WATER, "water"),
        bounds(-30, 30, -80, 84, height=4),
        # The harbour mouth: open sea beyond the basin, where the leaving ferry sails.
        floor("Open Sea", [0, 0, 160], [160, 152], WATER, "water"),
        solid("Harbour Office", [20, 4, -68], [14, 8, 10], WHITE, "brick"),
        solid("Lighthouse", [24, 8, 36], [3, 16, 3], RED, "stripes"),
    ])
    # The basin's north wall stands at the basin's floor, under the water, so the ferry leaves
    # through the harbour mouth rather than through a wall; a car in the basin still meets it.
    wall = extra["children"][6]["children"][0]
    assert wall["name"] == "Wall North"
    wall["position"][1] = -11
    cut = [[0, [-12, 6, 30], [10, 40, 0]], [15, [-16, 10, 34], [12, 30, 0]],
           [30, [-10, 14, 40], [14, 15, 0]], [45, [-6, 18, 44], [16, 5, 0]]]
    leaving = ferry("Leaving Ferry", [8, -1, 62], [
        comp("Animator", state="Ferry Leaves", default_state="Ferry Leaves"),
        comp("AnimatorState", name="Ferry Leaves", keys=[
            [0, [8, -1, 62], [0, 0, 0]], [5, [8, -1, 62], [0, 0, 0]], [20, [10, -1, 110], [0, 8, 0]],
            [45, [30, -1, 200], [0, 20, 0]]])])
    return mission, extra, dict(keys=cut, state="Level3CutScene", more=[leaving])


# ---------------------------------------------------------------------------------------------
# Level 10: the car wash. The dirty car goes through the wash (held 12 s while the brushes turn),
# out to its bay; then the player brings the next car from the row home to the garage.

@level(10)
def level_10():
    L = "Level 10"
    car = vehicle("Truck", "car", [0, 0.1, -40], colour=[0.45, 0.36, 0.25], followed=True,
                  comps=[comp("PakingPointfor10thLevel1", Cube=ref(L + "/Car Wash/Wash Pose"),
                              Camera=ref(L + "/Car Wash/Wash Camera"),
                              CarWashMachine=ref(L + "/Car Wash/Machine"),
                              Water1=ref(L + "/Car Wash/Water Left"),
                              Water2=ref(L + "/Car Wash/Water Right"),
                              shine=ref(L + "/Truck/Shine"),
                              Nextcar=ref(L + "/Next Car"),
                              Next_ParkingPoint=ref(L + "/Wash Car Bay"),
                              FinalParkPoint=ref(L + "/Garage Spot"),
                              carmat=ref(L + "/Truck/Body/Paint"),
                              dirty="mud", clearTex="paint")],
                  model=[obj("Paint", [0, 0.9, -0.2], comps=[
                      shape([1.8, 0.8, 3.6], [0.8, 0.8, 0.85]),
                      comp("Material", main_texture="mud", colour=[0.45, 0.36, 0.25])]),
                      deco("Cab", [0, 1.55, -0.3], [1.7, 0.6, 2], [0.25, 0.3, 0.35])],
                  extra=[obj("Shine", [0, 2.2, 0], active=False,
                             comps=[shape([2.2, 0.2, 4.8], [1, 1, 0.8], "sphere", glow=True)])])
    next_car = vehicle("Next Car", "car", [10, 0.1, 46], colour=GREEN, kinematic=False,
                       active=False, comps=[comp("PakPoint_2ndVehcile")])
    with_arrow(car, L, L + "/Car Wash/Wash Bay")
    with_arrow(next_car, L, L + "/Garage Spot")
    wash = obj("Car Wash", [0, 0, 7], children=[
        solid("Wall Left", [-2.6, 2.2, 0], [0.6, 4.4, 14], [0.2, 0.45, 0.8], "stripes"),
        solid("Wall Right", [2.6, 2.2, 0], [0.6, 4.4, 14], [0.2, 0.45, 0.8], "stripes"),
        deco("Roof", [0, 4.6, 0], [5.8, 0.4, 14.4], WHITE),
        obj("Machine", [0, 0, 0], comps=[
            comp("Animator", enabled=False, state="Brushes", default_state="Brushes"),
            comp("AnimatorState", name="Brushes", loop=True,
                 target=ref(L + "/Car Wash/Machine/Brush Left"),
                 keys=[[0, None, [0, 0, 0]], [1, None, [0, 360, 0]]]),
            comp("AnimatorState", name="Brushes", loop=True,
                 target=ref(L + "/Car Wash/Machine/Brush Right"),
                 keys=[[0, None, [0, 0, 0]], [1, None, [0, -360, 0]]]),
            comp("AnimatorState", name="Brushes", loop=True,
                 target=ref(L + "/Car Wash/Machine/Gantry"),
                 keys=[[0, [0, 3.8, -4], None], [5, [0, 3.8, 4], None], [10, [0, 3.8, -4], None]]),
        ], children=[
            deco("Brush Left", [-1.6, 1.2, 0], [0.9, 2.4, 0.9], [0.9, 0.2, 0.5], "cylinder"),
            deco("Brush Right", [1.6, 1.2, 0], [0.9, 2.4, 0.9], [0.9, 0.2, 0.5], "cylinder"),
            deco("Gantry", [0, 3.8, -4], [4.4, 0.5, 0.8], YELLOW),
        ]),
        deco("Water Left", [-1.2, 2.5, 0], [0.8, 3, 10], [0.5, 0.75, 1], texture="water", glow=True),
        deco("Water Right", [1.2, 2.5, 0], [0.8, 3, 10], [0.5, 0.75, 1], texture="water", glow=True),
        obj("Wash Pose", [0, 0.1, 0]),
        camera("Wash Camera", [6, 5, -10], [18, -30, 0], active=False),
        marker("Wash Bay", "ParkPointTruck", 0, -3, 3.2, 3, active=None),
    ])
    # The wash's own trigger stands in its entrance; hidden parts start hidden.
    for c in wash["children"]:
        if c["name"] in ("Water Left", "Water Right"):
            c["active"] = False
    mission = obj(L, children=[
        ground(50, 150, ASPHALT, "asphalt", (0, 20)),
        collectibles([(0, -30), (0, -20), (0, 24), (10, 56), (10, 66)]),
        wash,
        marker("Wash Car Bay", "ParkPoint", 0, 38, 3, 5.5, active=False),
        marker("Garage Spot", "ParkPoint", 10, 82, 3, 5.5, active=False),
        car, next_car,
    ])
    row = [solid("Parked Car %d" % (i + 1), [18, 0.8, 36 + 7 * i], [1.9, 1.5, 4.4],
                 [RED, WHITE, BLUE, YELLOW][i % 4]) for i in range(4)]
    extra = obj(L + " New", children=[
        bounds(-25, 25, -55, 95),
        floor("Wash Lane", [0, 0, -10], [5, 70], CONCRETE, "checker"),
        floor("Garage Lane", [10, 0, 64], [5, 44], CONCRETE),
        obj("Car Row", children=row),
        solid("Garage", [10, 3, 90], [10, 6, 8], BRICK, "brick"),
        solid("Pay Kiosk", [-6, 1.5, -14], [2.5, 3, 2.5], WHITE),
        solid("Vacuum Station", [-10, 1, 20], [3, 2, 6], [0.2, 0.45, 0.8]),
        solid("Hedge West", [-20, 1, 20], [2, 2, 100], GREEN, "grass"),
    ])
    return mission, extra, None


def with_arrow(v, L, target):
    """Gives vehicle `v` (of level root `L`) an arrow that points at `target`."""
    path = L + "/" + v["name"]
    v["children"].append(obj("Arrow Aim", [0, 3, 0]))
    arrow = v["children"][7]
    lat = comp("LookatTarget", Target=ref(target), DummyArrow=ref(path + "/Arrow Aim"))
    arrow.setdefault("components", []).append(lat)
    return v


# ---------------------------------------------------------------------------------------------
# Level 9: the fuel depot. The tanker stops under the canopy at the fuel point (held 5 s while
# it fills), then the bay beyond the tanks opens and the player parks the tanker on it.

@level(9)
def level_9():
    L = "Level 9"
    bay_z = 46
    truck = vehicle("Truck", "truck", [0, 0.1, -70], colour=WHITE, followed=True, comps=[
        comp("FuelLevelScript", FuelCanves=ref(L + "/Fuel Station/Fuel Gauge"),
             MainParkPoint=ref(L + "/Tanker Bay"), fuelfull=ref(L + "/Fuel Station/Fuel Empty Sign")),
        comp("TruckBrake", truckback=ref(L + "/Truck/Exhaust Smoke")),
        comp("PakingPointfor2ndVehcile"),
        comp("CameraDistance", _Distance=15, _Height=6),
    ], model=[
        deco("Tank", [0, 2.1, -1.2], [2.4, 2.4, 7], [0.85, 0.85, 0.88], "cylinder", rot=[90, 0, 0]),
        deco("Cab", [0, 1.9, 4.1], [2.4, 2.4, 1.8], [0.9, 0.5, 0.1])],
        extra=[deco("Exhaust Smoke", [0.9, 3.4, 3], [0.6, 1.2, 0.6], GREY, "sphere")])
    with_arrow(truck, L, L + "/Tanker Bay")
    station = obj("Fuel Station", [0, 0, -20], children=[
        deco("Canopy", [0, 6, 0], [14, 0.6, 10], WHITE, glow=True),
        solid("Pump West", [-3.6, 1, 0], [1, 2, 1.6], RED),
        solid("Pump East", [3.6, 1, 0], [1, 2, 1.6], RED),
        solid("Pillar West", [-6, 3, 0], [0.6, 6, 0.6], GREY),
        solid("Pillar East", [6, 3, 0], [0.6, 6, 0.6], GREY),
        trigger("Fuel Point", "FuelPoint", [0, 1.5, 0], [4, 3, 4]),
        deco("Fuel Gauge", [0, 4.5, -4.8], [3, 1, 0.2], [0.2, 0.9, 0.3], glow=True),
        deco("Fuel Empty Sign", [0, 4.5, 4.8], [3, 1, 0.2], RED, glow=True),
    ])
    station["children"][6]["active"] = False
    tanks = [solid("Tank %d" % (i + 1), [x, 5, z], [9, 10, 9], WHITE) for i, (x, z) in
             enumerate([(-16, 10), (-16, 26), (16, 10), (16, 26), (-16, 48), (16, 48)])]
    for t in tanks:
        t["components"][1]["fields"]["kind"] = "cylinder"
    mission = obj(L, children=[
        ground(60, 170, ASPHALT, "asphalt", (0, -10)),
        collectibles([(0, -58), (0, -46), (0, -34), (0, 6), (0, 24)]),
        station,
        marker("Tanker Bay", "ParkPoint", 0, bay_z, 4, 12, active=False, pose=True),
        truck,
    ])
    extra = obj(L + " New", children=[
        bounds(-30, 30, -95, 75),
        floor("Depot Road", [0, 0, -10], [9, 160], [0.3, 0.3, 0.32], "asphalt"),
        obj("Tanks", children=tanks),
        solid("Pipe Rack", [-9, 3.5, 30], [1, 7, 40], STEEL),
        solid("Control Room", [20, 3, -60], [12, 6, 10], WHITE, "brick"),
        obj("Tyre Sign", [-10, 4, -50], children=[
            solid("Post", [0, -2, 0], [0.4, 4, 0.4], GREY),
            obj("Tyre", [0, 1, 0], rot=[90, 0, 0], comps=[
                shape([2, 0.6, 2], DARK, "cylinder"), comp("tirerotate", Tirespeed=90)])]),
    ])
    cut = [[0, [0, 30, -100], [25, 0, 0]], [7, [-20, 18, -30], [20, 30, 0]],
           [14, [20, 22, 20], [30, -40, 0]], [20, [0, 26, 70], [30, -180, 0]]]
    return mission, extra, dict(keys=cut, state="Level9CutScene")


# ---------------------------------------------------------------------------------------------
# Level 6: the warehouse district. Through the gate (a short cut-scene that sets the truck on
# the inner road), up to the barrier (held while it opens), and in at the warehouse door.

@level(6)
def level_6():
    L = "Level 6"
    # The follow camera as high and far back as for the other trucks, so the road shows over the box.
    truck = vehicle("Truck", "truck", [0, 0.1, -80], colour=GREEN, followed=True,
                    comps=[comp("PakPoint_2ndVehcile"), comp("CameraDistance", _Distance=16, _Height=7)])
    with_arrow(truck, L, L + "/Warehouse Spot")
    gate = trigger("Gate Cinematics", "Untagged", [0, 1.5, -58], [8, 3, 2], comps=[
        comp("Level6Cinematics", Cut_Scene_Camera=ref(L + "/Gate Camera"), Truck=ref(L + "/Truck"),
             Truck_Transform=ref(L + "/Inner Road Pose"))])
    barrier = obj("Barrier", [0, 0, -20], comps=[
        box_collider([8, 3, 2], [0, 1.5, -1.5], trigger=True),
        comp("BarrierOpen", Cut_Scene_Camera=ref(L + "/Barrier Camera"), Car=ref(L + "/Truck")),
        comp("Animator", enabled=False, state="Barrier Up", default_state="Barrier Up"),
        comp("AnimatorState", name="Barrier Up", target=ref(L + "/Barrier/Arm"),
             keys=[[0, None, [0, 0, 0]], [2, None, [0, 0, 80]]]),
    ], children=[
        solid("Post", [-4.5, 0.6, 0], [0.6, 1.2, 0.6], RED),
        obj("Arm", [-4.5, 1.1, 0], children=[deco("Pole", [4.5, 0, 0], [9, 0.2, 0.2], WHITE, texture="stripes")]),
    ])
    door = obj("Warehouse Door", [0, 0, 30], comps=[
        comp("Animator", state="Closed"),
        comp("AnimatorState", name="DoorAnim", keys=[[0, [0, 0, 30], None], [1.5, [0, 5.5, 30], None]]),
    ], children=[deco("Shutter", [0, 3, 0], [8, 6, 0.3], [0.55, 0.58, 0.62], texture="stripes")])
    warehouse = obj("Warehouse", [0, 0, 46], children=[
        solid("Front West", [-10, 4, -16], [12, 8, 1], BRICK, "brick"),
        solid("Front East", [10, 4, -16], [12, 8, 1], BRICK, "brick"),
        solid("Lintel", [0, 7, -16], [8, 2, 1], BRICK, "brick"),
        solid("Side West", [-16, 4, 0], [1, 8, 32], BRICK, "brick"),
        solid("Side East", [16, 4, 0], [1, 8, 32], BRICK, "brick"),
        solid("Back", [0, 4, 16], [33, 8, 1], BRICK, "brick"),
        solid("Pallets", [-10, 1, 6], [6, 2, 10], WOOD, "wood"),
    ])
    mission = obj(L, children=[
        ground(60, 190, ASPHALT, "asphalt", (0, -15)),
        collectibles([(0, -70), (0, -38), (0, -30), (0, 5), (0, 15)]),
        gate, camera("Gate Camera", [14, 10, -70], [25, -30, 0], active=False),
        obj("Gate Camera Move", children=[]),
        obj("Inner Road Pose", [0, 0.1, -44]),
        barrier, camera("Barrier Camera", [-12, 6, -30], [15, 40, 0], active=False),
        trigger("Door Trigger", "Untagged", [0, 1.5, 20], [8, 3, 2],
                comps=[comp("DoorOpenScript", DoorOpen=ref(L + "/Warehouse Door"))]),
        door, warehouse,
        marker("Warehouse Spot", "ParkPoint", 0, 44, 4, 12),
        truck,
    ])
    # The gate camera flies over the gate while the truck is set inside.
    gc = mission["children"][3]
    gc["components"] += [comp("Animator", enabled=False, state="Gate Fly", default_state="Gate Fly"),
                         comp("AnimatorState", name="Gate Fly",
                              keys=[[0, [14, 10, -70], [25, -30, 0]], [5, [8, 8, -40], [20, -120, 0]]])]
    del mission["children"][4]
    extra = obj(L + " New", children=[
        bounds(-30, 30, -110, 80),
        floor("Road", [0, 0, -30], [9, 120], [0.3, 0.3, 0.32], "asphalt"),
        solid("Gate Wall West", [-17.5, 2, -58], [25, 4, 1], CONCRETE, "brick"),
        solid("Gate Wall East", [17.5, 2, -58], [25, 4, 1], CONCRETE, "brick"),
        solid("Guard Hut", [8, 1.5, -24], [3, 3, 3], WHITE),
        solid("Office Block", [-20, 6, -80], [16, 12, 14], [0.7, 0.72, 0.78], "grid"),
        solid("Truck Stop", [20, 1.5, -80], [12, 3, 8], RED),
        solid("Skip", [-12, 1, 0], [3, 2, 5], YELLOW),
    ])
    cut = [[0, [0, 40, -120], [30, 0, 0]], [10, [-25, 20, -60], [20, 40, 0]],
           [20, [25, 18, -10], [20, -40, 0]], [30, [0, 30, 10], [60, 0, 0]]]
    return mission, extra, dict(keys=cut, state="Level6CutScene")


# ---------------------------------------------------------------------------------------------
# Level 5: the car terminal. The red car drives onto its loading marker behind the carrier and
# is rolled up onto the deck's front; then the blue car from the lot, onto the deck's rear.

def carrier_model(name, pos):
    return obj(name, pos, children=[
        solid("Deck", [0, 1.0, 0], [3, 1, 18], STEEL, "grid"),
        solid("Cab", [0, 2, 11], [2.6, 3, 3], [0.2, 0.3, 0.7]),
        solid("Rail West", [-1.7, 2, 0], [0.3, 1, 18], YELLOW),
        solid("Rail East", [1.7, 2, 0], [0.3, 1, 18], YELLOW),
        deco("Upper Deck", [0, 4.2, 0], [3, 0.2, 16], STEEL),
    ])


@level(5)
def level_5():
    L = "Level 5"
    deck_z, deck_y = 37, 1.6
    red = vehicle("Truck", "car", [0, 0.1, -40], colour=RED, followed=True, comps=[
        comp("TruckLoading", playertargetPos=[0, deck_y, deck_z - 7], playertargetRos=[0, 0, 0],
             Camera=ref(L + "/Loading Camera")),
        comp("PakPoint_1stVehcile", Nextcar=ref(L + "/Blue Car"),
             Next_ParkingPoint=ref(L + "/Second Load"),
             SecondCarDummy=ref(L + "/Blue Car Waiting")),
    ])
    with_arrow(red, L, L + "/First Loading Marker")
    blue = vehicle("Blue Car", "car", [8, 0.1, -6], colour=BLUE, kinematic=False, active=False,
                   comps=[comp("TruckLoading", playertargetPos=[0, deck_y, deck_z - 7],
                               playertargetRos=[0, 0, 0], Camera=ref(L + "/Loading Camera 2")),
                          comp("PakPoint_2ndVehcile")])
    mission = obj(L, children=[
        ground(70, 150, CONCRETE, "checker", (0, 0)),
        collectibles([(0, -30), (0, -18), (0, -6), (8, 2), (8, 10)]),
        carrier_model("Carrier", [0, 0, deck_z]),
        marker("First Loading Marker", "LoadingVehicle", 0, 20, 3, 4),
        marker("Deck Front Spot", "ParkPoint", 0, deck_z + 5, 2.6, 5.5),
        obj("Second Load", active=False, children=[
            marker("Second Loading Marker", "LoadingVehicle", 8, 20, 3, 4),
            marker("Deck Rear Spot", "ParkPoint", 0, deck_z - 7, 2.6, 5.5),
        ]),
        deco("Blue Car Waiting", [8, 0.8, -6], [1.8, 1.3, 4.4], BLUE),
        camera("Loading Camera", [9, 7, 24], [20, -35, 0]),
        # The blue car waits hidden, so its loading script cannot hide its camera at the start.
        camera("Loading Camera 2", [-9, 7, 24], [20, 35, 0], active=False),
        red, blue,
    ])
    for spot in (mission["children"][4], mission["children"][5]["children"][1]):
        spot["position"][1] = deck_y + 1.5
    lot = [solid("Lot Car %d" % (i + 1), [-14 + 4 * (i % 3), 0.75, -20 - 8 * (i // 3)],
                 [1.8, 1.4, 4.4], [WHITE, GREY, GREEN, YELLOW, RED, BLUE][i]) for i in range(6)]
    extra = obj(L + " New", children=[
        bounds(-35, 35, -75, 75),
        floor("Loading Lane", [0, 0, 0], [6, 60], ASPHALT, "asphalt"),
        floor("Lot Lane", [8, 0, 0], [5, 30], ASPHALT, "asphalt"),
        obj("Car Lot", children=lot),
        solid("Terminal", [-22, 5, 40], [16, 10, 30], [0.75, 0.75, 0.8], "grid"),
        solid("Fence East", [20, 1, 10], [0.3, 2, 80], GREY),
        solid("Kiosk", [14, 1.5, -40], [3, 3, 3], WHITE),
    ])
    # From the lane it swings round the carrier's far end, looking at it all the way (a turn
    # straight to 150 degrees swept the other way, over the empty corner of the terminal).
    cut = [[0, [20, 25, -70], [25, -20, 0]], [10, [0, 12, -30], [15, 0, 0]],
           [20, [15, 10, 25], [20, -60, 0]], [26, [22, 12, 48], [23, -117, 0]],
           [32, [-12, 14, 55], [30, -210, 0]]]
    return mission, extra, dict(keys=cut, state="Level5CutScene")


# ---------------------------------------------------------------------------------------------
# Level 7: the airfield. The jeep drives to the marker behind the cargo aircraft; its rear ramp
# comes down, and the player drives up it into the hold.

@level(7)
def level_7():
    L = "Level 7"
    hinge_z, floor_y = 20, 1.2
    jeep = vehicle("Truck", "jeep", [0, 0.1, -40], colour=[0.35, 0.42, 0.25], followed=True, comps=[
        comp("AiroplaneLoadPoint", loadingPlank=ref(L + "/Aircraft/Cargo Ramp"),
             plankRot=[-11.5, 0, 0], playertargetPos=[0, 0, 9], playertargetRos=[0, 0, 0],
             Camera=ref(L + "/Ramp Camera")),
        comp("PakPoint_2ndVehcile"),
    ])
    with_arrow(jeep, L, L + "/Aircraft/Hold Spot")
    ramp_size = [3.6, 0.3, 6]
    aircraft = obj("Aircraft", [0, 0, 0], children=[
        solid("Hold Floor", [0, floor_y / 2, hinge_z + 11], [4.4, floor_y, 22], GREY, "grid"),
        solid("Hold Wall West", [-2.5, 3, hinge_z + 11], [0.6, 6, 22], [0.8, 0.82, 0.85]),
        solid("Hold Wall East", [2.5, 3, hinge_z + 11], [0.6, 6, 22], [0.8, 0.82, 0.85]),
        solid("Hold Front", [0, 3, hinge_z + 22.5], [5.6, 6, 1], [0.8, 0.82, 0.85]),
        deco("Fuselage Top", [0, 6.5, hinge_z + 14], [5.6, 1, 34], [0.8, 0.82, 0.85]),
        deco("Nose", [0, 3.5, hinge_z + 33], [5.6, 7, 4], [0.8, 0.82, 0.85], "ramp"),
        deco("Wing", [0, 5.8, hinge_z + 14], [36, 0.6, 6], [0.7, 0.72, 0.76]),
        deco("Tail Fin", [0, 10, hinge_z + 2], [0.5, 7, 5], [0.8, 0.2, 0.15]),
        deco("Engine West", [-9, 4.8, hinge_z + 15], [1.8, 1.8, 4], GREY, "cylinder", rot=[90, 0, 0]),
        deco("Engine East", [9, 4.8, hinge_z + 15], [1.8, 1.8, 4], GREY, "cylinder", rot=[90, 0, 0]),
        obj("Cargo Ramp", [0, floor_y, hinge_z], [80, 0, 0], comps=[
            box_collider(ramp_size, [0, -0.15, -3]),
            shape(ramp_size, [0.6, 0.62, 0.66], texture="grid", centre=[0, -0.15, -3])]),
        obj("Cargo Door", [0, 6, hinge_z], comps=[
            comp("Animator", state="Closed"),
            comp("AnimatorState", name="2ndDoorCon", keys=[[0, None, [0, 0, 0]], [2, None, [-70, 0, 0]]]),
        ], children=[deco("Door Panel", [0, -2.2, -0.2], [4.6, 4.4, 0.2], [0.75, 0.77, 0.8])]),
        marker("Hold Spot", "ParkPoint", 0, hinge_z + 13, 3, 5, ),
    ])
    # The hold's marker stands on the hold floor.
    aircraft["children"][-1]["position"][1] = floor_y + 1.5
    mission = obj(L, children=[
        ground(80, 160, [0.35, 0.36, 0.38], "asphalt", (0, 0)),
        collectibles([(0, -30), (0, -22), (0, -14), (0, -6), (0, 2)]),
        trigger("Door Trigger", "Untagged", [0, 1.5, -12], [6, 3, 2],
                comps=[comp("DoorOpenScript1", DoorOpen=ref(L + "/Aircraft/Cargo Door"))]),
        marker("Ramp Marker", "LoadingVehicle", 0, 9, 3, 3),
        aircraft,
        camera("Ramp Camera", [10, 6, 4], [15, -40, 0]),
        jeep,
    ])
    extra = obj(L + " New", children=[
        bounds(-40, 40, -80, 80),
        floor("Taxiway", [0, 0, -10], [12, 120], [0.28, 0.29, 0.3], "asphalt"),
        floor("Centre Line", [0, 0.01, -10], [0.3, 120], YELLOW, "stripes"),
        solid("Hangar", [-26, 6, -40], [20, 12, 30], [0.6, 0.62, 0.65], "stripes"),
        solid("Tower", [28, 10, -50], [5, 20, 5], WHITE, "grid"),
        solid("Fuel Bowser", [14, 1.5, 0], [2.5, 3, 7], RED),
        solid("Baggage Carts", [-12, 0.8, 10], [3, 1.6, 8], BLUE),
    ])
    cut = [[0, [-30, 30, -60], [25, 30, 0]], [7, [-20, 15, 0], [15, 70, 0]],
           [14, [15, 10, 5], [15, -30, 0]], [20, [0, 8, -20], [10, 0, 0]]]
    return mission, extra, dict(keys=cut, state="Level7CutScene")


# ---------------------------------------------------------------------------------------------
# Level 2: the carrier yard. The carrier truck drives into the loading bay and is held there;
# then the car drives to the foot of the bay's ramp, which slides over to the carrier's deck and
# swings down, and the car drives up it onto its spot on the deck.

@level(2)
def level_2():
    L = "Level 2"
    # The carrier stops where its nose meets the bay's marker: its middle at z = -4.
    deck_rear_z, deck_top = -9.6, 2.05
    carrier = vehicle("Truck", "carrier", [0, 0.1, -30], colour=YELLOW, followed=True, comps=[
        comp("PakPoint_1stVehcile", Nextcar=ref(L + "/Car"),
             Next_ParkingPoint=ref(L + "/Truck/Deck Spot"),
             SecondCarDummy=ref(L + "/Car Under Cover")),
        comp("CameraDistance", _Distance=16, _Height=7),
    ], model=[
        deco("Deck", [0, 1.9, -1], [2.5, 0.3, 10], STEEL, texture="grid"),
        deco("Cab", [0, 2.2, 5], [2.5, 2.6, 2], YELLOW),
        deco("Chassis", [0, 1.1, 0], [2, 0.8, 12], DARK)],
        extra=[marker("Deck Spot", "ParkPoint", 0, -2, 2.4, 5, active=False, pose=[0, -1.2, 0])])
    # The spot on the deck rides on the carrier: its pose is on the deck top.
    spot = carrier["children"][-1]
    spot["position"][1] = 3.6
    with_arrow(carrier, L, L + "/Loading Bay")
    car = vehicle("Car", "car", [0, 0.1, -50], colour=RED, kinematic=False, active=False, comps=[
        comp("VehicleLoadPoint", loadingPlank=ref(L + "/Bay Ramp"),
             plankPos=[0, deck_top, deck_rear_z], plankRot=[-14, 0, 0],
             playertargetPos=[0, 0, -21.5], playertargetRos=[0, 0, 0], Camera=ref(L + "/Ramp Camera")),
        comp("PakingPointfor2ndVehcile"),
    ])
    ramp_size = [2.6, 0.3, 8.2]
    mission = obj(L, children=[
        ground(60, 160, [0.4, 0.4, 0.38], "asphalt", (0, 0)),
        collectibles([(0, -22), (0, -16), (0, -44), (0, -38), (0, -41)]),
        marker("Loading Bay", "ParkPoint", 0, 10, 4, 16),
        trigger("Bay Entry", "Untagged", [0, 1.5, -12], [5, 3, 1],
                comps=[comp("RampScript", TrailerRamp=ref(L + "/Bay Leveller"))]),
        obj("Bay Leveller", [0, 0, 19], comps=[
            comp("Animator", state="Up"),
            comp("AnimatorState", name="TrailerRamps Anim", target=ref(L + "/Bay Leveller/Flap"),
                 keys=[[0, None, [-60, 0, 0]], [2, None, [0, 0, 0]]])],
            children=[obj("Flap", [0, 1.6, 0], [-60, 0, 0],
                          children=[deco("Plate", [0, 0, 1], [3, 0.15, 2], STEEL)])]),
        # Stowed upright beside the lane; it slides over to the deck and swings down to the ground.
        obj("Bay Ramp", [3.6, deck_top, deck_rear_z], [80, 0, 0], comps=[
            box_collider(ramp_size, [0, -0.15, -4.1]),
            shape(ramp_size, [0.6, 0.6, 0.62], texture="grid", centre=[0, -0.15, -4.1])]),
        marker("Ramp Foot", "LoadingVehicle", 0, -21.5, 3, 3),
        # Hidden until the car is at the ramp's foot: the car starts hidden, so its loading
        # script cannot hide the camera at the start, and the view would stay on the ramp.
        camera("Ramp Camera", [9, 6, -26], [15, -40, 0], active=False),
        deco("Car Under Cover", [0, 0.8, -50], [2, 1.5, 4.6], [0.3, 0.3, 0.5], texture="stripes"),
        car, carrier,
    ])
    extra = obj(L + " New", children=[
        bounds(-30, 30, -80, 80),
        floor("Yard Lane", [0, 0, -10], [8, 100], [0.3, 0.3, 0.3], "asphalt"),
        solid("Bay Wall West", [-4, 2.5, 10], [1, 5, 18], CONCRETE, "brick"),
        solid("Bay Wall East", [4, 2.5, 10], [1, 5, 18], CONCRETE, "brick"),
        solid("Bay Back", [0, 2.5, 19.5], [9, 5, 1], CONCRETE, "brick"),
        solid("Depot Office", [-18, 4, 30], [14, 8, 12], WHITE, "brick"),
        solid("Tyre Stack", [12, 1, -30], [3, 2, 3], DARK),
        solid("Container", [15, 1.3, 20], [2.5, 2.6, 12], GREEN, "stripes"),
    ])
    return mission, extra, dict(keys=[
        [0, [25, 20, -70], [20, -20, 0]], [10, [-15, 12, -30], [20, 40, 0]],
        [20, [0, 14, -45], [20, 0, 0]]], state="Level2CutScene")


# ---------------------------------------------------------------------------------------------
# Level 8: the air freight site. The forklift takes the crates to the pick-up marker, where a
# helicopter lifts them away; the forklift parks in its bay, and the car drives onto the helipad,
# from which the cargo helicopter lifts it and the van.

def helicopter(name, pos, colour, active=None, comps=(), children=()):
    return obj(name, pos, active=active, comps=list(comps), children=[
        deco("Cabin", [0, 0, 0], [3, 3, 7], colour),
        deco("Tail Boom", [0, 0.6, -6], [0.8, 0.8, 6], colour),
        deco("Rotor", [0, 1.8, 0], [14, 0.1, 0.6], DARK),
        deco("Rotor Cross", [0, 1.8, 0], [0.6, 0.1, 14], DARK),
        deco("Skids", [0, -1.8, 0], [2.6, 0.2, 5], DARK),
    ] + list(children))


@level(8)
def level_8():
    L = "Level 8"
    # The lifter sets the forklift down at this fixed place of the level, on the freight tower's
    # roof 40 m up, turned a quarter to its left: the whole site is built around it.
    ox, oz = -940, -1336
    roof_y = 40

    def at(x, y, z):
        return [ox + x, y, oz + z]

    pad_x, pad_z = 10, 42
    fork = vehicle("Truck", "forklift", at(0, 0.1, -40), colour=ORANGE, followed=True, comps=[
        comp("ForkController", fork=ref(L + "/Truck/Body/Fork"), mast=ref(L + "/Truck/Body/Mast"),
             speedTranslate=0.6, maxY=[0, 3, 1.6], minY=[0, 0.3, 1.6], maxYmast=[0, 1.6, 1.2],
             minYmast=[0, 0, 1.2]),
        comp("WoodLoadPoint", Camera=ref(L + "/Crate Camera"), helimod=ref(L + "/Crate Helicopter"),
             playertargetPos=at(0, 0, -14), playertargetRos=[0, 0, 0]),
        comp("Level8ForkSet", CanvesU=ref(L + "/Lift Shutter"), SceneLifterC=ref(L + "/Lifter Scene"),
             CarDummy=ref(L + "/Freight Tower/Roof Pallet"), CarDummy2=ref(L + "/Lift Pallet"),
             Parkpoint1=ref(L + "/Goods Lift"), Parkpoint2=ref(L + "/Freight Tower/Forklift Bay")),
        comp("PakPoint_1stVehcile", Nextcar=ref(L + "/Car"), Next_ParkingPoint=ref(L + "/Helipad"),
             SecondCarDummy=ref(L + "/Car Cover")),
    ], model=[
        deco("Frame", [0, 1, -0.3], [1.3, 1.2, 2.2], ORANGE),
        deco("Cage", [0, 2.3, -0.4], [1.2, 0.1, 1.4], DARK),
        obj("Mast", [0, 0, 1.2], children=[deco("Rails", [0, 1.5, 0], [1.1, 3, 0.15], DARK)]),
        obj("Fork", [0, 0.3, 1.6], children=[deco("Tines", [0, 0, 0.6], [1, 0.1, 1.2], STEEL)])])
    car = vehicle("Car", "car", at(pad_x, 0.1, 0), colour=[0.6, 0.1, 0.5], kinematic=False,
                  active=False, comps=[
                      comp("PakingPointfor8thLevel", Heli=ref(L + "/Cargo Helicopter"),
                           Car1=ref(L + "/Car"), Car2=ref(L + "/Parked Van"),
                           Car3=ref(L + "/Lifted Car"), Car4=ref(L + "/Lifted Van"),
                           Camera=ref(L + "/Helipad Camera")),
                      comp("CarDummyOn", CarDummy=ref(L + "/Lifted Car"))])
    with_arrow(fork, L, L + "/Goods Lift")
    with_arrow(car, L, L + "/Helipad")
    crates = obj("Crates", at(0, 0, -8), children=[
        deco("Pallet", [0, 0.15, 0], [2.4, 0.3, 2.4], WOOD, texture="wood"),
        deco("Crate Low", [0, 0.9, 0], [2.2, 1.2, 2.2], WOOD, texture="wood"),
        deco("Crate High", [0, 2.1, 0], [1.6, 1.2, 1.6], WOOD, texture="wood")])
    crate_heli = helicopter("Crate Helicopter", at(0, 30, -8), [0.2, 0.45, 0.3], active=False,
                            comps=[
        comp("Animator", state="Hover"),
        comp("AnimatorState", name="Level1Helicopter", keys=[
            [0, at(-30, 30, -40), [0, 20, 0]], [5, at(0, 8, -8), [0, 0, 0]],
            [8, at(0, 8, -8), [0, 0, 0]], [12, at(40, 30, 30), [0, 40, 0]]]),
        comp("AnimatorState", name="Level1Helicopter", target=ref(L + "/Crates"), keys=[
            [0, at(0, 0, -8), None], [5, at(0, 0, -8), None], [8, at(0, 2.6, -8), None],
            [12, at(40, 24.6, 30), None]]),
        comp("AnimatorState", name="Level1Car2Helicopter", keys=[
            [0, at(40, 30, 30), [0, 200, 0]], [12, at(-30, 30, -40), [0, 220, 0]]])])
    cargo_heli = helicopter("Cargo Helicopter", at(pad_x, 40, pad_z + 30), [0.8, 0.75, 0.1], comps=[
        comp("Animator", enabled=False, state="Heli Lift", default_state="Heli Lift"),
        comp("AnimatorState", name="Heli Lift", keys=[
            [0, at(pad_x, 40, pad_z + 30), [0, 180, 0]], [10, at(pad_x, 9, pad_z), [0, 180, 0]],
            [22, at(pad_x, 9, pad_z), [0, 180, 0]], [27, at(pad_x, 40, pad_z - 40), [0, 180, 0]]]),
        comp("AudioSource", enabled=False, clip="helicopter_rotor", loop=True)])

    def lifted(name, x, colour):
        return obj(name, at(x, 0, pad_z), active=False, comps=[
            comp("Animator", enabled=False, state="Lift", default_state="Lift"),
            comp("AnimatorState", name="Lift", keys=[
                [0, at(x, 0, pad_z), None], [5, at(pad_x, 40 - 9 - 4, pad_z - 40), None]])],
            children=[deco("Shell", [0, 0.8, 0], [1.8, 1.4, 4.4], colour)] + [
                # Off the ground, the model's wheels spin down.
                obj("Wheel %s" % n, [wx, 0.36, wz], [0, 0, 90], children=[
                    obj("Tyre", comps=[shape([0.72, 0.3, 0.72], DARK, "cylinder"),
                                       comp("tirerotate", Tirespeed=240)])])
                for n, wx, wz in (("FL", -0.9, 1.4), ("FR", 0.9, 1.4), ("RL", -0.9, -1.4),
                                  ("RR", 0.9, -1.4))])

    # The freight tower: its goods lift on the east face, its roof yard with the forklift's bay.
    tower_x, tower_z = -22, 0
    tower = obj("Freight Tower", at(tower_x, 0, tower_z), children=[
        solid("Tower", [0, roof_y / 2 - 0.25, 0], [24, roof_y - 0.5, 16], [0.55, 0.6, 0.7], "grid"),
        solid("Parapet North", [0, roof_y + 0.5, 8.25], [24, 1, 0.5], CONCRETE),
        solid("Parapet South", [0, roof_y + 0.5, -8.25], [24, 1, 0.5], CONCRETE),
        solid("Parapet West", [-12.25, roof_y + 0.5, 0], [0.5, 1, 17], CONCRETE),
        solid("Parapet East", [12.25, roof_y + 0.5, 0], [0.5, 1, 17], CONCRETE),
        floor("Roof", [0, roof_y - 0.5, 0], [24, 16], [0.4, 0.42, 0.45], "checker"),
        marker("Forklift Bay", "ParkPoint", -6, 0, 4.5, 2.6, active=False),
        deco("Roof Pallet", [8, roof_y + 0.6, 5], [2.2, 1.2, 2.2], WOOD, texture="wood"),
    ])
    bay = tower["children"][6]
    bay["position"][1] = roof_y + 1.5
    tower["children"][7]["active"] = False
    lift_x = ox + tower_x + 12 + 2
    lifter = obj("Lifter Scene", active=False, children=[
        camera("Lifter Camera", [lift_x + 16, 8, oz + tower_z - 14], [5, -45, 0], keys=[
            [0, [lift_x + 16, 8, oz + tower_z - 14], [5, -45, 0]],
            [15, [lift_x + 18, roof_y + 10, oz + tower_z - 16], [25, -45, 0]]], state="Lifter Rise"),
        obj("Lift Cage", [lift_x, 0, oz + tower_z + 4], comps=[
            comp("Animator", state="Rise", default_state="Rise"),
            comp("AnimatorState", name="Rise", keys=[
                [0, [lift_x, 0, oz + tower_z + 4], None], [15, [lift_x, roof_y, oz + tower_z + 4], None]])],
            children=[deco("Platform", [0, 0.2, 0], [3.6, 0.4, 4], STEEL, texture="grid"),
                      deco("Forklift Model", [0, 1.2, 0], [1.3, 1.6, 2.8], ORANGE)]),
    ])
    mission = obj(L, children=[
        ground(80, 150, CONCRETE, "checker", (ox - 5, oz + 5)),
        collectibles([at(0, 0, -32)[0::2], at(0, 0, -24)[0::2], at(0, 0, -2)[0::2],
                      at(pad_x, 0, 14)[0::2], at(pad_x, 0, 26)[0::2]]),
        crates,
        marker("Crate Pickup", "LoadingVehicle", ox, oz - 14, 2.6, 3),
        marker("Goods Lift", "ParkingHit", ox, oz + 4, 2.6, 3),
        marker("Helipad", "ParkPoint", ox + pad_x, oz + pad_z, 3.2, 5.5, active=False),
        crate_heli, cargo_heli, tower, lifter,
        deco("Lift Pallet", at(-4, 0.6, 4), [2.2, 1.2, 2.2], WOOD, texture="wood"),
        deco("Lift Shutter", [lift_x - 0.4, 2.5, oz + tower_z + 4], [0.2, 5, 4], YELLOW,
             texture="stripes"),
        camera("Crate Camera", at(-12, 8, -24), [15, 40, 0], active=False),
        camera("Helipad Camera", at(pad_x - 16, 10, pad_z - 18), [20, 40, 0], active=False),
        deco("Car Cover", at(pad_x, 0.8, 0), [2, 1.5, 4.6], [0.4, 0.4, 0.45], texture="stripes"),
        deco("Parked Van", at(pad_x + 4.5, 1.1, pad_z), [2, 2.2, 5], WHITE),
        lifted("Lifted Car", pad_x, [0.6, 0.1, 0.5]),
        lifted("Lifted Van", pad_x + 4.5, WHITE),
        fork, car,
    ])
    mission["children"][11]["active"] = False
    extra = obj(L + " New", children=[
        bounds(ox - 45, ox + 35, oz - 70, oz + 80),
        floor("Helipad Deck", at(pad_x + 2, 0, pad_z), [14, 14], [0.25, 0.5, 0.3], "grid"),
        floor("Helipad H", at(pad_x + 2, 0.01, pad_z), [4, 6], WHITE),
        floor("Fork Lane", at(0, 0, -12), [4, 60], [0.32, 0.33, 0.3], "stripes"),
        solid("Crate Racks", at(-6, 2, 24), [3, 4, 12], WOOD, "wood"),
        solid("Windsock Mast", at(28, 4, 60), [0.3, 8, 0.3], RED),
        solid("Fuel Tank", at(24, 2, -40), [5, 4, 10], WHITE),
        solid("Freight Shed", at(-25, 4, -40), [20, 8, 20], [0.55, 0.6, 0.7], "stripes"),
    ])
    cut = [[0, at(30, 25, -60), [20, -30, 0]], [9, at(-10, 12, -30), [20, 30, 0]],
           [18, at(pad_x - 14, 45, pad_z - 30), [35, 40, 0]], [28, at(0, 55, 80), [40, 180, 0]]]
    return mission, extra, dict(keys=cut, state="Level8CutScene")


# ---------------------------------------------------------------------------------------------

def object_span(text, name, start=0, end=None):
    """Where the object named `name` is in `text` (its "name" is its first key): (from, to)."""
    end = len(text) if end is None else end
    at = text.find('"name": %s' % json.dumps(name), start, end)
    if at < 0:
        return None
    begin = text.rfind("{", 0, at)
    depth, i, in_str = 0, begin, False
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
                return begin, i + 1
        i += 1


def indent_at(text, at):
    return len(text[text.rfind("\n", 0, at) + 1:at])


def replace_cut_scene(text, number, keys, state, more=()):
    """Rewrites the camera (and the level's own objects) of "CutScenes/CutScene N" in the scene's
    text; every other byte of the file, the entry's skip button included, stays as it is."""
    span = object_span(text, "CutScene %d" % number)
    if not span:
        raise SystemExit("the gameplay scene has no CutScene %d" % number)
    parts = [camera("CutSceneCamera", keys[0][1], keys[0][2], keys=keys, state=state)] + list(more)
    after = None
    for part in parts:
        lo, hi = span
        found = object_span(text, part["name"], lo, hi)
        if found:
            a, b = found
            new = dumps(part, indent_at(text, a))
            text = text[:a] + new + text[b:]
            after = a + len(new)
        else:
            a = after
            new = ",\n" + " " * indent_at(text, span[0] + 1) + dumps(part, indent_at(text, a))
            text = text[:a] + new + text[a:]
            after = a + len(new)
        span = object_span(text, "CutScene %d" % number)
    return text


def main():
    args = arguments(__doc__, BUILDERS)
    # The gameplay scene is read from the source tree (only its cut-scene entries change) and
    # written, whole, into the folder written into.
    with open(os.path.join(CONTENT, SCENE), encoding="utf-8") as f:
        scene = f.read()
    for n in args.levels:
        mission, extra, cut = BUILDERS[n]()
        write_resource(level_file(args.out, "Level %d" % n), mission)
        # The " New" content's scenery, under the "Scenery" object the level always had.
        extra = obj(extra["name"], children=[obj("Scenery", children=extra["children"])])
        write_resource(level_file(args.out, "Level %d New" % n), extra)
        if cut:
            scene = replace_cut_scene(scene, n, cut["keys"], cut["state"], cut.get("more", ()))
        print("Level %d written" % n)
    write_text(os.path.join(args.out, SCENE), scene)


if __name__ == "__main__":
    main()
