#!/usr/bin/env python3
"""Writes content/templates/LevelUI.json, the interface every level scene instantiates.

The layout is a 720 x 1280 portrait screen (UI root height 1280, origin at the centre); the
screen fit on the root keeps it whole on other shapes, and the header, the footer and what
sits on them follow the screen's top and bottom edges.
Run from the repository root: python3 tools/content/make_level_ui.py
"""
import json
import os

from screen_fit import edge, screen_fit

UI = "ui"
DIM = "#3B2A4DB0"  # ink at about 70 %


def sprite(name, size, **extra):
    c = {"type": "UiSprite", "atlas": UI, "spriteName": name, "size": size}
    c.update(extra)
    return c


def label(key, size, font, color="#3B2A4D", **extra):
    c = {"type": "UiLabel", "key": key, "size": size, "fontSize": font, "color": color}
    c.update(extra)
    return c


def shaped(*components):
    """A label's components, shaped for right-to-left display when the language is Arabic."""
    return list(components) + [{"type": "FixLabelText"}]


# Every button clicks as it is pressed (the pressed look is the button's darker colour).
CLICK_SOUND = {"type": "ButtonClickSound", "_ButtonSound": "click"}


def click(path):
    return {"target": {"path": path, "type": "ButtonClickSound"}, "operation": "btn_Click"}


def button(path, name, pos, sprite_name, size, kind, op, text_key=None, font=36, text_color="#FFFFFF"):
    here = path + "/" + name
    obj = {"name": name, "position": pos, "components": [
        sprite(sprite_name, size),
        {"type": "UiButton", "size": size, "disabledColor": "#9A90A4", "onClick": [
            click(here), {"target": {"path": here, "type": kind}, "operation": op}]},
        {"type": kind}, CLICK_SOUND]}
    if text_key:
        obj["children"] = [{"name": "Text", "components": shaped(
            label(text_key, [size[0] - 30, size[1] - 20], font, text_color))}]
    return obj


def dim():
    return {"name": "Dim", "components": [
        {"type": "UiSprite", "size": [1600, 2800], "color": DIM}]}


def panel_frame(size, title_key, title_y):
    return [
        {"name": "Panel", "components": [sprite("panel", size)]},
        {"name": "Title", "position": [0, title_y], "components": [sprite("panel_title", [460, 100])],
         "children": [{"name": "Text", "position": [0, 6], "components": shaped(
             label(title_key, [380, 70], 36, "#FFFFFF"))}]},
    ]


# Each half covers half the tallest fitted screen (1600, a 20:9 phone) and the widest column
# (960, 3:4), scaled evenly from the 760 x 680 art.
SHUTTER = [1010, 904]


def shutter():
    return {"name": "Shutter", "components": [
        {"type": "UiPanel", "depth": 20},
        {"type": "HandleController", "UpperHandle": "Shutter/Upper", "LowerHandle": "Shutter/Lower",
         "Loading": "Shutter/Loading",
         "UpperTweenStartPosition": [0, 0], "UpperTweenEndPosition": [0, SHUTTER[1] + 20],
         "LowerTweenStartPosition": [0, 0], "LowerTweenEndPosition": [0, -SHUTTER[1] - 20],
         "AnimationTime": 0.5}],
        "children": [
            {"name": "Upper", "components": [sprite("shutter_top", SHUTTER, atlas="shutter", pivot=[0.5, 0])]},
            {"name": "Lower", "components": [sprite("shutter_bottom", SHUTTER, atlas="shutter", pivot=[0.5, 1])]},
            {"name": "Loading", "active": False, "position": [0, -250], "components": shaped(
                label("loading", [500, 70], 44, "#FFFFFF"))},
        ]}


def on_header(obj):
    obj["components"].append(edge("Top", 60))
    return obj


