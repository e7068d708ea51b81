#include "platform/ui/scroll_view.h"

#include <cmath>

#include "core/scene_object.h"
#include "core/world.h"
#include "platform/ui/centre_on_child.h"
#include "platform/ui/progress_bar.h"
#include "platform/ui/slider.h"
#include "platform/ui/ui_panel.h"
#include "platform/ui/ui_root.h"
#include "platform/ui/widget.h"

namespace quillo {

namespace {

constexpr float kStopSpeed = 5;       // units per second below which momentum ends
constexpr float kSpringSnap = 0.5f;   // units from the target at which a spring arrives

void addWidgetBounds(const SceneObject& node, const SceneObject& view, bool& any, LocalBox& out) {
    for (SceneObject* child : node.transform().children()) {
        if (!child->activeInHierarchy()) continue;
        UiFrame f = frameRelativeTo(*child, &view);
        child->forEachComponent<UiWidget>([&](UiWidget& w) {
            if (!w.isActiveAndEnabled()) return;
            LocalBox b = boundsThrough(w.localBox(), f);
            out = any ? out.united(b) : b;
            any = true;
        });
        addWidgetBounds(*child, view, any, out);
    }
}

// The content as numbers: each content object's switch, local pose, widget switches and
// boxes and child count, so that comparing two keys tells whether the bounds moved.
void addContentKey(const SceneObject& node, std::vector<float>& key) {
    for (SceneObject* child : node.transform().children()) {
        key.push_back(child->activeSelf() ? 1.0f : 0.0f);
        if (!child->activeSelf()) continue;
        const Transform& t = child->transform();
        Vec3 p = t.localPosition(), s = t.localScale();
        key.insert(key.end(), {p.x, p.y, t.localRotation(), s.x, s.y});
        child->forEachComponent<UiWidget>([&](UiWidget& w) {
            LocalBox b = w.localBox();
            key.insert(key.end(), {w.enabled() ? 1.0f : 0.0f, b.x0, b.y0, b.x1, b.y1});
        });
        key.push_back(static_cast<float>(t.children().size()));
        addContentKey(*child, key);
    }
}

}  // namespace

UiPanel* UiScrollView::panel() const { return sceneObject().getComponent<UiPanel>(); }

Vec2 UiScrollView::constrain(Vec2 d) const {
    if (movement == ScrollMovement::Horizontal) d.y = 0;
    if (movement == ScrollMovement::Vertical) d.x = 0;
    return d;
}

void UiScrollView::moveRelative(Vec2 delta) {
    if (delta.x == 0 && delta.y == 0) return;
    Transform& t = transform();
    Vec3 s = t.localScale();
    Vec2 inParent = rotated({delta.x * s.x, delta.y * s.y}, t.localRotation());
    Vec3 p = t.localPosition();
    t.setLocalPosition({p.x + inParent.x, p.y + inParent.y, p.z});
    if (UiPanel* pn = panel()) pn->clipOffset -= delta;
    UpdatePosition();
}

LocalBox UiScrollView::viewBounds() const {
    if (UiPanel* pn = panel()) return pn->clipBox();
    return {};
}

LocalBox UiScrollView::contentBounds() const {
    // Written out afresh and compared whole: both buffers keep their storage, so a still
    // frame only reads the content and allocates nothing.
    contentScratch_.clear();
    contentScratch_.push_back(sceneObject().activeInHierarchy() ? 1.0f : 0.0f);
    addContentKey(sceneObject(), contentScratch_);
    if (contentScratch_ != contentKey_) {
        contentKey_.swap(contentScratch_);
        contentAny_ = false;
        addWidgetBounds(sceneObject(), sceneObject(), contentAny_, contentCached_);
    }
    return contentAny_ ? contentCached_ : viewBounds();
}

void UiScrollView::press(bool pressed) {
    if (pressed) {
        pressed_ = true;
        dragged_ = false;
        velocity_ = frameDrag_ = momentum_ = {};
        springing_ = false;
        springArrived_ = {};
        return;
    }
    if (!pressed_) return;
    pressed_ = false;
    if (dragged_) released();
    dragged_ = false;
}

void UiScrollView::drag(Vec2 screenDelta) {
    if (!pressed_) press(true);
    UiRoot* root = UiRoot::of(sceneObject());
    if (!root) return;
    float k = root->pixelsPerUnit(screenOf(world()));
    Vec2 inRoot{screenDelta.x / k, -screenDelta.y / k};
    UiFrame f = frameRelativeTo(sceneObject(), &root->sceneObject());
    Vec2 local = rotated(inRoot, -f.rotation);
    local = constrain({f.scale.x != 0 ? local.x / f.scale.x : 0, f.scale.y != 0 ? local.y / f.scale.y : 0});
    if (!dragged_) {
        dragged_ = true;
        onDragStarted.run(world());
    }
    frameDrag_ += local;
    moveRelative(local);
}

void UiScrollView::released() {
    momentum_ = velocity_ * momentumAmount;
    velocity_ = {};
    onDragFinished.run(world());
    if (auto* centre = sceneObject().getComponentInChildren<UiCentreOnChild>();
        centre && centre->isActiveAndEnabled()) {
        centre->Recenter();
        return;
    }
    if (momentum_.length() < kStopSpeed) {
        momentum_ = {};
        RestrictWithinBounds();
    }
}

Vec2 UiScrollView::predictedTravel() const {
    return dampening > 0 ? momentum_ / dampening : Vec2{};
}

void UiScrollView::springBy(Vec2 delta, float strength, std::function<void()> arrived) {
    momentum_ = {};
    springing_ = true;
    springLeft_ = delta;
    springStrength_ = strength > 0 ? strength : 8;
    springArrived_ = std::move(arrived);
}

void UiScrollView::stopMoving() {
    momentum_ = velocity_ = {};
    springing_ = false;
    springArrived_ = {};
}

Vec2 UiScrollView::outOfBoundsShift() const {
    LocalBox c = contentBounds(), v = viewBounds();
    Vec2 d;
    if (c.width() >= v.width()) {
        if (v.x0 < c.x0) d.x = c.x0 - v.x0;
        else if (v.x1 > c.x1) d.x = c.x1 - v.x1;
    } else {
        d.x = c.x0 - v.x0;  // narrow content sits at the left
    }
    if (c.height() >= v.height()) {
        if (v.y1 > c.y1) d.y = c.y1 - v.y1;
        else if (v.y0 < c.y0) d.y = c.y0 - v.y0;
    } else {
        d.y = c.y1 - v.y1;  // short content sits at the top
    }
    return constrain(d);
}

void UiScrollView::RestrictWithinBounds() {
    if (!restrictWithinPanel) return;
    Vec2 shift = outOfBoundsShift();
    if (shift.length() > kSpringSnap) springBy(shift * -1.0f, 8);
}

void UiScrollView::ResetPosition() {
    stopMoving();
    LocalBox c = contentBounds(), v = viewBounds();
    moveRelative(constrain({v.x0 - c.x0, v.y1 - c.y1}));
}

void UiScrollView::setHorizontalScrollBar(UiProgressBar* bar) {
    horizontalScrollBar = Ref<UiProgressBar>(bar);
    if (bar) bar->followScrollView(this);
    UpdatePosition();
}

void UiScrollView::setVerticalScrollBar(UiProgressBar* bar) {
    verticalScrollBar = Ref<UiProgressBar>(bar);
    if (bar) bar->followScrollView(this);
    UpdatePosition();
}

void UiScrollView::UpdatePosition() {
    LocalBox c = contentBounds(), v = viewBounds();
    lastContent_ = c;
    if (UiProgressBar* h = horizontalScrollBar.get()) {
        float range = c.width() - v.width();
        h->setValueFromView(range > 0.001f ? (v.x0 - c.x0) / range : 0.0f);
        if (auto* sb = dynamic_cast<UiScrollBar*>(h)) sb->setBarSize(c.width() > 0 ? v.width() / c.width() : 1);
    }
    if (UiProgressBar* vb = verticalScrollBar.get()) {
        float range = c.height() - v.height();
        vb->setValueFromView(range > 0.001f ? (c.y1 - v.y1) / range : 0.0f);
        if (auto* sb = dynamic_cast<UiScrollBar*>(vb)) sb->setBarSize(c.height() > 0 ? v.height() / c.height() : 1);
    }
}

void UiScrollView::followBar(const UiProgressBar& bar) {
    LocalBox c = contentBounds(), v = viewBounds();
    if (&bar == horizontalScrollBar.get()) {
        float range = c.width() - v.width();
        if (range > 0) moveRelative({-(c.x0 + bar.value * range - v.x0), 0});
    } else if (&bar == verticalScrollBar.get()) {
        float range = c.height() - v.height();
        if (range > 0) moveRelative({0, -(c.y1 - bar.value * range - v.y1)});
    }
}

void UiScrollView::onStart() {
    if (auto* h = horizontalScrollBar.get()) h->followScrollView(this);
    if (auto* v = verticalScrollBar.get()) v->followScrollView(this);
    UpdatePosition();
}

void UiScrollView::onFrame() {
    float dt = world().deltaTime();
    if (pressed_) {
        if (dt > 0) velocity_ = velocity_ * 0.5f + (frameDrag_ / dt) * 0.5f;
        frameDrag_ = {};
    } else if (springing_) {
        if (dt > 0) {
            Vec2 step = springLeft_ * std::min(1.0f, springStrength_ * dt);
            if ((springLeft_ - step).length() < kSpringSnap) step = springLeft_;
            springLeft_ -= step;
            moveRelative(step);
            if (springLeft_.x == 0 && springLeft_.y == 0) {
                springing_ = false;
                auto arrived = std::move(springArrived_);
                springArrived_ = {};
                if (arrived) arrived();
            }
        }
    } else if (momentum_.x != 0 || momentum_.y != 0) {
        if (dt > 0) {
            moveRelative(momentum_ * dt);
            momentum_ = momentum_ * std::exp(-dampening * dt);
            if (momentum_.length() < kStopSpeed) {
                momentum_ = {};
                onStoppedMoving.run(world());
                RestrictWithinBounds();
            }
        }
    }
    // Content that changed on its own (a grid laid out, items added) moves the bars too.
    LocalBox c = contentBounds();
    if (c.x0 != lastContent_.x0 || c.x1 != lastContent_.x1 || c.y0 != lastContent_.y0 || c.y1 != lastContent_.y1)
        UpdatePosition();
}

bool UiScrollView::hitsScreenPoint(Vec2 screen) const {
    UiRoot* root = UiRoot::of(sceneObject());
    UiPanel* pn = panel();
    if (!root || !pn || !pn->clipping || !isActiveAndEnabled()) return false;
    PanelContext ctx = panelContextOf(sceneObject(), *root, screenOf(world()));
    return ctx.clip && pixelRectContains(*ctx.clip, screen);
}

float UiScrollView::hitPriority() const {
    UiRoot* root = UiRoot::of(sceneObject());
    int depth = root ? panelContextOf(sceneObject(), *root, screenOf(world())).panelDepth : 0;
    return kUiHitPriorityBase + static_cast<float>(depth) * 1000.0f - 500.0f;
}

}  // namespace quillo
