#!/usr/bin/env python3
"""Writes the scenes Level1 (chain rope), Level2 (conveyor belt) and Level3 (velocity belt).

Every level uses the shared interface templates (LevelUI, LevelHintMode, LevelTouchInput,
LevelSound) and states only its own play field, record, times and hint script.
World: the camera shows 5.4 x 9.6 units (orthographic size 4.8); the header and footer bars
cover the top and bottom 0.9 units. Run from the repository root.
"""

from level_common import background, caption, hint_hand, level_core, level_ui, write

GAME = "game"


def srender(sprite, atlas=GAME, order=0, **extra):
    c = {"type": "SpriteRenderer", "atlas": atlas, "sprite": sprite, "sortingOrder": order}
    c.update(extra)
    return c


def level_objects(number, background_sprite, toys, level_time, timer_total, hint_functions, hint_delays):
    return level_core(number, toys, level_time, hint_functions, hint_delays) + [
        background(background_sprite),
        {"name": "Hints", "children": [hint_hand("Hand")]},
    ]


def static_box(name, pos, size, sprite=None, sprite_scale=None, rotation=0, friction=0.6):
    comps = [{"type": "BoxCollider2D", "size": size, "friction": friction}]
    if sprite:
        comps.insert(0, srender(sprite, order=5))
    obj = {"name": name, "layer": "Platform", "position": pos, "components": comps}
    if rotation:
        obj["rotation"] = rotation
    if sprite_scale:
        # the sprite follows the object's scale; keep the collider in world units
        obj["scale"] = sprite_scale
        comps[-1]["size"] = [size[0] / sprite_scale[0], size[1] / sprite_scale[1]]
    return obj


def wall(name, x):
    return {"name": name, "layer": "Platform", "position": [x, 0],
            "components": [{"type": "BoxCollider2D", "size": [0.2, 9.6]}]}


def battery(name, pos):
    return {"name": name, "position": pos, "components": [
        srender("battery", order=10),
        {"type": "BoxCollider2D", "size": [0.5, 0.72], "isTrigger": True},
        {"type": "Battery", "BatterySound": "battery"}]}


def goal(pos):
    x, y = pos
    return [
        {"name": "GoalBack", "position": [x, y], "components": [srender("goal_back", order=1)]},
        {"name": "GoalFront", "position": [x, y], "components": [srender("goal_front", order=30)]},
        {"name": "GoalFlag", "position": [x + (0.95 if x <= 0 else -0.95), y + 0.55],
         "components": [srender("goal_flag", order=2)]},
        {"name": "Goal", "position": [x, y - 0.15], "components": [
            {"type": "BoxCollider2D", "size": [1.7, 0.7], "isTrigger": True},
            {"type": "BoxCollisionDetector"}]},
        {"name": "GoalFloor", "layer": "Platform", "position": [x, y - 0.72],
         "components": [{"type": "BoxCollider2D", "size": [2.2, 0.16]}]},
    ]


def spikes(name, x, y, tiles, replay):
    zone = ({"type": "ReplayWhenObjectsTouchMe", "ReplayAfterSeconds": 1} if replay
            else {"type": "ObjectDestroyer"})
    return {"name": name, "position": [x, y], "components": [
        {"type": "BoxCollider2D", "size": [tiles, 0.3], "isTrigger": True}, zone],
        "children": [{"name": "Tile%d" % i, "position": [-(tiles - 1) / 2 + i, 0],
                      "components": [srender("spikes", order=6)]} for i in range(tiles)]}


def ground(y=-4.45):
    return {"name": "Ground", "layer": "Platform", "position": [0, y],
            "components": [{"type": "BoxCollider2D", "size": [6, 1]}]}


def toy(name, sprite, pos, collider, mass=0.5):
    return {"name": name, "layer": "Toy", "position": pos, "components": [
        srender(sprite, order=20), {"type": "RigidBody2D", "mass": mass}, collider, {"type": "Toy"}]}


def call(path, kind, op, args=None):
    entry = {"target": {"path": path, "type": kind}, "operation": op}
    if args is not None:
        entry["args"] = args
    return entry


# --- Level 1: a chain rope lowers the ball through three batteries into the basket ---------

# Tutorials set both watched members even where one is unused: the bake writes an unset
# property reference as null, which the scene reader does not take back.
ROPE_STATUS = {"target": {"path": "Rope", "type": "Rope"}, "field": "Status"}
BELT_DIRECTION = {"target": {"path": "Belt", "type": "ConveyorBelt"}, "field": "Direction"}

PITCH = 0.48 * (1 - 2 * 0.1)