def normal():
    path = "Normal"
    return {"name": "Normal", "components": [{"type": "UiPanel", "depth": 1}], "children": [
        on_header(button(path, "Pause", [300, 580], "btn_pause", [88, 88], "btn_Pause", "Pause")),
        on_header(hint_button(path)),
        # One tap restarts during play: no confirmation, the level simply starts again.
        on_header(button(path, "Restart", [200, 580], "btn_reload", [88, 88], "btn_replay", "Reload")),
        {"name": "Timer", "position": [-30, 580], "components": [
            {"type": "Timer", "TotalTime": 120, "Foreground": "Normal/Timer/Fill"}, edge("Top", 60),
            {"type": "OutOfTimeNotice", "LevelTimer": "Normal/Timer", "Notice": "Normal/Timer/OutOfTime"}],
         "children": [
            {"name": "Frame", "components": [sprite("timer_frame", [300, 42])]},
            {"name": "Fill", "components": [sprite("timer_fill", [288, 30])]},
            {"name": "Icon", "position": [-160, 0], "components": [sprite("timer_icon", [64, 64])]},
            # The level goes on when the time is up; this says why the bar is empty.
            {"name": "OutOfTime", "active": False, "components": shaped(
                label("level.outoftime", [270, 34], 26, "#FFFFFF"),
                tween("Scale", "Pulse", [0.06, 0.06], 1.2, loop=True, playOnStart=True))},
         ]},
        {"name": "LevelTitle", "position": [0, -580], "components": shaped(
            label("", [500, 60], 40, "#FFFFFF"),
            {"type": "PlaceholderLabel", "target": "Normal/LevelTitle", "key": "levels.level",
             "placeholder": "number",
             "value": {"target": {"path": "/Level", "type": "Level"}, "field": "LevelNumber"}},
            edge("Bottom", 60))},
    ]}


def hint_button(path):
    """The hint button with the number of hints left on a badge at its corner."""
    obj = button(path, "Hint", [-300, 580], "btn_hint", [88, 88], "btn_Hint", "ShowHintMessage")
    obj["children"] = [{"name": "Badge", "position": [34, 32], "components": [sprite("badge", [44, 44])],
                        "children": [{"name": "Count", "components": shaped(
                            label("", [40, 32], 22, "#FFFFFF"),
                            {"type": "HintCountBadge", "target": path + "/Hint/Badge/Count"})}]}]
    return obj


def pause_menu():
    path = "PauseMenu"
    return {"name": "PauseMenu", "active": False, "components": [{"type": "UiPanel", "depth": 5}],
            "children": [dim()] + panel_frame([480, 600], "pause.title", 290) + [
        button(path, "Resume", [0, 150], "button_wide_green", [340, 100], "btn_Resume", "Resume", "pause.resume"),
        button(path, "Restart", [0, 30], "button_wide_blue", [340, 100], "btn_replay", "Reload", "pause.restart"),
        button(path, "Levels", [0, -90], "button_wide_orange", [340, 100], "btn_LevelsMenu", "LoadLevelsMenu", "pause.levels"),
        button(path, "Skip", [0, -210], "button_wide_blue", [340, 100], "btn_Skip", "Skip", "pause.skip"),
    ]}


def record_binding(field):
    return {"type": "UiPropertyBinding", "shows": "SpriteName",
            "source": {"target": {"path": "/Level", "type": "Level"}, "field": field}}


def tween(channel, shape, amount, duration, **extra):
    t = {"type": "Tween", "channel": channel, "shape": shape, "amount": amount, "duration": duration}
    t.update(extra)
    return t


