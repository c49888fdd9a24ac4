/*
 * Runs one betting round as a chain of steps, each opening the next: a chip value opens the number
 * choice, a placed chip shows the spin button, and a timer releases the ball after the spin. From
 * then on Update polls the ball until it is still and raises isBallStop, which lets the next call
 * of BallStopAt settle the round. Flags carry the state between these steps, while the balance and
 * the chip value are read back from the preference store each time they are needed. Camera and
 * chip flights are tweens, and the routines await those that must finish first.
 */
#include "casino/Roulette.h"

#include "casino/RouletteMoney.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsService.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/scene/Instantiate.h"
#include "platform/tween/TweenComponent.h"
#include "platform/tween/TweenService.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiService.h"
#include "task/SetActive.h"
#include "task/Tags.h"
#include "task/TaskReport.h"

#include <charconv>
#include <optional>
#include <string>
#include <string_view>

namespace furrow {

FURROW_REGISTER(Roulette)

namespace {

constexpr std::string_view kTotalCash = "TotalCash";
constexpr std::string_view kBet = "Bet";
constexpr float kCameraFlight = 3;
constexpr float kSpinSeconds = 3;
constexpr float kChipFlight = 1;
constexpr float kChipToStack = 3;
constexpr float kChipRaise = 0.11f;
constexpr float kReturnTurn = 6;
constexpr float kReturnMove = 2;
constexpr float kReturnDelay = 1;
constexpr int kHighestNumber = 36;
/// Squared angular and linear speeds below which the ball counts as still.
constexpr float kStill = 0.1f;
/// The spin whose decision reports the task (counted from 0).
constexpr int kReportingSpin = 3;

const Quat kNoRotation{1, 0, 0, 0};

/// The whole name read as a number; nothing when it is not one.
std::optional<int> nameAsNumber(std::string_view name) {
    int value = 0;
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), value);
    // Both checks are needed: "12a" parses as 12 without an error, but the parse ends before the
    // last character, so it is refused. An empty name fails with an error. "-1" passes as -1,
    // which is why tapBoard still checks the range.
    if (error != std::errc{} || end != name.data() + name.size()) {
        return std::nullopt;
    }
    return value;
}

int cash() {
    return PreferenceStore::shared().GetInt(kTotalCash);
}

void storeCash(int value) {
    PreferenceStore& store = PreferenceStore::shared();
    // The write is followed by Save at once, so a stored balance does not wait for some later
    // save.
    store.SetInt(kTotalCash, value);
    store.Save();
}

/// Plays the designer's animation on `object`: its tween component, or its animator (a full turn).
void playAnimation(GameObject* object) {
    if (object == nullptr) {
        return;
    }
    // The two checks are independent: an object that has both components gets both started, and
    // pauseAnimation mirrors this so that both stop again.
    if (auto* tween = object->GetComponent<TweenComponent>()) {
        tween->DOPlay();
    }
    if (auto* animator = object->GetComponent<Animator>()) {
        animator->setEnabled(true);
    }
}

void pauseAnimation(GameObject* object) {
    if (object == nullptr) {
        return;
    }
    if (auto* tween = object->GetComponent<TweenComponent>()) {
        tween->DOPause();
    }
    if (auto* animator = object->GetComponent<Animator>()) {
        animator->setEnabled(false);
    }
}

Vec3 raised(Vec3 position) {
    return position + Vec3{0, kChipRaise, 0};
}

} // namespace

void Roulette::declare(ClassBuilder<Roulette>& c) {
    c.fields<&Roulette::myCam, &Roulette::camPos_0, &Roulette::camPos_1, &Roulette::camPos_2,
             &Roulette::myObj, &Roulette::casinoObj, &Roulette::directionalLight, &Roulette::coin_1,
             &Roulette::coin_10, &Roulette::coin_100, &Roulette::rouleteUI, &Roulette::totalCash,
             &Roulette::spinBtn, &Roulette::winBtn, &Roulette::selectCashBtns, &Roulette::boardHighlighter,
             &Roulette::numSelect, &Roulette::roller, &Roulette::ballPivot, &Roulette::ball,
             &Roulette::playerCoinStack, &Roulette::casinoCoinStack, &Roulette::ballStopAtNum,
             &Roulette::isBallStop, &Roulette::ballOnNum, &Roulette::startMove, &Roulette::once,
             &Roulette::ballStartPos, &Roulette::counter, &Roulette::numberCounter>()
        .methods<&Roulette::StatGame, &Roulette::BetAmount, &Roulette::OnSpinBtn, &Roulette::KillMeAll,
                 &Roulette::BallStopAt, &Roulette::CamOnPos1, &Roulette::CamOnPos2>();
}

