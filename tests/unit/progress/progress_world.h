// A headless world for progress tests: the progress kinds registered, an in-memory settings
// store provided as a service, and helpers to make menu items carrying a Level.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "../core/test_world.h"
#include "platform/store/settings_store.h"
#include "progress/data_reader.h"
#include "progress/level.h"
#include "progress/progress_types.h"

namespace quillo::testing {

// Stands in for the level-selection menu: takes a data reader and notes whether it had one
// when the scene started.
class ReaderTaker : public Behaviour, public IReqiuredDataReader {
public:
    std::shared_ptr<IDataReader> reader;
    bool hadReaderAtStart = false;
    void SetDataReader(std::shared_ptr<IDataReader> r) override { reader = std::move(r); }
    void onStart() override { hadReaderAtStart = reader != nullptr; }
};

inline void registerProgressTestTypes(Registry& r) {
    registerProgressTypes(r);
    r.component<ReaderTaker>("ReaderTaker").base<Behaviour>();
}

class ProgressWorld {
public:
    explicit ProgressWorld(const std::string& label) : files(label), w(files, registerProgressTestTypes) {
        files.buildList(R"(["Menu"])");
        files.scene("Menu", R"({"objects": []})");
    }
    // The world goes before the store it was given.
    ~ProgressWorld() { w.world.reset(); }
    // Opens the world; scenes written after construction are seen.
    void open(bool withStore = true) {
        w.open();
        if (withStore) w.world->services().provide<SettingsStore>(&store);
    }

    Level& addItem(const std::string& name = "Item") {
        return w.world->createObject(name).addComponent<Level>();
    }
    std::vector<Ref<SceneObject>> items(int count) {
        std::vector<Ref<SceneObject>> out;
        for (int i = 0; i < count; ++i) out.emplace_back(&addItem("Item" + std::to_string(i)).sceneObject());
        return out;
    }
    static Level& level(const Ref<SceneObject>& item) { return *item->getComponent<Level>(); }
    World& world() { return *w.world; }
    Log& log() { return w.log; }

    TestContent files;
    TestWorld w;
    SettingsStore store = SettingsStore::inMemory(w.log);
};

}  // namespace quillo::testing
