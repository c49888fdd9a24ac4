/*
 * Lays cement and brick loads in turn, either as a wall or, on one level, into a block machine. A
 * touch on a stack makes a copy to drag, and release measures it against the target at counter,
 * the progress index both modes share. In a wall, layInWall counts the load and offers the other
 * material at once. In block mode, ToMixer carries the load away first, then schedules the next
 * offer or MakeBlocks after each cement and brick pair. Both modes end in GamePlay.
 */
#include "stations/PlacingBricks.h"

#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/scene/Instantiate.h"
#include "platform/tween/TweenComponent.h"
#include "platform/tween/TweenService.h"
#include "shell/Preferences.h"
#include "task/Tags.h"
#include "task/TaskReport.h"

namespace furrow {

FURROW_REGISTER(PlacingBricks)

namespace {

/// The level whose station makes blocks instead of a wall.
constexpr int kBlockLevel = 3;
/// A drop closer than this to the current target lays the load.
constexpr float kLayDistance = 4;
/// Block mode: laid loads after which the machine runs, and the last of them.
constexpr int kLoadsPerBlock = 2;
// Six loads at two per block give three machine runs. Block mode also needs at least this many
// targets, which wellFormed checks.
constexpr int kBlockLoads = 6;
constexpr float kReturnSeconds = 1;
constexpr float kOntoTargetSeconds = 0.5f;
constexpr float kIntoMixerSeconds = 0.5f;
constexpr float kWallReportDelay = 3;
constexpr float kNextLoadDelay = 1;
constexpr float kMachineDelay = 2;
// Counted from the start of the machine, so after a brick reaches the mixer the next cement offer
// comes 2 + 5 = 7 s later.
constexpr float kMachineSeconds = 5;

constexpr std::string_view kCementName = "Cement";
constexpr std::string_view kBrickName = "Brick";

} // namespace

void PlacingBricks::declare(ClassBuilder<PlacingBricks>& c) {
    c.field<&PlacingBricks::cement>(FieldFlags::Required)
        .field<&PlacingBricks::brick>(FieldFlags::Required)
        .fields<&PlacingBricks::placingPosition, &PlacingBricks::mixturePos>()
        .field<&PlacingBricks::brickInstPos>(FieldFlags::Required)
        .field<&PlacingBricks::cementInstPos>(FieldFlags::Required)
        .fields<&PlacingBricks::counter, &PlacingBricks::numPlaced, &PlacingBricks::distance>()
        .field<&PlacingBricks::brickStack>(FieldFlags::Required)
        .field<&PlacingBricks::cementStack>(FieldFlags::Required)
        .fields<&PlacingBricks::blocks>()
        .methods<&PlacingBricks::InatilizeCementItems, &PlacingBricks::InatilizeBrickItems,
                 &PlacingBricks::MakeBlocks, &PlacingBricks::GamePlay>();
}

void PlacingBricks::Start() {
    // The mode must be known before wellFormed runs, because the two modes have different rules
    // for the number of targets.
    blockMode_ = Preferences::Instance().Level() == kBlockLevel;
    if (!wellFormed()) {
        return;
    }
    // Set before the first offer, which returns at once while this is false. If the check failed
    // it stays false, and Update ignores touches too.
    ready_ = true;
    InatilizeCementItems();
}

bool PlacingBricks::wellFormed() const {
    const std::size_t targets = placingPosition.size();
    if (blockMode_ && targets < static_cast<std::size_t>(kBlockLoads)) {
        engine().error("PlacingBricks on '{}': block mode lays {} loads but placingPosition has {} targets, "
                       "so nothing can be laid",
                       gameObject().path(), kBlockLoads, targets);
        return false;
    }
    // The end of a wall is tested only when cement is due. With 5 targets, the fifth load would be
    // cement and the brick offered after it would have no target, so the report would never come;
    // 6 targets end cleanly on a brick.
    if (!blockMode_ && (targets == 0 || targets % 2 != 0)) {
        engine().error("PlacingBricks on '{}': a wall is laid in cement-and-brick pairs but placingPosition "
                       "has {} targets, so nothing can be laid",
                       gameObject().path(), targets);
        return false;
    }
    return true;
}

// Starts a new pair. A wall checks here whether it is finished; block mode leaves that decision to
// MakeBlocks.
void PlacingBricks::InatilizeCementItems() {
    if (!ready_) {
        return;
    }
    if (blockMode_) {
        highlight(cementStack.get(), true);
    } else if (counter >= static_cast<int>(placingPosition.size())) {
        Invoke("GamePlay", kWallReportDelay);
        return;
    }
    setStacks(true, false);
}

// Needs no end check: a wall has an even number of targets, so a brick target always follows a
// cement one, and block mode ends after a brick.
void PlacingBricks::InatilizeBrickItems() {
    if (!ready_) {
        return;
    }
    if (blockMode_) {
        highlight(brickStack.get(), true);
    }
    setStacks(false, true);
}

void PlacingBricks::MakeBlocks() {
    if (Animator* machine = required<&PlacingBricks::blocks>()) {
        machine->SetBool("MakeBlocks", true);
        // The last argument is the start time, so each block runs the state from its beginning.
        machine->Play("BaseCreator", -1, 0);
    }
    // Runs with counter at 2 and 4 lead to another cement load; the run at 6 leads to the report.
    if (counter != kBlockLoads) {
        Invoke("InatilizeCementItems", kMachineSeconds);
        return;
    }
    Invoke("GamePlay", kMachineSeconds);
    engine().log("Brick Complete");
    setStacks(false, false);
}

void PlacingBricks::GamePlay() {
    if (LevelManager* manager = gameManagerByTag(*this)) {
        manager->Game_Play();
    }
}

// Copies the template at a fixed point, not where the stack was touched, with the identity
// rotation. A missing template or point makes no copy.
void PlacingBricks::makeCopy(GameObject* load, Transform* at, std::string_view name, GameObject* stack) {
    if (load == nullptr || at == nullptr) {
        return;
    }
    GameObject* copy = Instantiate(*load, at->position(), Quat{1, 0, 0, 0});
    if (copy == nullptr) {
        return;
    }
    // The name is how layInWall, ToMixer and sendBack later tell cement from brick, so it must be
    // one of the two constants.
    copy->setName(std::string(name));
    picking_.grab(*copy);
    // The stack stops calling for attention while its load is held; sendBack starts the highlight
    // again after a miss.
    if (blockMode_) {
        highlight(stack, false);
    }
}

void PlacingBricks::release(GameObject& copy) {
    const auto index = static_cast<std::size_t>(counter);
    // Once counter has passed the last target the lookup gives null and the drop is ignored,
    // instead of indexing past the list.
    Transform* target =
        index < placingPosition.size() ? required<&PlacingBricks::placingPosition>(index) : nullptr;
    if (target == nullptr) {
        return;
    }
    distance = glm::distance(copy.transform().position(), target->position());
    // A drop 3 units away is laid; one 5 units away goes back.
    if (distance < kLayDistance) {
        if (blockMode_) {
            // The load travels on its own; no stack can be picked until the next one is offered.
            gObj = nullptr;
            setStacks(false, false);
            // The current index is passed along because counter rises only after both slides,
            // about 1 s later. With the stacks off meanwhile, no new load can be started for the
            // same target.
            StartCoroutine(ToMixer(Ref<GameObject>(&copy), counter));
        } else {
            layInWall(copy);
        }
    } else if (distance > kLayDistance) {
        sendBack(copy);
    }
}

// The wall is built from the targets' own objects: the one at counter is shown in place and the
// dragged copy is hidden.
void PlacingBricks::layInWall(GameObject& copy) {
    if (Transform* target = placingPosition[static_cast<std::size_t>(counter)].get()) {
        target->gameObject().SetActive(true);
    }
    // Must come before the next offer, which compares counter with the number of targets. In a
    // wall of 4, the second brick raises it to 4 and the cement offer then schedules the report.
    ++counter;
    if (copy.name() == kCementName) {
        InatilizeBrickItems();
    } else if (copy.name() == kBrickName) {
        InatilizeCementItems();
    }
    copy.SetActive(false);
    gObj = nullptr;
}

Routine PlacingBricks::ToMixer(Ref<GameObject> copy, int index) {
    Transform* target = placingPosition[static_cast<std::size_t>(index)].get();
    if (copy == nullptr || target == nullptr) {
        co_return;
    }
    co_await tweens(*this)
        .moveTo(copy->transform(), target->position(), kOntoTargetSeconds)
        .setEase(Ease::OutQuad);
    engine().log("Working");
    Transform* mixer = required<&PlacingBricks::mixturePos>();
    // The copy is checked again after each awaited slide because it may have been destroyed in the
    // meantime. If it is gone, the load is not counted and no next step is scheduled.
    if (copy == nullptr || mixer == nullptr) {
        co_return;
    }
    co_await tweens(*this).moveTo(copy->transform(), mixer->position(), kIntoMixerSeconds);
    if (copy == nullptr) {
        co_return;
    }
    ++counter;
    if (copy->name() == kCementName) {
        Invoke("InatilizeBrickItems", kNextLoadDelay);
    } else if (copy->name() == kBrickName) {
        // counter already includes this load. Starting from 0, bricks bring it to 2, 4 and 6, each
        // a full pair that starts the machine, while cement brings it to 1, 3 and 5.
        if (counter % kLoadsPerBlock == 0 && counter <= kBlockLoads) {
            Invoke("MakeBlocks", kMachineDelay);
        } else {
            Invoke("InatilizeCementItems", kNextLoadDelay);
        }
    }
    copy->SetActive(false);
}

// The name selects both the home point and the stack to highlight; a copy with any other name is
// left where it is and stays held.
void PlacingBricks::sendBack(GameObject& copy) {
    const bool isCement = copy.name() == kCementName;
    if (!isCement && copy.name() != kBrickName) {
        return;
    }
    if (Transform* home = isCement ? cementInstPos.get() : brickInstPos.get()) {
        tweens(*this).moveTo(copy.transform(), home->position(), kReturnSeconds).setEase(Ease::InOutSine);
    }
    // The hold ends as the slide begins, not when it arrives.
    gObj = nullptr;
    if (blockMode_) {
        highlight(isCement ? cementStack.get() : brickStack.get(), true);
    }
}

// A stack can be picked only through its box collider, so enabling one at a time is what enforces
// the cement, brick order. A stack without a collider is skipped.
void PlacingBricks::setStacks(bool cementOn, bool brickOn) {
    for (auto [stack, on] : {std::pair{cementStack.get(), cementOn}, std::pair{brickStack.get(), brickOn}}) {
        if (auto* box = stack != nullptr ? stack->GetComponent<BoxCollider>() : nullptr) {
            box->setEnabled(on);
        }
    }
}

void PlacingBricks::highlight(GameObject* stack, bool play) {
    auto* tween = stack != nullptr ? stack->GetComponent<TweenComponent>() : nullptr;
    if (tween == nullptr) {
        return;
    }
    if (play) {
        tween->DOPlay();
    } else {
        tween->DOPause();
    }
}

void PlacingBricks::Update() {
    if (!ready_) {
        return;
    }
    const StationTouch touch = picking_.frame(PickTrigger::TouchBegan);
    if (touch.kind == StationTouch::Pick && touch.picked != nullptr) {
        // Tags identify the touched stack, while names identify the copy made from it. The touched
        // object itself is never grabbed; makeCopy grabs the new copy.
        if (touch.picked->CompareTag(tags::Brick)) {
            makeCopy(brick.get(), brickInstPos.get(), kBrickName, brickStack.get());
        } else if (touch.picked->CompareTag(tags::Cement)) {
            makeCopy(cement.get(), cementInstPos.get(), kCementName, cementStack.get());
        }
    } else if (touch.kind == StationTouch::Release) {
        release(*touch.current);
    }
}

} // namespace furrow
