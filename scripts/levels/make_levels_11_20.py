#!/usr/bin/env python3
"""Writes the content of levels 11 to 20 ("Levels/Level N" and "Levels/Level N New").

Each level is its own place, laid out in metres around the player's start at the origin, facing
+z. The mission content ("Level N") holds what the objectives name: the vehicles, markers,
triggers and the objects they switch; the additional content ("Level N New", placed under the
gameplay scene's "Levels/Level N") holds the place itself: ground, roads, walls, buildings.

The JSON written is the content; edit here and run again, then `velmora check`:

    python3 scripts/levels/make_levels_11_20.py            # every level
    python3 scripts/levels/make_levels_11_20.py 15         # some
    python3 scripts/levels/make_levels_11_20.py --out DIR  # into another content folder
"""

from kit import arguments
from places import (ASPHALT, BLACK, BLUE, BRICK, BROWN, CONCRETE, DARK, GRASS, GREEN, ORANGE, RED, SAND,
                 STEEL, WATER, WHITE, WOOD, YELLOW, collectible, collectibles, comp, ground, has, marker,
                 obj, plane, prop, ramp, ref, shape, solid, trigger, vehicle, walls, write_level)


def animator(states, default=None, enabled=True):
    """An Animator and its key-framed states: `states` is [(name, target path or None, keys,
    loop)] or [(name, target, keys, loop, events)], events as [(time, object path, class,
    operation)]. Without key-framed motion in the build, only the animator itself."""
    comps = [comp("Animator", enabled=enabled, **({"default_state": default} if default and has("AnimatorState") else
                                                   {"state": default} if default else {}))]
    if has("AnimatorState"):
        for name, target, keys, loop, *events in states:
            f = {"name": name, "keys": keys}
            if events and events[0]:
                f["events"] = [[t, ref(path), cls, op] for t, path, cls, op in events[0]]
            if target:
                f["target"] = ref(target)
            if loop:
                f["loop"] = True
            comps.append(comp("AnimatorState", **f))
    return comps


def look(pos, target):
    """The rotation of a camera at `pos` looking at `target`."""
    import math
    dx, dy, dz = (target[i] - pos[i] for i in range(3))
    yaw = math.degrees(math.atan2(dx, dz))
    pitch = math.degrees(math.atan2(-dy, math.hypot(dx, dz)))
    return [round(pitch, 2), round(yaw, 2), 0]


def camera(name, pos, target, active=False, comps=None, children=None, fov=55):
    return obj(name, pos, look(pos, target), [comp("Camera", field_of_view=fov)] + (comps or []),
               children, active=active)


def flight(points):
    """Key-frames of a camera flight from [(time, position, looking at), ...]. Each heading is
    taken within half a turn of the one before: the animator turns from key to key by the
    difference of the angles, and 170 to -170 degrees would sweep 340 degrees the long way."""
    keys = [[t, pos, look(pos, at)] for t, pos, at in points]
    for before, key in zip(keys, keys[1:]):
        yaw = key[2][1]
        while yaw - before[2][1] > 180:
            yaw -= 360
        while yaw - before[2][1] < -180:
            yaw += 360
        key[2] = [key[2][0], round(yaw, 2), key[2][2]]
    return keys


END = (6.2, [0, 6.5, -13], [0, 1, 10])  # every flight ends behind the start, as the drive begins


def opening(level, keys, end_sign):
    """The level's opening flight: a camera that flies `keys` ([[t, pos, rot], ...], ending at
    the opening's 6 s) over the place and, at the end of its flight, meets its end sensor, which
    takes it down so that the view goes back to the camera behind the player's vehicle. The flight
    keeps high above every other trigger of the level. `end_sign` is the ground sign the sensor
    shows for the drive (the way out of the start)."""
    root = f"{level} New/Scenery/Opening"
    last = keys[-1][1]
    cam = obj("Opening Camera", keys[0][1], keys[0][2],
              [comp("Camera", field_of_view=55),
               comp("RigidBody", is_kinematic=True, use_gravity=False),
               comp("BoxCollider", size=[0.5, 0.5, 0.5])] +
              animator([("Opening Flight", None, keys, False)], "Opening Flight"), tag="Player")
    sensor = trigger("Opening End", last, [3, 3, 3], comps=[comp(
        "LevelArrowOff", ArrowDirect=ref(root + "/Opening Camera"), truckdirection=ref(root + "/Opening Title"),
        MainPark=ref(root + "/Start Sign"))])
    # The sensor stands where the flight ends; the camera reaches it in its last half second.
    return obj("Opening", children=[cam, sensor, prop("Opening Title", [0, 40, 0], [0.1, 0.1, 0.1], WHITE),
                                     obj("Start Sign", [0, 0.03, 8], None, [], [end_sign], active=False)])


def circling_opening(level, target_path, target, start, speed, end_sign, seconds=6.0):
    """An opening whose camera circles `target` (camrotate), starting at `start`; its end sensor
    waits where the circling has taken it after `seconds` at 60 frames a second."""
    import math
    root = f"{level} New/Scenery/Opening"
    x, y, z = start
    dt = 1 / 60
    for _ in range(round(seconds / dt)):
        yaw = math.atan2(target[0] - x, target[2] - z)
        x, z = x + math.cos(yaw) * speed * dt, z - math.sin(yaw) * speed * dt
    cam = obj("Opening Camera", start, look(start, target),
              [comp("Camera", field_of_view=55), comp("RigidBody", is_kinematic=True, use_gravity=False),
               comp("BoxCollider", size=[0.5, 0.5, 0.5]), comp("camrotate", Target=ref(target_path), speed=speed)],
              tag="Player")
    sensor = trigger("Opening End", [round(x, 2), y, round(z, 2)], [6, 6, 6], comps=[comp(
        "LevelArrowOff", ArrowDirect=ref(root + "/Opening Camera"), truckdirection=ref(root + "/Opening Title"),
        MainPark=ref(root + "/Start Sign"))])
    return obj("Opening", children=[cam, sensor, prop("Opening Title", [0, 40, 0], [0.1, 0.1, 0.1], WHITE),
                                     obj("Start Sign", [0, 0.03, 8], None, [], [end_sign], active=False)])


def model_wheels(points, radius, speed):
    """Wheels that are only models (no physics): each spins about its axle (`tirerotate`), the
    axle across the parent's forward axis."""
    out = []
    for i, (x, y, z) in enumerate(points):
        out.append(obj(f"Wheel {i + 1}", [x, y, z], [0, 90, 0], [comp("tirerotate", Tirespeed=speed)], [
            prop("Rim", [0, 0, 0], [radius * 2, 0.3, radius * 2], DARK, rot=[90, 0, 0], kind="cylinder",
                 texture="checker")]))
    return out


def start_arrow():
    return prop("Arrow", [0, 0, 0], [2, 0.02, 4], WHITE, kind="ramp", glow=True)


def if_has(cls, value, otherwise=None):
    return value if has(cls) else (otherwise if otherwise is not None else [])


