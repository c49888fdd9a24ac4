#include "platform/anim/AnimatorService.h"

#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"

#include <algorithm>

namespace furrow {

void AnimatorService::afterRoutines() {
    const Ticks step = engine().clock().deltaTicks();
    // Animators enabled by an event of this step join from the next frame; removed ones leave a gap.
    const std::size_t count = animators_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (Animator* animator = animators_[i]) {
            animator->advance(step);
        }
    }
    if (hasGaps_) {
        std::erase(animators_, nullptr);
        hasGaps_ = false;
    }
}

void AnimatorService::add(Animator& animator) {
    if (std::find(animators_.begin(), animators_.end(), &animator) == animators_.end()) {
        animators_.push_back(&animator);
    }
}

void AnimatorService::remove(Animator& animator) {
    const auto it = std::find(animators_.begin(), animators_.end(), &animator);
    if (it != animators_.end()) {
        *it = nullptr;
        hasGaps_ = true;
    }
}

} // namespace furrow
