"""The screen fit every scene's UI root carries: the 720 x 1280 portrait design keeps its full
width on taller phones (more of the level shows above and below), never shows less than the
design height on wider tablets, and gets side bars beyond 3:4 (see docs/display.md)."""

DESIGN_WIDTH, DESIGN_HEIGHT = 720, 1280
CAMERA_SIZE = 4.8  # half the design height in world units


def screen_fit():
    return {"type": "ScreenResolutionController", "Mode": "FixedWidth",
            "targetWidth": DESIGN_WIDTH, "targetHeight": DESIGN_HEIGHT,
            "targetAspectRatio": DESIGN_WIDTH / DESIGN_HEIGHT, "cameraOrthoSize": CAMERA_SIZE,
            "MinCameraHieght": CAMERA_SIZE, "maxAspectRatio": 0.75, "minAspectRatio": 0.45,
            "mainCamera": "/Main Camera"}


def edge(edge_name, offset=0, stretch=False, extra=0):
    c = {"type": "UiEdgeAnchor", "edge": edge_name, "offset": offset}
    if stretch:
        c.update(stretchWidth=True, extraWidth=extra)
    return c
