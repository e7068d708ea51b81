/*
 * Builds the paged level menu from templates and connects it to the stored progress. CreateMenu
 * checks the settings, removes an earlier build, then makes the scroll view, the pages of items
 * and the page indicator, in that order, since each step uses what the one before left in
 * `scrollView`. At start the data reader fills the records on `Items`, after setting up the store
 * on a first visit. The reader must be in place before onStart, or nothing is loaded and only a
 * message is logged. Two optional test buttons open or reset all levels through the same reader.
 */
#include "progress/scroll_menu_creator.h"

#include <string>

#include "core/callback_list.h"
#include "core/log.h"
#include "core/scene_object.h"
#include "core/world.h"
#include "platform/render/screen.h"
#include "platform/store/settings_store.h"
#include "platform/ui/button.h"
#include "platform/ui/centre_on_child.h"
#include "platform/ui/drag_scroll.h"
#include "platform/ui/grid.h"
#include "platform/ui/overlay.h"
#include "platform/ui/progress_bar.h"
#include "platform/ui/scroll_view.h"
#include "progress/levels_data_reader_settings.h"
#include "progress/menu_test_buttons.h"

namespace quillo {

namespace {

constexpr const char* kNoReader = "Data reader is null";

SceneObject* firstChild(const SceneObject& object) {
    const auto& children = object.transform().children();
    return children.empty() ? nullptr : children.front();
}

// A scroll view template must carry its UiScrollView on its first child. That same child becomes
// the parent of the pages.
UiScrollView* scrollViewOf(const SceneObject* built) {
    SceneObject* pages = built ? firstChild(*built) : nullptr;
    return pages ? pages->getComponent<UiScrollView>() : nullptr;
}

// The item's button: on the item itself, else the first one below it.
UiButton* buttonOf(SceneObject& item) {
    if (auto* b = item.getComponent<UiButton>()) return b;
    return item.getComponentInChildren<UiButton>();
}

}  // namespace

std::string ScrollMenuCreator::who() const { return "ScrollMenuCreator on '" + sceneObject().path() + "'"; }

// Decides whether this is a first visit, prepares the store if so, then loads the records. A
// welcome value that is absent, zero or not a 32-bit integer counts as a first visit; an
// unreadable one does not.
void ScrollMenuCreator::onStart() {
    SettingsStore* store = world().services().find<SettingsStore>();
    const SettingRead welcome = store ? store->read(kFirstWelcomeKey) : SettingRead{SettingRead::Status::Absent, {}, {}};
    const auto* seen = welcome.found() ? std::get_if<std::int32_t>(&*welcome.value) : nullptr;
    // A first visit erases the store: a store that could not be read is not taken for a new one.
    if (welcome.unreadable()) log().error("The level menu could not tell whether this is the first visit; nothing is reset");
    if (!welcome.unreadable() && (!seen || *seen == 0)) {
        if (!DataReader_) {
            log().info(kNoReader);
            return;
        }
        // Only this kind of reader can set up the store. With another reader the step is skipped
        // and the load below still runs.
        if (auto* settings = dynamic_cast<LevelsDataReaderSettings*>(DataReader_.get())) {
            settings->InitializeDataForFirstTime(Items);
            // Written after the initialising call, which erases the flag along with the progress;
            // written before it, the flag would be lost and the next visit would start afresh
            // again.
            if (store) store->setInt(kFirstWelcomeKey, 1);
        }
    }
    // On a first visit this reads back the records just written, which also picks their image
    // names.
    if (DataReader_)
        DataReader_->LoadLevelsData(Items);
    else
        log().info(kNoReader);
}

void ScrollMenuCreator::onOverlay(Overlay& overlay) {
    if (!showTestingButtons) return;
    const Screen* screen = world().services().find<Screen>();
    // Without a Screen service the buttons are laid out for the default width of a Screen.
    MenuTestButtons rects = menuTestButtons(screen ? screen->width : Screen{}.width);
    if (overlay.button(rects.openAll, kOpenAllLevelsLabel)) openAllLevels();
    if (overlay.button(rects.reset, kResetLabel)) resetLevels();
}

// The cast gives null both for no reader and for a reader of another kind; the message tells the
// two apart.
void ScrollMenuCreator::openAllLevels() {
    if (auto* settings = dynamic_cast<LevelsDataReaderSettings*>(DataReader_.get()))
        settings->OpenAll(Items);
    else
        log().info(DataReader_ ? "The data reader cannot open levels" : kNoReader);
}

void ScrollMenuCreator::resetLevels() {
    // "FirstWelcome" is erased with everything else, so the next visit initialises again.
    if (auto* settings = dynamic_cast<LevelsDataReaderSettings*>(DataReader_.get()))
        settings->InitializeDataForFirstTime(Items);
    else
        log().info(DataReader_ ? "The data reader cannot reset levels" : kNoReader);
}

// A page of 100 x 100 cells is already beyond any screen; the limits keep page arithmetic
// and the item list far from overflowing.
void ScrollMenuCreator::checkContent(std::vector<FieldFault>& faults) const {
    // The checks do not stop at the first fault, so all wrong fields are reported together.
    if (PageRows < 1 || PageRows > kMaxPageSide) faults.push_back({"PageRows", "must be 1 to " + std::to_string(kMaxPageSide)});
    if (PageColumns < 1 || PageColumns > kMaxPageSide)
        faults.push_back({"PageColumns", "must be 1 to " + std::to_string(kMaxPageSide)});
    if (numberofLevels < 0 || numberofLevels > kMaxMenuLevels)
        faults.push_back({"numberofLevels", "must be 0 to " + std::to_string(kMaxMenuLevels)});
}

void ScrollMenuCreator::CreateMenu() {
    SceneObject* root = UIRoot.get();
    if (!root) {
        log().error(who() + ": UIRoot is not set; the menu is not built");
        return;
    }
    // The limits of checkContent are tested again because this can be called without it. A page
    // side of 0 would make buildPages divide by zero.
    if (PageRows < 1 || PageColumns < 1 || PageRows > kMaxPageSide || PageColumns > kMaxPageSide || numberofLevels < 0 ||
        numberofLevels > kMaxMenuLevels) {
        log().error(who() + ": PageRows and PageColumns must be at least 1 and numberofLevels not negative; "
                            "the menu is not built");
        return;
    }
    removeEarlierBuild();
    // Only the x scale is read and it is applied to both axes, so the root is expected to be
    // scaled evenly.
    float rootScale = root->transform().localScale().x;
    // Success guarantees that the scroll view has a first child with a UiScrollView, which the
    // steps below use without checking.
    if (!buildScrollView(*root, rootScale)) return;
    buildPages(*firstChild(*scrollView));
    buildPageIndicator(*root, rootScale);
    SceneObject& pages = *firstChild(*scrollView);
    // Added only when the template does not bring its own, so there are not two.
    if (!pages.getComponent<UiCentreOnChild>()) pages.addComponent<UiCentreOnChild>();
}

// Must run while `scrollView` still points to the old build, because the old indicator can be
// found only through that view's scroll bar.
void ScrollMenuCreator::removeEarlierBuild() {
    SceneObject* built = scrollView.get();
    if (!built) return;
    if (UiScrollView* view = scrollViewOf(built))
        if (UiProgressBar* bar = view->horizontalScrollBar.get()) {
            // The indicator is the child of the UI root that holds the bar.
            SceneObject* indicator = &bar->sceneObject();
            // The bar may lie deep inside the indicator. With root > indicator > frame > bar, the
            // climb goes from bar to frame to indicator and stops there. If it ends at an object
            // outside the UI root, that object is left alone.
            while (indicator->transform().parent() && indicator->transform().parent() != UIRoot.get())
                indicator = indicator->transform().parent();
            if (indicator->transform().parent() == UIRoot.get()) world().destroyImmediate(*indicator);
        }
    world().destroyImmediate(*built);
    scrollView.reset();
    Items.clear();
}

bool ScrollMenuCreator::buildScrollView(SceneObject& root, float rootScale) {
    SceneObject* view = world().instantiate(ScrollViewTemplate.name, &root);
    if (!view) {
        log().error(who() + ": the scroll view template '" + ScrollViewTemplate.name + "' cannot be made");
        return false;
    }
    view->transform().setLocalRotation(0);
    view->transform().setLocalScale({1, 1, 1});
    // Position is given in the root's units: with a root scale of 0.01, an x of 200 is placed at
    // 2.
    view->transform().setPosition(Position * rootScale);
    // Kept before the check below, so that a view with an unsuitable template is still removed by
    // the next CreateMenu.
    scrollView = Ref<SceneObject>(view);
    if (!scrollViewOf(view)) {
        log().error(who() + ": the scroll view template '" + ScrollViewTemplate.name +
                    "' has no UiScrollView on its first child");
        return false;
    }
    return true;
}

void ScrollMenuCreator::buildPages(SceneObject& pagesParent) {
    const int pageSize = PageRows * PageColumns;
    // Whole pages only: 48 levels on pages of 3 by 5 give three pages with 45 items, and the last
    // three entries of `Items` stay empty. The reader skips empty entries.
    const int pageCount = numberofLevels / pageSize;
    UiScrollView* view = pagesParent.getComponent<UiScrollView>();
    // Sized in advance so that an entry's index is its level number less one, which is how the
    // reader names the records.
    Items.assign(static_cast<size_t>(numberofLevels), Ref<SceneObject>());
    size_t next = 0;
    for (int i = 0; i < pageCount; ++i) {
        SceneObject& page = world().createObject("Page_" + std::to_string(i));
        auto& grid = page.addComponent<UiGrid>();
        grid.arrangement = GridArrangement::Horizontal;
        grid.maxPerLine = PageColumns;
        grid.cellWidth = CellWidth;
        grid.cellHeight = CellHeight;
        grid.centred = true;
        for (int k = 0; k < pageSize; ++k) {
            SceneObject* item = world().instantiate(itemTemplate.name, &page);
            if (!item) {
                log().error(who() + ": the item template '" + itemTemplate.name + "' cannot be made");
                // A failed item still uses up its place: if the third cannot be made, Items[2]
                // stays empty and the next one is still level 4.
                ++next;
                continue;
            }
            // Unique names keep references to the items apart when the scene is written.
            item->setName(item->name() + "_" + std::to_string(next + 1));
            Items[next++] = Ref<SceneObject>(item);
            if (auto* drag = item->getComponent<UiDragScroll>()) drag->scrollView = Ref<UiScrollView>(view);
            // With a Handle set, a click on an item calls its "Close" operation, looked up by that
            // name.
            if (Behaviour* handle = Handle.get())
                if (UiButton* button = buttonOf(*item)) button->onClick.add(*handle, "Close");
        }
        page.transform().setParent(&pagesParent, false);
        page.transform().setLocalScale({1, 1, 1});
        // Pages stand side by side. With cells 100 wide, 5 columns and a padding of 20, they start
        // at 0, 520 and 1040.
        page.transform().setLocalPosition({(CellWidth * static_cast<float>(PageColumns) + PagePadding) * static_cast<float>(i), 0, 0});
        // Laid out once the page has all its items; the view is updated after that, so that it
        // sees their final places.
        grid.Reposition();
        view->UpdatePosition();
    }
}

// The indicator is optional: an empty template name gives a menu without one, and no error.
void ScrollMenuCreator::buildPageIndicator(SceneObject& root, float rootScale) {
    if (PageIndicator.empty()) return;
    SceneObject* indicator = world().instantiate(PageIndicator.name);
    if (!indicator) {
        log().error(who() + ": the page indicator template '" + PageIndicator.name + "' cannot be made");
        return;
    }
    // The indicator keeps the scale it was made with, now under the root.
    Vec2 made = indicator->transform().lossyScale();
    indicator->transform().setParent(&root, false);
    indicator->transform().setLocalScale({made.x, made.y, 1});
    indicator->transform().setPosition(Vec3(PageIndicatorPosition.x * rootScale, PageIndicatorPosition.y * rootScale, 0));
    // The bar may sit on the indicator itself or anywhere below it; the indicator's own comes
    // first.
    UiProgressBar* bar = indicator->getComponent<UiProgressBar>();
    if (!bar) bar = indicator->getComponentInChildren<UiProgressBar>();
    if (!bar) {
        log().error(who() + ": the page indicator template '" + PageIndicator.name + "' has no scroll bar");
        return;
    }
    // Besides connecting the bar to the scrolling, this link is what removeEarlierBuild follows to
    // find the indicator.
    scrollViewOf(scrollView.get())->setHorizontalScrollBar(bar);
}

}  // namespace quillo
