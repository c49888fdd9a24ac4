#pragma once
// Tweens: eased interpolations of positions, rotations, scales and any value with a setter, over a
// duration, advanced in the tween phase of every frame (after routines, before LateUpdate).
//
// Timing: a tween's clock starts at the start of the frame it is created in, and it first advances
// in the first tween phase that begins after its creation. So a zero-length tween completes in the
// same frame's tween phase when it is created before that phase (Update, delayed calls, routines),
// and in the next frame's otherwise (LateUpdate, or a completion callback of another tween); with a
// delay of d seconds it completes in the first frame at whose start d seconds have passed, like a
// routine's wait. Tweens run in scaled time unless set unscaled, keep running on inactive objects,
// and end quietly (no callback; routines awaiting them resume) once their target is destroyed.
//
// Tweens live in a pool: once warm, creating and finishing a tween allocates nothing (callbacks
// whose captures fit std::function's small buffer, two pointers, included).

#include "platform/core/Clock.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Service.h"
#include "platform/core/Transform.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"

#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

namespace furrow {

enum class Axis : std::uint8_t { X, Y, Z };

class TweenService final : public Service {
public:
    explicit TweenService(Engine& engine);
    ~TweenService() override;

    // Transforms. Each reads its start value when it starts (after its delay).
    /// World position.
    Tween moveTo(Transform& target, Vec3 to, float duration);
    Tween localMoveTo(Transform& target, Vec3 to, float duration);
    /// One axis of the world position; the other axes stay free for other tweens.
    Tween moveAxisTo(Transform& target, Axis axis, float to, float duration);
    Tween localMoveAxisTo(Transform& target, Axis axis, float to, float duration);
    /// World rotation to Euler degrees, each angle the shortest way (an exact half turn goes up).
    Tween rotateTo(Transform& target, Vec3 eulerDegrees, float duration);
    Tween localRotateTo(Transform& target, Vec3 eulerDegrees, float duration);
    /// Local scale.
    Tween scaleTo(Transform& target, Vec3 to, float duration);
    Tween scaleTo(Transform& target, float uniform, float duration);

    // Any value. `owner` (may be null) is what kills the tween when destroyed and what
    // killTweensOf matches; the UI's fill amount, anchored position and alpha tweens are these.
    /// A float read from `get` at the start (0 when `get` is empty) and written through `set`.
    Tween floatTo(Object* owner, std::function<float()> get, std::function<void(float)> set, float to,
                  float duration);
    /// A 2D value read from `get` at the start ((0, 0) when `get` is empty), written through `set`.
    Tween vec2To(Object* owner, std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 to,
                 float duration);

    /// Shakes the local position around where it stands at the start: `vibrato` moves a second, each
    /// to a point at `strength` (per axis) from the origin, turned up to `randomness` degrees (0..180)
    /// away from the opposite of the previous move; with `fadeOut` the moves shrink to nothing. The
    /// last move returns to the origin. Points come from the engine's random generator. A yoyo loop
    /// of a shake plays like a restart.
    Tween shakePosition(Transform& target, float duration, Vec3 strength, int vibrato = 10,
                        float randomness = 90, bool snapping = false, bool fadeOut = true);

    /// An empty sequence; `append` tweens to play them one after another.
    Tween sequence();

    /// Kills every tween of `target` (an object's tweens include its transform's, and a transform's
    /// include its object's), and every sequence playing one; with `complete` each jumps to its end
    /// and calls back first. The count killed.
    int killTweensOf(const Object& target, bool complete = false);

    /// Tweens that are active (playing or paused); a sequence and each of its tweens count apart.
    [[nodiscard]] int activeCount() const noexcept;

    void afterRoutines() override;

private:
    friend class Tween;

    enum class Kind : std::uint8_t {
        Move,
        LocalMove,
        MoveAxis,
        LocalMoveAxis,
        Rotate,
        LocalRotate,
        Scale,
        Float,
        Vector2,
        Shake,
        Sequence,
    };
    /// What the tween's target id is, for the liveness test.
    enum class Owner : std::uint8_t { None, Transform, Component, GameObject, Other };

    // Read every frame for every running tween: one cache line.
    struct alignas(64) Hot {
        Object* object = nullptr; // the target or owner; good until dropRemoved() finds it gone
        /// Clock time played since the start: negative while the delay runs.
        Ticks elapsed = 0;
        Ticks duration = 0;
        Vec3 from{0, 0, 0};
        Vec3 to{0, 0, 0};
        float perTick = 0; // 1 / duration
        std::uint32_t generation = 1;
        std::int16_t loops = 1;
        Kind kind = Kind::Move;
        Owner owner = Owner::None;
        Ease ease = kDefaultEase;
        LoopType loopType = LoopType::Restart;
        std::uint8_t axis = 0;
        bool live : 1 = false;
        bool paused : 1 = false;
        bool started : 1 = false;
        bool unscaled : 1 = false;
        bool snapping : 1 = false;
        bool inSequence : 1 = false;