void Roulette::Start() {
    setActive<&Roulette::spinBtn>(*this, false);
    // Read with a plain get, so a scene without this button is accepted; the button is only hidden
    // here.
    if (GameObject* unused = winBtn.get()) {
        unused->SetActive(false);
    }
    setActive<&Roulette::selectCashBtns>(*this, false);
    if (Camera* camera = required<&Roulette::myCam>()) {
        camera->gameObject().SetActive(true);
    }
}

Routine Roulette::StatGame() {
    if (Camera* camera = required<&Roulette::myCam>()) {
        if (auto* animator = camera->GetComponent<Animator>()) {
            // The flight below moves this same camera, so its animator is switched off first;
            // otherwise two drivers would work on one transform.
            animator->setEnabled(false);
        }
    }
    if (GameObject* lamp = required<&Roulette::directionalLight>()) {
        if (auto* light = lamp->GetComponent<Light>()) {
            light->intensity = 0.1f;
        }
    }
    // Whatever balance an earlier visit left in the store is overwritten here.
    storeCash(roulette::kStartingCash);
    showBalance(roulette::kStartingCash);
    // The table's UI and the chip buttons are switched on after this wait, so the first bet starts
    // with the camera over the board.
    co_await flyCamera<&Roulette::camPos_1>(kCameraFlight);
    setActive<&Roulette::rouleteUI>(*this, true);
    setActive<&Roulette::selectCashBtns>(*this, true);
}

void Roulette::BetAmount(int betAmount) {
    // Together with choosingNumber_ below, this reopens the board for exactly one chip; placeChip
    // closes both flags again.
    once = false;
    setActive<&Roulette::selectCashBtns>(*this, false);
    // Any other value, such as 5, leaves the stored bet untouched. The number choice opens all the
    // same, so tapBoard checks the bet it reads.
    if (roulette::isChipValue(betAmount)) {
        PreferenceStore& store = PreferenceStore::shared();
        store.SetInt(kBet, betAmount);
        store.Save();
    }
    setActive<&Roulette::boardHighlighter>(*this, true);
    choosingNumber_ = true;
}

void Roulette::Update() {
    // Clearing startMove makes this fire once per release. isBallStop then stays up until a pocket
    // report uses it.
    if (startMove && ballAtRest()) {
        engine().log("Ball Stop Here");
        isBallStop = true;
        startMove = false;
    }
    const int touches = Input::touchCount();
    if (touches == 0 || Input::GetTouch(0).phase != TouchPhase::Began) {
        return;
    }
    for (int i = 0; i < touches; ++i) {
        const Touch touch = Input::GetTouch(i);
        // The flags are tested again for each touch because an earlier one in the same frame may
        // have placed the chip; a second finger then places nothing.
        if (touch.phase == TouchPhase::Began && choosingNumber_ && !once) {
            tapBoard(touch.position);
        }
    }
}

