/*
 * Runs a kitchen in which one chef serves two customers, written as coroutines. Service() scripts
 * a whole order: the chef walks to a station, tapOn() waits for the offered item to be tapped, and
 * a pick method puts it in his hand. Taps travel the other way, from Update() through tapped_ to
 * the waiting tapOn(). activeTouch is the gate for taps, an item's tag tells whether it can be
 * taken now, and serving_ admits one service at a time. burgerType selects the recipe and
 * cutomerNum the table.
 */
#include "stations/BurgerCrafting.h"

#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/ik/BipedIK.h"
#include "platform/ik/InteractionObject.h"
#include "platform/ik/InteractionSystem.h"
#include "platform/physics/ParticleSystem.h"
#include "platform/tween/TweenComponent.h"
#include "platform/tween/TweenService.h"
#include "platform/ui/Text.h"
#include "shell/Preferences.h"
#include "task/Tags.h"
#include "task/TaskReport.h"

namespace furrow {

FURROW_REGISTER(BurgerCrafting)

namespace {

using Self = BurgerCrafting;

// Values for the animator's "CitizenAnim" integer, shared by chef and customers. The animator
// controllers have to use the same numbers.
constexpr int kWalking = 7;
constexpr int kStanding = 0;
constexpr int kEating = 18;
/// The level whose kitchen shows the tapping hand.
constexpr int kHintLevel = 5;

// A null character, or one without an Animator, is passed over, so the callers do not check first.
void citizenAnim(GameObject* character, int code) {
    if (Animator* animator = character != nullptr ? character->GetComponent<Animator>() : nullptr) {
        animator->SetInteger("CitizenAnim", code);
    }
}

/// Plays or pauses the item's highlight tween, when it has one.
void highlight(GameObject* item, bool play) {
    if (TweenComponent* tween = item != nullptr ? item->GetComponent<TweenComponent>() : nullptr) {
        play ? tween->DOPlay() : tween->DOPause();
    }
}

void show(GameObject* object, bool active) {
    if (object != nullptr) {
        object->SetActive(active);
    }
}

void retag(GameObject* object, std::string_view tag) {
    if (object != nullptr) {
        object->setTag(std::string(tag));
    }
}

} // namespace

void BurgerCrafting::declare(ClassBuilder<BurgerCrafting>& c) {
    // What only some recipes use carries no Required flag: with burgerType 1 the chef never visits
    // the cheese, fries or coke stations.
    c.fields<&Self::touchText, &Self::gObj, &Self::mO, &Self::activeTouch, &Self::cstmIntPos>()
        .field<&Self::ctBackPos>(FieldFlags::Required)
        .field<&Self::c1>(FieldFlags::Required)
        .field<&Self::c2>(FieldFlags::Required)
        .field<&Self::c1Pos>(FieldFlags::Required)
        .field<&Self::c2Pos>(FieldFlags::Required)
        .field<&Self::c1OrderImg>(FieldFlags::Required)
        .field<&Self::c2orderImg>(FieldFlags::Required)
        .field<&Self::chef>(FieldFlags::Required)
        .field<&Self::chefDefaultPos>(FieldFlags::Required)
        .field<&Self::chefPosToCutomer_1>(FieldFlags::Required)
        .field<&Self::chefPosToCutomer_2>(FieldFlags::Required)
        .field<&Self::platePickPos>(FieldFlags::Required)
        .field<&Self::chefPosToBurgerBase>(FieldFlags::Required)
        .field<&Self::chefToPettisFryPos>(FieldFlags::Required)
        .fields<&Self::chefPosToCheese, &Self::chefToFryPos, &Self::chefToCokePos>()
        .field<&Self::burgerBaseInPlate>(FieldFlags::Required)
        .field<&Self::burgerPlateInHand>(FieldFlags::Required)
        .field<&Self::burgerBaseInHand>(FieldFlags::Required)
        .field<&Self::pettisInHand>(FieldFlags::Required)
        .field<&Self::chefPosToBunTop>(FieldFlags::Required)
        .field<&Self::bunTopInPlate>(FieldFlags::Required)
        .field<&Self::bunTopInHand>(FieldFlags::Required)
        .fields<&Self::cheeseInPlate, &Self::onionInPlate, &Self::saladInPlate, &Self::tomatoInPlate,
                &Self::cheesInhand, &Self::onionInHand, &Self::saladInHand, &Self::tomatoInHand,
                &Self::friesInPlate, &Self::friesInHand, &Self::cokeInShelf, &Self::cokeInHand,
                &Self::burgerType, &Self::cutomerNum, &Self::simpleBurgerOnT1, &Self::cheesBurgerOnT1,
                &Self::burger_FriesOnT1, &Self::burger_CokeOnT1, &Self::simpleBurgerOnT2,
                &Self::cheesBurgerOnT2, &Self::burger_FriesOnT2, &Self::burger_CokeOnT2>()
        .field<&Self::plateToPick>(FieldFlags::Required)
        .field<&Self::platePickPosIk>(FieldFlags::Required)
        .field<&Self::pettis>(FieldFlags::Required)
        .field<&Self::pettisPos>(FieldFlags::Required)
        .field<&Self::pettisJumpPos>(FieldFlags::Required)
        .field<&Self::pettisFryPos>(FieldFlags::Required)
        .fields<&Self::interactionSystem, &Self::ball, &Self::interrupt>()
        .field<&Self::chefExtraPos>(FieldFlags::Required)
        .field<&Self::bpIk>(FieldFlags::Required)
        .field<&Self::smokeParticles>(FieldFlags::Required)
        .field<&Self::tappingHand>()
        .methods<&Self::ChefPosToCutomer1, &Self::ChefPosToCutomer2, &Self::C1_Ordering, &Self::C2_Ordering,
                 &Self::ChefPosToPlate, &Self::ChefPosToBurgerBasePos, &Self::ChefToPettisFryPos,
                 &Self::ChefAtCheesePos, &Self::ChefToBunTopPos, &Self::ChefOnFriesPos, &Self::ChefOnCokePos,
                 &Self::ChefServeToCutomer, &Self::ChefDefaultPos, &Self::Cutomer1ToDefaultPos,
                 &Self::Cutomer2ToDefaultPos, &Self::ChefPickPlate, &Self::ChefPickBurgerBase,
                 &Self::PettisFryProcess, &Self::ChefPickPettis, &Self::ChefPickCheese, &Self::ChefPickSalad,
                 &Self::ChefPickOnion, &Self::ChefPickTomato, &Self::ChefPickBunTop, &Self::ChefPickFries,
                 &Self::ChefPickCoke>();
}

void BurgerCrafting::Start() {
    if (burgerType < 1 || burgerType > 4) {
        engine().error("BurgerCrafting on '{}': burgerType {} is no recipe (1 to 4); services stop after "
                       "the patty",
                       gameObject().path(), burgerType);
    }
    // Only the first customer walks in here; the second is called by ChefDefaultPos() when a
    // service ends.
    StartCoroutine(C1_Ordering());
}

void BurgerCrafting::Update() {
    // While activeTouch is false a touch goes no further than this, so tapping during most of the
    // chef's walks does not advance the recipe.
    if (!activeTouch || !picking_.triggered(PickTrigger::TouchBegan)) {
        return;
    }
    GameObject* picked = picking_.pick();
    if (picked == nullptr) {
        return;
    }
    // Objects tagged PickMe are grabbed and never reach tapped_, so they cannot answer a tapOn().
    if (picked->CompareTag(tags::PickMe)) {
        picking_.grab(*picked);
        return;
    }
    tapped_.invoke(picked);
}

// A press during a running service is ignored. The hint hand is hidden only on the level where
// C1_Ordering() shows it.
void BurgerCrafting::ChefPosToCutomer1() {
    if (serving_) {
        return;
    }
    if (Preferences::Instance().Level() == kHintLevel) {
        show(tappingHand, false);
    }
    StartCoroutine(Service(1));
}

void BurgerCrafting::ChefPosToCutomer2() {
    if (!serving_) {
        StartCoroutine(Service(2));
    }
}

// The order of steps is the recipe. serving_ is set ahead of the first wait, so a second request
// is refused from the start, and ChefDefaultPos() clears it at the very end.
Routine BurgerCrafting::Service(int customer) {
    serving_ = true;
    // The chef takes the order at the counter.
    Transform* counter =
        customer == 1 ? required<&Self::chefPosToCutomer_1>() : required<&Self::chefPosToCutomer_2>();
    co_await walk(required<&Self::chef>(), counter, 0, counter, 2);
    citizenAnim(chef, kStanding);
    // Later steps read this field rather than the parameter: ChefServeToCutomer() finds the table,
    // the meal and the eating customer by it.
    cutomerNum = customer;
    co_await WaitForSeconds{2};

    co_await ChefPosToPlate();
    // The pattern for each station: the walking routine ends in offer(), which opens the gate;
    // tapOn() waits; then the gate is closed so that further taps are ignored during the pause and
    // the next walk.
    co_await tapOn(required<&Self::plateToPick>(), tags::Plate);
    activeTouch = false;
    ChefPickPlate();
    co_await WaitForSeconds{1};

    co_await ChefPosToBurgerBasePos();
    co_await tapOn(required<&Self::burgerBaseInPlate>(), tags::BurgerBase);
    activeTouch = false;
    // Hidden here because ChefPickBurgerBase() only stops the highlight and fills the hand.
    // ChefDefaultPos() shows the base again for the next service.
    show(burgerBaseInPlate, false);
    ChefPickBurgerBase();
    co_await WaitForSeconds{1};

    co_await ChefToPettisFryPos();
    // A patty authored "LoadMe" fries the same way, with the kitchen still taking taps.
    if (co_await tapOn(required<&Self::pettis>(), tags::Pettis, tags::LoadMe) == tags::Pettis) {
        activeTouch = false;
    }
    gObj = pettis.get();
    co_await PettisFryProcess(pettis);
    // A second tap on the same object. The patty gets the PettisFry tag only when frying is over,
    // so a tap on it before then does not satisfy this wait, even with the gate open.
    co_await tapOn(pettis, tags::PettisFry);
    activeTouch = false;
    ChefPickPettis();
    co_await WaitForSeconds{1};

    // Type 1 goes straight to the bun top; types 2 to 4 collect four toppings first.
    if (burgerType == 1) {
        co_await ChefToBunTopPos();
    } else if (burgerType >= 2 && burgerType <= 4) {
        co_await ChefAtCheesePos();
        // The gate stays open across all four toppings because the chef stands still between them.
        // Their order is fixed: each tapOn() accepts one item, and each pick method offers the
        // next.
        co_await tapOn(required<&Self::cheeseInPlate>(), tags::Cheese);
        ChefPickCheese();
        co_await tapOn(required<&Self::saladInPlate>(), tags::Salad);
        ChefPickSalad();
        co_await tapOn(required<&Self::onionInPlate>(), tags::Onion);
        ChefPickOnion();
        co_await tapOn(required<&Self::tomatoInPlate>(), tags::Tomato);
        activeTouch = false;
        co_await ChefPickTomato(); // on to the bun top
    } else {
        // An unknown recipe waits here with serving_ still true, so neither customer's button
        // starts another service meanwhile.
        co_await stuck_;
    }

    co_await tapOn(required<&Self::bunTopInPlate>(), tags::BunTop);
    activeTouch = false;
    show(bunTopInPlate, false);
    ChefPickBunTop();
    co_await WaitForSeconds{1};
    // Types 3 and 4 add one side dish each; types 1 and 2 go straight to serving.
    if (burgerType == 3) {
        co_await ChefOnFriesPos();
        co_await tapOn(required<&Self::friesInPlate>(), tags::Fries);
        activeTouch = false;
        ChefPickFries();
        co_await WaitForSeconds{1};
    } else if (burgerType == 4) {
        co_await ChefOnCokePos();
        co_await tapOn(required<&Self::cokeInShelf>(), tags::Coke);
        activeTouch = false;
        ChefPickCoke();
        co_await WaitForSeconds{1};
    }

    co_await ChefServeToCutomer();
    if (cutomerNum == 1 || cutomerNum == 2) {
        // The method is found by name, so these strings must match methods registered in
        // declare(). The customer's delay of 3 equals the chef's one-second pause plus his
        // two-second walk home, so the two overlap.
        Invoke(cutomerNum == 1 ? "Cutomer1ToDefaultPos" : "Cutomer2ToDefaultPos", 3);
    }
    co_await WaitForSeconds{1};
    co_await ChefDefaultPos();
}

// Returns the tag that matched, which lets Service() tell a Pettis patty from a LoadMe one. Taps
// on other objects, or on the item while it carries another tag, are skipped and the wait goes on.
// The tags are views, so their text must outlive the wait; callers pass names from `tags`.
Task<std::string_view> BurgerCrafting::tapOn(GameObject* item, std::string_view tag,
                                             std::string_view otherTag) {
    if (item == nullptr) {
        co_await stuck_;
    }
    for (;;) {
        GameObject* tapped = co_await tapped_;
        if (tapped != item) {
            continue;
        }
        if (item->CompareTag(tag)) {
            co_return tag;
        }
        if (!otherTag.empty() && item->CompareTag(otherTag)) {
            co_return otherTag;
        }
    }
}

// Turns and moves at the same time but waits only for the move, so it ends after walkSeconds even
// if the turn is set to take longer. The walking animation is left on: callers set the standing
// one on arrival. A missing walker, facing or destination waits on stuck_ instead of skipping the
// step.
Routine BurgerCrafting::walk(GameObject* walker, Transform* face, float turnSeconds, Transform* to,
                             float walkSeconds) {
    if (walker == nullptr || face == nullptr || to == nullptr) {
        co_await stuck_;
    }
    citizenAnim(walker, kWalking);
    tweens(*this).rotateTo(walker->transform(), face->localEulerAngles(), turnSeconds);
    co_await tweens(*this).moveTo(walker->transform(), to->position(), walkSeconds);
}

// An empty tag leaves the item's own tag alone. Toppings, fries and coke need theirs given each
// time because picking them sets Untagged. The gate opens last, when the item is ready to be
// matched.
void BurgerCrafting::offer(GameObject* item, std::string_view tag) {
    if (!tag.empty()) {
        retag(item, tag);
    }
    highlight(item, true);
    activeTouch = true;
}

// The item on the counter stays visible; a caller that wants it gone hides it separately.
void BurgerCrafting::take(GameObject* item, GameObject* inHand) {
    highlight(item, false);
    show(inHand, true);
}

// ---- customers ---------------------------------------------------------------------------------

Routine BurgerCrafting::C1_Ordering() {
    // Turn and walk both last 3.5 seconds, so the customer finishes turning on arrival. The order
    // picture appears only after that.
    co_await walk(required<&Self::c1>(), required<&Self::c1Pos>(), 3.5f, c1Pos, 3.5f);
    citizenAnim(c1, kStanding);
    show(required<&Self::c1OrderImg>(), true);
    if (Preferences::Instance().Level() == kHintLevel) {
        show(required<&Self::tappingHand>(), true);
    }
}

Routine BurgerCrafting::C2_Ordering() {
    co_await walk(required<&Self::c2>(), required<&Self::c2Pos>(), 3.5f, c2Pos, 3.5f);
    citizenAnim(c2, kStanding);
    show(required<&Self::c2orderImg>(), true);
}

// Clears the table, then sends the customer to ctBackPos. A missing customer or spot ends the
// routine, where walk() would wait on stuck_.
Routine BurgerCrafting::Cutomer1ToDefaultPos() {
    show(meal(1), false);
    GameObject* customer = required<&Self::c1>();
    Transform* back = required<&Self::ctBackPos>();
    if (customer == nullptr || back == nullptr) {
        co_return;
    }
    tweens(*this).rotateTo(customer->transform(), back->localEulerAngles(), 2);
    co_await tweens(*this).moveTo(customer->transform(), back->position(), 3);
}

Routine BurgerCrafting::Cutomer2ToDefaultPos() {
    show(meal(2), false);
    GameObject* customer = required<&Self::c2>();
    Transform* back = required<&Self::ctBackPos>();
    if (customer == nullptr || back == nullptr) {
        co_return;
    }
    tweens(*this).rotateTo(customer->transform(), back->localEulerAngles(), 2);
    co_await tweens(*this).moveTo(customer->transform(), back->position(), 3);
    // Reached only after the second customer has arrived at ctBackPos, so Game_Play() is not
    // called while he is still walking.
    if (LevelManager* manager = gameManagerByTag(*this)) {
        manager->Game_Play();
    }
}

// Any table other than 1 counts as the second. The result is null for an unknown recipe or an
// unset meal, which show() and ChefServeToCutomer() both accept.
GameObject* BurgerCrafting::meal(int table) const {
    switch (burgerType) {
    case 1:
        return table == 1 ? simpleBurgerOnT1.get() : simpleBurgerOnT2.get();
    case 2:
        return table == 1 ? cheesBurgerOnT1.get() : cheesBurgerOnT2.get();
    case 3:
        return table == 1 ? burger_FriesOnT1.get() : burger_FriesOnT2.get();
    case 4:
        return table == 1 ? burger_CokeOnT1.get() : burger_CokeOnT2.get();
    default:
        return nullptr;
    }
}

// ---- the chef's walks ----------------------------------------------------------------------------

Routine BurgerCrafting::ChefPosToPlate() {
    co_await walk(required<&Self::chef>(), required<&Self::chefExtraPos>(), 0,
                  required<&Self::platePickPos>(), 2);
    // The walk used the angles of chefExtraPos, so on arrival the chef is turned at once to those
    // of platePickPos.
    tweens(*this).rotateTo(chef->transform(), platePickPos->localEulerAngles(), 0);
    citizenAnim(chef, kStanding);
    offer(required<&Self::plateToPick>(), {});
}

Routine BurgerCrafting::ChefPosToBurgerBasePos() {
    Transform* spot = required<&Self::chefPosToBurgerBase>();
    co_await walk(required<&Self::chef>(), spot, 2, spot, 2);
    citizenAnim(chef, kStanding);
    offer(required<&Self::burgerBaseInPlate>(), {});
}

Routine BurgerCrafting::ChefToPettisFryPos() {
    Transform* spot = required<&Self::chefToPettisFryPos>();
    co_await walk(required<&Self::chef>(), spot, 2, spot, 2);
    citizenAnim(chef, kStanding);
    offer(required<&Self::pettis>(), {});
}

Routine BurgerCrafting::ChefAtCheesePos() {
    Transform* spot = required<&Self::chefPosToCheese>();
    co_await walk(required<&Self::chef>(), spot, 1, spot, 2);
    citizenAnim(chef, kStanding);
    offer(required<&Self::cheeseInPlate>(), tags::Cheese);
}

Routine BurgerCrafting::ChefToBunTopPos() {
    Transform* spot = required<&Self::chefPosToBunTop>();
    co_await walk(required<&Self::chef>(), spot, 2, spot, 2);
    citizenAnim(chef, kStanding);
    offer(required<&Self::bunTopInPlate>(), {});
}

Routine BurgerCrafting::ChefOnFriesPos() {
    Transform* passing = required<&Self::chefExtraPos>();
    co_await walk(required<&Self::chef>(), passing, 0, passing, 2);
    Transform* spot = required<&Self::chefToFryPos>();
    // Opens the gate already on the second leg. Service() starts waiting for the fries only when
    // this routine has ended.
    activeTouch = true;
    co_await walk(chef, spot, 1, spot, 2);
    citizenAnim(chef, kStanding);
    offer(required<&Self::friesInPlate>(), tags::Fries);
}

Routine BurgerCrafting::ChefOnCokePos() {
    Transform* passing = required<&Self::chefExtraPos>();
    co_await walk(required<&Self::chef>(), passing, 0, passing, 2);
    Transform* spot = required<&Self::chefToCokePos>();
    activeTouch = true;
    co_await walk(chef, spot, 1, spot, 1);
    citizenAnim(chef, kStanding);
    offer(required<&Self::cokeInShelf>(), tags::Coke);
}

Routine BurgerCrafting::ChefServeToCutomer() {
    if (cutomerNum != 1 && cutomerNum != 2) {
        citizenAnim(chef, kWalking);
        co_return;
    }
    Transform* table =
        cutomerNum == 1 ? required<&Self::chefPosToCutomer_1>() : required<&Self::chefPosToCutomer_2>();
    co_await walk(required<&Self::chef>(), table, 0, table, 3);
    citizenAnim(chef, kStanding);
    show(burgerPlateInHand, false);
    // The customer starts eating only if there is a meal to put on the table; the plate leaves the
    // chef's hand either way.
    if (GameObject* served = meal(cutomerNum)) {
        served->SetActive(true);
        citizenAnim(cutomerNum == 1 ? c1 : c2, kEating);
    }
}

// Resets the kitchen in two stages: the hands are emptied before the walk home, and the counter is
// restocked after it.
Routine BurgerCrafting::ChefDefaultPos() {
    citizenAnim(chef, kWalking);
    if (BipedIK* ik = required<&Self::bpIk>()) {
        // Releases the right hand, which ChefPickPlate() had tied to its target with a weight of
        // 1.
        ik->SetRightHandPositionWeight(0);
    }
    // The hands are cleared as the chef sets off.
    if (burgerType >= 1 && burgerType <= 4) {
        show(bunTopInPlate, true);
        show(burgerBaseInHand, false);
        show(pettisInHand, false);
        show(bunTopInHand, false);
    }
    if (burgerType >= 2 && burgerType <= 4) {
        show(cheeseInPlate, true);
        show(cheesInhand, false);
        show(onionInHand, false);
        show(tomatoInHand, false);
        show(saladInHand, false);
    }
    if (burgerType == 3) {
        show(friesInHand, false);
    } else if (burgerType == 4) {
        show(cokeInHand, false);
    }
    Transform* home = required<&Self::chefDefaultPos>();
    co_await walk(required<&Self::chef>(), home, 0, home, 2);
    citizenAnim(chef, kStanding);
    show(plateToPick, true);
    show(burgerBaseInPlate, true);
    // Showing the patty is enough here, as ChefPickPettis() has already returned it to its resting
    // place and given it back its tag.
    show(pettis, true);
    show(bunTopInPlate, true);
    // Cleared only after the counter is restocked, so a new service cannot begin with its items
    // still hidden.
    serving_ = false;
    StartCoroutine(C2_Ordering());
}

// ---- what each tap does --------------------------------------------------------------------------

void BurgerCrafting::ChefPickPlate() {
    highlight(plateToPick, false);
    if (BipedIK* ik = required<&Self::bpIk>()) {
        ik->SetRightHandTarget(required<&Self::platePickPosIk>());
        ik->SetRightHandPositionWeight(1);
    }
    show(required<&Self::burgerPlateInHand>(), true);
}

void BurgerCrafting::ChefPickBurgerBase() {
    take(burgerBaseInPlate, required<&Self::burgerBaseInHand>());
}

// Timeline: a 0.1 s hop, a 0.5 s bounce onto the grill, then 5 s of frying, so about 5.6 s pass
// before the patty can be taken. Smoke runs from the start until ChefPickPettis() turns it off.
Routine BurgerCrafting::PettisFryProcess(GameObject* patty) {
    if (ParticleSystem* smoke = required<&Self::smokeParticles>()) {
        smoke->emission.enabled = true;
    }
    engine().log("Pettis Fun Call");
    Transform* jump = required<&Self::pettisJumpPos>();
    Transform* grill = required<&Self::pettisFryPos>();
    if (patty == nullptr || jump == nullptr || grill == nullptr) {
        co_await stuck_;
    }
    highlight(patty, false);
    TweenService& tween = tweens(*this);
    co_await tween.moveTo(patty->transform(), jump->position(), 0.1f);
    tween.rotateTo(patty->transform(), grill->localEulerAngles(), 0.5f);
    co_await tween.moveTo(patty->transform(), grill->position(), 0.5f).setEase(Ease::InBounce);
    // The patty is already at this position; the zero-length move exists for its delay, which is
    // the frying time.
    co_await tween.moveTo(patty->transform(), grill->position(), 0).setDelay(5);
    // Tagged before the gate opens, so the first tap let through afterwards already finds a
    // finished patty.
    patty->setTag(std::string(tags::PettisFry));
    // Not awaited: the shake runs on while the player is free to tap, and ChefPickPettis() ends
    // it.
    tween.shakePosition(patty->transform(), 3, {0, 0.2f, 0}, 5, 15, false, true);
    activeTouch = true;
}

void BurgerCrafting::ChefPickPettis() {
    if (ParticleSystem* smoke = required<&Self::smokeParticles>()) {
        smoke->emission.enabled = false;
    }
    GameObject* patty = required<&Self::pettis>();
    show(patty, false);
    show(required<&Self::pettisInHand>(), true);
    if (patty == nullptr) {
        return;
    }
    // The shake stops; the patty waits on the counter for the next service.
    tweens(*this).killTweensOf(patty->transform());
    gObj = nullptr;
    if (Transform* rest = required<&Self::pettisPos>()) {
        // Started after the kill above, which would otherwise cancel these moves along with the
        // shake.
        tweens(*this).moveTo(patty->transform(), rest->position(), 0);
        tweens(*this).rotateTo(patty->transform(), rest->localEulerAngles(), 0);
    }
    // Undoes the PettisFry tag so that the first patty tap of the next service matches. A patty
    // authored as LoadMe also carries Pettis from now on.
    patty->setTag(std::string(tags::Pettis));
}

// First link of the topping chain: each pick removes its own item's tag, so that item no longer
// matches a wait, and offers the next one.
void BurgerCrafting::ChefPickCheese() {
    activeTouch = true;
    take(cheeseInPlate, required<&Self::cheesInhand>());
    retag(cheeseInPlate, tags::Untagged);
    offer(required<&Self::saladInPlate>(), tags::Salad);
}

void BurgerCrafting::ChefPickSalad() {
    take(saladInPlate, required<&Self::saladInHand>());
    retag(saladInPlate, tags::Untagged);
    offer(required<&Self::onionInPlate>(), tags::Onion);
}

void BurgerCrafting::ChefPickOnion() {
    take(onionInPlate, required<&Self::onionInHand>());
    retag(onionInPlate, tags::Untagged);
    offer(required<&Self::tomatoInPlate>(), tags::Tomato);
}

// The last topping has no neighbour to offer. The chef passes chefExtraPos instead, and
// ChefToBunTopPos() offers the bun top, which is why this pick is a routine that Service() awaits.
Routine BurgerCrafting::ChefPickTomato() {
    take(tomatoInPlate, required<&Self::tomatoInHand>());
    retag(tomatoInPlate, tags::Untagged);
    Transform* passing = required<&Self::chefExtraPos>();
    co_await walk(required<&Self::chef>(), passing, 0, passing, 2);
    co_await ChefToBunTopPos();
}

// The bun top keeps its tag, so ChefToBunTopPos() can offer it without giving one; Service() hides
// the object itself.
void BurgerCrafting::ChefPickBunTop() {
    take(bunTopInPlate, required<&Self::bunTopInHand>());
}

// The fries stay visible but lose their tag until ChefOnFriesPos() offers them again.
// ChefPickCoke() and ChefOnCokePos() treat the coke the same way.
void BurgerCrafting::ChefPickFries() {
    take(friesInPlate, required<&Self::friesInHand>());
    retag(friesInPlate, tags::Untagged);
}

void BurgerCrafting::ChefPickCoke() {
    take(cokeInShelf, required<&Self::cokeInHand>());
    retag(cokeInShelf, tags::Untagged);
}

} // namespace furrow
