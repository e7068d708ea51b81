/*
 * Checks the static events of ControlClass: who is called by a raise, in what order and with which
 * argument. Subscribers append a line to one shared trace, and the tests compare that trace with
 * the expected calls. Plain functions cover order, duplicates and changes during a raise, while
 * components in a real scene cover destroyed subscribers and raises by name. Events and trace
 * outlive a single test, so both have to be emptied before each one.
 */
#include <gtest/gtest.h>

#include "audio_fixture.h"
#include "core/callback_list.h"

namespace quillo::testing {
namespace {

// Reached through a function because the subscribers are free functions and have no object of
// their own to write to.
std::vector<std::string>& heard() {
    static std::vector<std::string> trace;
    return trace;
}
void first() { heard().push_back("first"); }
void second() { heard().push_back("second"); }
void withName(std::string name) { heard().push_back("name " + name); }
void withIndex(int index) { heard().push_back("index " + std::to_string(index)); }

// A subscriber living on a scene object.
class Listener : public Behaviour {
public:
    // Writes the object's name, so the trace shows which of several listeners was called.
    void Hear() { heard().push_back(sceneObject().name()); }
};
// Handed to AudioWorld as its extra registration, so that scene files can name the type
// "Listener".
void registerListener(Registry& r) { r.component<Listener>("Listener").base<Behaviour>(); }

class ControlClassTest : public ::testing::Test {
protected:
    void SetUp() override {
        ControlClass::clearAllEvents();
        heard().clear();
    }
    // Clears again afterwards, so that no subscription made here is left for a later test in the
    // same program.
    void TearDown() override { ControlClass::clearAllEvents(); }
};

TEST_F(ControlClassTest, EachRaiseCallsItsOwnEventsSubscribersInOrderWithTheArgument) {
    ControlClass::Raise_BGMChange();  // nobody listens: nothing happens
    ControlClass::Raise_PlaySFX(1);
    EXPECT_TRUE(heard().empty());

    ControlClass::Event_onBGMLevel().subscribe(first);
    ControlClass::Event_onBGMLevel().subscribe(second);
    // The same function may be subscribed twice and is then called twice, each time at its own
    // place in the order.
    ControlClass::Event_onBGMLevel().subscribe(first);
    ControlClass::Event_onBGM().subscribe(second);
    ControlClass::Event_SFXStop().subscribe(first);
    ControlClass::Event_onPlaySFX().subscribe(withIndex);
    ControlClass::Event_OnMusicChange().subscribe(withName);

    // A plain function pointer is enough: lambdas without captures convert to it, which lets a
    // case fix the argument of a raise.
    struct Case {
        void (*raise)();
        std::vector<std::string> expected;
    };
    // Each expected list also shows that subscribers of the other events stayed quiet.
    // Raise_BGMChange goes with Event_onBGM, despite the different names.
    std::vector<Case> cases{
        {ControlClass::Raise_BGMLevel, {"first", "second", "first"}},
        {ControlClass::Raise_BGMChange, {"second"}},
        {ControlClass::Raise_SFXStop, {"first"}},
        {[] { ControlClass::Raise_PlaySFX(2); }, {"index 2"}},
        {[] { ControlClass::Raise_PlaySFX(-7); }, {"index -7"}},
        {[] { ControlClass::Raise_MusicChange("level3"); }, {"name level3"}},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        heard().clear();
        cases[i].raise();
        EXPECT_EQ(heard(), cases[i].expected) << "case " << i;
    }
}

TEST_F(ControlClassTest, UnsubscribeTakesTheMostRecentSubscriptionOnly) {
    auto& event = ControlClass::Event_onBGMLevel();
    event.subscribe(first);
    event.subscribe(second);
    event.subscribe(first);
    // One call removes one entry. Of first, second, first, taking away one first and one second
    // leaves a single first.
    event.unsubscribe(first);
    event.unsubscribe(second);
    ControlClass::Raise_BGMLevel();
    EXPECT_EQ(heard(), (std::vector<std::string>{"first"}));
    heard().clear();
    event.unsubscribe(second);  // not subscribed any more: nothing
    event.unsubscribe(first);
    ControlClass::Raise_BGMLevel();
    EXPECT_TRUE(heard().empty());
}

void subscribesSecond() {
    heard().push_back("adder");
    ControlClass::Event_SFXStop().subscribe(second);
}
void unsubscribesSecond() {
    heard().push_back("remover");
    ControlClass::Event_SFXStop().unsubscribe(second);
}

TEST_F(ControlClassTest, ChangesDuringARaiseCountFromTheNextRaise) {
    ControlClass::Event_SFXStop().subscribe(subscribesSecond);
    ControlClass::Raise_SFXStop();
    // The list now holds the adder and then second, but second was not there when the raise began.
    EXPECT_EQ(heard(), (std::vector<std::string>{"adder"}));
    heard().clear();
    ControlClass::Event_SFXStop().unsubscribe(subscribesSecond);
    ControlClass::Event_SFXStop().subscribe(unsubscribesSecond);
    ControlClass::Raise_SFXStop();
    // The list was second, then the remover, so second had its call before it was taken out.
    EXPECT_EQ(heard(), (std::vector<std::string>{"second", "remover"}));
    heard().clear();
    ControlClass::Raise_SFXStop();
    EXPECT_EQ(heard(), (std::vector<std::string>{"remover"}));
}

// Destroyed subscribers (at once, or doomed at the end of the frame, or with their scene) are
// skipped and keep no one else from hearing.
TEST_F(ControlClassTest, SubscribersOnDestroyedObjectsAreSkipped) {
    AudioWorld a("hub-destroyed", registerListener);
    a.files.buildList(R"(["Main", "Next"])");
    a.files.scene("Main", R"({"objects": [
        {"name": "A", "components": [{"type": "Listener"}]}, {"name": "B", "components": [{"type": "Listener"}]},
        {"name": "C", "components": [{"type": "Listener"}]}, {"name": "D", "components": [{"type": "Listener"}]}]})");
    a.files.scene("Next", R"({"objects": [{"name": "E", "components": [{"type": "Listener"}]}]})");
    a.open();
    ASSERT_TRUE(a.world().loadSceneNow("Main"));
    auto subscribe = [&](const char* name) {
        // FunNoPara ties the method to this one listener, which lets the raise notice that its
        // object is gone.
        ControlClass::Event_onBGMLevel().subscribe(ControlClass::FunNoPara(*a.at<Listener>(name), &Listener::Hear));
    };
    for (const char* name : {"A", "B", "C", "D"}) subscribe(name);
    ControlClass::Event_onBGMLevel().subscribe(first);
    // The object is still in the world here, since no frame ends before the raise.
    a.world().destroy(*a.world().find("A"));           // doomed: skipped already
    a.world().destroyImmediate(*a.world().find("C"));  // gone
    ControlClass::Raise_BGMLevel();
    EXPECT_EQ(heard(), (std::vector<std::string>{"B", "D", "first"}));