def first_move_tutorial(watched, moved_value, ask, after, hand_pos, gesture):
    """The first levels' tutorial: from 0.8 s the hand shows the gesture beside the `ask`
    caption until the watched property takes `moved_value`; then `after` shows for 2.5 s."""
    return {"name": "Tutorial", "components": [
        {"type": "TutorialController", "tutorials": [
            {"startTime": 0.8, "endCondition": "BasedOnObjectStatus",
             "startConditionObjectProperty": watched, "endConditionObjectProperty": watched,
             "endConditionvalue": moved_value,
             "tutorialObjects": ["Tutorial/Hand", ask]},
            {"startCondition": "BasedOnObjectStatus",
             "startConditionObjectProperty": watched, "endConditionObjectProperty": watched,
             "startConditionvalue": moved_value, "duration": 2.5,
             "tutorialObjects": [after]}]}],
        "children": [tutorial_hand(hand_pos, gesture)]}


def tutorial_hand(pos, gesture):
    """The tutorial's hand: hidden until the tutorial shows it, then it plays `gesture`."""
    obj = dict(hint_hand("Hand"), active=False, position=pos)
    obj["components"][-1] = {"type": "HintIndicatorController", "StartStatus": gesture}
    return obj


def level1():
    links = 7
    rope_top = 3.25
    last_centre = rope_top - (links - 0.5) * PITCH
    end_anchor = -0.192
    toy_y = last_centre + end_anchor - 0.4
    objs = level_objects(1, "bg_meadow", 1, 30, 60,
                         [call("Hints/Hand", "HintIndicatorController", "SetPosition", [[0.45, 2.0, 0]]),
                          call("Hints/Hand", "HintIndicatorController", "SwipeDown"),
                          call("Rope", "Rope", "OnMoveBackward"),
                          call("Hints/Hand", "HintIndicatorController", "Hide")],
                         [300, 300, 1200, 2600])
    objs += [
        {"name": "ReferenceLink", "position": [20, 20], "components": [srender("chain_link")]},
        static_box("Beam", [0, 3.45], [2.0, 0.36], "platform_steel"),
        {"name": "Bolt", "position": [0, 3.45], "components": [srender("pivot_bolt", order=8)]},
        toy("Toy", "toy_ball", [0, round(toy_y, 3)], {"type": "CircleCollider2D", "radius": 0.4}),
        {"name": "Rope", "position": [0, rope_top], "components": [
            {"type": "AudioSource", "loop": True},  # the running sound lasts as long as the rope runs
            {"type": "PressGesture"}, {"type": "ReleaseGesture"}, {"type": "TapGesture"},
            {"type": "Rope", "RopeSprite": "ReferenceLink", "ChainParts": ["RopeLink", "RopeLinkB"],
             "positions": [[0, 0, 0], [0, -round(links * PITCH, 4), 0]],
             "ConnectEnd": True, "ConnectedOnEnd": "Toy", "ConnectedOnEndAnchor": [0, 0.4],
             "EndAnchor": [0, end_anchor], "_RopeSound": "rope",
             "PositiveVelocity": [0, 1.2], "NegativeVelocity": [0, -1.2],
             "MaxYDisplacement": 0.05, "MinYDisplacement": -3.9}]},
        battery("Battery1", [0, -0.75]), battery("Battery2", [0, -1.55]), battery("Battery3", [0, -2.35]),
    ]
    objs += goal((0, -3.05))
    objs += [ground(), wall("LeftWall", -2.8), wall("RightWall", 2.8)]
    objs += [
        first_move_tutorial(ROPE_STATUS, "MovingBackward", "UI/TutorialRun", "UI/TutorialGoal", [0.45, 2.0],
                            "SwipeDown"),
        level_ui(60, [caption("TutorialRun", "tutorial.rope.run", [-185, 250], 320, 170),
                caption("TutorialGoal", "tutorial.goal", [-185, 250], 320, 170)]),
    ]
    return objs


# --- Level 2: a conveyor belt carries the box to the basket; off the left end are spikes -----

def belt_wheels(prefix, x0, x1, y, step=0.5):
    wheels, n = [], int(round((x1 - x0) / step)) + 1
    for i in range(n):
        x = round(x0 + i * step, 3)
        wheels.append({"name": "W%d" % i, "position": [x, y], "components": [
            srender("conveyor_wheel", order=11),
            {"type": "RigidBody2D", "mass": 1},
            {"type": "CircleCollider2D", "radius": 0.25, "friction": 1.0},
            {"type": "HingeJoint2D", "connectedAnchor": [x, y], "useMotor": True}]})
    return wheels, ["%s/W%d" % (prefix, i) for i in range(n)]


def belt_strip(name, x0, x1, y, sprite_prefix, controller, order):
    tiles = int(round(x1 - x0))
    return {"name": name, "children": [
        {"name": "T%d" % i, "position": [round(x0 + 0.5 + i, 3), y], "components": [
            srender(sprite_prefix + "_0", order=order), {"type": "Animator", "controller": controller}]}
        for i in range(tiles)]}