bool Roulette::ballAtRest() {
    GameObject* rolling = ball.get();
    auto* body = rolling != nullptr ? rolling->GetComponent<Rigidbody>() : nullptr;
    if (body == nullptr) {
        return false;
    }
    // Speed alone cannot prove rest: OnSpinBtn zeroes both speeds and turns gravity off, so the
    // ball may be almost still at the moment it is let go. Contact with the wheel is therefore
    // required too. It is remembered once seen, so the search through the wheel's colliders ends
    // with the first hit and a later bounce does not undo it.
    if (!touchedWheel_) {
        auto* own = rolling->GetComponent<Collider>();
        GameObject* wheel = roller.get();
        if (own == nullptr || wheel == nullptr) {
            return false;
        }
        const PhysicsService& physics = engine().service<PhysicsService>();
        for (Collider* part : wheel->GetComponentsInChildren<Collider>()) {
            // Trigger volumes on the wheel do not count as contact; only its solid parts do.
            if (!part->isTrigger && physics.touching(*own, *part)) {
                touchedWheel_ = true;
                break;
            }
        }
    }
    // Squared lengths are compared with kStill, so the real speed limit is about 0.316. A velocity
    // of (0.3, 0, 0) gives 0.09 and counts as still, while (0.2, 0.2, 0.2) gives 0.12 and does
    // not. Linear and angular speed must both pass.
    const auto squared = [](Vec3 v) { return v.x * v.x + v.y * v.y + v.z * v.z; };
    return touchedWheel_ && squared(body->angularVelocity) < kStill && squared(body->velocity) < kStill;
}

void Roulette::tapBoard(Vec2 point) {
    // Asked before the ray is cast, so pressing a button that lies over the board does not also
    // bet on the number behind it. Without a UI service the tap goes straight to the board.
    if (const auto* ui = engine().findService<UiService>(); ui != nullptr && ui->hitTest(point) != nullptr) {
        return;
    }
    Camera* camera = myCam.get();
    if (camera == nullptr) {
        return;
    }
    RaycastHit hit;
    if (!engine().service<PhysicsService>().Raycast(camera->ScreenPointToRay({point.x, point.y, 0}), hit)) {
        return;
    }
    GameObject& number = *hit.gameObject;
    const std::optional<int> value = nameAsNumber(number.name());
    // Pockets have numbers for names as well, which BallStopAt reads, so a name in range is not
    // enough: objects tagged RouletteNum are turned away here.
    if (!value || *value < 0 || *value > kHighestNumber || number.CompareTag(tags::RouletteNum)) {
        return;
    }
    const int bet = PreferenceStore::shared().GetInt(kBet);
    // Covers a stored bet that is no chip value, which can happen because BetAmount opens the
    // number choice even when it stores nothing.
    if (!roulette::isChipValue(bet)) {
        if (Input::GetButtonDown("Fire1")) {
            engine().log("Out Of Cash");
        }
        return;
    }
    // With a balance of 7 a chip of 10 is refused and a chip of 1 is accepted. With a balance of 1
    // even the chip of 1 is refused, because the floor is 2.
    if (!roulette::canPlace(cash(), bet)) {
        // Nothing is placed; the chip values come back so that a smaller one can be chosen.
        engine().log("Out Of Cash");
        // Both choice flags stay as they are, so a further tap on the board tries again with the
        // stored bet unless another value is picked first.
        setActive<&Roulette::selectCashBtns>(*this, true);
        return;
    }
    placeChip(number, bet);
}

void Roulette::placeChip(GameObject& number, int bet) {
    // The last branch can stand for 100 without a test, because canPlace has already limited the
    // bet to 1, 10 or 100.
    GameObject* chip = bet == 1    ? required<&Roulette::coin_1>()
                       : bet == 10 ? required<&Roulette::coin_10>()
                                   : required<&Roulette::coin_100>();
    Transform* stack = required<&Roulette::playerCoinStack>();
    // Checked before any flag, balance or button changes, so a missing prefab or stack costs the
    // player nothing and leaves the choice open.
    if (chip == nullptr || stack == nullptr) {
        return;
    }
    once = true;
    choosingNumber_ = false;
    // tapBoard has already read this name as a number from 0 to 36, so the fallback is not reached
    // from there.
    numSelect = nameAsNumber(number.name()).value_or(0);
    if (bet == 1) {
        engine().log("Inside Click");
    }
    GameObject* placed = Instantiate(*chip, stack->position(), kNoRotation);
    // Kept because BallStopAt later sends this same chip to the winner's stack.
    myObj = placed;
    tweens(*this).moveTo(placed->transform(), raised(number.transform().position()), kChipFlight);
    placed->transform().setEulerAngles({0, 0, 0});
    if (bet != 1) {
        engine().log("Int Value: {}", numSelect);
    }
    // The chip is paid for when it is placed, not when the spin is decided: 100 from a balance of
    // 500 stores 400 now, and a loss takes nothing more.
    const int left = roulette::charged(cash(), bet);
    storeCash(left);
    showBalance(left);
    setActive<&Roulette::boardHighlighter>(*this, false);
    // The spin button appears only here, after the chip is paid for, so a spin started with it has
    // a bet behind it.
    setActive<&Roulette::spinBtn>(*this, true);
    playAnimation(spinBtn.get());
}

