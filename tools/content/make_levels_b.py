#!/usr/bin/env python3
"""Writes the scenes Level4 (slider crane with two ropes), Level5 (stick and velocity belt)
and Level6 (rope trapdoor, conveyor belt, velocity belt).

The shared templates (LevelUI, LevelHintMode, LevelTouchInput, LevelSound) give every level
its interface; this file states only the play field, the record, the times and the hint.
World: the camera shows 5.4 x 9.6 units (orthographic size 4.8); the header and footer bars
cover about 0.9 units at the top and bottom. Run from the repository root; the build bakes the
ropes' links (`quillo bake`).
"""

from level_common import background, hint_hand, level_core, level_ui, write

GAME = "game"
LINK_HEIGHT = 0.48                      # chain_link sprite, 48 px
PITCH = LINK_HEIGHT * (1 - 2 * 0.1)     # link centre to link centre
END_ANCHOR = -(LINK_HEIGHT * 0.5 - LINK_HEIGHT * 0.1)
CHAIN = ["MechRopeLink", "MechRopeLinkB"]
FLOOR_TOP = -3.95
WALL_X = 2.8


def r(v):
    return round(v, 4)


def sprite(name, atlas=GAME, order=0, **extra):
    c = {"type": "SpriteRenderer", "atlas": atlas, "sprite": name, "sortingOrder": order}
    c.update(extra)
    return c


def call(path, kind, op, *args):
    entry = {"target": {"path": path, "type": kind}, "operation": op}
    if args:
        entry["args"] = list(args)
    return entry


def script(steps):
    """steps: (milliseconds, callback entry) pairs, in any order."""
    return [s[1] for s in steps], [s[0] for s in steps]


# --- pieces shared by the three levels -------------------------------------------------------

def level_frame(number, background_sprite, toys, level_time, hint_steps):
    functions, delays = script(hint_steps)
    return level_core(number, toys, level_time, functions, delays) + [
        background(background_sprite),
        {"name": "ReferenceLink", "position": [30, 30], "components": [sprite("chain_link")]},
        hint_hand("HintHand", order=60),
    ]


def hand_at(ms, pos, gesture):
    return [(ms, call("HintHand", "HintIndicatorController", "SetPosition", [pos[0], pos[1], 0])),
            (ms, call("HintHand", "HintIndicatorController", gesture))]


def hand_off(ms):
    return [(ms, call("HintHand", "HintIndicatorController", "Hide"))]


def solid(name, pos, size, tile=None, rotation=0, friction=0.6, order=5):
    """A static platform: a collider of `size`, drawn with the platform sprite stretched over it."""
    obj = {"name": name, "layer": "Platform", "position": pos,
           "components": [{"type": "BoxCollider2D", "size": size, "friction": friction}]}
    if rotation:
        obj["rotation"] = rotation
    if tile:
        width = {"platform": 2.0, "platform_long": 4.0, "platform_small": 1.0, "platform_steel": 2.0}[tile]
        obj["children"] = [{"name": "Look", "scale": [r(size[0] / width), r(size[1] / 0.36)],
                            "components": [sprite(tile, order=order)]}]
    return obj


def walls():
    return [
        {"name": "Ground", "layer": "Platform", "position": [0, FLOOR_TOP - 0.5],
         "components": [{"type": "BoxCollider2D", "size": [6, 1]}]},
        {"name": "LeftWall", "layer": "Platform", "position": [-WALL_X, -1.5],
         "components": [{"type": "BoxCollider2D", "size": [0.2, 6.0]}]},
        {"name": "RightWall", "layer": "Platform", "position": [WALL_X, -1.5],
         "components": [{"type": "BoxCollider2D", "size": [0.2, 6.0]}]},
    ]


def battery(name, pos):
    return {"name": name, "position": pos, "components": [
        sprite("battery", order=10),
        {"type": "BoxCollider2D", "size": [0.5, 0.72], "isTrigger": True},
        {"type": "Battery", "BatterySound": "battery"}]}


