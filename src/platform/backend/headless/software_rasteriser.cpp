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

// A rectangle of some image's pixels to sample from; no image means a plain colour.
struct Source {
    const Image* image = nullptr;
    int x = 0, y = 0, w = 0, h = 0;

    Texel at(int px, int py) const {
        px = std::clamp(px, x, x + w - 1);
        py = std::clamp(py, y, y + h - 1);
        const uint8_t* p = image->rgba.data() + (static_cast<size_t>(py) * image->width + px) * 4;
        return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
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
        return {(a.r * wa + b.r * wb + c.r * wc + d.r * wd) / alpha, (a.g * wa + b.g * wb + c.g * wc + d.g * wd) / alpha,
                (a.b * wa + b.b * wb + c.b * wc + d.b * wd) / alpha, alpha};
    }
};

uint8_t toByte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

void blend(Image& canvas, int px, int py, Texel src) {
    if (src.a <= 0) return;
    uint8_t* d = canvas.rgba.data() + (static_cast<size_t>(py) * canvas.width + px) * 4;
    float da = d[3] / 255.0f;
    float outA = src.a + da * (1 - src.a);
    auto channel = [&](float s, uint8_t dst) {
        return outA > 0 ? (s * src.a + dst / 255.0f * da * (1 - src.a)) / outA : 0.0f;
    };
    d[0] = toByte(channel(src.r, d[0]));
    d[1] = toByte(channel(src.g, d[1]));
    d[2] = toByte(channel(src.b, d[2]));
    d[3] = toByte(outA);
}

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
    auto toLocal = [&](Vec2 p) {
        Vec2 r = p - pivot;
        return Vec2{pivot.x + r.x * c - r.y * s, pivot.y + r.x * s + r.y * c};
    };
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    for (Vec2 corner : {Vec2{d.x, d.y}, Vec2{d.x + d.w, d.y}, Vec2{d.x, d.y + d.h}, Vec2{d.x + d.w, d.y + d.h}}) {
        Vec2 p = toScreen(corner);
        minX = std::min(minX, p.x), minY = std::min(minY, p.y), maxX = std::max(maxX, p.x), maxY = std::max(maxY, p.y);
    }
    if (item.clip) {
        minX = std::max(minX, item.clipRect.x), minY = std::max(minY, item.clipRect.y);
        maxX = std::min(maxX, item.clipRect.x + item.clipRect.w), maxY = std::min(maxY, item.clipRect.y + item.clipRect.h);
    }
    int x0 = std::max(0, static_cast<int>(std::floor(minX))), y0 = std::max(0, static_cast<int>(std::floor(minY)));
    int x1 = std::min(canvas.width, static_cast<int>(std::ceil(maxX)));
    int y1 = std::min(canvas.height, static_cast<int>(std::ceil(maxY)));
    float fill = std::min(item.fillAmount, 1.0f);
    for (int py = y0; py < y1; ++py) {
        for (int px = x0; px < x1; ++px) {
            Vec2 centre{static_cast<float>(px) + 0.5f, static_cast<float>(py) + 0.5f};
            if (item.clip && (centre.x < item.clipRect.x || centre.x >= item.clipRect.x + item.clipRect.w ||
                              centre.y < item.clipRect.y || centre.y >= item.clipRect.y + item.clipRect.h))
                continue;
            Vec2 local = toLocal(centre);
            float u = (local.x - d.x) / d.w, v = (local.y - d.y) / d.h;
            if (u < 0 || u >= 1 || v < 0 || v >= 1 || u >= fill) continue;
            Texel t = source.sample(item.flipX ? 1 - u : u, item.flipY ? 1 - v : v, sampling);
            blend(canvas, px, py, {t.r * color.r, t.g * color.g, t.b * color.b, t.a * color.a});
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
