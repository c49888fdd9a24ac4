#pragma once
// The bulldozer task: each piece of debris the blade touches (its relay sends "OnTrigger") goes,
// shows up as one more item piled on the blade, and fills the progress bar; at the target count
// the level is completed.

#include "platform/core/Declare.h"

namespace furrow {

class Image;

class BildozerControls final : public Behaviour {
    FURROW_CLASS(BildozerControls, Behaviour)
    static void declare(ClassBuilder<BildozerControls>& c);

    /// Where the bulldozer starts: its world position and its local rotation.
    Ref<Transform> startPos;
    /// The pile on the blade; child 0 is there from the first piece, child k shows with piece k.
    Ref<GameObject> objOnBlade;
    /// The driving panel, shown at start.
    Ref<GameObject> veh_UI;
    int pickedObjs = 0;
    int numToPick = 0;
    /// The pile has been shown.
    bool once = false;
    /// The progress bar's panel, shown at start.
    Ref<GameObject> progressBar;
    Ref<Image> progress;
    // Declared for the scenes that set it: nothing reads it.
    Ref<GameObject> itemOnBlade;

    /// A piece of debris touched by the blade.
    void OnTrigger(GameObject* other);

    void Start() override;
};

} // namespace furrow