def goal(x, y=-3.05, flag=True):
    """The basket (2.4 x 1.6): its back behind the toys, its front over them, the counting zone
    inside, and a floor and two low rims so that a toy that drops in stays in."""
    return [
        {"name": "GoalBack", "position": [x, y], "components": [sprite("goal_back", order=1)]},
        {"name": "GoalFront", "position": [x, y], "components": [sprite("goal_front", order=30)]},
    ] + ([{"name": "GoalFlag", "position": [r(x + 0.95), y + 0.55], "components": [sprite("goal_flag", order=2)]}]
         if flag else []) + [
        {"name": "Goal", "position": [x, y - 0.15], "components": [
            {"type": "BoxCollider2D", "size": [1.7, 0.7], "isTrigger": True},
            {"type": "BoxCollisionDetector"}]},
        {"name": "GoalFloor", "layer": "Platform", "position": [x, y - 0.72],
         "components": [{"type": "BoxCollider2D", "size": [2.2, 0.16]}]},
    ]


def spikes(name, x0, x1, y, replay=True):
    """A row of spike tiles on the floor from x0 to x1; touching it replays the level."""
    tiles = max(1, int(round((x1 - x0) / 1.0)))
    width = x1 - x0
    zone = ({"type": "ReplayWhenObjectsTouchMe", "ReplayAfterSeconds": 1, "layersToDetect": ["Toy"]}
            if replay else {"type": "ObjectDestroyer"})
    step = width / tiles
    return {"name": name, "position": [r((x0 + x1) / 2), y], "components": [
        {"type": "BoxCollider2D", "size": [r(width), 0.3], "isTrigger": True}, zone],
        "children": [{"name": "Tile%d" % i, "position": [r(-width / 2 + step * (i + 0.5)), 0],
                      "scale": [r(step), 1], "components": [sprite("spikes", order=6)]}
                     for i in range(tiles)]}


def pedestal(name, x, width, top=-2.75):
    """A solid stack of crates from the floor up to `top`."""
    height = top - FLOOR_TOP
    cols, rows = 2, 2
    sx, sy = width / cols / 0.8, height / rows / 0.8
    return {"name": name, "layer": "Platform", "position": [r(x), r(FLOOR_TOP + height / 2)],
            "components": [{"type": "BoxCollider2D", "size": [r(width), r(height)]}],
            "children": [{"name": "C%d%d" % (i, j), "scale": [r(sx), r(sy)],
                          "position": [r(-width / 2 + width / cols * (i + 0.5)), r(-height / 2 + height / rows * (j + 0.5))],
                          "components": [sprite("crate", order=4)]}
                         for i in range(cols) for j in range(rows)]}


def wall_spikes(name, y, height=1.0):
    """Spikes on the right wall, pointing left, from y up; touching them replays the level."""
    return {"name": name, "position": [2.52, r(y + height / 2)], "rotation": 90, "components": [
        {"type": "BoxCollider2D", "size": [height, 0.3], "isTrigger": True},
        {"type": "ReplayWhenObjectsTouchMe", "ReplayAfterSeconds": 1, "layersToDetect": ["Toy"]}],
        "children": [{"name": "Tile", "scale": [height, 1], "components": [sprite("spikes", order=6)]}]}


def toy(name, kind, pos, mass=0.5, friction=0.5):
    colliders = {
        "toy_ball": {"type": "CircleCollider2D", "radius": 0.39, "friction": friction},
        "toy_box": {"type": "BoxCollider2D", "size": [0.76, 0.76], "friction": friction},
        "toy_capsule": {"type": "BoxCollider2D", "size": [1.0, 0.56], "friction": friction},
        "toy_hexagon": {"type": "PolygonCollider2D", "friction": friction, "points": [
            [-0.42, 0], [-0.21, 0.37], [0.21, 0.37], [0.42, 0], [0.21, -0.37], [-0.21, -0.37]]},
        "toy_triangle": {"type": "PolygonCollider2D", "friction": friction, "points": [
            [-0.42, -0.36], [0.42, -0.36], [0, 0.37]]},
        "toy_star": {"type": "CircleCollider2D", "radius": 0.42, "friction": friction},
    }
    return {"name": name, "layer": "Toy", "position": [r(pos[0]), r(pos[1])], "components": [
        sprite(kind, order=20), {"type": "RigidBody2D", "mass": mass, "angularDamping": 0.5},
        colliders[kind], {"type": "Toy"}]}


