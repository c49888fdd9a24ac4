#include "interaction/SendMsgToParent.h"

#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "task/Tags.h"

#include <algorithm>
#include <array>

namespace furrow {

FURROW_REGISTER(SendMsgToParent)

namespace {

/// What an entering toucher with this tag makes the relay send.
struct EnterRule {
    std::string_view tag;
    bool carriesRelay;   // the message carries the relay's own object instead of the toucher
    bool retiresToucher; // the toucher is switched off once the message is out
};

// Walked in order; the first rule whose tag the toucher carries applies.
constexpr std::array kEnterRules{
    EnterRule{tags::PickMe, false, false},      EnterRule{tags::PlaceHere, true, true},
    EnterRule{tags::ABC, false, false},         EnterRule{tags::Parking, false, true},
    EnterRule{tags::Orange, false, false},      EnterRule{tags::OrangeJuice, false, false},
    EnterRule{tags::Loader, false, false},      EnterRule{tags::TreeHighligh, false, false},
    EnterRule{tags::LightString, false, false}, EnterRule{tags::LightPoles, false, false},
};

constexpr std::array kStayTags{tags::Snow, tags::Gravel, tags::RouletteNum};
constexpr std::array kExitTags{tags::Snow, tags::XYZ};

template <std::size_t N>
bool carriesAny(const GameObject& object, const std::array<std::string_view, N>& tagList) {
    return std::ranges::any_of(tagList, [&](std::string_view tag) { return object.CompareTag(tag); });
}

} // namespace

void SendMsgToParent::declare(ClassBuilder<SendMsgToParent>& c) {
    c.field<&SendMsgToParent::parentFnOnTriggerEnter>(FieldFlags::MessageUpwards)
        .field<&SendMsgToParent::prntFnOnTrgStay>(FieldFlags::MessageUpwards)
        .field<&SendMsgToParent::parentFnOnTriggerExit>(FieldFlags::MessageUpwards)
        .fields<&SendMsgToParent::parentFnOnCollisionEnter>()
        .field<&SendMsgToParent::parentFnOnParticleCol>(FieldFlags::MessageUpwards);
}

bool SendMsgToParent::named(const std::string& message) const {
    if (message.empty()) {
        engine().log("Function name is not assign in onspector");
        return false;
    }
    return true;
}

void SendMsgToParent::sendUp(const std::string& message, GameObject& argument) const {
    SendMessageUpwards(message, MessageArg::of(&argument));
}

void SendMsgToParent::OnTriggerEnter(Collider* other) {
    if (!named(parentFnOnTriggerEnter)) {
        return;
    }
    GameObject& toucher = other->gameObject();
    const auto rule =
        std::ranges::find_if(kEnterRules, [&](const EnterRule& r) { return toucher.CompareTag(r.tag); });
    if (rule != kEnterRules.end()) {
        sendUp(parentFnOnTriggerEnter, rule->carriesRelay ? gameObject() : toucher);
        if (rule->retiresToucher) {
            toucher.SetActive(false);
        }
    }
    if (toucher.CompareTag(tags::Floor)) {
        sendUp(parentFnOnTriggerEnter, toucher);
    }
}

void SendMsgToParent::OnTriggerStay(Collider* other) {
    if (named(prntFnOnTrgStay) && carriesAny(other->gameObject(), kStayTags)) {
        sendUp(prntFnOnTrgStay, other->gameObject());
    }
}

void SendMsgToParent::OnTriggerExit(Collider* other) {
    if (named(parentFnOnTriggerExit) && carriesAny(other->gameObject(), kExitTags)) {
        sendUp(parentFnOnTriggerExit, other->gameObject());
    }
}

void SendMsgToParent::OnParticleCollision(GameObject* other) {
    // The other party: the emitter's object when this object is hit, the hit object when it emits.
    // Unlike the trigger messages, an unset name is not checked here.
    if (other != nullptr && other->CompareTag(tags::Fire)) {
        sendUp(parentFnOnParticleCol, *other);
    }
}

} // namespace furrow
