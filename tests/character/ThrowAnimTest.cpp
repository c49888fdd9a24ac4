// The pick and throw moments switch the pose parameter and say so in the log.

#include "character/ThrowAnim.h"

#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"

#include <gtest/gtest.h>

namespace furrow {
namespace {

TEST(ThrowAnimTest, PickAndThrowMomentsSetThePoseAndLogWhatTheyRead) {
    Engine engine;
    CaptureSink log;
    engine.logger().addSink(&log);
    GameObject* worker = engine.CreateGameObject("Worker");
    Animator* animator = worker->AddComponent<Animator>();
    ThrowAnim* poses = worker->AddComponent<ThrowAnim>();
    poses->anm = animator;

    // The moments are sent by method name, so renaming a handler breaks this without a compile
    // error.
    worker->SendMessage("OnPickAnim");
    EXPECT_EQ(animator->GetInteger("Abc"), 1);
    worker->SendMessage("OnThrowAnimSwitch");
    EXPECT_EQ(animator->GetInteger("Abc"), 2);
    // The second switch logs True where the first logged False, which shows the parameter is read
    // at each call.
    animator->SetBool("ISpICK", true);
    worker->SendMessage("OnThrowAnimSwitch");
    worker->SendMessage("OnThrowAnim");
    // No frame has run since the message, so OnThrow is still waiting to be called.
    EXPECT_TRUE(poses->IsInvoking("OnThrow"));

    ASSERT_EQ(log.lines().size(), 3u);
    EXPECT_EQ(log.lines()[0].text, "Calling Pick:1");
    EXPECT_EQ(log.lines()[1].text, "Calling Throw: False");
    EXPECT_EQ(log.lines()[2].text, "Calling Throw: True");
    // log is destroyed before engine, so it has to be detached here.
    engine.logger().removeSink(&log);
}

} // namespace
} // namespace furrow