# ---- Level 11: the harbour and the ship ----------------------------------------------------------
def level_11():
    L = "Level 11"
    truck = vehicle("Truck", [0, 0.1, 0], 0, "truck", BLUE, comps=[comp("PakPoint_2ndVehcile")], level=L,
                    goal=L + "/Deck Parking", view=True)
    ship_door = obj("Ship Door", [0, 2.5, 80], [80, 0, 0],
                    if_has("AudioSource", [comp("AudioSource", enabled=False, clip="ship_door", play_on_awake=True, volume=0.8)]) +
                    animator([("Close", None, [[0, None, [80, 0, 0]], [4, None, [0, 0, 0]]], False)],
                             "Close", enabled=False),
                    [prop("Panel", [0, 3, 0], [8, 6, 0.4], STEEL, texture="grid")])
    content = [
        ground("Ground", [60, 100], CONCRETE, "asphalt", (0, -0.5, 30)),
        collectibles([[0, 1, 12], [0, 1, 38], [0, 1, 54], [0, 1, 62], [0, 3.6, 108]]),
        truck,
        trigger("Harbour Gate Sensor", [0, 1.5, 16], [10, 3, 2],
                comps=if_has("DoorOpenScript", [comp("DoorOpenScript", DoorOpen=ref(L + "/Harbour Gate"))])),
        obj("Harbour Gate", [0, 0, 26], None, animator(
            [("DoorAnim", L + "/Harbour Gate/Arm", [[0, None, [0, 0, 0]], [1.5, None, [0, 0, 80]]], False)]),
            [prop("Post", [-5.5, 1.2, 0], [0.6, 2.4, 0.6], WHITE),
             obj("Arm", [-5.2, 2.2, 0], None, [], [prop("Bar", [5, 0, 0], [10, 0.3, 0.3], RED, texture="stripes")])]),
        trigger("Deck Sensor", [0, 4, 92], [8, 3, 2],
                comps=if_has("ShipCollider", [comp("ShipCollider", Ship_Door=ref(L + "/Ship Door"),
                                                  Pos_Cube=ref(L + "/Deck Pose"), car=ref(L + "/Truck"))])),
        obj("Deck Pose", [0, 2.65, 96]),
        ship_door,
        marker("Deck Parking", [0, 4, 120], [4, 3, 11], "ParkPoint"),
    ]
    new = [
        opening(L, flight([(0, [30, 30, 150], [0, 3, 115]), (3, [-25, 22, 80], [0, 2, 100]),
                           (5.6, [0, 12, -20], [0, 1, 20]), END]), start_arrow()),
        obj("Quay", children=[
            plane("Lane", [0, 0.01, 30], [10, 90], ASPHALT, "asphalt"),
            solid("Kerb West", [-29.5, 0.6, 30], [1, 1.2, 100], YELLOW, texture="stripes"),
            solid("Kerb East", [29.5, 0.6, 30], [1, 1.2, 100], YELLOW, texture="stripes"),
            solid("Kerb South", [0, 0.6, -20.5], [60, 1.2, 1], YELLOW, texture="stripes"),
            solid("Quay Edge West", [-18, 0.6, 79.5], [24, 1.2, 1], YELLOW, texture="stripes"),
            solid("Quay Edge East", [18, 0.6, 79.5], [24, 1.2, 1], YELLOW, texture="stripes"),
            solid("Containers West", [-17, 2.6, 40], [6, 5.2, 24], RED, texture="grid"),
            solid("Containers East", [17, 1.3, 30], [6, 2.6, 12], GREEN, texture="grid"),
            solid("Containers East 2", [17, 2.6, 56], [6, 5.2, 12], ORANGE, texture="grid"),
            solid("Harbour Office", [-20, 3, 0], [10, 6, 10], WHITE, texture="brick"),
            solid("Bollards", [8.5, 0.5, 74], [1, 1, 1], DARK),
        ]),
        obj("Sea", children=[
            plane("Water", [0, -0.02, 60], [300, 300], WATER, "water"),
            solid("Sea Floor", [0, -4.5, 60], [300, 1, 300], SAND),
        ]),
        obj("Ship", children=[
            ramp("Stern Ramp", [0, 0, 73], 14, 2.5, 8, 0, STEEL),
            solid("Hull", [0, -0.5, 115], [20, 6, 70], RED),
            plane("Deck", [0, 2.52, 115], [20, 70], STEEL, "grid"),
            solid("Rail West", [-9.5, 3.1, 115], [1, 1.2, 70], WHITE),
            solid("Rail East", [9.5, 3.1, 115], [1, 1.2, 70], WHITE),
            solid("Bridge", [0, 7, 145], [20, 9, 10], WHITE, texture="grid"),
            solid("Funnel", [0, 13.5, 143], [3, 4, 3], DARK, kind="cylinder"),
        ]),
    ]
    return content, new


