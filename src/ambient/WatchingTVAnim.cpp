/*
 * Plays a timed scene through delayed calls. Start dims the light, starts the TV sound and
 * schedules the phone call and the phone's appearance; the call stops the sound, changes the
 * watcher's animation and schedules the dialog itself. The steps share only the component's
 * references, and a missing one costs its own part while the later steps still run. OnDisable
 * undoes just the dimming.
 */
#include "ambient/WatchingTVAnim.h"

#include "ambient/CitizenAnimControl.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/render/Light.h"
#include "platform/ui/Text.h"

namespace furrow {

FURROW_REGISTER(WatchingTVAnim)

namespace {

constexpr float kDarkRoom = 0.1f;
// The light returns to this fixed intensity, not to the one it had before Start.
constexpr float kLitRoom = 1;
constexpr float kTvVolume = 0.2f;
constexpr std::string_view kInvitation =
    "There is party in casino. Please come and enjoy the party. Let\u2019s go for party";

} // namespace

void WatchingTVAnim::declare(ClassBuilder<WatchingTVAnim>& c) {
    c.fields<&WatchingTVAnim::actor_1, &WatchingTVAnim::dialogBox, &WatchingTVAnim::directionalLight,
             &WatchingTVAnim::mobile, &WatchingTVAnim::mySource, &WatchingTVAnim::tvSound>()
        .methods<&WatchingTVAnim::ActiveMyMobile, &WatchingTVAnim::OnPhoneCall,
                 &WatchingTVAnim::OnDialogBox>();
}

void WatchingTVAnim::Start() {
    mySource = GetComponent<AudioSource>();
    if (Light* light = roomLight()) {
        light->intensity = kDarkRoom;
    } else {
        engine().error("WatchingTVAnim on '{}': no Light on directionalLight", gameObject().path());
    }
    // OnPhoneCall adds 5 seconds of its own, which puts the dialog at 7 + 5 = 12; moving this call
    // moves the dialog too, but not the phone.
    Invoke("OnPhoneCall", 7);
    Invoke("ActiveMyMobile", 8);
    if (AudioSource* source = mySource.get()) {
        source->PlayOneShot(tvSound.get(), kTvVolume);
        source->loop = true;
    } else {
        engine().error("WatchingTVAnim on '{}': no AudioSource on the object, no TV sound",
                       gameObject().path());
    }
}

void WatchingTVAnim::OnDisable() {
    // Quietly when the light is gone: a scene being unloaded takes the room and its light together,
    // and a missing light was reported at start.
    if (Light* light = roomLight()) {
        light->intensity = kLitRoom;
    }
}

void WatchingTVAnim::OnPhoneCall() {
    if (AudioSource* source = mySource.get()) {
        source->Stop();
    }
    if (Animator* watcher = required<&WatchingTVAnim::actor_1>()) {
        watcher->SetInteger(kCitizenAnim, kCitizenButtonPress);
    }
    // Scheduled even when the watcher is missing, so the invitation does not depend on the
    // animation.
    Invoke("OnDialogBox", 5);
}

void WatchingTVAnim::ActiveMyMobile() {
    if (GameObject* phone = required<&WatchingTVAnim::mobile>()) {
        phone->SetActive(true);
    }
}

void WatchingTVAnim::OnDialogBox() {
    GameObject* box = required<&WatchingTVAnim::dialogBox>();
    if (box == nullptr) {
        return;
    }
    // Opened before its label is looked up, so the box shows even when the text cannot be set.
    box->SetActive(true);
    Transform* label = box->transform().GetChild(0);
    // Covers a box without children as well as a first child without a Text; both end in the same
    // error.
    Text* text = label != nullptr ? label->GetComponent<Text>() : nullptr;
    if (text == nullptr) {
        engine().error("WatchingTVAnim on '{}': the dialog box's first child has no Text",
                       gameObject().path());
        return;
    }
    text->text = kInvitation;
}

// Gives null for an unset reference, a destroyed object or an object without a Light. The
// destroyed test matters to OnDisable, which can run while the scene is being taken down.
Light* WatchingTVAnim::roomLight() const {
    GameObject* lightObject = directionalLight.get();
    return lightObject != nullptr && !lightObject->isDestroyed() ? lightObject->GetComponent<Light>()
                                                                 : nullptr;
}

} // namespace furrow
