// The level-selection menu: builds pages of level items from templates (an authoring step
// run by `quillo bake`, or by the scene before it starts), initialises the stored level
// records on the very first visit and loads them into the items on every visit. With
// `showTestingButtons` it draws two overlay buttons that unlock or reset every level.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/behaviour.h"
#include "core/math.h"
#include "core/ref.h"
#include "progress/data_reader.h"
#include "core/asset_ref.h"

namespace quillo {

inline constexpr const char* kFirstWelcomeKey = "FirstWelcome";

class ScrollMenuCreator : public Behaviour, public IReqiuredDataReader {
public:
    bool showTestingButtons = false;      // draws the unlock-all and reset-all overlay buttons
    std::vector<Ref<SceneObject>> Items;  // item n is level n + 1
    TemplateRef itemTemplate;             // one level item
    Ref<SceneObject> UIRoot;              // the interface root the menu is built under
    TemplateRef ScrollViewTemplate;       // the scroll view sits on its first child
    std::int32_t PageRows = 0;            // item rows per page
    std::int32_t PageColumns = 0;         // item columns per page
    std::int32_t numberofLevels = 0;      // levels listed; whole pages only
    float CellWidth = 90;                 // item cell width, UI virtual pixels
    float CellHeight = 90;                // item cell height, UI virtual pixels
    float PagePadding = 0;                // gap between pages, UI virtual pixels
    Ref<Behaviour> Handle;                // the scene's transition shutter; its Close runs on item clicks
    Vec3 Position;                        // scroll view position under the root, UI virtual pixels
    Ref<SceneObject> scrollView;          // the scroll view built, replaced on each build
    TemplateRef PageIndicator;            // the page dots; empty: none
    Vec2 PageIndicatorPosition;           // their position under the root, UI virtual pixels

    void SetDataReader(std::shared_ptr<IDataReader> reader) override { DataReader_ = std::move(reader); }
    const std::shared_ptr<IDataReader>& DataReader() const { return DataReader_; }

    // Builds the scroll view, its pages and items, and the page indicator. Building again
    // replaces what an earlier build made.
    void CreateMenu();

    void onStart() override;
    void checkContent(std::vector<FieldFault>& faults) const override;
    static constexpr int kMaxPageSide = 100;
    static constexpr int kMaxMenuLevels = 10000;
    void onOverlay(Overlay& overlay) override;

private:
    bool buildScrollView(SceneObject& root, float rootScale);
    void buildPages(SceneObject& pagesParent);
    void buildPageIndicator(SceneObject& root, float rootScale);
    void removeEarlierBuild();
    void openAllLevels();
    void resetLevels();
    std::string who() const;

    std::shared_ptr<IDataReader> DataReader_;
};

}  // namespace quillo