# ---- Level 12: the trailer depot and the delivery road -------------------------------------------
def level_12():
    L = "Level 12"
    # Hitched, the trailer's box stands taller than the tractor's follow camera: the camera
    # draws back and up when it shows, so the road ahead is seen over it.
    hitch = obj("Trailer", [0, 0, -7.6], None, if_has("CameraDistance", [comp("CameraDistance", _Distance=24, _Height=9)]), [
        prop("Trailer Box", [0, 2.2, 0], [2.5, 2.8, 9], ORANGE, texture="stripes"),
        prop("Trailer Wheels", [0, 0.55, -3], [2.4, 1.1, 1.2], DARK, kind="cylinder")], active=False)
    truck = vehicle("Truck", [0, 0.1, 0], 0, "tractor", RED, extra=[hitch], level=L, goal=L + "/Trailer Pick Up",
                    view=True, comps=[
        comp("PakingPointfor2ndVehcile")])
    pick_scene = obj("Pick Scene", active=False, children=[
        camera("Pick Camera", [14, 7, 58], [0, 1.5, 70], active=True),
        obj("Coupling", [0, 0, 70], None, animator(
            # As the coupling scene begins it lifts the fade the pick-up sensor put up.
            [("Couple", L + "/Pick Scene/Coupling/Tractor", [[0, [0, 0, 12], None], [6, [0, 0, 4.5], None]], False,
              [(0, L + "/Trailer Pick Up", "PickTrailerScript", "Changefade")] if has("PickTrailerScript") else [])],
            "Couple"), [
            obj("Tractor", [0, 0, 12], None, [], [prop("Cab", [0, 2, 1], [2.5, 2.6, 2.4], RED),
                                                 prop("Chassis", [0, 0.9, -1.5], [1.9, 0.4, 4], DARK)]),
            prop("Standing Trailer", [0, 2.2, -1], [2.5, 2.8, 9], ORANGE, texture="stripes")]),
    ])
    content = [
        ground("Ground", [200, 200], GRASS, "grass", (40, -0.5, 50)),
        collectibles([[0, 1, 14], [0, 1, 30], [0, 1, 46], [60, 1, 80], [90, 1, 80]]),
        truck,
        trigger("Trailer Pick Up", [0, 1.5, 60], [6, 3, 2],
                comps=if_has("PickTrailerScript", [comp(
                    "PickTrailerScript", PickScene=ref(L + "/Pick Scene"), GamePlayer=ref(L + "/Truck"),
                    Cubepick=ref(L + "/Parked Trailer"), playertargetPos=[24, 0.1, 80], playertargetRos=[0, 90, 0])])),
        obj("Parked Trailer", [0, 0, 72], None, [], [
            prop("Trailer Box", [0, 2.2, 0], [2.5, 2.8, 9], ORANGE, texture="stripes"),
            prop("Legs", [0, 0.6, 3.8], [2, 1.2, 0.3], DARK)]),
        pick_scene,
        trigger("Depot Exit", [28, 1.5, 80], [3, 3, 8],
                comps=if_has("LevelArrowOff", [comp("LevelArrowOff", ArrowDirect=ref(L + "/Depot Arrows"),
                                                  truckdirection=ref(L + "/Truck/Direction Arrow"),
                                                  MainPark=ref(L + "/Truck/Trailer"))])),
        obj("Depot Arrows", [0, 0.03, 40], None, [], [
            prop("Arrow 1", [0, 0, 0], [2, 0.02, 4], WHITE, kind="ramp", glow=True),
            prop("Arrow 2", [0, 0, 8], [2, 0.02, 4], WHITE, kind="ramp", glow=True)]),
        marker("Delivery Spot", [118, 1.5, 80], [12, 3, 5], "ParkPoint", pose_child=True),
    ]
    new = [
        opening(L, flight([(0, [0, 40, -20], [0, 0, 60]), (2.5, [40, 25, 60], [0, 2, 75]), (4.5, [100, 20, 100], [118, 0, 80]),
                           (5.6, [0, 10, -20], [0, 1, 20]), END]), start_arrow()),
        obj("Depot", children=walls("Depot Wall", -14, 14, 52, 98, 4, BRICK)[1:3] + [
            solid("Depot Wall South West", [-10, 2, 51.5], [10, 4, 1], BRICK, texture="brick"),
            solid("Depot Wall South East", [10, 2, 51.5], [10, 4, 1], BRICK, texture="brick"),
            solid("Depot Wall East North", [14.5, 2, 93], [1, 4, 10], BRICK, texture="brick"),
            solid("Depot Wall East South", [14.5, 2, 62.5], [1, 4, 21], BRICK, texture="brick"),
            plane("Depot Floor", [0, 0.01, 75], [28, 46], CONCRETE, "grid"),
            solid("Trailer Shed", [-9, 4, 88], [8, 8, 16], STEEL, texture="grid"),
        ]),
        obj("Roads", children=[
            plane("Depot Road", [0, 0.01, 26], [10, 52], ASPHALT, "asphalt"),
            plane("Delivery Road", [70, 0.01, 80], [110, 10], ASPHALT, "asphalt"),
            solid("Guard Rail North", [75, 0.6, 87], [100, 1.2, 0.5], STEEL),
            solid("Guard Rail South", [75, 0.6, 73], [100, 1.2, 0.5], STEEL),
            solid("Warehouse", [135, 5, 80], [14, 10, 30], WHITE, texture="brick"),
        ]),
        obj("Fence", children=walls("Fence", -40, 142, -12, 130, 2.5, WOOD)),
        obj("Trees", children=[solid(f"Tree {i}", [x, 3, z], [2, 6, 2], GREEN, kind="cylinder")
                               for i, (x, z) in enumerate([(-12, 10), (12, 20), (-12, 36), (40, 100), (90, 60)])]),
    ]
    # The sign lines for the delivery road are the "Level 12 New" ones; the mission parts stay apart.
    return content, new


