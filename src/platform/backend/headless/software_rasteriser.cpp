#include "platform/backend/headless/software_rasteriser.h"

#include <algorithm>
#include <cmath>

#include "platform/render/atlas_registry.h"
#include "platform/render/renderer.h"

namespace quillo {
namespace {

struct Texel {
    float r, g, b, a;
};

constexpr float kByteToUnit = 1.0f / 255.0f;

// A rectangle of some image's pixels to sample from; no image means a plain colour.
struct Source {
    const Image* image = nullptr;
    int x = 0, y = 0, w = 0, h = 0;

    Texel at(int px, int py) const {
        px = std::clamp(px, x, x + w - 1);
        py = std::clamp(py, y, y + h - 1);
        const uint8_t* p = image->rgba.data() + (static_cast<size_t>(py) * image->width + px) * 4;
        return {p[0] * kByteToUnit, p[1] * kByteToUnit, p[2] * kByteToUnit, p[3] * kByteToUnit};
    }

    Texel sample(float u, float v, Sampling sampling) const {
        if (!image) return {1, 1, 1, 1};
        float fx = static_cast<float>(x) + u * static_cast<float>(w);
        float fy = static_cast<float>(y) + v * static_cast<float>(h);
        if (sampling == Sampling::Nearest) return at(static_cast<int>(std::floor(fx)), static_cast<int>(std::floor(fy)));
        fx -= 0.5f;
        fy -= 0.5f;
        int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
        float tx = fx - static_cast<float>(x0), ty = fy - static_cast<float>(y0);
        Texel a = at(x0, y0), b = at(x0 + 1, y0), c = at(x0, y0 + 1), d = at(x0 + 1, y0 + 1);
        // Weighted by alpha so transparent neighbours do not darken the edges.
        float wa = (1 - tx) * (1 - ty) * a.a, wb = tx * (1 - ty) * b.a, wc = (1 - tx) * ty * c.a, wd = tx * ty * d.a;
        float alpha = wa + wb + wc + wd;
        if (alpha <= 0) return {0, 0, 0, 0};
        float inv = 1 / alpha;
        return {(a.r * wa + b.r * wb + c.r * wc + d.r * wd) * inv, (a.g * wa + b.g * wb + c.g * wc + d.g * wd) * inv,
                (a.b * wa + b.b * wb + c.b * wc + d.b * wd) * inv, alpha};
    }
};

uint8_t toByte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

void blend(uint8_t* d, Texel src) {
    if (src.a <= 0) return;
    if (d[3] == 255) {  // an opaque canvas, the usual case: no division
        float keep = 1 - src.a;
        d[0] = toByte(src.r * src.a + d[0] * kByteToUnit * keep);
        d[1] = toByte(src.g * src.a + d[1] * kByteToUnit * keep);
        d[2] = toByte(src.b * src.a + d[2] * kByteToUnit * keep);
        return;
    }
    float da = d[3] * kByteToUnit;
    float outA = src.a + da * (1 - src.a);
    auto channel = [&](float s, uint8_t dst) {
        return outA > 0 ? (s * src.a + dst * kByteToUnit * da * (1 - src.a)) / outA : 0.0f;
    };
    d[0] = toByte(channel(src.r, d[0]));
    d[1] = toByte(channel(src.g, d[1]));
    d[2] = toByte(channel(src.b, d[2]));
    d[3] = toByte(outA);
}

// First pixel whose centre lies at or beyond `edge`.
int firstCentreFrom(float edge) { return static_cast<int>(std::ceil(edge - 0.5f)); }

void drawItem(Image& canvas, const DrawItem& item, const Source& source, Color color, Sampling sampling) {
    const PixelRect& d = item.dest;
    if (d.w <= 0 || d.h <= 0 || item.fillAmount <= 0) return;
    Vec2 pivot{d.x + item.pivot.x * d.w, d.y + item.pivot.y * d.h};
    // Counter-clockwise on a y-down screen.
    float c = std::cos(item.rotation * kDegToRad), s = std::sin(item.rotation * kDegToRad);
    auto toScreen = [&](Vec2 p) {
        Vec2 r = p - pivot;
        return Vec2{pivot.x + r.x * c + r.y * s, pivot.y - r.x * s + r.y * c};
    };
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    for (Vec2 corner : {Vec2{d.x, d.y}, Vec2{d.x + d.w, d.y}, Vec2{d.x, d.y + d.h}, Vec2{d.x + d.w, d.y + d.h}}) {
        Vec2 p = toScreen(corner);
        minX = std::min(minX, p.x), minY = std::min(minY, p.y), maxX = std::max(maxX, p.x), maxY = std::max(maxY, p.y);
    }
    int x0 = std::max(0, static_cast<int>(std::floor(minX))), y0 = std::max(0, static_cast<int>(std::floor(minY)));
    int x1 = std::min(canvas.width, static_cast<int>(std::ceil(maxX)));
    int y1 = std::min(canvas.height, static_cast<int>(std::ceil(maxY)));
    if (item.clip) {  // pixels whose centres lie inside the clip
        const PixelRect& r = item.clipRect;
        x0 = std::max(x0, firstCentreFrom(r.x)), x1 = std::min(x1, firstCentreFrom(r.x + r.w));
        y0 = std::max(y0, firstCentreFrom(r.y)), y1 = std::min(y1, firstCentreFrom(r.y + r.h));
    }
    float fill = std::min(item.fillAmount, 1.0f);
    // u and v are affine in the pixel: u = u0 + px * dux + py * duy (likewise v).
    float invW = 1 / d.w, invH = 1 / d.h;
    float dux = c * invW, duy = -s * invW, dvx = s * invH, dvy = c * invH;
    float u0 = (pivot.x - d.x - pivot.x * c + pivot.y * s) * invW;
    float v0 = (pivot.y - d.y - pivot.x * s - pivot.y * c) * invH;
    bool plainColour = !source.image;
    Texel flat{color.r, color.g, color.b, color.a};
    for (int py = y0; py < y1; ++py) {
        float cy = static_cast<float>(py) + 0.5f;
        uint8_t* row = canvas.rgba.data() + static_cast<size_t>(py) * canvas.width * 4;
        for (int px = x0; px < x1; ++px) {
            float cx = static_cast<float>(px) + 0.5f;
            float u = u0 + cx * dux + cy * duy, v = v0 + cx * dvx + cy * dvy;
            if (u < 0 || u >= 1 || v < 0 || v >= 1 || u >= fill) continue;
            if (plainColour) {
                blend(row + px * 4, flat);
                continue;
            }
            Texel t = source.sample(item.flipX ? 1 - u : u, item.flipY ? 1 - v : v, sampling);
            blend(row + px * 4, {t.r * color.r, t.g * color.g, t.b * color.b, t.a * color.a});
        }
    }
}

}  // namespace

Image rasterise(const DrawList& list, AtlasRegistry& atlases, int width, int height, Sampling sampling) {
    Image canvas;
    canvas.width = std::max(0, width);
    canvas.height = std::max(0, height);
    canvas.rgba.resize(static_cast<size_t>(canvas.width) * canvas.height * 4);
    const uint8_t clear[4] = {toByte(list.clearColor.r), toByte(list.clearColor.g), toByte(list.clearColor.b),
                              toByte(list.clearColor.a)};
    for (size_t i = 0; i < canvas.rgba.size(); i += 4) std::copy(clear, clear + 4, canvas.rgba.begin() + static_cast<long>(i));

    for (const DrawItem& item : list.items) {
        Source source;
        Color color = item.color;
        std::shared_ptr<const Image> keep;
        if (item.kind == DrawItem::Kind::Sprite) {
            const Atlas* atlas = atlases.loaded(item.atlas);
            const SpriteFrame* frame = atlas ? atlas->find(item.sprite) : nullptr;
            keep = atlas ? atlases.pixels(*atlas) : nullptr;
            if (frame && keep) {
                source = {keep.get(), frame->x, frame->y, frame->w, frame->h};
            } else {
                color = {Renderer::kPlaceholderColor.r, Renderer::kPlaceholderColor.g, Renderer::kPlaceholderColor.b,
                         item.color.a};
            }
        } else if (item.kind == DrawItem::Kind::Image) {
            if (item.image && item.image->width > 0 &&
                item.image->rgba.size() == static_cast<size_t>(item.image->width) * item.image->height * 4)
                source = {item.image.get(), 0, 0, item.image->width, item.image->height};
            else
                continue;
        }
        drawItem(canvas, item, source, color, sampling);
    }
    canvas.revision = 1;
    return canvas;
}

}  // namespace quillo
