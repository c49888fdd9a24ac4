/*
 * Start queues SetFalse by its string name, so renaming the method means changing the string and
 * the declaration too.
 */
#include "interaction/SetFalseMe.h"

namespace furrow {

FURROW_REGISTER(SetFalseMe)

void SetFalseMe::declare(ClassBuilder<SetFalseMe>& c) {
    c.fields<&SetFalseMe::time>().methods<&SetFalseMe::SetFalse>();
}

void SetFalseMe::Start() {
    gameObject().SetActive(true);
    Invoke("SetFalse", time);
}

void SetFalseMe::SetFalse() {
    gameObject().SetActive(false);
}

} // namespace furrow
