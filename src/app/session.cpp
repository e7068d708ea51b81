/*
 * Builds a running game step by step and takes it down again. findGameData fills in the folders of
 * SessionOptions; Session::open then creates content and store, the world on top of them, and the
 * services and systems inside the world. The world is given references and pointers to the other
 * members, so they must outlive it. An opened session has no scene yet: the caller loads one
 * through world, after enterHintMode if hints are wanted.
 */
#include "app/session.h"

#include <ostream>

#include "app/type_list.h"
#include "core/json.h"
#include "core/world_context.h"
#include "display/language_setter.h"
#include "platform/app/game_data.h"
#include "platform/store/data_folder.h"

namespace quillo {

bool findGameData(const std::optional<std::string>& contentOption, SessionOptions& options, std::ostream& err) {
    GameDataSearch search =
        locateGameData(contentOption, processEnvironment, gameDataCandidates(runningExecutable()));
    if (!search.found) {
        err << "quillo: " << search.failure() << "\n";
        return false;
    }
    options.contentDir = search.found->content;
    options.assetsDir = search.found->assets;
    options.builtScenesDir = search.builtScenes;
    return true;
}

std::unique_ptr<Session> Session::open(const SessionOptions& options, std::vector<ContentFault>& faults) {
    std::unique_ptr<Session> s(new Session());
    s->log.setEcho(options.echoLog);
    registerAllTypes(s->registry);

    s->content = Content::open(options.contentDir, options.assetsDir, faults);
    // The half-built session is dropped here with its world still null, which the reset in the
    // destructor accepts.
    if (!s->content) return nullptr;
    if (!options.builtScenesDir.empty()) s->content->setBuiltScenesDir(options.builtScenesDir);

    // The game runs without a data folder too: the settings then stay in memory and no DataFolder
    // service is provided, so users of that service have to allow for its absence.
    if (auto folder = resolveDataFolder(options.dataDir, processEnvironment)) {
        s->dataFolder.path = *folder;
        s->store.emplace(SettingsStore::open(*folder, s->log));
    } else {
        s->log.error("No data folder (neither --data-dir, QUILLO_DATA_DIR, XDG_DATA_HOME nor HOME): "
                     "progress is kept in memory only this time");
        s->store.emplace(SettingsStore::inMemory(s->log));
    }

    s->world = std::make_unique<World>(s->registry, *s->content, s->log);
    World& w = *s->world;
    w.random().seed(options.seed);
    Services& services = w.services();
    services.provide<SettingsStore>(&*s->store);
    if (!s->dataFolder.path.empty()) services.provide<DataFolder>(&s->dataFolder);
    services.provide<InputQueue>(&s->input);
    services.provide<UrlOpener>(&s->urls);
    s->render = &w.addSystem<RenderLayer>(w, *s->content, s->log, Screen{options.width, options.height});
    for (const char* kind : {"atlas", "sprite", "animator"}) s->catalogs.add(kind, s->render->assetCatalog());
    s->clipCatalog = std::make_unique<AudioClipCatalog>(options.assetsDir);
    s->catalogs.add("audio", *s->clipCatalog);
    s->templateCatalog = std::make_unique<TemplateCatalog>(*s->content);
    s->catalogs.add("template", *s->templateCatalog);
    services.provide<AssetCatalog>(&s->catalogs);
    s->audio = &w.adoptSystem(options.headless ? AudioSystem::headless(s->log, options.assetsDir)
                                               : AudioSystem::openDevice(s->log, options.assetsDir));
    s->audio->install(w);
    s->physics = &w.addSystem<PhysicsWorld>(w);
    s->inputSystem = &w.addSystem<InputSystem>(w);
    // The lambda holds the world by reference, which works because the world owns the input system
    // that keeps it.
    s->inputSystem->setFirstHandler([&w](const PointerEvent& e) { return dispatchUiPointer(w, e); });
    s->labels = std::make_unique<LabelTextRenderer>(s->log);
    s->ui = &w.addSystem<UiSystem>(w, s->labels.get());
    restoreStoredLanguage(w);
    // The interface's draws are added ahead of the effects meant to lie over it; keep this order.
    s->render->renderer().addSource(s->uiDraws);
    s->render->renderer().addSource(s->render->effectsOverInterface());
    return s;
}

Session::~Session() {
    // Whatever the members' order: the world's behaviours may still write settings and stop
    // sounds as they go.
    world.reset();
}

Json Session::settingsJson() const {
    Json out = Json::object();
    for (auto& e : store->entries()) {
        // An entry that holds neither a 32-bit integer nor a string is left out of the result.
        if (auto* i = std::get_if<std::int32_t>(&e.value)) out[e.key] = *i;
        else if (auto* t = std::get_if<std::string>(&e.value)) out[e.key] = *t;
    }
    return out;
}

bool Session::enterHintMode() {
    // Type and field are looked up by name, and both must exist before anything is created, so a
    // build without them returns false with the world unchanged.
    const TypeInfo* marker = registry.find("HintModeController");
    const FieldInfo* flag = marker ? marker->field("inShowMode") : nullptr;
    if (!flag) return false;
    SceneObject& holder = world->createObject("HintMode");
    Component* c = world->addComponent(holder, *marker);
    if (!c) return false;
    WorldReadContext ctx(*world);
    // The flag is set through the field's own reader, as a JSON true, because this code knows the
    // component only by its TypeInfo.
    flag->read(marker->self(c), true, ctx);
    world->makePersistent(holder);
    return true;
}

}  // namespace quillo
