#pragma once
// A marker a level designer may put on an object that shows a task's progress. It holds no state and
// does nothing: the task components fill their own progress bars.

#include "platform/core/Declare.h"

namespace furrow {

class ProgressTraker final : public Behaviour {
    FURROW_CLASS(ProgressTraker, Behaviour)
    static void declare(ClassBuilder<ProgressTraker>&) {}
};

} // namespace furrow
