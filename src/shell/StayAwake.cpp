/*
 * Awake settles through a static flag which copy survives, then sets the sleep timeout outside
 * that branch, so the outcome does not affect it.
 */
#include "shell/StayAwake.h"

#include "platform/app/Application.h"
#include "platform/core/Engine.h"

namespace furrow {

FURROW_REGISTER(StayAwake)

bool StayAwake::created = false;

void StayAwake::declare(ClassBuilder<StayAwake>& /*c*/) {}

void StayAwake::Awake() {
    if (!created) {
        engine().DontDestroyOnLoad(gameObject());
        created = true;
    } else {
        engine().Destroy(&gameObject());
    }
    engine().service<Application>().setSleepTimeout(kSleepTimeoutNeverSleep);
}

} // namespace furrow
