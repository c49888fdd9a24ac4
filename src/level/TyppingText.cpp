/*
 * Runs the typewriter from activation to closing: OnEnable schedules Abc, which finds the label
 * and starts TypeText, and that routine unlocks the button after the last letter. OnDisable stores
 * what was shown and empties both strings, so `text` must be set again before the next typing.
 */
#include "level/TyppingText.h"

#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace furrow {

FURROW_REGISTER(TyppingText)

std::string TyppingText::saveMyText;

void TyppingText::declare(ClassBuilder<TyppingText>& c) {
    c.fields<&TyppingText::myText, &TyppingText::text>().methods<&TyppingText::Abc>();
}

void TyppingText::OnEnable() {
    Invoke("Abc", 1);
}

void TyppingText::OnDisable() {
    // A typing call still pending from this activation would otherwise run on the closed panel,
    // or type twice once it is opened again within the second.
    CancelInvoke("Abc");
    if (Text* label = myText.get()) {
        saveMyText = label->text;
        text.clear();
        label->text.clear();
    }
}

void TyppingText::Abc() {
    myText = GetComponent<Text>();
    if (!myText) {
        engine().error("TyppingText on '{}': no Text on this object, nothing typed", gameObject().path());
        return;
    }
    StartCoroutine(TypeText(text));
}

// Takes `msg` by value because the routine outlives the call and OnDisable clears `text`
// meanwhile.
Routine TyppingText::TypeText(std::string msg) {
    for (const char letter : msg) {
        // Looked up again for each letter, since the label may vanish during the waits.
        Text* label = myText.get();
        if (label == nullptr) {
            co_return;
        }
        if (letter == '\r') {
            label->text.clear();
        }
        label->text.push_back(letter);
        co_await NextFrame{};
        co_await WaitForSeconds{0.0001};
    }
    // Reached at once for an empty message, so the button is still enabled.
    enableContinueButton();
}

void TyppingText::enableContinueButton() {
    GameObject* parent = gameObject().parent();
    Button* button = parent != nullptr ? parent->GetComponent<Button>() : nullptr;
    if (button == nullptr) {
        engine().error("TyppingText on '{}': no Button on the label's parent to enable", gameObject().path());
        return;
    }
    button->interactable = true;
}

} // namespace furrow
