#pragma once
// The intro flight of a contract level: the camera flies along four designer-placed poses around the
// characters, wakes their animations on the way, shows two highlights at the end and then reports the
// step to the manager of the object tagged "GameManager", 21 s after the level started.

#include "platform/core/Declare.h"

#include <vector>

namespace furrow {

class ContractAnimation final : public Behaviour {
    FURROW_CLASS(ContractAnimation, Behaviour)
    static void declare(ClassBuilder<ContractAnimation>& c);

    /// Its children are the characters; each has an Animator that starts disabled.
    Ref<GameObject> actors;
    Ref<GameObject> myCam;
    /// Camera poses 0 to 3: the world position and the local rotation of each.
    std::vector<Ref<Transform>> myCamPos;
    Ref<GameObject> highlighted_1;
    Ref<GameObject> highlighted_2;

    void Start() override;

    /// The flight from pose 1 on, ending with the report.
    Routine Flight();

private:
    /// Tweens the camera to pose `index` in `seconds`; one error and no move when it cannot.
    void flyTo(std::size_t index, float seconds, bool easeInOutSine = false);
    void wakeActors();
    void report();
};

} // namespace furrow
