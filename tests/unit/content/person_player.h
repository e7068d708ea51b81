// A player of the game's real levels for tests: a session on the game's own content at a
// screen size, a level started as the player meets it (toys taken away, or as a hint run),
// and gestures made by a hand (frame rate, motion reports per frame, mouse or finger).
#pragma once

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "../app/game_session.h"
#include "app/session.h"
#include "core/scene_object.h"
#include "core/scene_change.h"
#include "level/toy.h"
#include "person_input.h"

namespace quillo::testing {

struct Size {
    int width, height;
};

// Where the game finds its own content and assets.
inline SessionOptions gameData() {
    SessionOptions options;
    std::ostringstream err;
    findGameData(std::nullopt, options, err);
    return options;
}

// The levels of the build list that exist in the content.
inline std::vector<std::string> levelScenes() {
    std::vector<ContentFault> faults;
    SessionOptions where = gameData();
    auto content = Content::open(where.contentDir, where.assetsDir, faults);
    std::vector<std::string> out;
    if (!content) return out;
    for (int i = content->buildIndexOf(kLevelMenuScene) + 1; i < static_cast<int>(content->buildList().size()); ++i)
        if (const std::string* name = content->sceneAt(i); name && content->hasScene(*name)) out.push_back(*name);
    return out;
}

struct Hand {
    double fps;
    int movesPerFrame;
    bool mouse;
    std::string text() const {
        std::ostringstream s;
        s << fps << " fps, " << movesPerFrame << " moves a frame, " << (mouse ? "mouse" : "finger");
        return s.str();
    }
};

class Player : public GameSession {
public:
    Player(Size size, const std::string& tag)
        : GameSession("person-" + tag, size.width, size.height), width(size.width) {}

    World& world() { return *session->world; }

    // The level as the player meets it, its toys taken away so that nothing finishes it
    // (unless kept).
    bool start(const std::string& scene, const Hand& hand, bool hint = false, bool keepToys = false) {
        world().setTimeScale(1);
        if (hint && !session->enterHintMode()) return false;
        std::vector<ContentFault> faults;
        if (!world().loadSceneNow(scene, &faults)) {
            error = faults.empty() ? "load failed" : faults[0].text();
            return false;
        }
        wait(world(), 1.0, hand.fps);  // the shutter opens
        if (!hint && !keepToys)
            for (auto* toy : world().findAll<Toy>()) world().destroy(toy->sceneObject());
        wait(world(), 0.1, hand.fps);
        return true;
    }
    void gesture(const Hand& hand, Vec2 from, Vec2 to, double seconds, const std::function<void()>& eachFrame = {}) {
        perform(world(), session->input, PersonGesture{from, to, seconds, hand.movesPerFrame, hand.fps, hand.mouse},
                eachFrame);
    }
    void tap(const Hand& hand, Vec2 at) { gesture(hand, at, at, 0.08); }

    int width;
};

}  // namespace quillo::testing
