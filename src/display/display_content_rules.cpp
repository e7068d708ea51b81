/*
 * Adds two scene checks to a rule set, one for the screen fit and one for labels with a key. Each
 * check receives a world, looks up components in it and appends a fault for each breach, giving
 * the scene file, the object's path, the component or field concerned and a message. A scene that
 * meets a rule leaves the fault list as it was.
 */
#include "display/display_content_rules.h"

#include <string>
#include <vector>

#include "core/content.h"
#include "core/content_rules.h"
#include "core/scene_object.h"
#include "core/world.h"
#include "display/fix_label_text.h"
#include "display/screen_resolution_controller.h"
#include "platform/render/camera.h"
#include "platform/ui/label.h"
#include "platform/ui/ui_root.h"

namespace quillo {

namespace {

std::string sceneFile(World& world) { return world.content().sceneFile(world.sceneName()).string(); }

void checkScreenFit(World& world, std::vector<ContentFault>& faults) {
    std::vector<Camera*> cameras = world.findAll<Camera>(true);
    std::vector<UiRoot*> roots = world.findAll<UiRoot>(true);
    if (cameras.empty() && roots.empty()) return;
    std::vector<ScreenResolutionController*> fits = world.findAll<ScreenResolutionController>(true);
    // With no controller in the scene, the fault is pinned to the first interface root, or to the
    // first camera when there is no root. The return above guarantees that one of the two lists
    // has an entry, so index 0 is valid.
    const SceneObject* shown = !roots.empty() ? &roots[0]->sceneObject() : &cameras[0]->sceneObject();
    if (fits.empty()) {
        faults.push_back({sceneFile(world), shown->path(), "ScreenResolutionController",
                          "the scene has no screen fit: it would be cut off or stretched on other screen shapes"});
        return;
    }
    // Every controller is judged by itself, and only against what the scene contains: a scene with
    // a root but no camera gives no fault for mainCamera. One controller can add two faults.
    for (ScreenResolutionController* fit : fits) {
        if (!roots.empty() && !fit->Root)
            faults.push_back({sceneFile(world), fit->sceneObject().path(), "ScreenResolutionController.Root",
                              "the screen fit names no interface root"});
        if (!cameras.empty() && !fit->mainCamera)
            faults.push_back({sceneFile(world), fit->sceneObject().path(), "ScreenResolutionController.mainCamera",
                              "the screen fit names no camera"});
    }
}

// Keyed labels must be shaped (labels filled from a sentence by code are checked where the
// filling component is known).
void checkShaping(World& world, std::vector<ContentFault>& faults) {
    for (UiLabel* label : world.findAll<UiLabel>(true)) {
        // The FixLabelText must sit on the label's own object, because that behaviour looks for
        // its label there and nowhere else.
        if (label->key.empty() || label->sceneObject().getComponent<FixLabelText>()) continue;
        faults.push_back({sceneFile(world), label->sceneObject().path(), "UiLabel.key",
                          "a label with the key '" + label->key +
                              "' has no FixLabelText: Arabic would show unjoined, left to right"});
    }
}

}  // namespace

void addDisplayContentRules(ContentRules& rules) {
    rules.add("screen fit", checkScreenFit);
    rules.add("shaped labels", checkShaping);
}

}  // namespace quillo
