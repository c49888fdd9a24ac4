/*
 * Forwards the object's life events to designer-set lists and turns counted progress into a bar
 * and a task report.
 */
#include "interaction/GenericEventRelay.h"

#include "platform/core/Engine.h"
#include "platform/ui/Image.h"
#include "task/TaskReport.h"

namespace furrow {

FURROW_REGISTER(GenericEventRelay)

void GenericEventRelay::declare(ClassBuilder<GenericEventRelay>& c) {
    c.fields<&GenericEventRelay::onAwake, &GenericEventRelay::onStart, &GenericEventRelay::onDisAbled,
             &GenericEventRelay::progressBar, &GenericEventRelay::counter, &GenericEventRelay::numToDo,
             &GenericEventRelay::once>()
        .methods<&GenericEventRelay::OnProgressBar, &GenericEventRelay::CharAnimations>();
}

void GenericEventRelay::Awake() {
    onAwake.Invoke();
}

void GenericEventRelay::Start() {
    onStart.Invoke();
}

void GenericEventRelay::OnDisable() {
    onDisAbled.Invoke();
}

float GenericEventRelay::progress() const noexcept {
    // Avoids dividing by zero when there is nothing to do.
    if (numToDo == 0) {
        return counter > 0 ? 1.0f : 0.0f;
    }
    return static_cast<float>(counter) / static_cast<float>(numToDo);
}

void GenericEventRelay::OnProgressBar(int count) {
    // The count is added before the bar is checked, so without a bar the counter still moves but
    // no task is reported.
    counter += count;
    Image* bar = required<&GenericEventRelay::progressBar>();
    if (bar == nullptr) {
        return;
    }
    bar->setFillAmount(progress());
    const bool landed = counter == numToDo;
    // With numToDo 3 and steps of 2, the counter reaches 2 (no report), 4 (first time past,
    // reported) and 6 (once is set, no report).
    const bool firstPast = counter > numToDo && !once;
    if (!landed && !firstPast) {
        return;
    }
    once = true;
    if (LevelManager* manager = gameManagerInstance(*this)) {
        manager->Game_Play();
    }
}

} // namespace furrow
