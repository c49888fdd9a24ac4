#pragma once
// Types a message into a text label letter by letter: each letter, then one frame, then
// `letterPause` seconds. A second message while one is typing types into the same label too.

#include "platform/core/Declare.h"

#include <string>

namespace furrow {

class Text;

class OrvexAutoType final : public Behaviour {
    FURROW_CLASS(OrvexAutoType, Behaviour)
    static void declare(ClassBuilder<OrvexAutoType>& c);

    /// Seconds between letters.
    float letterPause = 0.2f;

    /// Clears `txt` and types `messg` into it.
    void typeText(Text* txt, std::string messg);

private:
    Routine TypeText(Ref<Text> label, std::string text);

    std::string message;
};

} // namespace furrow