# ---- Level 13: the police carrier and the station --------------------------------------------------
def level_13():
    L = "Level 13"
    dummy = obj("Police Car Dummy", [0, 1.45, -2.2], [0, 180, 0], [], [
        prop("Shell", [0, 0.6, 0], [1.9, 0.7, 4.6], WHITE), prop("Light Bar", [0, 1.3, 0], [1.2, 0.15, 0.3], BLUE, glow=True)])
    plank = obj("Plank", [0, 1.3, -5.6], [0, 0, 0], [], [prop("Plank Board", [0, 0, -1.2], [2.2, 0.15, 2.4], STEEL, texture="grid")])
    carrier = vehicle("Truck", [0, 0.1, 0], 0, "carrier", YELLOW, extra=[dummy, plank], level=L,
                      goal=L + "/Unloading Bay", view=True, comps=[
        comp("PakPoint_1stVehcile", Nextcar=ref(L + "/Police Car"), Next_ParkingPoint=ref(L + "/Station Garage"),
             SecondCarDummy=ref(L + "/Truck/Police Car Dummy"))])
    # The carrier stops where its nose meets the unloading bay: its deck then lies about 5 m
    # behind the bay's south edge, and the police car waits there, facing the tail.
    police = vehicle("Police Car", [0, 2.45, 80.3], 180, "police", WHITE, followed=False, active=False, level=L,
                     goal=L + "/Station Garage", view=True,
                     kinematic=False, engine="car_engine", comps=if_has("TruckUnLoad", [comp(
                         "TruckUnLoad", loadingPlank=ref(L + "/Truck/Plank"), plankPos=[0, 0.9, -5.8],
                         plankRot=[-25, 0, 0], Camera=ref(L + "/Unload Camera"), Car=1)]) + [
                         comp("PakPoint_1stVehcile", Nextcar=ref(L + "/Jeep"), Next_ParkingPoint=ref(L + "/Jeep Spot"),
                              SecondCarDummy=ref(L + "/Jeep Trailer/Jeep Dummy"))])
    # The carport's entrance sensor belongs to the garage marker, so it only comes alive with it,
    # after the carrier has passed; it lights the lamp over the jeep's trailer, the next job.
    garage = marker("Station Garage", [0, 1.5, 44], [4, 3, 7], "ParkPoint", active=False)
    garage["children"].append(trigger("Carport Entrance", [0, 0, 8], [8, 3, 2], comps=[
        comp("LevelArrowOff", ArrowDirect=ref(L + "/Carrier Arrows"),
             truckdirection=ref(L + "/Police Car/Direction Arrow"), MainPark=ref(L + "/Jeep Trailer/Ramp Lamp"))]))
    # The second unloading: the station's jeep waits on a low trailer by the road, facing west
    # down its ramp. It is the player's once the police car is parked; it stays held (`Car` = 2)
    # until the unloading scene, played by its camera as the camera is shown, has laid the tail
    # gate down and calls `For_Jeep`: the jeep rolls down for 3.5 s, brakes, and the controls come
    # back 1 s later.
    gate_down = 4.0
    jeep_trailer = obj("Jeep Trailer", [20, 0, 94], None, [], [
        solid("Trailer Deck", [0, 0.5, 0], [5, 1.0, 3], STEEL, texture="grid"),
        ramp("Trailer Ramp", [-4.5, 0, 0], 4, 1.0, 3, 90, STEEL),
        obj("Tail Gate", [-2.5, 1.0, 0], [0, 0, 0], [], [prop("Gate Board", [0, 1.1, 0], [0.15, 2.2, 2.8], STEEL,
                                                              texture="grid")]),
        prop("Jeep Dummy", [-0.3, 1.05, 0], [4.6, 1.3, 2.0], GREEN),
        prop("Ramp Lamp", [0, 4.2, 0], [0.6, 0.6, 0.6], ORANGE, kind="sphere", glow=True),
    ])
    jeep_trailer["children"][-1]["active"] = False
    jeep = vehicle("Jeep", [19.7, 1.05, 94], -90, "jeep", GREEN, followed=False, active=False, level=L,
                   goal=L + "/Jeep Spot", view=True, kinematic=False, engine="car_engine", comps=if_has("TruckUnLoad", [
                       comp("TruckUnLoad", loadingPlank=ref(L + "/Jeep Trailer/Tail Gate"), plankPos=[-2.5, 1.0, 0],
                            plankRot=[0, 0, 76], Camera=ref(L + "/Jeep Unload Camera"), Car=2)]) + [
                       comp("PakPoint_2ndVehcile")])
    jeep_camera = camera("Jeep Unload Camera", [7, 3.5, 90], [18, 1.6, 94], comps=animator(
        [("Jeep Ramp", L + "/Jeep Trailer/Tail Gate", [[0, None, [0, 0, 0]], [gate_down, None, [0, 0, 76]]], False,
          [(gate_down + 0.5, L + "/Jeep", "TruckUnLoad", "For_Jeep")] if has("TruckUnLoad") else [])], "Jeep Ramp"))
    # The jeep's spot is straight on across the road, north of the station; the yard gate on the
    # way sends the patrol on duty out on its call-out, seen through its own camera.
    jeep_spot = marker("Jeep Spot", [-13, 1.5, 94], [7, 3, 4], "ParkPoint", active=False)
    jeep_spot["children"].append(trigger("Yard Gate", [9, 0, 0], [2, 3, 6], comps=[
        comp("LevelArrowOff", ArrowDirect=ref(L + "/Jeep Spot/Yard Arrows"),
             truckdirection=ref(L + "/Jeep/Direction Arrow"), MainPark=ref(L + "/Patrol Car"))]))
    jeep_spot["children"].append(obj("Yard Arrows", [18, -1.47, 0], None, [], [
        prop(f"Arrow {i}", [-6 * i, 0, 0], [2, 0.02, 4], WHITE, [0, -90, 0], kind="ramp", glow=True) for i in range(2)]))
    content = [
        ground("Ground", [120, 220], CONCRETE, "asphalt", (0, -0.5, 80)),
        collectibles([[0, 1, 20], [0, 1, 30], [0, 1, 56], [0, 1, 66], [0, 1, 76]]),
        carrier,
        marker("Unloading Bay", [0, 1.5, 92], [5, 3, 10], "ParkPoint"),
        police,
        camera("Unload Camera", [12, 6, 66], [0, 1, 76]),
        garage,
        obj("Carrier Arrows", [0, 0.03, 60], None, [], [
            prop(f"Arrow {i}", [0, 0, 8 * i], [2, 0.02, 4], WHITE, kind="ramp", glow=True) for i in range(3)]),
        vehicle("Patrol Car", [-12, 0.1, 70], 180, "police", BLUE, followed=False, active=False, kinematic=False,
                engine="car_engine", tag="Untagged",
                comps=[comp("PoliceCarUnload", OtherCamera=ref(L + "/Call Out Camera"))]),
        # Behind the jeep's spot: the patrol drives off south, the jeep comes in towards it.
        camera("Call Out Camera", [-4, 6, 106], [-12, 1, 78]),
        jeep_trailer,
        jeep,
        jeep_camera,
        jeep_spot,
    ]
    new = [
        opening(L, flight([(0, [30, 30, 140], [0, 2, 90]), (3, [-10, 20, 70], [-24, 4, 80]), (5.6, [0, 10, -20], [0, 1, 20]),
                           END]), start_arrow()),
        obj("Boulevard", children=[
            plane("Road", [0, 0.01, 50], [12, 110], ASPHALT, "asphalt"),
            plane("Centre Line", [0, 0.02, 50], [0.3, 100], WHITE, "stripes"),
            plane("Station Forecourt", [-12, 0.02, 60], [24, 40], CONCRETE, "grid"),
        ]),
        obj("Police Station", children=[
            solid("Station", [-26, 5, 80], [20, 10, 24], BLUE, texture="brick"),
            solid("Carport Post West", [-6, 2.2, 44], [0.6, 4.4, 10], WHITE),
            solid("Carport Post East", [6, 2.2, 44], [0.6, 4.4, 10], WHITE),
            prop("Carport Roof", [0, 4.6, 44], [13, 0.4, 11], BLUE),
            prop("Carport Sign", [0, 5.3, 49.6], [5, 0.8, 0.2], YELLOW, glow=True),
        ]),
        obj("City Blocks", children=[
            solid("Block East", [24, 6, 50], [20, 12, 60], WHITE, texture="brick"),
            solid("Block East 2", [24, 9, 120], [20, 18, 40], BRICK, texture="brick"),
            solid("Block West South", [-26, 4, 10], [20, 8, 30], ORANGE, texture="brick"),
        ]),
        obj("Bounds", children=walls("Bound", -40, 40, -20, 150, 3, STEEL)),
    ]
    return content, new