def hanging_rope(name, x, top, links, toy_name, toy_half, down, up=0.0, speed=1.4):
    """A vertical chain from `top` with `links` links whose end holds a toy by its top; a drag
    down a link lowers it by at most `down`, a drag up raises it by at most `up`."""
    return {"name": name, "position": [x, top], "components": [
        {"type": "AudioSource", "loop": True}, {"type": "PressGesture"}, {"type": "ReleaseGesture"}, {"type": "TapGesture"},
        {"type": "Rope", "RopeSprite": "ReferenceLink", "ChainParts": CHAIN,
         "positions": [[0, 0, 0], [0, -r(links * PITCH), 0]],
         "ConnectEnd": True, "ConnectedOnEnd": toy_name, "ConnectedOnEndAnchor": [0, toy_half],
         "EndAnchor": [0, r(END_ANCHOR)], "_RopeSound": "rope", "StartMass": 1.0, "EndMass": 0.4,
         "PositiveVelocity": [0, speed], "NegativeVelocity": [0, -speed],
         "MaxYDisplacement": up, "MinYDisplacement": -down,
         "MaxXDisplacement": 4, "MinXDisplacement": -4}]}


def rope_end_y(top, links):
    """World y of the bottom of the end link of a hanging rope."""
    return top - (links - 0.5) * PITCH + END_ANCHOR


def belt_tiles(name, x0, x1, y, prefix, controller, order):
    tiles = int(round(x1 - x0))
    step = (x1 - x0) / tiles
    return {"name": name, "children": [
        {"name": "T%d" % i, "position": [r(x0 + step * (i + 0.5)), y], "scale": [r(step), 1],
         "components": [sprite(prefix + "_0", order=order), {"type": "Animator", "controller": controller}]}
        for i in range(tiles)]}


def belt_caps(x0, x1, y, cap, order):
    return [{"name": "CapL", "position": [x0, y], "components": [sprite(cap, order=order)]},
            {"name": "CapR", "position": [x1, y], "components": [sprite(cap, order=order, flipX=True)]}]


def conveyor(name, x0, x1, y, start="Steady"):
    """Wheels from x0 to x1 (centres) at height y, a belt strip over them; pan sideways to run."""
    n = int(round((x1 - x0) / 0.5)) + 1
    step = (x1 - x0) / (n - 1)
    wheels = []
    for i in range(n):
        x = r(x0 + i * step)
        wheels.append({"name": "W%d" % i, "position": [x, y], "components": [
            sprite("conveyor_wheel", order=11), {"type": "RigidBody2D", "mass": 1},
            {"type": "CircleCollider2D", "radius": 0.25, "friction": 1.0},
            {"type": "HingeJoint2D", "connectedAnchor": [x, y], "useMotor": True}]})
    strip = belt_tiles("Strip", x0 - 0.25, x1 + 0.25, y + 0.26, "conveyor_belt", "conveyor_belt", 12)
    animators = ["%s/Strip/T%d" % (name, i) for i in range(len(strip["children"]))]
    joints = ["%s/Wheels/W%d" % (name, i) for i in range(n)]
    return {"name": name, "components": [
        {"type": "BoxCollider2D", "size": [r(x1 - x0 + 0.8), 1.0], "offset": [r((x0 + x1) / 2), y + 0.1],
         "isTrigger": True},
        {"type": "TapGesture"}, {"type": "PanGesture"},
        {"type": "ConveyorBelt", "RotationSpeed": -240, "MaxTorque": 1000, "Parts": [name + "/Wheels"],
         "animators": animators},
        {"type": "ConveyorBeltController", "StartState": start}],
        "children": [strip, {"name": "Wheels", "components": [{"type": "ConveyorBeltPart", "joints": joints}],
                             "children": wheels}]}


