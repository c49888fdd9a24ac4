#pragma once
// A four-line conversation between a contractor and a builder in two speech bubbles, played once
// from the level start; when it ends it reports the step to the level manager. The lines come every
// 3 s and the report 15 s after the start.

#include "platform/core/Declare.h"

#include <string_view>

namespace furrow {

class DialogsForConstruction final : public Behaviour {
    FURROW_CLASS(DialogsForConstruction, Behaviour)
    static void declare(ClassBuilder<DialogsForConstruction>& c);

    /// Speech bubbles; the first child of each carries the label the line is written to.
    Ref<GameObject> contractorL1_Dialog;
    Ref<GameObject> builderL1_Dialog;
    // Kept for the scenes that set them; the conversation cannot be skipped.
    Ref<GameObject> skipBtn;
    bool skipMe = false;

    void Start() override;

    /// The conversation: shows the lines in turn, then reports through the running level manager
    /// (LevelManager::instance).
    Routine Conversation();

private:
    /// Shows the bubble `Bubble` with `line` on its label.
    template <auto Bubble>
    void say(std::string_view line);
    void hide(const Ref<GameObject>& bubble);
};

} // namespace furrow
