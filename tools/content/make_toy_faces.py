#!/usr/bin/env python3
"""Writes each toy's other faces and its face animator from the toy's own picture.

content/art/game/toy_<kind>.svg is the toy as drawn, with its calm face. From it come
toy_<kind>_blink.svg (lids shut), toy_<kind>_worried.svg (eyes wide, brows up, a small "o")
and toy_<kind>_happy.svg (eyes squeezed into arcs, a wide open smile): the body lines are kept
and the face is drawn again where the calm face's eyes and blush sit, at its size. Then
content/animators/toy_<kind>.json: blinking now and then while idle, worried while the toy's
"Speed" parameter is high, happy for good once the goal sets "Happy".
Run from the repository root: python3 tools/content/make_toy_faces.py
"""
import json
import os
import re

ART = os.path.join("content", "art", "game")
ANIMATORS = os.path.join("content", "animators")
TOYS = ["ball", "box", "capsule", "hexagon", "star", "triangle"]

# Worried from this speed (units per second) up, calm again below the lower one: the gap
# keeps the face from flickering at the edge.
WORRIED_FROM = 4.5
CALM_BELOW = 3.0


def attrs(line):
    return {k: v for k, v in re.findall(r'(\w[\w-]*)="([^"]*)"', line)}


def is_round_eye(line):
    a = attrs(line)
    return line.strip().startswith("<ellipse") and a.get("fill") == "{{white}}" and "stroke" in a


def is_arc(line):
    return line.strip().startswith("<path") and attrs(line).get("fill") == "none"


def read_face(lines):
    """The calm face's eye centres, blush line and size (1 for eyes of the box's size)."""
    round_eyes = [attrs(l) for l in lines if is_round_eye(l)]
    if len(round_eyes) >= 2:
        eyes = [(float(a["cx"]), float(a["cy"])) for a in round_eyes[:2]]
        scale = float(round_eyes[0]["rx"]) / 6.0
    else:  # eyes drawn as arcs (the triangle): "M x0 y Q xc yc x1 y"
        arcs = [attrs(l) for l in lines if is_arc(l)][:2]
        eyes = []
        for a in arcs:
            nums = [float(n) for n in re.findall(r"-?\d+(?:\.\d+)?", a["d"])]
            eyes.append(((nums[0] + nums[4]) / 2, nums[1] - 2))
        scale = float(arcs[0]["stroke-width"]) / 2.5
    cheeks = [attrs(l) for l in lines if "{{blush}}" in l]
    blush_y = float(cheeks[0]["cy"]) if cheeks else None
    return eyes, blush_y, scale


def body_lines(lines):
    """Everything before the first eye: the outline and its shine (and the defs)."""
    out = []
    for line in lines:
        a = attrs(line)
        s = line.strip()
        if s.startswith("</svg"):
            break
        if is_round_eye(line) or is_arc(line):
            break
        out.append(line)
    return out


def blush(lines):
    return [l for l in lines if "{{blush}}" in l]


def f(v):
    return ("%.2f" % v).rstrip("0").rstrip(".")


def closed_eye(x, y, k):
    return (f'  <path d="M{f(x - 5 * k)} {f(y)} Q{f(x)} {f(y + 4.5 * k)} {f(x + 5 * k)} {f(y)}" fill="none" '
            f'stroke="{{{{ink}}}}" stroke-width="{f(2.8 * k)}" stroke-linecap="round"/>')


def happy_eye(x, y, k):
    return (f'  <path d="M{f(x - 5 * k)} {f(y + 2 * k)} Q{f(x)} {f(y - 6 * k)} {f(x + 5 * k)} {f(y + 2 * k)}" fill="none" '
            f'stroke="{{{{ink}}}}" stroke-width="{f(3 * k)}" stroke-linecap="round"/>')


