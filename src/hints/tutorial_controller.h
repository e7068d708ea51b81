// Runs a level's tutorials: shows each one's objects at a fixed time after the scene starts
// or when a watched member takes a value, and destroys them after a duration or when another
// member takes a value. Nothing is shown in a hint run.
#pragma once

#include <vector>

#include "core/behaviour.h"
#include "core/routine.h"
#include "hints/tutorial.h"

namespace quillo {

class TutorialController : public Behaviour {
public:
    std::vector<Tutorial> tutorials{Tutorial{}};  // the level's tutorials, in order

    void onStart() override;
    void onFrame() override;

    // Waiting and shown tutorials, in their order (for tests and the dump).
    const std::vector<Tutorial*>& waiting() const { return notStarted; }
    const std::vector<Tutorial*>& shown() const { return Started; }

private:
    void CheckNotStartedTutorial();
    void startTutorial(Tutorial& tutorial);
    void EndTutorial(Tutorial& tutorial);
    Routine StartTutorialAfter(Tutorial& tutorial, float seconds);
    Routine EndTutorialAfter(Tutorial& tutorial, float seconds);

    // Records are shared with `tutorials`, never copied.
    std::vector<Tutorial*> notStarted;
    std::vector<Tutorial*> Started;
    bool running_ = false;  // false in a hint run: no tutorial ever starts
};

}  // namespace quillo
