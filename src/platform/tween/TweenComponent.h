#pragma once
// A tween configured on an object in a scene (a pickable item's highlight, for example). With
// autoPlay it starts when the component starts; code plays, pauses and kills it, by name
// ("DOPlay", "DOPause", "DOKill") or in C++. The tween is made on the first play, reading its start
// value then; pausing and playing again resumes it where it stood; once killed by DOKill (or
// finished, for a tween with a finite loop count) playing does nothing again. A tween ended from
// outside (killTweensOf on the object, to stop a shake say) is made again by the next play, from
// where the object then stands. It runs on inactive objects too.

#include "platform/core/Declare.h"
#include "platform/tween/Tween.h"

#include <cstdint>
#include <span>

namespace furrow {

/// What a TweenComponent animates; `to` holds the end value (for ShakePosition: the strength).
enum class TweenType : std::uint8_t { Move, LocalMove, Rotate, LocalRotate, Scale, ShakePosition };

[[nodiscard]] std::span<const EnumEntry> enumEntries(TweenType) noexcept;

class TweenComponent : public Behaviour {
    FURROW_CLASS(TweenComponent, Behaviour)

    TweenType type = TweenType::Move;
    Vec3 to{0, 0, 0};
    float duration = 1;
    float delay = 0;
    Ease ease = kDefaultEase;
    /// kInfiniteLoops (-1) repeats for ever.
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    bool autoPlay = true;

    /// Starts the tween, or resumes it after a pause.
    void DOPlay();
    void DOPause();
    /// Ends the tween for good.
    void DOKill();

    /// The running tween; a null handle before the first play.
    [[nodiscard]] Tween tween() const noexcept { return tween_; }
    [[nodiscard]] bool isPlaying() const noexcept { return tween_.isPlaying(); }

    void Start() override;
    void OnDestroy() override;

    static void declare(ClassBuilder<TweenComponent>& c);

private:
    void create();

    Tween tween_;
    bool created_ = false;
    bool heldBack_ = false; // paused by code before autoPlay could start it
    bool over_ = false;     // killed by DOKill or played to its end: playing does nothing
};

} // namespace furrow
