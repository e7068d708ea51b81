#include "platform/backend/headless/software_rasteriser.h"

#include <algorithm>
#include <cmath>
#include <optional>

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

// The pixels of a row where a + b * (px + 0.5) lies in [lo, hi), widened by a pixel on each
// side (the exact test is made per pixel), within [from, to).
void narrowSpan(float a, float b, float lo, float hi, int& from, int& to) {
    if (std::fabs(b) < 1e-12f) {
        if (a < lo || a >= hi) to = from;
        return;
    }
    float c0 = (lo - a) / b - 0.5f, c1 = (hi - a) / b - 0.5f;
    if (c0 > c1) std::swap(c0, c1);
    // Far outside the canvas either way: nothing to narrow (and no overflow in the casts).
    if (c0 > static_cast<float>(to) || c1 < static_cast<float>(from)) {
        to = from;
        return;
    }
    from = std::max(from, static_cast<int>(std::floor(std::max(c0, static_cast<float>(from) - 2))) - 1);
    to = std::min(to, static_cast<int>(std::ceil(std::min(c1, static_cast<float>(to) + 2))) + 2);
}

// Bilinear sampling of a sheet onto an opaque canvas in whole numbers: the four texels'
// weights in 1/256ths of a texel, colours weighted by alpha (so transparent neighbours do not
// darken edges) without dividing by it, as source-over onto an opaque pixel needs only the
// alpha-weighted sum; the tint in 1/65536ths. Transparent texel quads cost a load and a test.
struct SheetRow {
    const Image& sheet;
    int x, y, w, h;  // the sprite's rectangle in the sheet
    uint64_t tint[4];  // tint.rgb * tint.a, then tint.a, in 1/65536ths

    // The full scale of the weighted alpha sum: 256 * 256 weight times 255 alpha.
    static constexpr uint64_t kFull = 65536u * 255u;

    SheetRow(const Image& image, int sx, int sy, int sw, int sh, Color c) : sheet(image), x(sx), y(sy), w(sw), h(sh) {
        auto share = [](float v) { return static_cast<uint64_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 65536.0f)); };
        tint[0] = share(c.r * c.a);
        tint[1] = share(c.g * c.a);
        tint[2] = share(c.b * c.a);
        tint[3] = share(c.a);
    }

    // Texel units have their centres at +0.5. Both coordinates are at least -0.5 inside the
    // sprite, so the +1 keeps the truncation a floor.
    static int fixed(float f) { return static_cast<int>((f + 1.0f) * 256.0f) - 256; }

    // The two sheet rows around `fy` and the weight between them; an unturned sprite sets
    // them once a row.
    void setRow(float fy) {
        int iy = fixed(fy), cy = iy >> 8;
        ty = static_cast<uint32_t>(iy & 255);
        const size_t stride = static_cast<size_t>(sheet.width) * 4;
        rowA = sheet.rgba.data() + static_cast<size_t>(std::clamp(cy, y, y + h - 1)) * stride;
        rowB = sheet.rgba.data() + static_cast<size_t>(std::clamp(cy + 1, y, y + h - 1)) * stride;
    }

    // Blends the sheet at `fx` on the row set last onto `d`.
    void blendAt(uint8_t* d, float fx) const {
        int ix = fixed(fx), cx = ix >> 8;
        uint32_t tx = static_cast<uint32_t>(ix & 255);
        int xa = std::clamp(cx, x, x + w - 1) * 4, xb = std::clamp(cx + 1, x, x + w - 1) * 4;
        const uint8_t *p00 = rowA + xa, *p10 = rowA + xb, *p01 = rowB + xa, *p11 = rowB + xb;
        if ((p00[3] | p10[3] | p01[3] | p11[3]) == 0) return;
        uint32_t w00 = (256 - tx) * (256 - ty) * p00[3], w10 = tx * (256 - ty) * p10[3];
        uint32_t w01 = (256 - tx) * ty * p01[3], w11 = tx * ty * p11[3];
        uint64_t alpha = w00 + w10 + w01 + w11;
        // Source-over onto an opaque pixel, rounded to the nearest step as toByte rounds.
        uint64_t keep = kFull - ((alpha * tint[3]) >> 16);
        for (int k = 0; k < 3; ++k) {
            // At most 65536 * 255 * 255: an unsigned 32-bit sum.
            uint64_t sum = w00 * p00[k] + w10 * p10[k] + w01 * p01[k] + w11 * p11[k];
            uint64_t out = (((sum * tint[k]) >> 16) + d[k] * keep + kFull / 2) / kFull;
            d[k] = static_cast<uint8_t>(std::min<uint64_t>(out, 255));
        }
    }

    const uint8_t* rowA = nullptr;
    const uint8_t* rowB = nullptr;
    uint32_t ty = 0;
};

// First pixel whose centre lies at or beyond `edge`.
int firstCentreFrom(float edge) { return static_cast<int>(std::ceil(edge - 0.5f)); }

void drawItem(Image& canvas, const DrawItem& item, const Source& source, Color color, Sampling sampling,
              bool opaqueCanvas) {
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
    std::optional<SheetRow> sheet;
    if (!plainColour && sampling == Sampling::Bilinear && opaqueCanvas && source.w > 0 && source.h > 0)
        sheet.emplace(*source.image, source.x, source.y, source.w, source.h, color);
    // The sheet position is affine in the pixel too: (flipped) u times the width, from the
    // rectangle's corner, with texel centres at +0.5.
    float su = item.flipX ? -1.0f : 1.0f, sv = item.flipY ? -1.0f : 1.0f;
    float bu = item.flipX ? 1.0f : 0.0f, bv = item.flipY ? 1.0f : 0.0f;
    float sw = static_cast<float>(source.w), sh = static_cast<float>(source.h);
    float ox = static_cast<float>(source.x) - 0.5f, oy = static_cast<float>(source.y) - 0.5f;
    float uEnd = std::min(fill, 1.0f);
    for (int py = y0; py < y1; ++py) {
        float cy = static_cast<float>(py) + 0.5f;
        uint8_t* row = canvas.rgba.data() + static_cast<size_t>(py) * canvas.width * 4;
        float ur = u0 + cy * duy, vr = v0 + cy * dvy;
        int from = x0, to = x1;
        narrowSpan(ur, dux, 0, uEnd, from, to);
        narrowSpan(vr, dvx, 0, 1, from, to);
        // Unturned, v is the row's alone (inside the span, or the row draws nothing).
        bool rowSet = sheet && dvx == 0 && vr >= 0 && vr < 1;
        if (rowSet) sheet->setRow(oy + (bv + sv * vr) * sh);
        for (int px = from; px < to; ++px) {
            float cx = static_cast<float>(px) + 0.5f;
            float u = ur + cx * dux, v = vr + cx * dvx;
            if (u < 0 || u >= 1 || v < 0 || v >= 1 || u >= fill) continue;
            if (plainColour) {
                blend(row + px * 4, flat);
                continue;
            }
            if (sheet) {
                if (!rowSet) sheet->setRow(oy + (bv + sv * v) * sh);
                sheet->blendAt(row + px * 4, ox + (bu + su * u) * sw);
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
        drawItem(canvas, item, source, color, sampling, clear[3] == 255);
    }
    canvas.revision = 1;
    return canvas;
}

}  // namespace quillo