def wide_eye(x, y, k, toward):
    return "\n".join([
        f'  <ellipse cx="{f(x)}" cy="{f(y)}" rx="{f(7 * k)}" ry="{f(8.5 * k)}" fill="{{{{white}}}}" '
        f'stroke="{{{{ink}}}}" stroke-width="{f(2.5 * k)}"/>',
        f'  <circle cx="{f(x + toward * 1.2 * k)}" cy="{f(y - 1 * k)}" r="{f(2.3 * k)}" fill="{{{{ink}}}}"/>',
        # Brows lifted towards the middle of the face.
        f'  <path d="M{f(x - 6 * k * toward)} {f(y - 11 * k)} L{f(x + 5 * k * toward)} {f(y - 14 * k)}" fill="none" '
        f'stroke="{{{{ink}}}}" stroke-width="{f(2.6 * k)}" stroke-linecap="round"/>',
    ])


def variants(svg):
    lines = svg.splitlines()
    ((lx, ly), (rx, ry)), blush_y, k = read_face(lines)
    mx = (lx + rx) / 2
    my = blush_y + 2 * k if blush_y is not None else ly + 13 * k
    head, cheeks = body_lines(lines), blush(lines)
    original_mouth = [l for l in lines[lines.index(cheeks[-1]) + 1:] if not l.strip().startswith("</svg")]
    blink = head + [closed_eye(lx, ly, k), closed_eye(rx, ry, k)] + cheeks + original_mouth
    worried = head + [wide_eye(lx, ly, k, 1), wide_eye(rx, ry, k, -1),
                      f'  <ellipse cx="{f(mx)}" cy="{f(my + 3 * k)}" rx="{f(3.6 * k)}" ry="{f(4.6 * k)}" '
                      f'fill="{{{{coral_dark}}}}" stroke="{{{{ink}}}}" stroke-width="{f(2.4 * k)}"/>']
    happy = head + [happy_eye(lx, ly, k), happy_eye(rx, ry, k)] + cheeks + [
        f'  <path d="M{f(mx - 8 * k)} {f(my - 1 * k)} Q{f(mx)} {f(my + 2 * k)} {f(mx + 8 * k)} {f(my - 1 * k)} '
        f'Q{f(mx + 7 * k)} {f(my + 11 * k)} {f(mx)} {f(my + 11 * k)} Q{f(mx - 7 * k)} {f(my + 11 * k)} '
        f'{f(mx - 8 * k)} {f(my - 1 * k)} Z" fill="{{{{coral_dark}}}}" stroke="{{{{ink}}}}" '
        f'stroke-width="{f(2.5 * k)}" stroke-linejoin="round"/>',
        f'  <ellipse cx="{f(mx)}" cy="{f(my + 8 * k)}" rx="{f(3.8 * k)}" ry="{f(2.2 * k)}" fill="{{{{pink}}}}"/>']
    close = ["</svg>", ""]
    return {"blink": blink + close, "worried": worried + close, "happy": happy + close}


def animator(kind):
    calm, name = "toy_" + kind, "toy_" + kind
    # About three seconds open, an eighth of a second shut.
    idle = [calm] * 24 + [name + "_blink"]
    return {
        "parameters": {"Speed": 0},
        "start": "Idle",
        "states": {
            "Idle": {"clip": {"frames": idle, "frameRate": 8, "loop": True}},
            "Worried": {"clip": {"frames": [name + "_worried"]}},
            "Happy": {"clip": {"frames": [name + "_happy"]}},
        },
        "transitions": [
            {"from": "Any", "to": "Happy", "trigger": "Happy"},
            {"from": "Idle", "to": "Worried", "when": [{"parameter": "Speed", "greater": WORRIED_FROM}]},
            {"from": "Worried", "to": "Idle", "when": [{"parameter": "Speed", "less": CALM_BELOW}]},
        ],
    }


if __name__ == "__main__":
    for kind in TOYS:
        with open(os.path.join(ART, "toy_%s.svg" % kind), encoding="utf-8") as src:
            svg = src.read()
        for face, lines in variants(svg).items():
            with open(os.path.join(ART, "toy_%s_%s.svg" % (kind, face)), "w", encoding="utf-8") as out:
                out.write("\n".join(lines))
        with open(os.path.join(ANIMATORS, "toy_%s.json" % kind), "w", encoding="utf-8") as out:
            json.dump(animator(kind), out, indent=1)
            out.write("\n")
