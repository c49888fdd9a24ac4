#pragma once
// The roulette table of the casino level, a touch mini-game. The player picks a chip value, taps a
// number on the board to place the chip and presses spin: the wheel and the ball's carrier turn for
// 3 s, the ball is let go to roll into a pocket, and once it rests there its pocket reports itself
// ("BallStopAt", from the ball's relay). The camera comes back to the table and the chip goes to
// the player (a win pays 2) or to the casino. The fourth decided spin reports the task; play goes
// on. The balance is "TotalCash" in the preference store (500 at each start), the chip value "Bet".
//
// Board taps count only while a number is being chosen (after a chip value, before the chip is
// placed), only on the board's numbers (objects named 0 to 36 that are no pocket), and not where a
// UI widget covers the board. The ball rests once it has touched the wheel after its release and
// is all but still; the pockets are switched on again for every spin.

#include "platform/core/Declare.h"
#include "platform/tween/Tween.h"

#include <vector>

namespace furrow {

class BoxCollider;
class Camera;
class Text;

class Roulette final : public Behaviour {
    FURROW_CLASS(Roulette, Behaviour)
    static void declare(ClassBuilder<Roulette>& c);

    /// The table camera; its animator is switched off when the game starts.
    Ref<Camera> myCam;
    Ref<Transform> camPos_0;
    /// Camera pose over the betting board.
    Ref<Transform> camPos_1;
    /// Camera pose over the wheel.
    Ref<Transform> camPos_2;
    /// The chip placed for the current spin.
    Ref<GameObject> myObj;
    /// The extra chip that flies to the balance on a win.
    Ref<GameObject> casinoObj;
    /// Carries the light dimmed when the game starts.
    Ref<GameObject> directionalLight;
    Ref<GameObject> coin_1;
    Ref<GameObject> coin_10;
    Ref<GameObject> coin_100;
    Ref<GameObject> rouleteUI;
    /// Shows the balance; its position is where the winnings chip flies.
    Ref<Text> totalCash;
    Ref<GameObject> spinBtn;
    Ref<GameObject> winBtn;
    Ref<GameObject> selectCashBtns;
    Ref<GameObject> boardHighlighter;
    /// The number the chip was placed on.
    int numSelect = 0;
    /// The wheel; its animation turns it.
    Ref<GameObject> roller;
    /// Carries the ball about the wheel; its animation turns it.
    Ref<GameObject> ballPivot;
    /// Has the physics body, and a relay that reports the pocket it rests in.
    Ref<GameObject> ball;
    Ref<Transform> playerCoinStack;
    Ref<Transform> casinoCoinStack;
    /// Shows the pocket's number on its first child's label.
    Ref<GameObject> ballStopAtNum;
    /// The ball rests: the next pocket report decides the spin.
    bool isBallStop = false;
    int ballOnNum = 0;
    /// The ball rolls freely and its rest is watched.
    bool startMove = false;
    /// A chip has been placed for the current chip value.
    bool once = false;
    Ref<Transform> ballStartPos;
    /// Spins decided.
    int counter = 0;
    // Declared for the scenes that set it: nothing reads it.
    int numberCounter = 0;

    /// Starts the game: the camera flies to the board, the balance is 500.
    Routine StatGame();
    /// A chip-value button: 1, 10 or 100.
    void BetAmount(int betAmount);
    void OnSpinBtn();
    /// Called by name 3 s after the spin: the ball is let go.
    void KillMeAll();
    /// The pocket the ball stays in; decides the spin once the ball rests.
    Routine BallStopAt(GameObject* other);
    void CamOnPos1();
    void CamOnPos2();

    void Start() override;
    void Update() override;

private:
    /// True when the ball has touched the wheel since its release and is all but still.
    [[nodiscard]] bool ballAtRest();
    /// The board tap of one touch that began this frame.
    void tapBoard(Vec2 point);
    void placeChip(GameObject& number, int bet);
    void showBalance(int cash) const;
    /// Moves the camera to a pose over `seconds`; the move's tween (null when it cannot).
    template <auto Pose>
    Tween flyCamera(float seconds);
    void reportFourthSpin();

    /// A chip value was chosen and no chip placed since.
    bool choosingNumber_ = false;
    /// The ball touched the wheel since it was let go.
    bool touchedWheel_ = false;
    /// Pockets that reported, switched on again for the next spin.
    std::vector<Ref<BoxCollider>> usedPockets_;
};

} // namespace furrow