def winning_screen():
    """The winning screen; WinningScreenShow brings its parts on one after another."""
    path = "WinningScreen"
    return {"name": "WinningScreen", "active": False, "components": [
        {"type": "UiPanel", "depth": 6},
        {"type": "WinningScreenShow", "Score": path + "/Score", "Batteries": path + "/Batteries",
         "Seconds": path + "/Seconds", "Cup": path + "/Cup", "CupCaption": path + "/CupCaption",
         "NewBest": path + "/NewBest", "BatteryPulse": path + "/Batteries",
         "_FillSound": "battery"}],
            "children": [dim()] + panel_frame([500, 700], "win.title", 340) + [
        {"name": "BatteriesText", "position": [0, 250], "components": shaped(label("win.batteries", [400, 50], 34))},
        {"name": "Batteries", "position": [0, 185], "components": [
            sprite("power_0", [225, 87]), tween("Scale", "Pulse", [0.15, 0.15], 0.2)]},
        {"name": "TimeText", "position": [-110, 100], "components": shaped(label("win.time", [200, 50], 34))},
        {"name": "Time", "position": [-160, 30], "components": [
            sprite("time_0", [80, 80]), record_binding("LevelTimeImageName")]},
        {"name": "Seconds", "position": [-70, 30], "components": shaped(label("", [110, 50], 32, "#E8590C"))},
        {"name": "ScoreText", "position": [110, 100], "components": shaped(label("win.score", [200, 50], 34))},
        {"name": "Score", "position": [110, 30], "components": [label("", [200, 80], 64, "#E8590C")]},
        {"name": "Cup", "active": False, "position": [0, -75], "components": [
            sprite("cup_0", [56, 64]), tween("Scale", "Pulse", [0.3, 0.3], 0.3, playOnStart=True)]},
        {"name": "CupCaption", "active": False, "position": [0, -130], "components": shaped(
            label("", [380, 44], 30))},
        {"name": "NewBest", "active": False, "position": [0, -182], "components": shaped(
            label("win.newbest", [360, 50], 38, "#D9485A"),
            tween("Scale", "Pulse", [0.08, 0.08], 0.8, loop=True, playOnStart=True))},
        button(path, "Levels", [-130, -262], "btn_levels", [96, 96], "btn_LevelsMenu", "LoadLevelsMenu"),
        button(path, "Replay", [0, -262], "btn_reload", [96, 96], "btn_replay", "Reload"),
        button(path, "Next", [130, -262], "btn_next", [96, 96], "btn_Next", "LoadNextLevel"),
    ]}


def hint_finished():
    path = "HintFinished"
    return {"name": "HintFinished", "active": False, "components": [{"type": "UiPanel", "depth": 7}],
            "children": [{"name": "Dim", "components": [
                {"type": "UiSprite", "size": [1600, 2800], "color": "#3B2A4D60"}]}]
            + panel_frame([480, 460], "hint.finished.title", 220) + [
        {"name": "Body", "position": [0, 90], "components": shaped(
            label("hint.finished.body", [400, 110], 34, maxWidth=400))},
        button(path, "Retry", [0, -40], "button_wide_green", [340, 100], "btn_Play", "RestartLevel", "hint.finished.retry"),
        button(path, "Levels", [0, -160], "button_wide_orange", [340, 100], "btn_LevelsMenu", "LoadLevelsMenu", "hint.finished.levels"),
    ]}


def hint_confirmation():
    path = "HintConfirmation"
    return {"name": "HintConfirmation", "active": False, "components": [
        {"type": "UiPanel", "depth": 8},
        {"type": "HintMessageController", "lbl_hintsCount": "HintConfirmation/Count",
         "btn_show": "HintConfirmation/Show"}],
        "children": [dim()] + panel_frame([480, 520], "hint.title", 250) + [
        {"name": "Lamp", "position": [0, 120], "components": [sprite("hint_lamp", [96, 112])]},
        {"name": "Count", "active": False, "components": [{"type": "UiLabel", "text": "0"}]},
        {"name": "Body", "position": [0, 0], "components": shaped(
            label("", [400, 110], 34, maxWidth=400),
            {"type": "PlaceholderLabel", "target": "HintConfirmation/Body", "key": "hint.body",
             "placeholder": "count",
             "value": {"target": {"path": "HintConfirmation", "type": "HintMessageController"},
                       "field": "availableHints"}})},
        {"name": "Show", "position": [0, -120], "components": [
            sprite("button_wide_green", [340, 100]),
            {"type": "UiButton", "size": [340, 100], "disabledColor": "#9A90A4",
             "onClick": [click("HintConfirmation/Show"),
                         {"target": {"path": "HintConfirmation", "type": "HintMessageController"},
                          "operation": "ShowHint"}]}, CLICK_SOUND],
         "children": [{"name": "Text", "components": shaped(label("hint.show", [300, 76], 36, "#FFFFFF"))}]},
        button(path, "Close", [210, 230], "btn_close", [80, 80], "btn_Resume", "Resume"),
    ]}


