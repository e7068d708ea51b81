/*
 * Tells the type registry about the interface types: their names, bases, fields and operations.
 * Five groups each register a related set, and registerUiTypes runs them in a fixed order, enums
 * first. Within that order a base from the interface layer is registered before the types that
 * name it. The quoted names are separate from the C++ names, so renaming a member in code leaves
 * its registered name as it was.
 */
#include "platform/ui/ui_types.h"

#include "core/type_builder.h"
#include "core/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/centre_on_child.h"
#include "platform/ui/drag_scroll.h"
#include "platform/ui/edge_anchor.h"
#include "platform/ui/grid.h"
#include "platform/ui/label.h"
#include "platform/ui/position_tween.h"
#include "platform/ui/progress_bar.h"
#include "platform/ui/property_binding.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/slider.h"
#include "platform/ui/sprite.h"
#include "platform/ui/ui_panel.h"
#include "platform/ui/ui_root.h"

namespace quillo {

namespace {

// Pairs enumerators with text names. The pairing goes by enumerator and not by position, so
// reordering a C++ enum leaves it intact, while a new enumerator has no name here until a pair is
// added.
void registerEnums(Registry& r) {
    r.enumeration<UiEdge>("UiEdge", {{"Top", UiEdge::Top}, {"Bottom", UiEdge::Bottom}});
    r.enumeration<TextAlignment>("TextAlignment",
                                 {{"Left", TextAlignment::Left}, {"Center", TextAlignment::Center},
                                  {"Right", TextAlignment::Right}});
    r.enumeration<ScrollMovement>("ScrollMovement", {{"Horizontal", ScrollMovement::Horizontal},
                                                     {"Vertical", ScrollMovement::Vertical},
                                                     {"Unrestricted", ScrollMovement::Unrestricted}});
    r.enumeration<GridArrangement>("GridArrangement",
                                   {{"Horizontal", GridArrangement::Horizontal}, {"Vertical", GridArrangement::Vertical}});
    r.enumeration<TweenStyle>("TweenStyle",
                              {{"Once", TweenStyle::Once}, {"Loop", TweenStyle::Loop}, {"PingPong", TweenStyle::PingPong},
                               {"ThereAndBack", TweenStyle::ThereAndBack}});
    r.enumeration<TweenEasing>("TweenEasing", {{"Linear", TweenEasing::Linear},
                                               {"EaseIn", TweenEasing::EaseIn},
                                               {"EaseOut", TweenEasing::EaseOut},
                                               {"EaseInOut", TweenEasing::EaseInOut}});
    r.enumeration<BindingShows>("BindingShows", {{"SpriteName", BindingShows::SpriteName},
                                                 {"Text", BindingShows::Text},
                                                 {"ButtonEnabled", BindingShows::ButtonEnabled}});
}

// The types that place, scale or group objects. All four are registered directly on Behaviour, so
// they do not take over the widget fields; the panel's depth is its own and is compared before any
// widget's depth.
void registerLayout(Registry& r) {
    // The height can change in two ways. SetVirtualHeight raises anything below 1 to 1 and
    // rescales the root at once. A plain write to the field sets the number alone: height() then
    // reads 0 or less as 1, and the scale catches up on the next walk of the interface.
    r.component<UiRoot>("UiRoot")
        .base<Behaviour>()
        .field("virtualHeight", &UiRoot::virtualHeight)
        .field("columnAspect", &UiRoot::columnAspect)
        .op("SetVirtualHeight", &UiRoot::setVirtualHeight);
    r.component<UiEdgeAnchor>("UiEdgeAnchor")
        .base<Behaviour>()
        .field("edge", &UiEdgeAnchor::edge)
        .field("offset", &UiEdgeAnchor::offset)
        .field("stretchWidth", &UiEdgeAnchor::stretchWidth)
        .field("extraWidth", &UiEdgeAnchor::extraWidth);
    // The clip fields are in the panel's local units, and the centre and offset add up: a centre
    // of (0, 50) with an offset of (0, -20) clips around (0, 30). The tree walk reads these fields
    // afresh each time, so a change needs no further call.
    r.component<UiPanel>("UiPanel")
        .base<Behaviour>()
        .field("depth", &UiPanel::depth)
        .field("alpha", &UiPanel::alpha)
        .field("clipping", &UiPanel::clipping)
        .field("clipCenter", &UiPanel::clipCenter)
        .field("clipSize", &UiPanel::clipSize)
        .field("clipOffset", &UiPanel::clipOffset);
    r.component<UiGrid>("UiGrid")
        .base<Behaviour>()
        .field("arrangement", &UiGrid::arrangement)
        .field("maxPerLine", &UiGrid::maxPerLine)
        .field("cellWidth", &UiGrid::cellWidth)
        .field("cellHeight", &UiGrid::cellHeight)
        .field("centred", &UiGrid::centred)
        .field("hideInactive", &UiGrid::hideInactive)
        .op("Reposition", &UiGrid::Reposition);
}

// UiWidget goes in as abstract and carries the four fields that widgets share. The types after it
// name it as their base instead of listing size, pivot, depth and color again.
void registerWidgets(Registry& r) {
    r.abstract<UiWidget>("UiWidget")
        .base<Behaviour>()
        .field("size", &UiWidget::size)
        .field("pivot", &UiWidget::pivot)
        .field("depth", &UiWidget::depth)
        .field("color", &UiWidget::color);
    // SetFillAmount limits the share to 0 to 1, so 1.5 becomes 1 and -0.2 becomes 0; a number
    // written to the field goes to the draw item as it stands.
    r.component<UiSprite>("UiSprite")
        .base<UiWidget>()
        .field("atlas", &UiSprite::atlas)
        .field("spriteName", &UiSprite::spriteName)
        .field("fillAmount", &UiSprite::fillAmount)
        .op("SetFillAmount", &UiSprite::setFillAmount);
    r.component<UiLabel>("UiLabel")
        .base<UiWidget>()
        .field("text", &UiLabel::text)
        .field("fontSize", &UiLabel::fontSize)
        .field("alignment", &UiLabel::alignment)
        .field("key", &UiLabel::key)
        .field("maxWidth", &UiLabel::maxWidth)
        .op("SetText", &UiLabel::setText);
    // Registered operation names begin with a capital even where the method does not: Click runs
    // click, as SetText runs setText above.
    r.component<UiButton>("UiButton")
        .base<UiWidget>()
        .field("onClick", &UiButton::onClick)
        .field("isEnabled", &UiButton::isEnabled)
        .field("target", &UiButton::target)
        .field("normalColor", &UiButton::normalColor)
        .field("hoverColor", &UiButton::hoverColor)
        .field("pressedColor", &UiButton::pressedColor)
        .field("disabledColor", &UiButton::disabledColor)
        .field("normalSprite", &UiButton::normalSprite)
        .field("hoverSprite", &UiButton::hoverSprite)
        .field("pressedSprite", &UiButton::pressedSprite)
        .field("disabledSprite", &UiButton::disabledSprite)
        .field("pressScale", &UiButton::pressScale)
        .field("pressSeconds", &UiButton::pressSeconds)
        .op("Enable", &UiButton::Enable)
        .op("Disable", &UiButton::Disable)
        .op("Click", &UiButton::click);
}

void registerControls(Registry& r) {
    r.component<UiProgressBar>("UiProgressBar")
        .base<UiWidget>()
        .field("value", &UiProgressBar::value)
        .field("numberOfSteps", &UiProgressBar::numberOfSteps)
        .field("onChange", &UiProgressBar::onChange)
        .field("delayActionExcution", &UiProgressBar::delayActionExcution)
        .field("delay", &UiProgressBar::delay)
        .field("foreground", &UiProgressBar::foreground)
        .field("thumb", &UiProgressBar::thumb)
        .field("vertical", &UiProgressBar::vertical)
        .op("SetValue", &UiProgressBar::setValue)
        .op("ForceUpdate", &UiProgressBar::ForceUpdate);
    // No fields of its own: a slider differs from a progress bar only in how it answers the
    // pointer.
    r.component<UiSlider>("UiSlider").base<UiProgressBar>();
    // The range of 0 to 1 is kept by setBarSize, which is not registered as an operation, so a
    // value written to the field must already lie within it.
    r.component<UiScrollBar>("UiScrollBar").base<UiSlider>().field("barSize", &UiScrollBar::barSize);
    // Settings, bars and callback lists are fields, while the running state (press, momentum,
    // spring) is private and has no entry. The three operations take no arguments; the moves that
    // need a delta, such as moveRelative and springBy, are reached from C++.
    r.component<UiScrollView>("UiScrollView")
        .base<Behaviour>()
        .field("movement", &UiScrollView::movement)
        .field("restrictWithinPanel", &UiScrollView::restrictWithinPanel)
        .field("momentumAmount", &UiScrollView::momentumAmount)
        .field("dampening", &UiScrollView::dampening)
        .field("horizontalScrollBar", &UiScrollView::horizontalScrollBar)
        .field("verticalScrollBar", &UiScrollView::verticalScrollBar)
        .field("onDragStarted", &UiScrollView::onDragStarted)
        .field("onDragFinished", &UiScrollView::onDragFinished)
        .field("onStoppedMoving", &UiScrollView::onStoppedMoving)
        .op("UpdatePosition", &UiScrollView::UpdatePosition)
        .op("ResetPosition", &UiScrollView::ResetPosition)
        .op("RestrictWithinBounds", &UiScrollView::RestrictWithinBounds);
    r.component<UiCentreOnChild>("UiCentreOnChild")
        .base<Behaviour>()
        .field("springStrength", &UiCentreOnChild::springStrength)
        .field("onFinished", &UiCentreOnChild::onFinished)
        .op("Recenter", &UiCentreOnChild::Recenter);
    r.component<UiDragScroll>("UiDragScroll").base<Behaviour>().field("scrollView", &UiDragScroll::scrollView);
}

// Both are registered on Behaviour and not on UiWidget, so neither takes over the widget fields.
void registerMotionAndBindings(Registry& r) {
    r.component<PositionTween>("PositionTween")
        .base<Behaviour>()
        .field("from", &PositionTween::from)
        .field("to", &PositionTween::to)
        .field("duration", &PositionTween::duration)
        .field("style", &PositionTween::style)
        .field("easing", &PositionTween::easing)
        .field("worldSpace", &PositionTween::worldSpace)
        .field("onFinished", &PositionTween::onFinished)
        .op("PlayForward", &PositionTween::PlayForward)
        .op("PlayReverse", &PositionTween::PlayReverse)
        .op("Toggle", &PositionTween::Toggle)
        .op("ResetToBeginning", &PositionTween::ResetToBeginning);
    r.component<UiPropertyBinding>("UiPropertyBinding")
        .base<Behaviour>()
        .field("source", &UiPropertyBinding::source)
        .field("shows", &UiPropertyBinding::shows)
        .field("prefix", &UiPropertyBinding::prefix)
        .field("suffix", &UiPropertyBinding::suffix)
        .op("Refresh", &UiPropertyBinding::Refresh);
}

}  // namespace

// A new interface type needs an entry in one of these groups, placed after its base. Behaviour
// itself is not registered by them.
void registerUiTypes(Registry& registry) {
    // First, so that an enum is already registered when a field of its type follows, such as the
    // scroll view's movement.
    registerEnums(registry);
    registerLayout(registry);
    registerWidgets(registry);
    // After the widgets, since UiProgressBar names UiWidget as its base.
    registerControls(registry);
    registerMotionAndBindings(registry);
}

}  // namespace quillo
