#pragma once
// A short scripted scene: a character watches TV in a dark room, takes a phone call at 7 s, the
// phone shows at 8 s and at 12 s a dialog invites the player to the party at the casino. The
// calls are delayed calls of the component itself, so they still happen when it is disabled;
// disabling it lights the room again.

#include "platform/core/Declare.h"

namespace furrow {

class Animator;
class AudioClip;
class AudioSource;
class Light;

class WatchingTVAnim final : public Behaviour {
    FURROW_CLASS(WatchingTVAnim, Behaviour)
    static void declare(ClassBuilder<WatchingTVAnim>& c);

    /// The TV watcher.
    Ref<Animator> actor_1;
    /// A panel whose first child carries the dialog's text label.
    Ref<GameObject> dialogBox;
    /// The scene's main light.
    Ref<GameObject> directionalLight;
    /// The phone.
    Ref<GameObject> mobile;
    /// The audio source of its own object, taken at start.
    Ref<AudioSource> mySource;
    Ref<AudioClip> tvSound;

    void ActiveMyMobile();
    void OnPhoneCall();
    void OnDialogBox();

    void Start() override;
    void OnDisable() override;

private:
    [[nodiscard]] Light* roomLight() const;
};

} // namespace furrow