def velocity_belt(name, x0, x1, y, speed, controls=True):
    """A velocity belt whose surface is at y: a low-friction bed, a strip and a carrying zone."""
    mid = r((x0 + x1) / 2)
    gestures = [{"type": "TapGesture"}, {"type": "PanGesture"}, {"type": "PressGesture"}] if controls else []
    strip = belt_tiles("Strip", x0 - mid, x1 - mid, -0.15, "velocity_belt", "velocity_belt", 12)
    return [
        {"name": name, "position": [mid, r(y + 0.3)], "components": [
            {"type": "BoxCollider2D", "size": [r(x1 - x0), 0.6], "isTrigger": True}] + gestures + [
            {"type": "AutoSeerController", "Speed": speed, "Status": "Steady"}],
         "children": [dict(strip, position=[0, -0.3])] + belt_caps(r(x0 - mid - 0.15), r(x1 - mid + 0.15), -0.45,
                                                                     "velocity_belt_end", 13)},
        {"name": name + "Bed", "layer": "Platform", "position": [mid, r(y - 0.15)],
         "components": [{"type": "BoxCollider2D", "size": [r(x1 - x0 + 0.3), 0.3], "friction": 0.2}]},
    ]


# --- Level 4: a slider crane lowers two toys, one after the other, into the basket ----------

def level4():
    carriage_y = 2.9
    spread = 1.2                     # each rope hangs this far from the carriage's centre
    top, links = 6.4, 14
    ball_y = rope_end_y(top, links) - 0.39
    box_y = rope_end_y(top, links) - 0.38
    drop = 3.55                      # from the start height into the basket
    slide = 1.2 / 0.6 * 1000         # milliseconds for one full slide at 0.6 units/s

    hint = []
    hint += hand_at(300, (0, carriage_y), "SwipeRight")
    hint += [(1200, call("Crane", "Slider", "MoveRight"))]
    hint += hand_off(1200 + slide)
    hint += hand_at(4200, (0.0, 0.2), "SwipeDown")
    hint += [(5000, call("LeftRope", "Rope", "OnMoveBackward"))]
    hint += hand_off(6400)
    hint += hand_at(8200, (0.0, 0.6), "SwipeUp")
    hint += [(8800, call("LeftRope", "Rope", "OnMoveForward"))]
    hint += hand_off(10000)
    hint += hand_at(11600, (0, carriage_y), "SwipeLeft")
    hint += [(12200, call("Crane", "Slider", "MoveLeft"))]
    hint += hand_off(13200)
    hint += hand_at(12200 + 2 * slide + 1400, (0.0, 0.2), "SwipeDown")
    hint += [(12200 + 2 * slide + 2200, call("RightRope", "Rope", "OnMoveBackward"))]
    hint += hand_off(12200 + 2 * slide + 3600)

    objs = level_frame(4, "bg_sunset", 2, 40, hint)
    objs += [
        toy("Ball", "toy_ball", (-spread, ball_y)),
        toy("Box", "toy_box", (spread, box_y)),
        hanging_rope("LeftRope", -spread, top, links, "Ball", 0.39, drop),
        hanging_rope("RightRope", spread, top, links, "Box", 0.38, drop),
    ]
    # the track and the carriage: the ropes run through the carriage's two bolts
    objs += [{"name": "Track", "position": [0, carriage_y + 0.3], "children": [
        {"name": "T%d" % i, "position": [i - 2, 0], "components": [sprite("slider_track", order=8)]}
        for i in range(5)] + [
        {"name": "EndL", "position": [-2.55, 0], "components": [sprite("slider_track_end", order=9)]},
        {"name": "EndR", "position": [2.55, 0], "components": [sprite("slider_track_end", order=9, flipX=True)]}]}]
    for side, sx in (("Left", -spread), ("Right", spread)):
        objs.append({"name": "Crane" + side, "position": [sx, carriage_y], "components": [
            sprite("pivot_bolt", order=19), {"type": "RigidBody2D", "mass": 0.2, "gravityScale": 0,
                                             "fixedRotation": True},
            {"type": "HingeJoint2D", "connectedBody": "Crane", "connectedAnchor": [sx, 0]}]})
    objs.append({"name": "Crane", "position": [0, carriage_y], "components": [
        {"type": "RigidBody2D", "bodyType": "Kinematic"},
        {"type": "BoxCollider2D", "size": [3.0, 0.9], "isTrigger": True},
        {"type": "PanGesture"}, {"type": "TapGesture"},
        {"type": "Slider", "LeftPart": "CraneLeft", "RightPart": "CraneRight", "BodyPart": "Crane/Beam",
         "BodyPartsCount": 1, "LeftRope": "LeftRope", "RightRope": "RightRope",
         "MaxLeftXDisplacement": 1.2, "MaxRightXDisplacement": 1.2, "MovementSpeed": 0.6}],
        "children": [
            {"name": "Beam", "scale": [1.3, 1], "components": [sprite("platform_steel", order=17)]},
            {"name": "Knob", "position": [0, 0.3], "components": [sprite("slider_knob", order=18)]}]})
    objs += goal(0.0)
    # beside the basket, crates topped with spikes: a toy lowered anywhere but into the
    # basket replays the level
    for side, sign in (("Left", -1), ("Right", 1)):
        objs.append(pedestal(side + "Pedestal", sign * 1.975, 1.45))
        objs.append(spikes(side + "Spikes", r(sign * 1.975 - 0.725), r(sign * 1.975 + 0.725), -2.6, True))
    objs += [
        battery("Battery1", [-0.4, ball_y]),
        battery("Battery2", [0.0, -1.3]),
        battery("Battery3", [0.4, box_y]),
    ]
    objs += walls()
    objs.append(level_ui(80))
    return objs