# ---- Level 14: logs to the sawmill -------------------------------------------------------------------
def level_14():
    L = "Level 14"
    logs = obj("Logs", [0, 0, -1.2], None, animator(
        [("Wood Anim", None, [[0, [0, 0, -1.2], [0, 0, 0]], [1, [0, 0.6, -1.2], [0, 0, 0]],
                              [2.5, [4.6, -1.9, -1.2], [0, 0, 0]]], False)]), [
        prop(f"Log {i}", [x, 2.3 + y, 0], [0.8, 6.5, 0.8], BROWN, rot=[90, 0, 0], kind="cylinder", texture="wood")
        for i, (x, y) in enumerate([(-0.6, 0), (0.2, 0), (1.0, 0), (-0.2, 0.7), (0.6, 0.7)])])
    truck = vehicle("Truck", [0, 0.1, 0], 0, "truck", GREEN, extra=[logs], level=L, goal=L + "/Truck Spot",
                    view=True, comps=[
        comp("PakPoint_1stVehcile", Nextcar=ref(L + "/Plank Van"), Next_ParkingPoint=ref(L + "/Timber Yard Spot"),
             SecondCarDummy=ref(L + "/Van Dummy"))])
    wood = obj("Unloaded Logs", [-5, 0, 104], None, [], [
        prop(f"Log {i}", [x, 0.4 + y, 0], [0.8, 6.5, 0.8], BROWN, rot=[90, 0, 0], kind="cylinder", texture="wood")
        for i, (x, y) in enumerate([(-1.2, 0), (-0.4, 0), (0.4, 0), (1.2, 0), (-0.8, 0.7), (0, 0.7), (0.8, 0.7)])])
    van = vehicle("Plank Van", [22, 0.1, 100], 180, "jeep", WHITE, followed=False, active=False, kinematic=False,
                  level=L, goal=L + "/Timber Yard Spot", view=True,
                  engine="car_engine", comps=[comp("PakingPointfor2ndVehcile")])
    content = [
        ground("Ground", [160, 200], GRASS, "grass", (10, -0.5, 60)),
        collectibles([[0, 1, 16], [0, 1, 32], [0, 1, 48], [22, 1, 80], [22, 1, 60]]),
        truck,
        # The bay's sensor starts where the truck spot starts, so the truck is parked and unloaded
        # in the same moment, however fast it comes.
        trigger("Unloading Bay", [0, 1.5, 92], [6, 3, 3], tag=None,
                comps=if_has("WoodDownScript", [comp("WoodDownScript", CanvesU=ref(L + "/Unloading Overlay"),
                                                   WoodPark=ref(L + "/Truck/Logs"))])),
        wood,
        obj("Unloading Overlay", active=False, children=[camera("Crane Camera", [16, 9, 84], [3, 1.5, 96], active=True)]),
        marker("Truck Spot", [0, 1.5, 96], [5, 3, 11], "ParkPoint"),
        obj("Van Dummy", [22, 0.1, 100], [0, 180, 0], [], [prop("Van Shell", [0, 1.1, 0], [2, 1.6, 4.6], WHITE)]),
        van,
        marker("Timber Yard Spot", [22, 1.5, 40], [5, 3, 8], "ParkPoint", active=False, pose_child=True),
        obj("Forest Planter", [-30, 0, 40], None, if_has("instenciat", [comp("instenciat", env={"resource": "Props/Pine Stand"})])),
    ]
    new = [
        opening(L, flight([(0, [-40, 30, 30], [-30, 2, 40]), (2.5, [30, 25, 60], [0, 4, 90]), (4.5, [40, 20, 110], [22, 0, 40]),
                           (5.6, [0, 10, -20], [0, 1, 20]), END]), start_arrow()),
        obj("Forest Road", children=[
            plane("Road", [0, 0.01, 40], [9, 80], SAND, "asphalt"),
            plane("Yard Road", [22, 0.01, 70], [9, 70], SAND, "asphalt"),
        ]),
        obj("Sawmill", children=[
            solid("Mill Hall", [-14, 5, 88], [16, 10, 30], WOOD, texture="wood"),
            solid("Saw Roof", [0, 7.5, 78], [8, 0.5, 10], STEEL),
            solid("Roof Post West", [-3.8, 3.6, 74], [0.5, 7.2, 0.5], STEEL),
            solid("Roof Post East", [3.8, 3.6, 82], [0.5, 7.2, 0.5], STEEL),
            solid("Plank Stacks", [40, 1.5, 90], [8, 3, 16], WOOD, texture="wood"),
            solid("Yard Wall", [11, 1.5, 60], [1, 3, 30], WOOD, texture="wood"),
        ]),
        obj("Bounds", children=walls("Fence", -60, 80, -20, 120, 2.5, WOOD)),
    ]
    return content, new


# ---- Level 15: the mountain pass and the checkpoint ---------------------------------------------------
def level_15():
    L = "Level 15"
    truck = vehicle("Truck", [0, 0.1, 0], 0, "truck", ORANGE, level=L, goal=L + "/Checkpoint", view=True,
                    comps=if_has("TruckBrake", [
        comp("TruckBrake", truckback=ref(L + "/Truck/Rear Lamps"))]) + [comp("PakPoint_2ndVehcile")],
        extra=[prop("Rear Lamps", [0, 1.2, -4.75], [2.2, 0.3, 0.1], RED, glow=True)])
    barriers = []
    for i, (x, z, lean) in enumerate([(-6.5, 52, -12), (6.5, 56, 12), (-6.5, 62, -12), (6.5, 66, 12)]):
        name = "Barrier" if i == 0 else f"Barrier{i}"
        barriers.append(obj(name, [x, 1.6, z], [0, 0, lean], [
            comp("RigidBody", mass=300, is_kinematic=True),
            comp("BoxCollider", size=[0.6, 3.2, 2.5])] + shape([0.6, 3.2, 2.5], RED, texture="stripes")))
    content = [
        ground("Ground", [60, 220], [0.5, 0.45, 0.4], "asphalt", (0, -0.5, 90)),
        collectibles([[0, 1, 18], [0, 1, 34], [0, 1, 80], [2, 1, 110], [0, 1, 140]]),
        truck,
        trigger("Slow Zone", [0, 1.5, 44], [12, 3, 2],
                comps=if_has("SpeedTruckSlow", [comp("SpeedTruckSlow", Barrier=ref(L + "/Barrier"),
                                                   Barrier1=ref(L + "/Barrier1"), Barrier2=ref(L + "/Barrier2"),
                                                   Barrier3=ref(L + "/Barrier3"))])),
    ] + barriers + [
        trigger("Checkpoint", [0, 1.5, 150], [12, 3, 2],
                comps=if_has("LevelArrowOff", [comp("LevelArrowOff", ArrowDirect=ref(L + "/Road Arrows"),
                                                  truckdirection=ref(L + "/Truck/Direction Arrow"),
                                                  MainPark=ref(L + "/Checkpoint Parking"))])),
        obj("Road Arrows", [0, 0.03, 100], None, [], [
            prop(f"Arrow {i}", [0, 0, 12 * i], [2, 0.02, 4], WHITE, kind="ramp", glow=True) for i in range(4)]),
        marker("Checkpoint Parking", [0, 1.5, 178], [5, 3, 11], "ParkPoint", active=not has("LevelArrowOff")),
    ]
    new = [
        opening(L, flight([(0, [0, 40, 200], [0, 0, 150]), (3, [0, 30, 110], [0, 2, 50]), (5.6, [0, 10, -20], [0, 1, 20]), END]), start_arrow()),
        obj("Pass", children=[
            plane("Road", [0, 0.01, 90], [12, 200], ASPHALT, "asphalt"),
            solid("Cliff West", [-20, 8, 90], [16, 16, 210], [0.45, 0.4, 0.35]),
            solid("Drop East", [20, 0.8, 90], [16, 1.6, 210], [0.45, 0.4, 0.35]),
            solid("Guard Rail", [11.75, 0.6, 90], [0.5, 1.2, 200], STEEL),
            solid("Rock Fall Wall", [-11.5, 1.5, 60], [1, 3, 30], [0.5, 0.45, 0.4]),
            solid("Tunnel Roof", [0, 9, 120], [30, 2, 20], [0.45, 0.4, 0.35]),
            solid("Tunnel Wall West", [-8, 4, 120], [4, 8, 20], [0.45, 0.4, 0.35]),
            solid("Tunnel Wall East", [8, 4, 120], [4, 8, 20], [0.45, 0.4, 0.35]),
        ]),
        obj("Checkpoint Post", children=[
            solid("Booth", [9, 1.8, 152], [3, 3.6, 4], WHITE),
            prop("Boom", [0, 1.2, 156], [10, 0.3, 0.3], RED, texture="stripes"),
            solid("Wall End", [0, 2, 190.5], [24, 4, 1], [0.45, 0.4, 0.35]),
            solid("Wall Start", [0, 2, -10.5], [24, 4, 1], [0.45, 0.4, 0.35]),
        ]),
    ]
    return content, new