void Roulette::OnSpinBtn() {
    setActive<&Roulette::spinBtn>(*this, false);
    // Pockets switched off by earlier results must be able to report again. One that no longer
    // exists gives null and is skipped, and clearing the list afterwards keeps it to pockets used
    // since this spin.
    for (const Ref<BoxCollider>& pocket : usedPockets_) {
        if (BoxCollider* volume = pocket.get()) {
            volume->setEnabled(true);
        }
    }
    usedPockets_.clear();
    GameObject* rolling = required<&Roulette::ball>();
    if (Transform* start = required<&Roulette::ballStartPos>(); rolling != nullptr && start != nullptr) {
        rolling->transform().setPosition(start->position());
        rolling->transform().setLocalEulerAngles(start->localEulerAngles());
        if (auto* body = rolling->GetComponent<Rigidbody>()) {
            // With gravity off and no speed left from the last roll, the ball does not fall while
            // its carrier turns it; KillMeAll turns gravity on again.
            body->useGravity = false;
            body->velocity = {0, 0, 0};
            body->angularVelocity = {0, 0, 0};
        }
    }
    // The flight is not awaited, so wheel and camera start together. Both times are 3 seconds,
    // which brings the camera over the wheel at about the moment the ball is released.
    flyCamera<&Roulette::camPos_2>(kCameraFlight);
    playAnimation(required<&Roulette::roller>());
    playAnimation(required<&Roulette::ballPivot>());
    // Found by its name, so renaming the method means changing this string as well.
    Invoke("KillMeAll", kSpinSeconds);
}

void Roulette::KillMeAll() {
    pauseAnimation(roller.get());
    pauseAnimation(ballPivot.get());
    if (GameObject* rolling = required<&Roulette::ball>()) {
        if (auto* body = rolling->GetComponent<Rigidbody>()) {
            body->useGravity = true;
        }
    }
    // Contact remembered from the previous spin has to be forgotten before the rest is watched
    // again; otherwise the ball could count as resting before it has landed.
    touchedWheel_ = false;
    startMove = true;
    engine().log("Kill All");
}