def level2():
    y = 0.6
    x0, x1 = -2.0, 1.5
    wheels, joints = belt_wheels("Belt/Wheels", x0, x1, y)
    strip = belt_strip("Strip", x0 - 0.25, x1 + 0.25, y + 0.19, "conveyor_belt", "conveyor_belt", 12)
    animators = ["Belt/Strip/T%d" % i for i in range(len(strip["children"]))]
    objs = level_objects(2, "bg_sunset", 1, 30, 60,
                         [call("Hints/Hand", "HintIndicatorController", "SetPosition", [[-0.3, 0.2, 0]]),
                          call("Hints/Hand", "HintIndicatorController", "SwipeRight"),
                          call("Belt", "ConveyorBelt", "MoveForward"),
                          call("Hints/Hand", "HintIndicatorController", "Hide")],
                         [300, 300, 1200, 2600])
    objs += [
        {"name": "Belt", "position": [0, 0], "components": [
            {"type": "BoxCollider2D", "size": [x1 - x0 + 0.6, 1.0], "offset": [(x0 + x1) / 2, y], "isTrigger": True},
            {"type": "TapGesture"}, {"type": "PanGesture"},
            {"type": "ConveyorBelt", "RotationSpeed": -220, "MaxTorque": 1000, "Parts": ["Belt/Wheels"],
             "animators": animators},
            {"type": "ConveyorBeltController", "StartState": "Steady"}],
         "children": [strip, {"name": "Wheels", "components": [{"type": "ConveyorBeltPart", "joints": joints}],
                              "children": wheels}]},
        toy("Toy", "toy_box", [-1.5, y + 0.25 + 0.4 + 0.02], {"type": "BoxCollider2D", "size": [0.78, 0.78], "friction": 0.9}),
        battery("Battery1", [-0.4, y + 0.7]), battery("Battery2", [0.7, y + 0.7]), battery("Battery3", [2.05, -1.0]),
        static_box("Ledge", [-1.85, -2.6], [1.0, 0.36], "platform_small"),
    ]
    objs += goal((1.45, -3.05))
    objs += [spikes("Spikes", -1.85, -2.27, 1, True), ground(), wall("LeftWall", -2.8), wall("RightWall", 2.8)]
    objs += [
        first_move_tutorial(BELT_DIRECTION, "1", "UI/TutorialStart", "UI/TutorialStop", [-0.3, 0.2], "SwipeRight"),
        level_ui(60, [caption("TutorialStart", "tutorial.belt.start", [0, 330]),
                caption("TutorialStop", "tutorial.belt.stop", [0, 330])]),
    ]
    return objs


# --- Level 3: a velocity belt carries the capsule off its right end into the basket ---------

def level3():
    y = 1.4
    x0, x1 = -2.4, 0.6
    strip = belt_strip("Strip", x0 - 0.2, x1 + 0.2, 0, "velocity_belt", "velocity_belt", 12)
    objs = level_objects(3, "bg_workshop", 1, 25, 50,
                         [call("Hints/Hand", "HintIndicatorController", "SetPosition", [[-0.9, 0.9, 0]]),
                          call("Hints/Hand", "HintIndicatorController", "SwipeRight"),
                          call("Seer", "AutoSeerController", "MoveForward"),
                          call("Hints/Hand", "HintIndicatorController", "Hide")],
                         [300, 300, 1200, 2600])
    objs += [
        {"name": "Seer", "position": [(x0 + x1) / 2, y + 0.4], "components": [
            {"type": "BoxCollider2D", "size": [x1 - x0 + 0.4, 0.6], "isTrigger": True},
            {"type": "TapGesture"}, {"type": "PanGesture"}, {"type": "PressGesture"},
            {"type": "AutoSeerController", "Speed": 1.6, "Status": "Steady"}],
         "children": [dict(strip, position=[-(x0 + x1) / 2, -0.4])]},
        static_box("BeltBed", [(x0 + x1) / 2, y], [x1 - x0 + 0.4, 0.3], friction=0.3),
        toy("Toy", "toy_capsule", [-1.9, y + 0.15 + 0.29], {"type": "BoxCollider2D", "size": [0.98, 0.56], "friction": 0.3}),
        battery("Battery1", [-0.8, y + 0.55]), battery("Battery2", [0.3, y + 0.55]), battery("Battery3", [1.55, -0.4]),
        {"name": "Crate", "layer": "Platform", "position": [-0.1, -3.55], "components": [
            srender("crate", order=6), {"type": "BoxCollider2D", "size": [0.8, 0.8]}]},
    ]
    objs += goal((1.55, -3.05))
    objs += [spikes("Spikes", -1.75, -3.75, 2, True), ground(), wall("LeftWall", -2.8), wall("RightWall", 2.8)]
    objs += [level_ui(50)]
    return objs


if __name__ == "__main__":
    write("Level1", level1())
    write("Level2", level2())
    write("Level3", level3())