    heard().clear();
    ASSERT_TRUE(a.world().loadSceneNow("Next"));
    subscribe("E");
    ControlClass::Raise_BGMLevel();
    // B and D went with their scene. The plain function first stayed subscribed and comes before
    // E, which was added later.
    EXPECT_EQ(heard(), (std::vector<std::string>{"first", "E"}));
    EXPECT_EQ(ControlClass::Event_onBGMLevel().size(), 2u) << "the gone ones were dropped on the way";
}

// Scenes can raise through a hub object's operations.
TEST_F(ControlClassTest, RaisesAreOperationsForCallbackLists) {
    AudioWorld a("hub-ops");
    a.files.buildList(R"(["Main"])");
    a.files.scene("Main", R"({"objects": [{"name": "Hub", "components": [{"type": "ControlClass"}]}]})");
    a.open();
    ASSERT_TRUE(a.world().loadSceneNow("Main"));
    // Subscribing has to wait until the world exists, because its constructor clears the events.
    ControlClass::Event_onPlaySFX().subscribe(withIndex);
    ControlClass::Event_onBGM().subscribe(first);
    Object& hub = *a.at<ControlClass>("Hub");
    // Arguments travel as a JSON array and are matched to the operation's parameters, so 3 arrives
    // as the int index.
    EXPECT_TRUE(invokeOperation(a.world(), hub, "Raise_PlaySFX", Json::array({3})));
    EXPECT_TRUE(invokeOperation(a.world(), hub, "Raise_BGMChange", Json::array()));
    EXPECT_EQ(heard(), (std::vector<std::string>{"index 3", "first"}));
}

}  // namespace
}  // namespace quillo::testing
