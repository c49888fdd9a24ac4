#include "ads/OrvexAutoType.h"

#include "platform/core/Engine.h"
#include "platform/ui/Text.h"

namespace furrow {

FURROW_REGISTER(OrvexAutoType)

namespace {

/// The length of the UTF-8 character that starts with `lead` (1 for a stray byte).
std::size_t characterLength(unsigned char lead) noexcept {
    if (lead >= 0xF0) {
        return 4;
    }
    if (lead >= 0xE0) {
        return 3;
    }
    if (lead >= 0xC0) {
        return 2;
    }
    return 1;
}

} // namespace

void OrvexAutoType::declare(ClassBuilder<OrvexAutoType>& c) {
    c.fields<&OrvexAutoType::letterPause>().methods<&OrvexAutoType::typeText>();
}

void OrvexAutoType::typeText(Text* txt, std::string messg) {
    if (txt == nullptr) {
        engine().error("OrvexAutoType on '{}': no text label to type \"{}\" into", gameObject().path(),
                       messg);
        return;
    }
    message = std::move(messg);
    txt->text.clear();
    StartCoroutine(TypeText(txt, message));
}

Routine OrvexAutoType::TypeText(Ref<Text> label, std::string text) {
    // Whole characters, so a letter outside ASCII never shows half-typed.
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length =
            std::min(characterLength(static_cast<unsigned char>(text[at])), text.size() - at);
        Text* shown = label.get();
        if (shown == nullptr) {
            co_return; // the label went while typing
        }
        shown->text += text.substr(at, length);
        at += length;
        co_await NextFrame{};
        co_await WaitForSeconds{letterPause};
    }
}

} // namespace furrow