# --- Level 5: a stick runs the velocity belt; bring both toys past the batteries and back ---

def level5():
    belt_y = 0.9
    x0, x1 = -1.3, 2.2
    # stick: the drag turns it by 15 degrees and steps the belt one way or the other
    hint = []
    hint += hand_at(300, (0.9, -0.6), "SwipeRight")
    hint += [(1200, call("Lever/Pivot/Stick", "StickController", "OnDragStart")),
             (1200, call("Lever/Pivot/Stick", "StickController", "OnDrag", [130, 0]))]
    hint += hand_off(2000)
    hint += hand_at(2000, (0.9, -0.6), "SwipeLeft")
    hint += [(2200, call("Lever/Pivot/Stick", "StickController", "OnDragStart")),
             (2200, call("Lever/Pivot/Stick", "StickController", "OnDrag", [-130, 0])),
             (2350, call("Lever/Pivot/Stick", "StickController", "OnDrag", [-130, 0]))]
    hint += hand_off(3800)

    objs = level_frame(5, "bg_workshop", 2, 30, hint)
    objs += velocity_belt("Seer", x0, x1, belt_y, 1.0, controls=False)
    objs += [
        toy("Triangle", "toy_triangle", (-0.5, belt_y + 0.38), friction=0.2),
        toy("Hexagon", "toy_hexagon", (0.6, belt_y + 0.39), friction=0.2),
        battery("Battery1", [1.3, belt_y + 0.45]),
        battery("Battery2", [1.8, belt_y + 0.45]),
        battery("Battery3", [-2.15, -1.1]),
        {"name": "Lever", "position": [0.9, -1.35], "children": [
            {"name": "Base", "position": [0, 0], "components": [sprite("stick_pivot", order=22)]},
            {"name": "Pivot", "position": [0, 0.1], "children": [
                {"name": "Stick", "components": [
                    sprite("stick", order=21),
                    {"type": "BoxCollider2D", "size": [1.0, 1.6], "offset": [0, 0.7], "isTrigger": True},
                    {"type": "StickController", "seerController": "Seer", "rotationAngle": 15,
                     "PixelsPerStep": 100}]}]}]},
        solid("LeverShelf", [0.9, -1.7], [1.4, 0.36], "platform"),
    ]
    objs += goal(-1.45)
    objs += [wall_spikes("WallSpikes", belt_y)]
    objs += walls()
    objs.append(level_ui(60))
    return objs


# --- Level 6: a rope tips a shelf onto a conveyor belt, which feeds a velocity belt --------

