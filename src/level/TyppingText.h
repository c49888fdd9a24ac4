#pragma once
// The briefing's typewriter label. One second after its object is activated it types `text` into
// the label, one character every two frames, then makes the continue button (on the label's parent)
// interactable. Closing the panel keeps what the label showed in `saveMyText`, so the briefing can
// be shown again in full.

#include "platform/core/Declare.h"

#include <string>

namespace furrow {

class Text;

class TyppingText final : public Behaviour {
    FURROW_CLASS(TyppingText, Behaviour)
    static void declare(ClassBuilder<TyppingText>& c);

    /// The label's content at the last deactivation of any typewriter label; cleared at level start.
    static std::string saveMyText;

    Ref<Text> myText;
    std::string text;

    void OnEnable() override;
    void OnDisable() override;

    /// Takes the label of this object and starts typing `text`.
    void Abc();
    /// Types `msg` after whatever the label shows; a carriage return first empties the label.
    Routine TypeText(std::string msg);

private:
    void enableContinueButton();
};

} // namespace furrow
