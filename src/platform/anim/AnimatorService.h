#pragma once
// Steps every enabled animator once per frame, with the tweens (phase 6: after Update, delayed
// calls and routines, before LateUpdate), by the frame's scaled time.

#include "platform/core/Service.h"

#include <vector>

namespace furrow {

class Animator;

class AnimatorService final : public Service {
public:
    explicit AnimatorService(Engine& engine)
        : Service(engine) {}

    void afterRoutines() override;

    void add(Animator& animator);
    void remove(Animator& animator);

private:
    std::vector<Animator*> animators_;
    bool hasGaps_ = false;
};

} // namespace furrow
