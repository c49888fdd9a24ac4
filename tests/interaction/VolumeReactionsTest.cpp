// The small volumes that change what passes through them: SetFalseOnTrigger, ChangeColOnTrigger,
// BaseFiller and the belt's DestroyMeOnTrigger.
#include "interaction/BaseFiller.h"
#include "interaction/ChangeColOnTrigger.h"
#include "interaction/DestroyMeOnTrigger.h"
#include "interaction/SetFalseOnTrigger.h"

#include "InteractionWorld.h"

#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/tween/TweenComponent.h"

namespace furrow::testing {
namespace {

using Volumes = InteractionWorld;

TEST_F(Volumes, AHintDisappearsWhenThePlayerOrItsBodyEntersAndOnlyThen) {
    for (std::string_view tag : {"Player", "PlayerBody"}) {
        GameObject* hint = zone("Hint");
        hint->AddComponent<SetFalseOnTrigger>();
        GameObject* dog = toucher("Dog", "PickMe");
        engine.runFrames(2);
        EXPECT_TRUE(hint->activeSelf());
        GameObject* player = toucher("Player", tag);
        engine.runFrame();
        EXPECT_FALSE(hint->activeSelf()) << tag;
        engine.Destroy(hint);
        engine.Destroy(dog);
        engine.Destroy(player);
        // Carries out the three destructions, so nothing from this pass is left to touch the next
        // hint.
        engine.runFrame();
    }
}

TEST_F(Volumes, AnOrangeTakesTheFreshMaterialOtherFruitKeepsItsOwn) {
    Material fresh;
    Material dull;
    GameObject* washer = zone("Washer");
    washer->AddComponent<ChangeColOnTrigger>()->freshOrangeMat = &fresh;
    auto fruit = [&](const std::string& name, std::string_view tag) {
        auto* mesh = toucher(name, tag)->AddComponent<MeshRenderer>();
        mesh->sharedMaterial = &dull;
        return mesh;
    };
    MeshRenderer* orange = fruit("Orange", "Orange");
    // OrangeJuice begins with Orange, so the apple shows that the tag is compared whole.
    MeshRenderer* apple = fruit("Apple", "OrangeJuice");
    engine.runFrame();
    EXPECT_EQ(orange->sharedMaterial.get(), &fresh);
    EXPECT_EQ(apple->sharedMaterial.get(), &dull);

    // The field is read when a contact happens, so clearing it affects the next fruit. The late
    // orange keeps its dull material and the missing setting is logged.
    washer->GetComponent<ChangeColOnTrigger>()->freshOrangeMat = nullptr;
    MeshRenderer* late = fruit("Late", "Orange");
    engine.runFrame();
    EXPECT_EQ(late->sharedMaterial.get(), &dull);
    EXPECT_TRUE(log.contains("ChangeColOnTrigger on 'Washer': freshOrangeMat is not set"));
}

TEST_F(Volumes, AFillingSpotPlaysItsItemsWhileTheTaggedObjectIsInsideAndPausesThemWhenItLeaves) {
    GameObject* spot = zone("Spot");
    auto* filler = spot->AddComponent<BaseFiller>();
    filler->Tag = "Loader";
    std::vector<TweenComponent*> tweens;
    for (const char* name : {"Sand", "Pipe"}) {
        auto* tween = engine.CreateGameObject(name)->AddComponent<TweenComponent>();
        // Without autoplay, a tween found playing was started by the filler.
        tween->autoPlay = false;
        tween->type = TweenType::LocalMove;
        tween->to = {0, 10, 0};
        // Ten units in ten seconds, linear, is one unit a second, which makes the height a direct
        // measure of the time played.
        tween->duration = 10;
        tween->ease = Ease::Linear;
        tweens.push_back(tween);
        filler->items.emplace_back(tween);
    }
    filler->items.emplace_back(nullptr); // an empty slot is passed over

    GameObject* loader = toucher("Loader", "Loader");
    toucher("Dog", "Untagged");
    engine.runFrame();
    EXPECT_TRUE(filler->stay);
    EXPECT_TRUE(tweens[0]->isPlaying());
    EXPECT_TRUE(tweens[1]->isPlaying());
    // With the step before it this makes 50 steps, one second of play, so the tween has risen
    // about 1 unit when the loader leaves; the tolerance of 0.05 allows for a couple of steps.
    engine.runFrames(49);
    takeAway(loader);
    engine.runFrame();
    EXPECT_FALSE(filler->stay);
    EXPECT_FALSE(tweens[0]->isPlaying());
    const float pausedAt = tweens[0]->transform().localPosition().y;
    EXPECT_NEAR(pausedAt, 1, 0.05);
    // Another second would add a further unit to a running tween, so exact equality proves the
    // pause.
    engine.runFrames(50);
    EXPECT_EQ(tweens[0]->transform().localPosition().y, pausedAt);
}

TEST_F(Volumes, EachBeltSegmentLeavingTheStartAddsOneNewSegmentThere) {
    GameObject* belt = engine.CreateGameObject("Belt");
    GameObject* segment = engine.CreateTemplate("Segment");
    segment->setTag("Belt");
    GameObject* start = engine.CreateGameObject("Start");
    start->transform().setPosition({0, 1, -1});
    GameObject* spawn = zone("Spawn");
    auto* relay = spawn->AddComponent<DestroyMeOnTrigger>();
    // The new segment is cloned from newBelt, placed at newBeltPos and parented to beltLength.
    relay->newBelt = segment;
    relay->newBeltPos = &start->transform();
    relay->beltLength = belt;

    GameObject* leaving = toucher("Old", "Belt");
    // Turned 45 degrees so that the unrotated clone checked below cannot have copied its rotation
    // from here.
    leaving->transform().setRotation(quatFromEuler({0, 45, 0}));
    GameObject* dog = toucher("Dog", "Untagged");
    engine.runFrame();
    takeAway(leaving);
    takeAway(dog);
    engine.runFrame();
    // Two objects left and one segment was added, so the dog did not count. The test has to stop
    // here on failure, since GetChild(0) needs a child.
    ASSERT_EQ(belt->transform().childCount(), 1);
    const Transform& added = *belt->transform().GetChild(0);
    EXPECT_EQ(added.gameObject().name(), "Segment(Clone)");
    EXPECT_EQ(added.position(), Vec3(0, 1, -1));
    EXPECT_EQ(added.rotation(), Quat(1, 0, 0, 0));
    EXPECT_FALSE(leaving->isDestroyed()) << "the segment that left is not removed here";
}

} // namespace
} // namespace furrow::testing
