/*
 * Describes the level menu's components to a registry, so that they can be reached by kind, field
 * and operation name instead of by C++ type. One call of registerLevelMenuTypes does it all: each
 * chain ties a kind string to a class, names its base and binds strings to members. No component
 * is created here; the chains only record how to reach the members of objects made elsewhere.
 */
#include "progress/level_menu_types.h"

#include "core/type_builder.h"
#include "core/scene_object.h"
#include "platform/ui/progress_bar.h"
#include "progress/dotted_scroll_bar.h"
#include "progress/game_world.h"
#include "progress/scroll_menu_creator.h"
#include "progress/world_totals.h"
#include "platform/ui/label.h"
#include "platform/ui/sprite.h"

namespace quillo {

// The strings are separate from the C++ identifiers, so renaming a member leaves its registered
// name as it was, odd spelling included. `DataReader_` is not among ScrollMenuCreator's fields:
// code has to set it before onStart uses it.
void registerLevelMenuTypes(Registry& registry) {
    registry.component<ScrollMenuCreator>("ScrollMenuCreator")
        .base<Behaviour>()
        .field("showTestingButtons", &ScrollMenuCreator::showTestingButtons)
        .field("Items", &ScrollMenuCreator::Items)
        .field("itemTemplate", &ScrollMenuCreator::itemTemplate)
        .field("UIRoot", &ScrollMenuCreator::UIRoot)
        .field("ScrollViewTemplate", &ScrollMenuCreator::ScrollViewTemplate)
        .field("PageRows", &ScrollMenuCreator::PageRows)
        .field("PageColumns", &ScrollMenuCreator::PageColumns)
        .field("numberofLevels", &ScrollMenuCreator::numberofLevels)
        .field("CellWidth", &ScrollMenuCreator::CellWidth)
        .field("CellHeight", &ScrollMenuCreator::CellHeight)
        .field("PagePadding", &ScrollMenuCreator::PagePadding)
        .field("Handle", &ScrollMenuCreator::Handle)
        .field("Position", &ScrollMenuCreator::Position)
        .field("scrollView", &ScrollMenuCreator::scrollView)
        .field("PageIndicator", &ScrollMenuCreator::PageIndicator)
        .field("PageIndicatorPosition", &ScrollMenuCreator::PageIndicatorPosition)
        .op("CreateMenu", &ScrollMenuCreator::CreateMenu);

    registry.component<DottedcrollBarDot>("DottedcrollBarDot")
        .base<Behaviour>()
        .field("SelectionSprite", &DottedcrollBarDot::SelectionSprite)
        .field("Width", &DottedcrollBarDot::Width)
        .field("Height", &DottedcrollBarDot::Height)
        .op("Select", &DottedcrollBarDot::Select)
        .op("Deselct", &DottedcrollBarDot::Deselct);

    // The base is UiProgressBar, the type ScrollMenuCreator looks for in a page indicator.
    // currentActiveDot comes from a getter, so it is registered for reading only.
    registry.component<DottedScrollBar>("DottedScrollBar")
        .base<UiProgressBar>()
        .field("Dots", &DottedScrollBar::Dots)
        .field("DotTemplate", &DottedScrollBar::DotTemplate)
        .readOnly("currentActiveDot", [](const DottedScrollBar& b) { return b.CurrentActiveDot(); });

    // This is game::World, a component holding names and a number, not the World that gives the
    // menu code its services and log.
    registry.component<game::World>("World")
        .base<Behaviour>()
        .field("WorldSpritename", &game::World::WorldSpritename)
        .field("powerSpriteName", &game::World::powerSpriteName)
        .field("TimeSrpiteName", &game::World::TimeSrpiteName)
        .field("LevelSelectionSceneName", &game::World::LevelSelectionSceneName)
        .field("WorldNumber", &game::World::WorldNumber);

    // LevelNamePrefix and numberofLevels are this component's own copies; nothing here ties them
    // to the menu creator's settings.
    registry.component<WorldTotals>("WorldTotals")
        .base<Behaviour>()
        .field("LevelNamePrefix", &WorldTotals::LevelNamePrefix)
        .field("numberofLevels", &WorldTotals::numberofLevels)
        .field("batteriesPerLevel", &WorldTotals::batteriesPerLevel)
        .field("PowerSpritesName", &WorldTotals::PowerSpritesName)
        .field("powerSprite", &WorldTotals::powerSprite)
        .field("countLabel", &WorldTotals::countLabel)
        .readOnly("gathered", [](const WorldTotals& t) { return t.gathered(); });
}

}  // namespace quillo
