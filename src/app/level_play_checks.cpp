/*
 * Plays a level headless through runLevel and turns what a player could not do into content
 * faults. The touch check runs the level without its hint on each supported screen and probes the
 * settled scene with a grid of points. The battery check makes one hint run and compares the
 * traced toy paths with the places where batteries stood at the start. Each check works on its own
 * copy of the caller's options and appends to the shared fault list.
 */
#include "app/level_play_checks.h"

#include <cmath>
#include <cstdio>
#include <set>

#include "app/session.h"
#include "core/scene_object.h"
#include "level/level_manager.h"
#include "platform/input/input_system.h"
#include "platform/input/pointer.h"
#include "platform/input/gesture.h"
#include "platform/physics/collider.h"

namespace quillo {

namespace {

// What the player drives: world objects with a gesture recogniser or a drag receiver and a
// collider of their own or below them (interface widgets have no colliders).
bool hasCollider(SceneObject& o) {
    if (o.getComponent<Collider2D>()) return true;
    for (auto* child : o.transform().children())
        if (hasCollider(*child)) return true;
    return false;
}

bool drivesSomething(SceneObject& o) {
    for (auto& c : o.components())
        if (dynamic_cast<Gesture*>(c.get()) || dynamic_cast<DragReceiver*>(c.get())) return true;
    return false;
}

// Climbs from the object hit towards the scene's root, so a touch on a deep child counts for the
// mechanism above it. A null hit gives false.
bool within(const SceneObject* hit, const SceneObject& root) {
    for (const SceneObject* o = hit; o; o = o->transform().parent())
        if (o == &root) return true;
    return false;
}

std::string number(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", v);
    return buf;
}

// Samples the band between the bars: on 540x960, y runs from 96 in steps of 10 up to 856 and x
// from 5 to 535, which makes 77 rows of 54 points. A mechanism counts as reached when one point
// hits it or something below it.
void checkTouchReach(const LevelRunOptions& base, const std::string& file, std::vector<ContentFault>& faults) {
    constexpr float kStep = 10;       // pixels between sampled touch points
    constexpr float kBars = 0.1f;     // the header and footer bars: a tenth of the screen each
    constexpr double kSettle = 2.5;   // the shutter is open by then
    std::map<std::string, std::vector<std::string>> unreachable;  // mechanism -> screens
    // The map sorts by path; this list keeps the order in which mechanisms were first found
    // unreachable, and the faults follow it.
    std::vector<std::string> order;
    for (const ScreenSize& screen : kSupportedScreens) {
        LevelRunOptions run = base;
        run.hint = false;
        run.seconds = kSettle;
        run.width = screen.width;
        run.height = screen.height;
        // Runs inside runLevel while the session is still open, so the object pointers gathered
        // here must not outlive this call. What is kept for later are path strings.
        run.inspect = [&](Session& session) {
            World& world = *session.world;
            std::vector<SceneObject*> mechanisms;
            for (auto& o : world.objects())
                if (o->activeInHierarchy() && drivesSomething(*o) && hasCollider(*o)) {
                    bool nested = false;  // a rope's links belong to the rope
                    // Looks at all ancestors and not just the parent, since plain grouping objects
                    // may lie between a part and the mechanism that owns it.
                    for (auto* p = o->transform().parent(); p && !nested; p = p->transform().parent()) nested = drivesSomething(*p);
                    if (!nested) mechanisms.push_back(o.get());
                }
            std::set<SceneObject*> reached;
            for (float y = screen.height * kBars; y < screen.height * (1 - kBars); y += kStep)
                for (float x = kStep / 2; x < screen.width; x += kStep) {
                    SceneObject* hit = session.inputSystem->hitAt({x, y});
                    if (!hit) continue;
                    for (auto* m : mechanisms)
                        if (within(hit, *m)) reached.insert(m);
                }
            for (auto* m : mechanisms)
                if (!reached.count(m)) {
                    // The count is asked before the next line's operator[] makes the entry, so a
                    // path missed on several screens enters the order once.
                    if (!unreachable.count(m->path())) order.push_back(m->path());
                    unreachable[m->path()].push_back(std::to_string(screen.width) + "x" + std::to_string(screen.height));
                }
        };
        LevelRunResult r = runLevel(run);
        if (!r.loaded) return;  // the scene's own faults are reported elsewhere
    }
    for (auto& path : order) {
        std::string screens;
        // Joins the sizes into one fault per mechanism, such as "540x960, 540x1170".
        for (auto& s : unreachable[path]) screens += (screens.empty() ? "" : ", ") + s;
        faults.push_back({file, path, "", "cannot be touched on a " + screens +
                                              " screen: no part of it lies between the header and footer bars"});
    }
}

void checkBatteriesOnHintPath(const LevelRunOptions& base, const std::string& file, std::vector<ContentFault>& faults) {
    LevelRunOptions run = base;
    run.hint = true;
    run.seconds = 40;
    run.tracePaths = true;
    LevelRunResult r = runLevel(run);
    if (!r.loaded) return;
    for (auto& battery : r.batteriesAt) {
        // Stays infinite when no path holds a point, which selects the first message below.
        // Otherwise it ends as the shortest distance to a traced position: a battery at (0, 0)
        // whose closest toy point is (1.5, 2) gets 2.50 and a fault. A distance equal to the limit
        // passes.
        float nearest = INFINITY;
        for (auto& path : r.toyPaths)
            for (auto& p : path) nearest = std::min(nearest, std::hypot(p.x - battery.at.x, p.y - battery.at.y));
        if (nearest > kBatteryReach)
            faults.push_back({file, battery.path, "",
                              std::isinf(nearest) ? "no toy moves in the hint run, so no toy passes this battery"
                                                  : "lies " + number(nearest) + " units from where the hint's toys go "
                                                    "(at most " + number(kBatteryReach) + "): put it on their path"});
    }
}

}  // namespace

void checkLevelPlay(const LevelRunOptions& base, const std::string& sourceFile, std::vector<ContentFault>& faults) {
    checkTouchReach(base, sourceFile, faults);
    checkBatteriesOnHintPath(base, sourceFile, faults);
}

}  // namespace quillo
