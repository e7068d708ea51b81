// One running game: the registry of kinds, the log, the content, the settings store and the
// world, with the platform layers wired in. The window and `quillo sim` both start here.
#pragma once

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/label_text.h"
#include "core/content.h"
#include "core/log.h"
#include "core/template_catalog.h"
#include "core/registry.h"
#include "core/world.h"
#include "platform/app/asset_catalogs.h"
#include "platform/app/url_opener.h"
#include "platform/audio/audio_clip_catalog.h"
#include "platform/audio/audio_system.h"
#include "platform/input/input_system.h"
#include "platform/input/pointer.h"
#include "platform/physics/physics_world.h"
#include "platform/render/render_layer.h"
#include "platform/store/data_folder.h"
#include "platform/store/settings_store.h"
#include "platform/ui/ui_system.h"

namespace quillo {

struct SessionOptions {
    std::filesystem::path contentDir;
    std::filesystem::path assetsDir;
    std::filesystem::path builtScenesDir;  // scenes baked from the content; empty for none
    std::optional<std::string> dataDir;
    uint64_t seed = 1;
    int width = 540;
    int height = 960;
    bool headless = true;
    bool echoLog = true;
};

// Sets the content, assets and built-scene folders of `options` from where the game is found
// (platform/app/game_data.h), with `contentOption` (--content) as the content override.
// False, with the places looked in on `err`, when there is no such place.
bool findGameData(const std::optional<std::string>& contentOption, SessionOptions& options, std::ostream& err);

class Session {
public:
    // Nullptr when the content cannot be opened; `faults` says why.
    static std::unique_ptr<Session> open(const SessionOptions& options, std::vector<ContentFault>& faults);
    ~Session();

    Registry registry;
    Log log;
    std::optional<Content> content;
    std::optional<SettingsStore> store;
    DataFolder dataFolder;  // empty when there is none
    InputQueue input;
    AssetCatalogs catalogs;
    UrlOpener urls;
    std::unique_ptr<AudioClipCatalog> clipCatalog;
    std::unique_ptr<TemplateCatalog> templateCatalog;
    std::unique_ptr<LabelTextRenderer> labels;
    UiDrawSource uiDraws;
    // Destroyed first (~Session), its objects and then its systems: the rest is what they use.
    std::unique_ptr<World> world;
    // The world's systems, which it owns.
    RenderLayer* render = nullptr;
    AudioSystem* audio = nullptr;
    PhysicsWorld* physics = nullptr;
    InputSystem* inputSystem = nullptr;
    UiSystem* ui = nullptr;

    // The settings as the sim dump shows them: {key: value}.
    Json settingsJson() const;
    // Carries a hint-mode marker with its show flag on into the next scene.
    bool enterHintMode();

private:
    Session() = default;
};

}  // namespace quillo
