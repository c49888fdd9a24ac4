#pragma once
// The burger kitchen: two customers come to the counter one after the other; for each, the player
// accepts the order on the customer's bubble and then taps the kitchen items in recipe order while
// the chef walks between designer-placed points: plate, burger base, the patty (which fries on the
// grill), the recipe's toppings, the bun top, and fries or a drink for two recipes. The chef carries
// the meal to the customer's table; when customer 2 has walked away the task is reported to the
// manager of the object tagged "GameManager".
//
// One service is one routine, step by step. Each step waits for a tap on the one item it expects,
// under the tag it expects: any other tap, a repeated one, or a tap on the frying patty changes
// nothing, and a bubble pressed while a service runs starts none. Once the chef is home again a
// shown bubble starts the next service (customer 2's bubble shows again after its own service).
// Points are transforms: their world position is where a walk ends and their local Euler angles
// are the turn. "CitizenAnim" 7 is set on a character that sets off, 0 when it arrives, 18 on a
// customer whose meal is served. At level 5 a tapping hand points at customer 1's bubble.

#include "platform/core/Declare.h"
#include "platform/core/Event.h"
#include "platform/physics/Plane.h"
#include "platform/tween/Tween.h"
#include "stations/StationTouchPicking.h"

#include <string_view>

namespace furrow {

class BipedIK;
class InteractionObject;
class InteractionSystem;
class ParticleSystem;
class Text;

class BurgerCrafting final : public Behaviour {
    FURROW_CLASS(BurgerCrafting, Behaviour)
    static void declare(ClassBuilder<BurgerCrafting>& c);

    Ref<Text> touchText; // not read
    /// The current object of the touch picking: the last item grabbed or the patty being fried.
    Ref<GameObject> gObj;
    Plane objPlane;
    Vec3 mO{0, 0, 0};
    /// The kitchen takes taps: on while it waits for the item it has offered.
    bool activeTouch = false;
    Ref<Transform> cstmIntPos; // not read
    Ref<Transform> ctBackPos;
    Ref<GameObject> c1;
    Ref<GameObject> c2;
    Ref<Transform> c1Pos;
    Ref<Transform> c2Pos;
    Ref<GameObject> c1OrderImg;
    Ref<GameObject> c2orderImg;
    Ref<GameObject> chef;
    Ref<Transform> chefDefaultPos;
    Ref<Transform> chefPosToCutomer_1;
    Ref<Transform> chefPosToCutomer_2;
    Ref<Transform> platePickPos;
    Ref<Transform> chefPosToBurgerBase;
    Ref<Transform> chefToPettisFryPos;
    Ref<Transform> chefPosToCheese;
    Ref<Transform> chefToFryPos;
    Ref<Transform> chefToCokePos;
    Ref<GameObject> burgerBaseInPlate;
    Ref<GameObject> burgerPlateInHand;
    Ref<GameObject> burgerBaseInHand;
    Ref<GameObject> pettisInHand;
    Ref<Transform> chefPosToBunTop;
    Ref<GameObject> bunTopInPlate;
    Ref<GameObject> bunTopInHand;
    Ref<GameObject> cheeseInPlate;
    Ref<GameObject> onionInPlate;
    Ref<GameObject> saladInPlate;
    Ref<GameObject> tomatoInPlate;
    Ref<GameObject> cheesInhand;
    Ref<GameObject> onionInHand;
    Ref<GameObject> saladInHand;
    Ref<GameObject> tomatoInHand;
    Ref<GameObject> friesInPlate;
    Ref<GameObject> friesInHand;
    Ref<GameObject> cokeInShelf;
    Ref<GameObject> cokeInHand;
    /// 1 plain burger, 2 cheeseburger, 3 with fries, 4 with a drink.
    int burgerType = 0;
    /// The customer being served, 1 or 2.
    int cutomerNum = 0;
    Ref<GameObject> simpleBurgerOnT1;
    Ref<GameObject> cheesBurgerOnT1;
    Ref<GameObject> burger_FriesOnT1;
    Ref<GameObject> burger_CokeOnT1;
    Ref<GameObject> simpleBurgerOnT2;
    Ref<GameObject> cheesBurgerOnT2;
    Ref<GameObject> burger_FriesOnT2;
    Ref<GameObject> burger_CokeOnT2;
    Ref<GameObject> plateToPick;
    Ref<Transform> platePickPosIk;
    Ref<GameObject> pettis;
    Ref<Transform> pettisPos;
    Ref<Transform> pettisJumpPos;
    Ref<Transform> pettisFryPos;
    Ref<InteractionSystem> interactionSystem; // not read
    Ref<InteractionObject> ball;              // not read
    bool interrupt = false;                   // not read
    Ref<Transform> chefExtraPos;
    Ref<BipedIK> bpIk;
    Ref<ParticleSystem> smokeParticles;
    Ref<GameObject> tappingHand;

    void Start() override;
    void Update() override;

    /// The order buttons: start serving customer 1 or 2, unless a service is running.
    void ChefPosToCutomer1();
    void ChefPosToCutomer2();
    /// A customer walks to the counter and shows the order bubble.
    Routine C1_Ordering();
    Routine C2_Ordering();

    // The chef's walks; each ends with its arrival actions.
    Routine ChefPosToPlate();
    Routine ChefPosToBurgerBasePos();
    Routine ChefToPettisFryPos();
    Routine ChefAtCheesePos();
    Routine ChefToBunTopPos();
    Routine ChefOnFriesPos();
    Routine ChefOnCokePos();
    /// To the customer's table, where the meal is put down.
    Routine ChefServeToCutomer();
    /// Home, clearing the hands; then customer 2 is called in.
    Routine ChefDefaultPos();
    /// The served customer walks away; customer 2's walk-out reports the task.
    Routine Cutomer1ToDefaultPos();
    Routine Cutomer2ToDefaultPos();

    // What a tap on each item does.
    void ChefPickPlate();
    void ChefPickBurgerBase();
    /// The patty hops onto the grill, lies there 5 s and shakes; from then on it can be taken.
    Routine PettisFryProcess(GameObject* patty);
    void ChefPickPettis();
    void ChefPickCheese();
    void ChefPickSalad();
    void ChefPickOnion();
    /// The tomato goes on the plate and the chef passes the extra point on his way to the bun top.
    Routine ChefPickTomato();
    void ChefPickBunTop();
    void ChefPickFries();
    void ChefPickCoke();

private:
    /// One service of customer `customer`, from the accepted order to the chef's return.
    Routine Service(int customer);
    /// Waits for a tap on `item` while it carries `tag` (or `otherTag`); gives the tag it had.
    Task<std::string_view> tapOn(GameObject* item, std::string_view tag, std::string_view otherTag = {});
    /// Sets "CitizenAnim" 7 on `walker`, turns it to `face`'s angles and walks it to `to`; resumes on
    /// arrival. Without the walker or a point the step waits for good: the kitchen stays there.
    Routine walk(GameObject* walker, Transform* face, float turnSeconds, Transform* to, float walkSeconds);
    /// The meal of the recipe on table 1 or 2 (null, with no line, for a recipe outside 1 to 4).
    [[nodiscard]] GameObject* meal(int table) const;
    void offer(GameObject* item, std::string_view tag);
    void take(GameObject* item, GameObject* inHand);

    StationTouchPicking picking_{*this, gObj, objPlane, mO};
    /// Every item the kitchen picks, in the frame it is tapped.
    Event<GameObject*> tapped_;
    /// Never invoked: a step that misses what it needs waits on it for good.
    Event<> stuck_;
    bool serving_ = false;
};

} // namespace furrow