def level6():
    door_y, door_x0, door_x1 = 2.3, -2.5, -0.6
    top, links = 5.0, 6
    belt_y = 0.45
    seer_y = -1.5
    rope_x = door_x0 + 0.14
    hint = []
    hint += hand_at(300, (rope_x + 0.35, 3.0), "SwipeUp")
    hint += [(1200, call("TiltRope", "Rope", "OnMoveForward"))]
    hint += hand_off(2400)
    hint += hand_at(2400, (0.0, belt_y + 0.2), "SwipeRight")
    hint += [(3000, call("Belt", "ConveyorBelt", "MoveForward"))]
    hint += hand_off(4200)
    hint += hand_at(4400, (1.0, seer_y + 0.3), "SwipeLeft")
    hint += [(5000, call("Seer", "AutoSeerController", "MoveBackward"))]
    hint += hand_off(6200)

    objs = level_frame(6, "bg_night", 2, 45, hint)
    door_len = door_x1 - door_x0
    end_y = rope_end_y(top, links)
    objs += [
        # the shelf turns about its right end; the rope lifts its left end
        {"name": "Shelf", "layer": "Platform", "position": [r((door_x0 + door_x1) / 2), door_y], "components": [
            {"type": "RigidBody2D", "mass": 0.6, "angularDamping": 0.5},
            {"type": "BoxCollider2D", "size": [r(door_len), 0.24], "friction": 0.3},
            {"type": "HingeJoint2D", "anchor": [r(door_len / 2), 0], "connectedAnchor": [door_x1, door_y]}],
         "children": [
             {"name": "Look", "scale": [r(door_len / 2.0), 0.7], "components": [sprite("platform_steel", order=5)]},
             {"name": "Lip", "position": [r(-door_len / 2 + 0.3), 0.2],
              "components": [{"type": "BoxCollider2D", "size": [0.12, 0.2]}, sprite("pivot_bolt", order=6)]}]},
        {"name": "Hinge", "position": [door_x1, door_y], "components": [sprite("pivot_bolt", order=8)]},
        {"name": "ShelfRest", "layer": "Platform", "position": [door_x0 + 0.35, r(door_y - 0.42)], "scale": 0.75,
         "components": [sprite("crate", order=4), {"type": "BoxCollider2D", "size": [0.8, 0.8]}]},
        toy("Ball", "toy_ball", (-1.7, door_y + 0.12 + 0.39)),
        toy("Box", "toy_box", (-0.95, door_y + 0.12 + 0.38), friction=0.3),
        {"name": "TiltRope", "position": [rope_x, top], "components": [
            {"type": "AudioSource", "loop": True}, {"type": "PressGesture"}, {"type": "ReleaseGesture"}, {"type": "TapGesture"},
            {"type": "Rope", "RopeSprite": "ReferenceLink", "ChainParts": CHAIN,
             "positions": [[0, 0, 0], [0, -r(links * PITCH), 0]],
             "ConnectEnd": True, "ConnectedOnEnd": "Shelf",
             "ConnectedOnEndAnchor": [r(rope_x - (door_x0 + door_x1) / 2), r(end_y - door_y)],
             "EndAnchor": [0, r(END_ANCHOR)], "_RopeSound": "rope",
             "PositiveVelocity": [0, 1.0], "NegativeVelocity": [0, -1.0],
             "MaxYDisplacement": 1.0, "MinYDisplacement": 0, "MaxXDisplacement": 1, "MinXDisplacement": -1}]},
        {"name": "Pulley", "position": [rope_x, 3.75], "scale": 0.5, "components": [sprite("gear", order=14)]},
    ]
    objs.append(conveyor("Belt", -1.6, 1.1, belt_y))
    objs += velocity_belt("Seer", -0.7, 2.4, seer_y, 1.3)
    objs += [
        battery("Battery1", [-0.2, 1.55]),
        battery("Battery2", [0.6, belt_y + 0.75]),
        battery("Battery3", [0.4, seer_y + 0.5]),
        solid("Ledge", [-2.2, -0.6], [1.0, 0.3], "platform_small"),
        spikes("LedgeSpikes", -2.7, -1.7, -0.25, True),
        spikes("Spikes", 0.4, 2.7, -3.8, True),
    ]
    objs += goal(-1.45, flag=False)
    objs += walls()
    objs.append(level_ui(90))
    return objs


if __name__ == "__main__":
    write("Level4", level4())
    write("Level5", level5())
    write("Level6", level6())
