// Sequences of steps: intervals, callbacks and tweens joined to play side by side.
#include "TweenFixture.h"

#include <string>
#include <vector>

namespace furrow::testing {
namespace {

class SequenceSteps : public TweenTest {
protected:
    std::vector<std::string> heard;
    GameObject* lid = engine.CreateGameObject("lid");

    std::function<void()> say(std::string what) {
        return [this, what] { heard.push_back(what + "@" + std::to_string(frame())); };
    }
};

TEST_F(SequenceSteps, IntervalsCallbacksAndJoinsPlayAtTheirPlaceInThePass) {
    // Open the lid while the box rises, wait, call back, then move the box on.
    Tween sequence = tweens.sequence()
                         .append(tweens.moveTo(target, {0, 1, 0}, 0.5f).setEase(Ease::Linear))
                         .join(tweens.moveTo(lid->transform(), {0, 0, 2}, 0.25f).setEase(Ease::Linear))
                         .appendCallback(say("risen"))
                         .appendInterval(0.5f)
                         .appendCallback(say("waited"))
                         .append(tweens.moveTo(target, {3, 1, 0}, 0.5f).onComplete(say("moved")));
    sequence.onComplete(say("done"));
    engine.runFrames(16); // a quarter second in: the joined tween is already at its end
    EXPECT_EQ(lid->transform().position(), Vec3(0, 0, 2));
    EXPECT_NEAR(target.position().y, 0.5f, 0.05f);
    engine.runFrames(100);
    EXPECT_EQ(heard, (std::vector<std::string>{"risen@31", "waited@61", "moved@91", "done@91"}));
    EXPECT_EQ(target.position(), Vec3(3, 1, 0));
}

TEST_F(SequenceSteps, AJoinedStepLongerThanTheOneBeforeItSetsWhereTheNextBegins) {
    Tween sequence = tweens.sequence()
                         .append(tweens.moveTo(target, {1, 0, 0}, 0.25f))
                         .join(tweens.moveTo(lid->transform(), {0, 0, 1}, 1))
                         .appendCallback(say("after both"));
    engine.runFrames(90);
    EXPECT_EQ(heard, std::vector<std::string>{"after both@61"});
    EXPECT_FALSE(sequence.isActive());
}

} // namespace
} // namespace furrow::testing
