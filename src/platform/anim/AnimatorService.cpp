#include "platform/anim/AnimatorService.h"

#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Prefetch.h"

#include <algorithm>

namespace furrow {

void AnimatorService::afterRoutines() {
    const Ticks step = engine().clock().deltaTicks();
    // Animators enabled by an event of this step join from the next frame; removed ones leave a gap.
    const std::size_t count = animators_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (i + kPrefetchAhead < count) {
            // A step reads the animator's controller and, further on, what it bound.
            if (const Animator* ahead = animators_[i + kPrefetchAhead]) {
                prefetch(&ahead->controller);
                prefetch(&ahead->boundController_);
            }
        }
        if (Animator* animator = animators_[i]) {
            animator->advance(step);
        }
    }
    if (hasGaps_) {
        std::erase(animators_, nullptr);
        for (std::size_t i = 0; i < animators_.size(); ++i) {
            animators_[i]->serviceSlot_ = i;
        }
        hasGaps_ = false;
    }
}

void AnimatorService::add(Animator& animator) {
    if (animator.serviceSlot_ == Animator::kNotStepped) {
        animator.serviceSlot_ = animators_.size();
        animators_.push_back(&animator);
    }
}

void AnimatorService::remove(Animator& animator) {
    if (animator.serviceSlot_ != Animator::kNotStepped) {
        animators_[animator.serviceSlot_] = nullptr;
        animator.serviceSlot_ = Animator::kNotStepped;
        hasGaps_ = true;
    }
}

} // namespace furrow
