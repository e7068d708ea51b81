"""Pieces every level scene states the same way: the camera, the level controller wired to
the LevelUI template's panels, the root templates (hint marker, touch input, sound), the
hint script holder, and the LevelUI instance with the level's timer; and writing a scene."""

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
