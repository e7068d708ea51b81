/*
 * Maps between world units and screen pixels for an orthographic camera, picks the camera for a
 * layer, and reads, writes and registers its fields. The conversions all start from
 * viewportPixels(), whose height sets one scale for both axes. World y points up and screen y
 * down, so each conversion flips y.
 */
#include "platform/render/camera.h"

#include "core/type_builder.h"
#include "core/world.h"
#include "platform/render/screen.h"

namespace quillo {

// The rect is measured from the bottom but pixels from the top, hence 1 - y - h: on a 1000 by 500
// screen, y = 0 and h = 0.5 give a top edge at pixel 250.
PixelRect Camera::viewportPixels(const Screen& screen) const {
    float W = static_cast<float>(screen.width), H = static_cast<float>(screen.height);
    return {rect.x * W, (1 - rect.y - rect.h) * H, rect.w * W, rect.h * H};
}

// With orthographicSize 5 and a viewport 500 pixels high, ten units span 500 pixels: 0.02 units
// each. An empty viewport gives 0, which callers must not divide by.
float Camera::worldUnitsPerPixel(const Screen& screen) const {
    float h = viewportPixels(screen).h;
    return h > 0 ? 2 * orthographicSize / h : 0;
}

float Camera::referencePixelsPerPixel(const Screen& screen) const {
    float w = viewportPixels(screen).w;
    return w > 0 ? kReferenceFieldWidth / w : 1;
}

Vec2 Camera::worldToScreen(Vec2 world, const Screen& screen) const {
    PixelRect vp = viewportPixels(screen);
    float upp = worldUnitsPerPixel(screen);
    Vec2 centre = transform().position().xy();
    if (upp <= 0) return {vp.x, vp.y};
    return {vp.x + vp.w / 2 + (world.x - centre.x) / upp, vp.y + vp.h / 2 - (world.y - centre.y) / upp};
}

// The inverse of worldToScreen(). With an empty viewport the scale is 0 and every pixel maps to
// the camera's centre.
Vec2 Camera::screenToWorld(Vec2 px, const Screen& screen) const {
    PixelRect vp = viewportPixels(screen);
    float upp = worldUnitsPerPixel(screen);
    Vec2 centre = transform().position().xy();
    return {centre.x + (px.x - vp.x - vp.w / 2) * upp, centre.y - (px.y - vp.y - vp.h / 2) * upp};
}

Camera* Camera::showing(World& world, int layer) {
    Camera* best = nullptr;
    world.forEach<Camera>([&](Camera& c) {
        // With >= a tie in depth goes to the camera visited later.
        if (c.isActiveAndEnabled() && c.shows(layer) && (!best || c.depth >= best->depth)) best = &c;
    });
    return best;
}

void Codec<ViewportRect>::read(const Json& v, ViewportRect& out, ReadContext&) {
    if (!v.is_array() || v.size() != 4) codec_detail::mismatch("[x, y, w, h]", v);
    out = {codec_detail::readFloatArray(v, 0, "[x, y, w, h]"), codec_detail::readFloatArray(v, 1, "[x, y, w, h]"),
           codec_detail::readFloatArray(v, 2, "[x, y, w, h]"), codec_detail::readFloatArray(v, 3, "[x, y, w, h]")};
}

Json Codec<ViewportRect>::write(const ViewportRect& r, WriteContext&) { return Json::array({r.x, r.y, r.w, r.h}); }

void registerCameraType(Registry& registry) {
    registry.component<Camera>("Camera")
        .base<Component>()
        .field("orthographicSize", &Camera::orthographicSize)
        .field("rect", &Camera::rect)
        .field("backgroundColor", &Camera::backgroundColor)
        .field("cullingMask", &Camera::cullingMask)
        .field("depth", &Camera::depth)
        .field("clearBackground", &Camera::clearBackground);
}

}  // namespace quillo