        [[nodiscard]] Transform* transform() const noexcept { return static_cast<Transform*>(object); }
    };
    static_assert(sizeof(Hot) == 64, "a frame of many tweens reads one cache line per tween");
    struct Entry {
        std::uint32_t index = 0;
        std::uint32_t generation = 0;
    };
    /// A tween of a sequence and where it begins in the sequence's pass.
    struct Step : Entry {
        Ticks begin = 0;
        bool joined = false; // begins with the step before it instead of after everything before it
    };
    // Read when a tween starts, ends or does something unusual.
    struct Cold {
        std::function<void()> onComplete;
        std::function<float()> getFloat;
        std::function<void(float)> setFloat;
        std::function<Vec2()> getVec2;
        std::function<void(Vec2)> setVec2;
        detail::WaiterList waiters; // routines awaiting the tween
        ObjectId target;            // of `object`
        std::uint64_t serial = 0;   // creation order: the order of active_
        Ticks delay = 0;
        // Shake
        Vec3 strength{0, 0, 0};
        float randomness = 0;
        int vibrato = 0;
        bool fadeOut = false;
        std::int64_t shakeLoop = -1;
        int segment = 0;
        Vec3 segmentFrom{0, 0, 0};
        Vec3 segmentTo{0, 0, 0};
        Vec3 direction{0, 1, 0};
        // Sequence
        std::vector<Step> children;
        std::int64_t passLoop = -1;
        Ticks cursor = -1;
    };

    Tween create(Kind kind, Transform* transform, Ticks duration);
    Tween createFor(Kind kind, Object* owner, Ticks duration);
    [[nodiscard]] Hot* find(std::uint32_t index, std::uint32_t generation) noexcept;
    [[nodiscard]] const Hot* find(std::uint32_t index, std::uint32_t generation) const noexcept;
    [[nodiscard]] Ticks clockNow(bool unscaled) const noexcept;
    /// What a tween must add to its elapsed time so that the next tween phase brings it to the time
    /// played from now on.
    [[nodiscard]] Ticks sinceLastPhase(bool unscaled) const noexcept;
    [[nodiscard, gnu::always_inline]] inline bool targetAlive(const Hot& hot) const noexcept;
    /// Ends (quietly) the tweens whose target or owner was removed since the last look.
    void dropRemoved();
    [[nodiscard]] Ticks loopLength(std::uint32_t index) const noexcept;
    [[nodiscard]] Ticks span(std::uint32_t index) const noexcept;
    [[nodiscard]] bool targets(std::uint32_t index, ObjectId a, ObjectId b) const noexcept;
    /// Whether killTweensOf(a or b) takes the tween: it or, for a sequence, one of its live tweens
    /// has that target.
    [[nodiscard]] bool killedWith(std::uint32_t index, ObjectId a, ObjectId b) const noexcept;
    [[nodiscard]] static std::uint64_t targetKey(ObjectId id) noexcept {
        return (static_cast<std::uint64_t>(id.index) << 32) | id.generation;
    }
    void indexUnder(ObjectId target, Entry entry);
    void unindexUnder(ObjectId target, std::uint32_t index);

    /// Brings the tween to `run` played since its start (negative: still in its delay); true once
    /// it is at its end.
    [[gnu::always_inline]] inline bool applyAt(std::uint32_t index, Ticks run);
    bool advanceSequence(std::uint32_t index);
    /// Moves a sequence's position within its pass from `from` to `to`, playing what lies between.
    void sweep(std::uint32_t index, Ticks from, Ticks to);
    void rewind(std::uint32_t index);
    void start(std::uint32_t index);
    [[gnu::always_inline]] inline void applyValue(std::uint32_t index, float share);
    void applyEnd(std::uint32_t index);
    void applyShake(std::uint32_t index, Ticks within, std::int64_t loop);
    [[nodiscard]] Vec3 shakePoint(std::uint32_t index, int segment, int segments);
    [[nodiscard]] Vec3 randomDirection();
    void jumpToEnd(std::uint32_t index);
    /// Ends the tween: its completion signal fires and its slot is freed (at the end of the phase
    /// when inside it). Sequences take their tweens with them.
    void retire(std::uint32_t index);
    /// Retires the tween and then calls its completion callback.
    void complete(std::uint32_t index);
    void callBack(std::function<void()>& callback);
    /// Wakes the routines of the tweens that ended, unless the tween phase is still stepping.
    void wakeEnded();

    // Used by Tween.
    void kill(std::uint32_t index, bool complete);
    void append(std::uint32_t sequence, Tween child, bool joined);
    /// Sets each step's begin from the steps before it.
    void layOut(std::uint32_t index);

    std::vector<Hot> hot_;
    std::vector<Cold> cold_;
    std::vector<Entry> active_;
    /// The live tweens by target, and the sequences by the targets of their tweens: so that killing
    /// the tweens of one object never looks at the others'.
    using TargetIndex = std::unordered_map<
        std::uint64_t, std::vector<Entry, SceneAllocator<Entry>>, std::hash<std::uint64_t>, std::equal_to<>,
        SceneAllocator<std::pair<const std::uint64_t, std::vector<Entry, SceneAllocator<Entry>>>>>;
    TargetIndex byTarget_;
    /// Entries of targets that have no tween left, kept with their lists for the next targets, so
    /// that a warm service makes and ends tweens without allocating.
    std::vector<TargetIndex::node_type> spareTargets_;
    std::uint64_t nextSerial_ = 0;
    std::vector<std::uint32_t> free_;
    std::vector<std::uint32_t> freeLater_;
    detail::WaiterList ended_; // waiters of tweens that ended, woken once the service is between steps
    std::uint64_t seenRemovals_ = 0;
    Ticks phaseScaled_ = 0; // clock readings at the last tween phase
    Ticks phaseUnscaled_ = 0;
    bool stepping_ = false;
};

/// The tween service of the engine a component belongs to: `tweens(*this).moveTo(...)`.
[[nodiscard]] TweenService& tweens(const Component& component);

} // namespace furrow
