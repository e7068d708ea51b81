// An orthographic camera: what part of the world it shows (orthographic half-height around
// its position), where on the screen (normalised viewport), which layers, its background.
#pragma once

#include "core/asset_ref.h"
#include "core/component.h"
#include "core/json_fwd.h"
#include "core/type_info.h"
#include "core/math.h"
#include "platform/render/draw_list.h"

namespace quillo {

class Registry;
class World;
struct Screen;

struct ViewportRect {
    float x = 0, y = 0, w = 1, h = 1;  // normalised, (0,0) bottom-left as level authors set it
    bool operator==(const ViewportRect&) const = default;
};

class Camera : public Component {
public:
    float orthographicSize = 5;                   // half the visible height in world units
    ViewportRect rect;                            // where it draws on the screen, normalised
    Color backgroundColor{0.2f, 0.3f, 0.45f, 1};  // filled behind the scene, RGBA 0 to 1
    LayerMask cullingMask{0xffffffffu};           // layers it shows
    float depth = 0;                              // cameras draw in rising depth
    bool clearBackground = true;                  // fills its viewport with the background first

    // The viewport in screen pixels (origin top-left, y down).
    PixelRect viewportPixels(const Screen& screen) const;
    float worldUnitsPerPixel(const Screen& screen) const;
    // How many pixels of the reference field (kReferenceFieldWidth) one screen pixel of this
    // camera's viewport spans.
    float referencePixelsPerPixel(const Screen& screen) const;
    Vec2 worldToScreen(Vec2 world, const Screen& screen) const;
    Vec2 screenToWorld(Vec2 screen, const Screen& screenSize) const;
    bool shows(int layer) const { return cullingMask.contains(layer); }

    // The deepest active camera that shows this layer, or null.
    static Camera* showing(World& world, int layer);
};

template <>
struct Codec<ViewportRect> {
    static std::string typeName() { return "viewport rect"; }
    static void read(const Json& v, ViewportRect& out, ReadContext&);  // [x, y, w, h]
    static Json write(const ViewportRect& r, WriteContext&);
};

void registerCameraType(Registry& registry);

}  // namespace quillo
