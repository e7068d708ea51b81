/*
 * Makes boxes one at a time in a coroutine, which pauses between them and ends at the first
 * template fault.
 */
#include "mechanisms/box_drop.h"

#include "core/behaviour.h"
#include "core/scene_object.h"
#include "core/world.h"
#include "mechanisms/content_faults.h"
#include "platform/physics/rigid_body.h"

namespace quillo {

namespace {
// Makes one box; null (and reported) when the template gives no falling body.
SceneObject* makeBox(Behaviour& owner, const BoxDrop& drop, float x, bool& faulted) {
    World& world = owner.world();
    SceneObject* box = drop.box.empty() ? nullptr : world.instantiate(drop.box.name);
    if (!box) {
        reportMissing(owner, "a box template ('" + drop.box.name + "')");
        faulted = true;
        return nullptr;
    }
    auto* body = box->getComponent<RigidBody2D>();
    if (!body) {
        reportMissing(owner, "a RigidBody2D on the box template '" + drop.box.name + "'");
        // Without this the copy that cannot fall would stay in the scene.
        world.destroy(*box);
        faulted = true;
        return nullptr;
    }
    box->transform().setPosition({x, drop.y, 2});
    box->transform().setRotation(0);
    // Makes the box fall whatever body type its template stored.
    body->setBodyType(BodyType2D::Dynamic);
    return box;
}
}  // namespace

Routine dropBoxes(Behaviour& owner, BoxDrop drop, bool& faulted) {
    if (faulted) co_return;
    // Counts 2 and 5 give 2, 3 or 4 boxes.
    int count = owner.world().random().range(drop.minCount, drop.maxCount);
    for (int i = 0; i < count; ++i) {
        float x = owner.world().random().range(drop.xMin, drop.xMax);
        if (!makeBox(owner, drop, x, faulted)) co_return;
        // Also waits after the last box: three boxes 0.5 apart appear at 0, 0.5 and 1, and the
        // routine ends at 1.5.
        co_await wait(drop.secondsBetween);
    }
}

}  // namespace quillo