# ---- Level 16: two cars for the carrier ------------------------------------------------------------
def level_16():
    L = "Level 16"
    # The carrier stands in the yard, its ramp towards the start; the first car is pushed up the
    # ramp at its foot and parks on the upper deck; the second car goes to the showroom.
    car1 = vehicle("Truck", [0, 0.1, 0], 0, "car", RED, engine="car_engine", level=L, goal=L + "/Ramp Foot",
                   comps=if_has("TruckLoading", [
        comp("TruckLoading", playertargetPos=[0, 0.1, 38], playertargetRos=[0, 0, 0],
             Camera=ref(L + "/Loading Camera"))]) + [
        comp("PakPoint_1stVehcile", Nextcar=ref(L + "/Second Car"), Next_ParkingPoint=ref(L + "/Showroom Spot"),
             SecondCarDummy=ref(L + "/Second Car Dummy"))])
    car2 = vehicle("Second Car", [-14, 0.1, 30], 0, "car", BLUE, engine="car_engine", followed=False, active=False,
                   level=L, goal=L + "/Showroom Spot",
                   kinematic=False, comps=[comp("PakPoint_2ndVehcile")])
    content = [
        ground("Ground", [120, 180], CONCRETE, "asphalt", (0, -0.5, 60)),
        collectibles([[0, 1, 12], [0, 1, 24], [-14, 1, 46], [-14, 1, 62], [-14, 1, 78]]),
        car1,
        marker("Ramp Foot", [0, 1, 38], [3, 2, 2], "LoadingVehicle"),
        camera("Loading Camera", [10, 6, 40], [0, 1.5, 52]),
        marker("Carrier Deck", [0, 2.8, 60], [3, 2, 5], "ParkPoint"),
        obj("Second Car Dummy", [-14, 0.1, 30], None, [], [prop("Dummy Shell", [0, 0.8, 0], [1.9, 1.0, 4.4], BLUE)]),
        car2,
        marker("Showroom Spot", [-14, 1.5, 96], [4, 3, 6], "ParkPoint", active=False),
    ]
    new = [
        opening(L, flight([(0, [25, 20, 100], [-14, 2, 96]), (3, [15, 15, 40], [0, 2, 58]), (5.6, [0, 10, -20], [0, 1, 20]), END]), start_arrow()),
        obj("Car Carrier", children=[
            ramp("Carrier Ramp", [0, 0, 44.5], 9, 1.8, 3.2, 0, STEEL),
            solid("Carrier Deck Floor", [0, 1.5, 58], [3.2, 0.6, 18], STEEL, texture="grid"),
            solid("Deck Rail West", [-1.9, 2.3, 58], [0.3, 1.0, 18], YELLOW),
            solid("Deck Rail East", [1.9, 2.3, 58], [0.3, 1.0, 18], YELLOW),
            solid("Carrier Cab", [0, 2, 69.5], [2.8, 4, 3], YELLOW),
            prop("Carrier Wheels", [0, 0.6, 58], [3, 1.2, 14], DARK),
        ]),
        obj("Yard", children=[
            plane("Yard Floor", [0, 0.01, 40], [40, 80], ASPHALT, "asphalt"),
            plane("Showroom Lane", [-14, 0.02, 70], [8, 70], ASPHALT, "stripes"),
            solid("Showroom", [-14, 4, 112], [24, 8, 24], WHITE, texture="grid"),
            solid("Lane Island", [-7, 0.3, 60], [2, 0.6, 40], GRASS),
            solid("Stock Cars", [20, 0.8, 40], [10, 1.6, 30], GREEN, texture="grid"),
        ]),
        obj("Bounds", children=walls("Yard Fence", -40, 40, -12, 130, 2.5, STEEL)),
    ]
    return content, new


# ---- Level 17: the railway crossing ------------------------------------------------------------------
def level_17():
    L = "Level 17"
    truck = vehicle("Truck", [0, 0.1, 0], 0, "truck", WHITE, comps=[comp("PakingPointfor2ndVehcile")], level=L,
                    goal=L + "/Depot Bay", view=True)

    def train(name, z, direction, colour):
        start, end = -160 * direction, 160 * direction
        return obj(name, [start, 0, z], None, animator(
            [("Pass", None, [[0, [start, 0, z], [0, 90, 0]], [10, [end, 0, z], [0, 90, 0]]], False)], "Pass"),
            [prop(f"Car {i}", [0, 2.2, -i * 16], [3, 3.6, 15], colour, texture="stripes") for i in range(4)] +
            model_wheels([(x, 0.5, -i * 16 + dz) for i in range(4) for x in (-1.3, 1.3) for dz in (-5, 5)],
                         0.5, 1800 * direction),
            active=False)
    content = [
        ground("Ground", [340, 220], GRASS, "grass", (0, -0.5, 70)),
        collectibles([[0, 1, 14], [0, 1, 28], [0, 1, 70], [0, 1, 84], [0, 1, 98]]),
        truck,
        trigger("Crossing Warning", [0, 1.5, 36], [10, 3, 2],
                comps=if_has("Train_Animation", [comp("Train_Animation", Train=ref(L + "/Freight Train"),
                                                    Train2=ref(L + "/Passenger Train"))])),
        train("Freight Train", 56, 1, BROWN),
        train("Passenger Train", 62, -1, BLUE),
        obj("Depot Drone", [0, 18, 150], None, if_has("camrotate", [comp("camrotate", Target=ref(L + "/Depot Tower"), speed=6)]),
            [prop("Drone", [0, 0, 0], [1.2, 0.3, 1.2], DARK)]),
        obj("Depot Tower", [12, 6, 130]),
        marker("Depot Bay", [0, 1.5, 124], [5, 3, 11], "ParkPoint", pose_child=True),
    ]
    new = [
        circling_opening(L, L + " New/Scenery/Depot/Tower", [12, 6, 130], [62, 28, 130], 18, start_arrow()),
        obj("Road", children=[plane("Road", [0, 0.01, 60], [10, 140], ASPHALT, "asphalt")]),
        obj("Railway", children=[
            prop("Track 1", [0, 0.05, 56], [320, 0.1, 3], BROWN, texture="wood"),
            prop("Track 2", [0, 0.05, 62], [320, 0.1, 3], BROWN, texture="wood"),
            solid("Crossing Gate West", [-6.5, 1.2, 50], [0.5, 2.4, 0.5], WHITE),
            solid("Crossing Gate East", [6.5, 1.2, 68], [0.5, 2.4, 0.5], WHITE),
            prop("Warning Lights", [-6.5, 2.6, 50], [0.8, 0.4, 0.4], RED, glow=True),
            solid("Embankment West", [-90, 0.5, 59], [160, 1, 14], SAND),
            solid("Embankment East", [90, 0.5, 59], [160, 1, 14], SAND),
        ]),
        obj("Depot", children=[
            solid("Depot Shed", [-16, 6, 124], [18, 12, 30], BRICK, texture="brick"),
            solid("Tower", [12, 6, 130], [4, 12, 4], WHITE, texture="grid"),
            solid("Depot Back Wall", [0, 2.5, 142], [40, 5, 1], BRICK, texture="brick"),
        ]),
        obj("Bounds", children=walls("Fence", -20, 20, -12, 160, 2.5, WOOD)[0:1] + [
            solid("Fence West South", [-20.5, 1.25, 20], [1, 2.5, 64], WOOD),
            solid("Fence East South", [20.5, 1.25, 20], [1, 2.5, 64], WOOD),
            solid("Fence West North", [-20.5, 1.25, 114], [1, 2.5, 92], WOOD),
            solid("Fence East North", [20.5, 1.25, 114], [1, 2.5, 92], WOOD),
            solid("Fence North", [0, 1.25, 160.5], [42, 2.5, 1], WOOD),
        ]),
    ]
    return content, new