TABLES = {"type": "SpriteTableDefaults",
          "PowerSpritesName": ["power_0", "power_1", "power_2", "power_3"],
          "TimeSpritesname": ["time_0", "time_1", "time_2", "time_3"],
          "CharSpritesName": ["char_locked", "char_unlocked"],
          "CupSpritesName": ["cup_0", "cup_1", "cup_2", "cup_3", "cup_4"],
          "CrownSpritesName": ["crown_0", "crown_1", "crown_2", "crown_3", "crown_4"]}


def level_ui():
    return {"name": "UI", "components": [{"type": "UiRoot", "virtualHeight": 1280}, screen_fit(), {"type": "TriggerSound"},
                                         TABLES],
            "children": [
        {"name": "Header", "position": [0, 640], "components": [
            sprite("header_bar", [760, 120], pivot=[0.5, 1]), edge("Top", 0, stretch=True, extra=4)]},
        {"name": "Footer", "position": [0, -640], "components": [
            sprite("footer_bar", [760, 120], pivot=[0.5, 0]), edge("Bottom", 0, stretch=True, extra=4)]},
        normal(), pause_menu(), winning_screen(), hint_finished(), hint_confirmation(), shutter()]}


def write(name, obj):
    path = os.path.join("content", "templates", name + ".json")
    with open(path, "w", encoding="utf-8") as f:
        json.dump(obj, f, indent=1, ensure_ascii=False)
        f.write("\n")


if __name__ == "__main__":
    write("LevelUI", level_ui())
    write("LevelHintMode", {"name": "HintMode", "components": [{"type": "HintModeController"}]})
    # Every touch on a mechanism gets an answer: a ripple, or a soft "no" for a swipe too short.
    write("LevelTouchInput", {"name": "TouchInput", "components": [
        {"type": "MouseInput"}, {"type": "TouchScreenInput"},
        {"type": "TouchRipple", "Ripple": "Ripple", "Refusal": "Refusal", "NoSound": "nope"}], "children": [
        {"name": "Ripple", "components": [{"type": "ParticleEmitter", "atlas": "ui", "sprite": "hand_tap_ring",
                                           "playOnStart": False, "lifetime": 0.4, "speed": 0, "gravity": [0, 0],
                                           "startSize": 0.3, "endSize": 1.1, "startColor": [1, 1, 1, 0.85],
                                           "endColor": [1, 1, 1, 0], "sortingOrder": 45, "maxParticles": 8}]},
        {"name": "Refusal", "components": [{"type": "ParticleEmitter", "sprite": "fx_dot", "playOnStart": False,
                                            "lifetime": 0.3, "speed": 0.7, "gravity": [0, 0], "startSize": 0.14,
                                            "endSize": 0.02, "startColor": "#B8B0C4", "endColor": "#B8B0C400",
                                            "sortingOrder": 45, "maxParticles": 24}]}]})
    write("LevelSound", {"name": "Sound", "components": [
        {"type": "AudioSource", "loop": True},
        {"type": "SoundManager", "BGMusic": ["intro", "menu", "level1", "level2", "level3", "level4", "level5", "level6", "level1"]}]})
