#include "platform/backend/web/page_probe.h"

#include <emscripten.h>

#include <string>
#include <variant>

#include "app/scene_frame_timing.h"
#include "app/session.h"
#include "platform/backend/web/browser_page.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"

namespace quillo {
namespace {

Session* shown = nullptr;
std::string answer;  // the last text answer, alive until the next call

const char* say(std::string text) {
    answer = std::move(text);
    return answer.c_str();
}

// A world point on the canvas in CSS pixels, through the camera that shows the default layer.
bool worldToCss(float x, float y, float& cssX, float& cssY) {
    if (!shown) return false;
    World& world = *shown->world;
    Camera* camera = Camera::showing(world, 0);
    Screen* screen = world.services().find<Screen>();
    CssSize css = canvasCssSize();
    if (!camera || !screen || screen->width <= 0 || css.width <= 0) return false;
    Vec2 at = camera->worldToScreen({x, y}, *screen);
    float toCss = static_cast<float>(css.width) / static_cast<float>(screen->width);
    cssX = at.x * toCss;
    cssY = at.y * toCss;
    return true;
}

}  // namespace

void exposeToPage(Session& session) { shown = &session; }

}  // namespace quillo

extern "C" {

EMSCRIPTEN_KEEPALIVE const char* quillo_scene() {
    return quillo::say(quillo::shown ? quillo::shown->world->sceneName() : "");
}

// The setting as text ("" when absent): numbers in decimal.
EMSCRIPTEN_KEEPALIVE const char* quillo_setting(const char* key) {
    if (!quillo::shown) return quillo::say("");
    auto value = quillo::shown->store->find(key);
    if (!value) return quillo::say("");
    if (auto* number = std::get_if<std::int32_t>(&*value)) return quillo::say(std::to_string(*number));
    return quillo::say(std::get<std::string>(*value));
}

EMSCRIPTEN_KEEPALIVE float quillo_world_to_css_x(float x, float y) {
    float cx = -1, cy = -1;
    quillo::worldToCss(x, y, cx, cy);
    return cx;
}

EMSCRIPTEN_KEEPALIVE float quillo_world_to_css_y(float x, float y) {
    float cx = -1, cy = -1;
    quillo::worldToCss(x, y, cx, cy);
    return cy;
}

// Microseconds per frame of `frames` frames at 60 per second of `scene` on a headless
// session of its own (the game on the page is left as it is); -1 when it cannot load.
EMSCRIPTEN_KEEPALIVE double quillo_time_frames(const char* scene, int frames) {
    std::string error;
    auto timing = quillo::timeSceneFrames(scene, frames, 1.0 / 60.0, error);
    return timing ? timing->microsecondsPerFrame : -1;
}

}  // extern "C"
