// Test behaviours for hint tests: a recorder of scripted steps (label and game time) and a
// stand-in for the level controller that starts the current hint when its scene starts.
#pragma once

#include <string>
#include <vector>

#include "core/behaviour.h"
#include "core/type_builder.h"
#include "core/world.h"
#include "hints/hint.h"
#include "hints/hint_types.h"

namespace quillo::testing {

class StepRecorder : public Behaviour {
public:
    struct Mark {
        std::string label;
        double time;
    };
    std::vector<Mark> marks;
    void Mark(std::string label) { marks.push_back({std::move(label), world().time()}); }
    std::vector<std::string> labels() const {
        std::vector<std::string> out;
        for (auto& m : marks) out.push_back(m.label);
        return out;
    }
};

class HintStarter : public Behaviour {
public:
    Ref<Hint> sawAtStart;
    void onStart() override {
        sawAtStart = Hint::CurrentHint;
        if (Hint* hint = Hint::CurrentHint.get()) hint->StartExcute();
    }
};

inline void registerHintTestTypes(Registry& r) {
    registerHintTypes(r);
    r.component<StepRecorder>("StepRecorder").base<Behaviour>().op("Mark", &StepRecorder::Mark);
    r.component<HintStarter>("HintStarter").base<Behaviour>();
}

}  // namespace quillo::testing