# ---- Level 18: the river crossing ----------------------------------------------------------------------
def level_18():
    # The banks stand 1.2 m above the river bed, which lies at the level's floor (nothing is drawn
    # below the floor, so the ford is cut into raised banks rather than into the ground).
    L = "Level 18"
    B = 1.2
    jeep = vehicle("Jeep", [0, B + 0.1, 0], 0, "jeep", GREEN, engine="car_engine", level=L, goal=L + "/Far Bank Spot",
                   view=True, comps=if_has("WaterParticles", [
        comp("WaterParticles", Water_Splashes=ref(L + "/Jeep/Splashes"))]) + [comp("PakPoint_2ndVehcile")],
        extra=[prop("Splashes", [0, 0.6, 2.6], [2.6, 1.2, 1], WHITE, kind="sphere", texture="water")])
    jeep["children"][-1]["active"] = False
    stuck = vehicle("Truck", [-8, B + 0.1, 24], 20, "truck", BROWN, followed=False, comps=[], tag="Untagged")
    stuck["components"] = [c for c in stuck["components"] if c["class"] != "Coin_Particles"]
    boat = obj("Boat", [0, 0.6, 60], [0, 90, 0],
               [comp("RigidBody", mass=250, constraints=126), comp("BoxCollider", size=[1.8, 0.8, 4.2])] +
               shape([1.8, 0.8, 4.2], WOOD, texture="wood") +
               [comp("BoatDestroy", Force=150000, Black_Mat=[{"resource": "Materials/Burnt Black"}]),
                comp("Renderer", materials=[{"resource": "Materials/Boat Paint"}])],
               [prop("Smoke", [0, 1.5, 0], [1.5, 2, 1.5], DARK, kind="sphere")])
    boat["children"][0]["active"] = False
    content = [
        solid("Ground", [0, B / 2, 9], [80, B, 58], GRASS, texture="grass"),
        collectibles([[0, B + 1, 14], [0, B + 1, 30], [0, 1.4, 50], [0, 1.4, 64], [0, B + 1, 92]]),
        jeep,
        stuck,
        boat,
        marker("Far Bank Spot", [0, B + 1.5, 104], [4, 3, 7], "ParkPoint"),
    ]
    new = [
        opening(L, flight([(0, [25, 20, 110], [0, 0, 104]), (3, [20, 12, 50], [0, 0, 58]), (5.6, [0, 10, -20], [0, 1, 20]), END]), start_arrow()),
        obj("Near Bank", children=[plane("Track", [0, B + 0.01, 18], [7, 36], SAND, "asphalt")]),
        obj("River", children=[
            ramp("Bank Down", [0, 0, 42], 8, B, 16, 180, SAND),
            solid("River Bed", [0, -0.5, 58], [80, 1, 24], SAND),
            ramp("Bank Up", [0, 0, 74], 8, B, 16, 0, SAND),
            plane("Water", [0, 0.6, 58], [80, 40], WATER, "water"),
            solid("Rocks West", [-10, 0.6, 58], [4, 1.2, 24], [0.5, 0.5, 0.5]),
            solid("Rocks East", [10, 0.6, 58], [4, 1.2, 24], [0.5, 0.5, 0.5]),
        ]),
        obj("Far Bank", children=[
            solid("Far Ground", [0, B / 2, 103], [80, B, 50], GRASS, texture="grass"),
            plane("Track", [0, B + 0.01, 95], [7, 30], SAND, "asphalt"),
            solid("Lodge", [-14, B + 3, 108], [10, 6, 10], WOOD, texture="wood"),
        ]),
        obj("Bounds", children=walls("Hedge", -40, 40, -20, 128, 2.5 + B, GREEN)),
    ]
    return content, new


# ---- Level 19: the aircraft's cargo bay -----------------------------------------------------------------
def level_19():
    L = "Level 19"
    car = vehicle("Truck", [0, 0.1, 0], 0, "car", YELLOW, engine="car_engine", level=L, goal=L + "/Cargo Bay Spot",
                  comps=if_has("AiroplaneLoadPoint", [
        comp("AiroplaneLoadPoint", loadingPlank=ref(L + "/Loading Plank"), plankRot=[12, 0, 0],
             playertargetPos=[0, 0, 46], playertargetRos=[0, 0, 0], Camera=ref(L + "/Loading Camera"))]) + [
        comp("PakingPointfor2ndVehcile")])
    content = [
        ground("Ground", [160, 240], [0.4, 0.4, 0.42], "asphalt", (0, -0.5, 80)),
        collectibles([[0, 1, 12], [0, 1, 24], [0, 1, 36], [0, 3, 72], [0, 3, 84]]),
        car,
        trigger("Ramp Sensor", [0, 1.5, 28], [10, 3, 2],
                comps=if_has("RampScript", [comp("RampScript", TrailerRamp=ref(L + "/Cargo Door"))])),
        obj("Cargo Door", [0, 2.6, 60], [-70, 0, 0], animator(
            [("TrailerRamps Anim", None, [[0, None, [-70, 0, 0]], [3, None, [-12, 0, 0]]], False)]),
            [prop("Door Panel", [0, 0, -5], [5, 0.3, 10], [0.7, 0.72, 0.75])]),
        marker("Ramp Foot", [0, 1, 46], [3.5, 2, 2], "LoadingVehicle"),
        obj("Loading Plank", [0, 0.3, 48.5], [-20, 0, 0], [], [prop("Plank Board", [0, 0, 0.8], [3, 0.12, 1.6], STEEL)]),
        camera("Loading Camera", [9, 4, 40], [0, 1.5, 52]),
        marker("Cargo Bay Spot", [0, 4, 86], [3.5, 3, 6], "ParkPoint", pose_child=True),
    ]
    new = [
        opening(L, flight([(0, [-40, 30, 130], [0, 5, 84]), (1.5, [-12, 26, 108], [0, 4, 78]), (3, [30, 20, 60], [0, 3, 70]),
                           (5.6, [0, 10, -20], [0, 1, 20]), END]), start_arrow()),
        obj("Apron", children=[
            plane("Taxi Line", [0, 0.02, 25], [0.4, 50], YELLOW, "stripes"),
            solid("Hangar", [-40, 8, 40], [30, 16, 40], STEEL, texture="grid"),
            solid("Fuel Truck", [22, 1.5, 20], [3, 3, 8], WHITE),
        ]),
        obj("Aircraft", children=[
            ramp("Cargo Ramp", [0, 0, 55], 10, 2.6, 5, 0, STEEL),
            solid("Cargo Floor", [0, 2.0, 80], [5, 1.2, 40], STEEL, texture="grid"),
            solid("Fuselage West", [-3.2, 4.6, 80], [1.4, 5.2, 40], WHITE),
            solid("Fuselage East", [3.2, 4.6, 80], [1.4, 5.2, 40], WHITE),
            prop("Fuselage Roof", [0, 7.6, 80], [7.8, 0.8, 40], WHITE),
            solid("Cockpit", [0, 5, 104], [7.8, 8, 8], WHITE),
            prop("Nose", [0, 5, 110], [7, 6, 4], WHITE, kind="sphere"),
            prop("Wing West", [-22, 6.5, 84], [36, 0.8, 9], WHITE),
            prop("Wing East", [22, 6.5, 84], [36, 0.8, 9], WHITE),
            solid("Landing Gear", [0, 0.7, 80], [4, 1.4, 6], DARK),
        ]),
        obj("Bounds", children=walls("Airfield Fence", -60, 60, -16, 140, 2.5, STEEL)),
    ]
    return content, new