Routine Roulette::BallStopAt(GameObject* other) {
    // Reports that arrive while the ball still rolls are dropped here, so passing over a pocket
    // decides nothing.
    if (!isBallStop || other == nullptr) {
        co_return;
    }
    engine().log("OnCollider Inside");
    if (auto* volume = other->GetComponent<BoxCollider>()) {
        // The pocket is switched off once it has been used and noted down, so that OnSpinBtn can
        // switch it on for the next spin.
        volume->setEnabled(false);
        usedPockets_.emplace_back(volume);
    }
    // Lowered before the first wait. The rest of this routine takes several seconds, and a second
    // report in that time would otherwise settle and pay the same spin again.
    isBallStop = false;
    ballOnNum = nameAsNumber(other->name()).value_or(0);
    if (GameObject* panel = required<&Roulette::ballStopAtNum>()) {
        panel->SetActive(true);
        // The child count is checked first, so a panel without children is still shown, only
        // without a number.
        Transform* first = panel->transform().childCount() > 0 ? panel->transform().GetChild(0) : nullptr;
        if (Text* label = first != nullptr ? first->GetComponent<Text>() : nullptr) {
            label->text = std::to_string(ballOnNum);
        }
    }
    Camera* camera = required<&Roulette::myCam>();
    Transform* pose = required<&Roulette::camPos_1>();
    if (camera != nullptr && pose != nullptr) {
        TweenService& motion = tweens(*this);
        motion.rotateTo(camera->transform(), pose->localEulerAngles(), kReturnTurn);
        // Only the move is awaited: 1 second of delay and 2 of travel, so the result follows after
        // about 3 seconds. The turn takes 6 and is still finishing while the chips move.
        co_await motion.moveTo(camera->transform(), pose->position(), kReturnMove).setDelay(kReturnDelay);
    }

    // Looked up after the wait, since the chip could have been destroyed in the meantime; a null
    // chip just skips its flight.
    GameObject* chip = myObj.get();
    const bool won = numSelect == ballOnNum;
    // Holds the flight that decides how long the number panel stays: the 1-second winnings chip on
    // a win, the 3-second chip to the casino on a loss.
    Tween settled;
    if (won) {
        engine().log("Won");
        if (Transform* stack = required<&Roulette::playerCoinStack>(); chip != nullptr && stack != nullptr) {
            tweens(*this).moveTo(chip->transform(), raised(stack->position()), kChipToStack);
        }
        GameObject* winnings = required<&Roulette::coin_1>();
        Transform* casino = required<&Roulette::casinoCoinStack>();
        Text* balance = required<&Roulette::totalCash>();
        if (winnings != nullptr && casino != nullptr && balance != nullptr) {
            GameObject* paid = Instantiate(*winnings, casino->position(), kNoRotation);
            casinoObj = paid;
            settled = tweens(*this).moveTo(paid->transform(), balance->transform().position(), kChipFlight);
            paid->transform().setEulerAngles({90, 0, 0});
        }
        // Stands outside the check above, so the win is paid even when the winnings chip cannot be
        // shown. A chip of 100 from 500 left 400, and the win makes it 402.
        const int total = roulette::paid(cash());
        storeCash(total);
        showBalance(total);
        // A winner can choose the next chip at once, while the chips are still flying; after a
        // loss the buttons come back only when the wait below is over.
        setActive<&Roulette::selectCashBtns>(*this, true);
    } else {
        engine().log("Lose");
        if (Transform* casino = required<&Roulette::casinoCoinStack>();
            chip != nullptr && casino != nullptr) {
            settled = tweens(*this).moveTo(chip->transform(), raised(casino->position()), kChipToStack);
        }
    }
    reportFourthSpin();
    co_await settled;
    setActive<&Roulette::ballStopAtNum>(*this, false);
    if (!won) {
        setActive<&Roulette::selectCashBtns>(*this, true);
    }
}

void Roulette::reportFourthSpin() {
    // The counter is compared before it is raised, so it reads 0, 1, 2 and then 3 on the fourth
    // decided spin. It moves on even when no manager is found, so the report is not tried again on
    // the fifth.
    if (counter == kReportingSpin) {
        if (LevelManager* manager = gameManagerByTag(*this)) {
            manager->Game_Play();
        }
    }
    counter += 1;
}

void Roulette::showBalance(int value) const {
    if (Text* label = required<&Roulette::totalCash>()) {
        label->text = std::to_string(value);
    }
}

// The pose is a template argument, so the field is fixed at compile time. The body stands in this
// source file, which means only code here can instantiate it. Turn and move last equally long, so
// awaiting the returned move covers both; if the camera or the pose is missing, neither starts.
template <auto Pose>
Tween Roulette::flyCamera(float seconds) {
    Camera* camera = required<&Roulette::myCam>();
    Transform* target = required<Pose>();
    if (camera == nullptr || target == nullptr) {
        return {};
    }
    TweenService& motion = tweens(*this);
    motion.localRotateTo(camera->transform(), target->localEulerAngles(), seconds);
    return motion.moveTo(camera->transform(), target->position(), seconds);
}

void Roulette::CamOnPos1() {
    // The returned tween is dropped, so the caller goes on while the camera flies.
    flyCamera<&Roulette::camPos_1>(kCameraFlight);
}

void Roulette::CamOnPos2() {
    flyCamera<&Roulette::camPos_2>(kCameraFlight);
}

} // namespace furrow
