"""Pieces every level scene states the same way: the camera, the level controller wired to
the LevelUI template's panels, the root templates (hint marker, touch input, sound), the
hint script holder, the background, the hint hand, tutorial captions, and the LevelUI
instance with the level's timer; and writing a scene."""

import json
import os


def level_core(number, toys, level_time, hint_functions, hint_delays):
    return [
        {"name": "Main Camera", "position": [0, 0, -10],
         "components": [{"type": "Camera", "orthographicSize": 4.8, "backgroundColor": "#2d4f73"}]},
        {"name": "Level", "components": [
            {"type": "LevelManager", "ToysCount": toys, "LevelTime": level_time, "Background": "Background",
             "buttons": ["UI/Normal/Pause", "UI/Normal/Hint"], "PauseMenu": "UI/PauseMenu",
             "WinningScreen": "UI/WinningScreen", "NormalUI": "UI/Normal", "Header": "UI/Header",
             "Footer": "UI/Footer", "HintFinished": "UI/HintFinished",
             "HintConfirmation": "UI/HintConfirmation", "Handle": "UI/Shutter",
             "LevelTimer": "UI/Normal/Timer", "_WinningSound": "win"},
            {"type": "Level", "LevelName": "Quillo_%d" % number, "LevelNumber": str(number)}]},
        {"template": "LevelHintMode"},
        {"template": "LevelTouchInput"},
        {"template": "LevelSound"},
        {"name": "Hint", "components": [
            {"type": "Hint", "Functions": hint_functions, "delayTime": hint_delays}]},
    ]


# The background art covers the design's 5.4 x 9.6 units; scaled so that it still fills the
# view the screen fit gives a 20:9 phone (5.4 x 12) and a 3:4 tablet (7.2 x 9.6).
BACKGROUND_SCALE = 1.34


def background(sprite_name):
    return {"name": "Background", "position": [0, 0, 5], "scale": [BACKGROUND_SCALE, BACKGROUND_SCALE],
            "components": [{"type": "SpriteRenderer", "atlas": "backgrounds", "sprite": sprite_name,
                            "sortingOrder": -100}]}


def hint_hand(name, order=50):
    """The hand a hint script moves and shows. Active at load with start status Hide, so it
    hides itself at once and later shows from the script's first gesture on."""
    return {"name": name, "components": [
        {"type": "SpriteRenderer", "atlas": "ui", "sprite": "hand_pointer", "sortingOrder": order},
        {"type": "Animator", "controller": "hand"},
        {"type": "HintIndicatorController", "StartStatus": "Hide"}]}


def caption(name, key, pos, width=600, height=130):
    """A tutorial caption: a small panel with a wrapped, localised text, hidden until shown."""
    return {"name": name, "active": False, "position": pos, "components": [
        {"type": "UiSprite", "atlas": "ui", "spriteName": "panel_small", "size": [width, height], "depth": 2},
        {"type": "UiLabel", "key": key, "size": [width - 40, height - 20], "fontSize": 34, "color": "#3B2A4D",
         "maxWidth": width - 60, "depth": 3},
        {"type": "FixLabelText"}]}


def level_ui(timer_total, extra_children=None):
    obj = {"template": "LevelUI", "name": "UI",
           "overrides": {"Normal/Timer": {"components": {"Timer": {"TotalTime": timer_total}}}}}
    if extra_children:
        obj["children"] = extra_children
    return obj


def write(name, objects):
    """Writes content/scenes/<name>.json (run from the repository root)."""
    path = os.path.join("content", "scenes", name + ".json")
    with open(path, "w", encoding="utf-8") as f:
        json.dump({"objects": objects}, f, indent=1, ensure_ascii=False)
        f.write("\n")