# ---- Level 20: across the city ---------------------------------------------------------------------------
def level_20():
    L = "Level 20"
    truck = vehicle("Truck", [0, 0.1, 0], 0, "truck", RED, level=L, goal=L + "/Last Block", view=True,
                    comps=if_has("TruckBrake", [
        comp("TruckBrake", truckback=ref(L + "/Truck/Rear Lamps"))]) + [comp("PakPoint_2ndVehcile")],
        extra=[prop("Rear Lamps", [0, 1.2, -4.75], [2.2, 0.3, 0.1], RED, glow=True)])
    cones = []
    for i, (x, z, lean) in enumerate([(-6, 96, -14), (6, 100, 14), (-6, 104, -14), (6, 108, 14)]):
        name = "Cone Barrier" if i == 0 else f"Cone Barrier{i}"
        cones.append(obj(name, [x, 1.2, z], [0, 0, lean], [
            comp("RigidBody", mass=120, is_kinematic=True), comp("BoxCollider", size=[0.8, 2.4, 1.6])] +
            shape([0.8, 2.4, 1.6], ORANGE, texture="stripes")))
    content = [
        ground("Ground", [120, 360], [0.35, 0.35, 0.37], "asphalt", (0, -0.5, 160)),
        collectibles([[0, 1, 20], [0, 1, 60], [0, 1, 120], [0, 1, 200], [0, 1, 260]]),
        truck,
        trigger("Garage Door Sensor", [0, 1.5, 28], [10, 3, 2],
                comps=if_has("DoorOpenScript", [comp("DoorOpenScript", DoorOpen=ref(L + "/Depot Door"))])),
        obj("Depot Door", [0, 0, 40], None, animator(
            [("DoorAnim", L + "/Depot Door/Shutter", [[0, [0, 2.5, 0], None], [2, [0, 7.5, 0], None]], False)]),
            [prop("Shutter", [0, 2.5, 0], [9, 5, 0.3], STEEL, texture="stripes")]),
        trigger("Tram Warning", [0, 1.5, 140], [10, 3, 2],
                comps=if_has("Train_Animation", [comp("Train_Animation", Train=ref(L + "/Tram East"),
                                                    Train2=ref(L + "/Tram West"))])),
        obj("Tram East", [-120, 0, 160], None, animator(
            [("Run", None, [[0, [-120, 0, 160], [0, 90, 0]], [10, [120, 0, 160], [0, 90, 0]]], False)], "Run"),
            [prop("Tram Car", [0, 1.8, 0], [2.6, 3.2, 24], YELLOW, texture="stripes")] +
            model_wheels([(x, 0.4, z) for x in (-1.1, 1.1) for z in (-8, 8)], 0.4, 1400), active=False),
        obj("Tram West", [120, 0, 164], None, animator(
            [("Run", None, [[0, [120, 0, 164], [0, 270, 0]], [10, [-120, 0, 164], [0, 270, 0]]], False)], "Run"),
            [prop("Tram Car", [0, 1.8, 0], [2.6, 3.2, 24], GREEN, texture="stripes")] +
            model_wheels([(x, 0.4, z) for x in (-1.1, 1.1) for z in (-8, 8)], 0.4, 1400), active=False),
        trigger("School Zone", [0, 1.5, 88], [12, 3, 2],
                comps=if_has("SpeedTruckSlow", [comp("SpeedTruckSlow", Barrier=ref(L + "/Cone Barrier"),
                                                   Barrier1=ref(L + "/Cone Barrier1"), Barrier2=ref(L + "/Cone Barrier2"),
                                                   Barrier3=ref(L + "/Cone Barrier3"))])),
    ] + cones + [
        trigger("Last Block", [0, 1.5, 250], [12, 3, 2],
                comps=if_has("LevelArrowOff", [comp("LevelArrowOff", ArrowDirect=ref(L + "/Street Arrows"),
                                                  truckdirection=ref(L + "/Truck/Direction Arrow"),
                                                  MainPark=ref(L + "/Final Marker"))])),
        obj("Street Arrows", [0, 0.03, 180], None, [], [
            prop(f"Arrow {i}", [0, 0, 20 * i], [2, 0.02, 4], WHITE, kind="ramp", glow=True) for i in range(4)]),
        marker("Final Marker", [0, 1.5, 290], [5, 3, 11], "ParkPoint", active=not has("LevelArrowOff")),
    ]
    blocks = []
    for i, (z, h, colour) in enumerate([(70, 20, BRICK), (120, 36, WHITE), (200, 28, BLUE), (245, 44, STEEL)]):
        blocks.append(solid(f"Tower West {i + 1}", [-26, h / 2, z], [30, h, 34], colour, texture="grid"))
        blocks.append(solid(f"Tower East {i + 1}", [26, h / 2 * 0.8, z + 6], [30, h * 0.8, 30], colour, texture="brick"))
    new = [
        opening(L, flight([(0, [0, 70, 330], [0, 0, 250]), (3, [0, 60, 160], [0, 0, 100]), (5.6, [0, 10, -20], [0, 1, 20]), END]), start_arrow()),
        obj("Avenue", children=[
            plane("Road", [0, 0.01, 160], [12, 330], ASPHALT, "asphalt"),
            plane("Tram Tracks", [0, 0.02, 162], [240, 6], STEEL, "stripes"),
            solid("Depot West", [-10, 4, 34], [10, 8, 20], RED, texture="brick"),
            solid("Depot East", [10, 4, 34], [10, 8, 20], RED, texture="brick"),
            prop("Depot Lintel", [0, 7, 40], [10, 2, 1], RED),
        ]),
        obj("Blocks", children=blocks),
        obj("Square", children=[
            plane("Plaza", [0, 0.02, 290], [40, 40], CONCRETE, "grid"),
            solid("Fountain", [-14, 0.6, 290], [6, 1.2, 6], WATER, kind="cylinder"),
            solid("City Hall", [0, 10, 318], [50, 20, 12], WHITE, texture="brick"),
        ]),
        obj("Bounds", children=walls("City Edge", -44, 44, -16, 312, 3, STEEL)),
    ]
    return content, new


LEVELS = {11: level_11, 12: level_12, 13: level_13, 14: level_14, 15: level_15, 16: level_16, 17: level_17,
          18: level_18, 19: level_19, 20: level_20}

if __name__ == "__main__":
    args = arguments(__doc__, LEVELS)
    for n in args.levels:
        content, new = LEVELS[n]()
        write_level(args.out, n, content, new)
