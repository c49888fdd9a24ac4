/*
 * Stores tweens in reusable slots and moves them on once per frame in afterRoutines(). A slot has
 * a hot part, read for each running tween, and a cold part at the same index for callbacks, shakes
 * and sequences; a generation number tells its present tween from earlier ones. Plain tweens go
 * through applyAt(), while a sequence works out its position and sweeps its children through the
 * same function. Endings pass through retire(), which frees the slot and collects waiting routines
 * for wakeEnded(). Setters and callbacks can create or end tweens in the middle of this work, so
 * slots are looked up again with find() after such calls.
 */
#include "platform/tween/TweenService.h"

#include "platform/core/Prefetch.h"

#include "platform/core/Engine.h"
#include "platform/core/Guarded.h"
#include "platform/core/Transform.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>

namespace furrow {

namespace {

Ticks durationTicks(float seconds) noexcept {
    // Zero, negative and NaN durations all give 0 ticks, which applyAt() treats as ending on the
    // first application.
    return seconds > 0 ? secondsToTicks(seconds) : 0;
}

Vec3 rounded(Vec3 value) noexcept {
    return {std::round(value.x), std::round(value.y), std::round(value.z)};
}

} // namespace

// Both phase times begin at the present, so the first phase counts only the time since the service
// was made.
TweenService::TweenService(Engine& engine)
    : Service(engine)
    , phaseScaled_(clockNow(false))
    , phaseUnscaled_(clockNow(true)) {}

TweenService::~TweenService() = default;

TweenService& tweens(const Component& component) {
    return component.engine().service<TweenService>();
}

Tween TweenService::create(Kind kind, Transform* transform, Ticks duration) {
    return createFor(kind, transform, duration);
}

// Takes a freed slot if there is one, otherwise adds one to both arrays so that their indices stay
// paired. The new entry goes to the end of active_, which makes creation order the order of play.
Tween TweenService::createFor(Kind kind, Object* owner, Ticks duration) {
    std::uint32_t index = 0;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(hot_.size());
        hot_.emplace_back();
        cold_.emplace_back();
    }
    Hot& hot = hot_[index];
    // The generation must survive the reset below; if it went back to its default, handles to an
    // earlier tween of this slot could match the new one.
    const std::uint32_t generation = hot.generation;
    hot = Hot{};
    hot.generation = generation;
    hot.live = true;
    hot.kind = kind;
    hot.duration = duration;
    hot.perTick = duration > 0 ? static_cast<float>(1.0 / static_cast<double>(duration)) : 0.0f;
    hot.elapsed = sinceLastPhase(false);
    Cold& cold = cold_[index];
    cold.target = owner != nullptr ? owner->id() : ObjectId{};
    // Slots are reused in no useful order, so the serial number is what records creation order for
    // killTweensOf().
    cold.serial = nextSerial_++;
    indexUnder(cold.target, {index, generation});
    cold.delay = 0;
    if (owner != nullptr) {
        hot.object = owner;
        // A Transform is a Component too, so it has to be tested first. The kind found here spares
        // the casts in each frame's check of the target.
        if (dynamic_cast<Transform*>(owner) != nullptr) {
            hot.owner = Owner::Transform;
        } else if (dynamic_cast<Component*>(owner) != nullptr) {
            hot.owner = Owner::Component;
        } else if (dynamic_cast<GameObject*>(owner) != nullptr) {
            hot.owner = Owner::GameObject;
        } else {
            hot.owner = Owner::Other;
        }
    }
    // No real loop or cursor is -1, so the first advance sees a change and sets up its shake
    // segment or sequence pass.
    cold.shakeLoop = -1;
    cold.passLoop = -1;
    cold.cursor = -1;
    active_.push_back({index, generation});
    return Tween(this, index, generation);
}

Tween TweenService::moveTo(Transform& target, Vec3 to, float duration) {
    Tween tween = create(Kind::Move, &target, durationTicks(duration));
    hot_[tween.index()].to = to;
    return tween;
}

Tween TweenService::localMoveTo(Transform& target, Vec3 to, float duration) {
    Tween tween = create(Kind::LocalMove, &target, durationTicks(duration));
    hot_[tween.index()].to = to;
    return tween;
}

Tween TweenService::moveAxisTo(Transform& target, Axis axis, float to, float duration) {
    Tween tween = create(Kind::MoveAxis, &target, durationTicks(duration));
    // Taken after create(), which may have added a slot.
    Hot& hot = hot_[tween.index()];
    hot.axis = static_cast<std::uint8_t>(axis);
    hot.to[hot.axis] = to;
    return tween;
}

Tween TweenService::localMoveAxisTo(Transform& target, Axis axis, float to, float duration) {
    Tween tween = create(Kind::LocalMoveAxis, &target, durationTicks(duration));
    Hot& hot = hot_[tween.index()];
    hot.axis = static_cast<std::uint8_t>(axis);
    hot.to[hot.axis] = to;
    return tween;
}

Tween TweenService::rotateTo(Transform& target, Vec3 eulerDegrees, float duration) {
    Tween tween = create(Kind::Rotate, &target, durationTicks(duration));
    // Kept as given for now; start() replaces it with the equivalent angles nearest to the start,
    // which is not known yet.
    hot_[tween.index()].to = eulerDegrees;
    return tween;
}

Tween TweenService::localRotateTo(Transform& target, Vec3 eulerDegrees, float duration) {
    Tween tween = create(Kind::LocalRotate, &target, durationTicks(duration));
    hot_[tween.index()].to = eulerDegrees;
    return tween;
}

Tween TweenService::scaleTo(Transform& target, Vec3 to, float duration) {
    Tween tween = create(Kind::Scale, &target, durationTicks(duration));
    hot_[tween.index()].to = to;
    return tween;
}

Tween TweenService::scaleTo(Transform& target, float uniform, float duration) {
    return scaleTo(target, Vec3(uniform), duration);
}

Tween TweenService::floatTo(Object* owner, std::function<float()> get, std::function<void(float)> set,
                            float to, float duration) {
    Tween tween = createFor(Kind::Float, owner, durationTicks(duration));
    // A float travels in the x of the vector, so it shares the interpolation and snapping of the
    // other kinds. The getter is not called until start().
    hot_[tween.index()].to.x = to;
    cold_[tween.index()].getFloat = std::move(get);
    cold_[tween.index()].setFloat = std::move(set);
    return tween;
}

Tween TweenService::vec2To(Object* owner, std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 to,
                           float duration) {
    Tween tween = createFor(Kind::Vector2, owner, durationTicks(duration));
    hot_[tween.index()].to = Vec3(to, 0);
    cold_[tween.index()].getVec2 = std::move(get);
    cold_[tween.index()].setVec2 = std::move(set);
    return tween;
}

Tween TweenService::shakePosition(Transform& target, float duration, Vec3 strength, int vibrato,
                                  float randomness, bool snapping, bool fadeOut) {
    Tween tween = create(Kind::Shake, &target, durationTicks(duration));
    hot_[tween.index()].snapping = snapping;
    Cold& cold = cold_[tween.index()];
    cold.strength = strength;
    // Vibrato is a number of segments per second and at least 1. Randomness bounds the turn
    // between one swing and the next, from 0 for a plain reversal to 180.
    cold.vibrato = std::max(vibrato, 1);
    cold.randomness = std::clamp(randomness, 0.0f, 180.0f);
    cold.fadeOut = fadeOut;
    return tween;
}

Tween TweenService::sequence() {
    // The duration stays 0 because loopLength() works the length out from the children whenever it
    // is needed.
    return createFor(Kind::Sequence, nullptr, 0);
}

TweenService::Hot* TweenService::find(std::uint32_t index, std::uint32_t generation) noexcept {
    // The index is checked before the slot is read. retire() advances the generation, so a handle
    // from before fails here even after the slot has a new tween.
    if (index >= hot_.size() || hot_[index].generation != generation || !hot_[index].live) {
        return nullptr;
    }
    return &hot_[index];
}

const TweenService::Hot* TweenService::find(std::uint32_t index, std::uint32_t generation) const noexcept {
    if (index >= hot_.size() || hot_[index].generation != generation || !hot_[index].live) {
        return nullptr;
    }
    return &hot_[index];
}

Ticks TweenService::clockNow(bool unscaled) const noexcept {
    const Clock& clock = engine().clock();
    return unscaled ? clock.unscaledTicks() : clock.frameStartTicks();
}

Ticks TweenService::sinceLastPhase(bool unscaled) const noexcept {
    // The next phase adds the time since the last one; what lies before now must not count.
    return (unscaled ? phaseUnscaled_ : phaseScaled_) - clockNow(unscaled);
}

bool TweenService::targetAlive(const Hot& hot) const noexcept {
    // Targets that were removed are dropped by dropRemoved(), so the pointer is good here.
    switch (hot.owner) {
    case Owner::Transform:
    case Owner::Component:
        // An object can be marked destroyed while its memory still exists; its tweens stop at once
        // rather than at its removal.
        return !static_cast<const Component*>(hot.object)->isDestroyed();
    case Owner::GameObject:
        return !static_cast<const GameObject*>(hot.object)->isDestroyed();
    case Owner::None:
    case Owner::Other:
        break;
    }
    return true;
}

void TweenService::dropRemoved() {
    const std::uint64_t removals = Object::removals();
    // The removal counter makes the usual case one comparison; the scan of all slots runs only
    // after some object was removed.
    if (removals == seenRemovals_) {
        return;
    }
    seenRemovals_ = removals;
    for (std::uint32_t index = 0; index < hot_.size(); ++index) {
        const Hot& hot = hot_[index];
        // The target is looked up by id because the stored pointer may already dangle. This must
        // run before anything follows hot.object.
        if (hot.live && hot.owner != Owner::None && Object::resolve(cold_[index].target) == nullptr) {
            retire(index);
        }
    }
}

// For a sequence, adds up steps and lets joined ones overlap. Steps of 100, a joined 150 and then
// 50 ticks give 200: the first two both begin at 0, the group ends at 150, and the last runs from
// there.
Ticks TweenService::loopLength(std::uint32_t index) const noexcept {
    if (hot_[index].kind != Kind::Sequence) {
        return hot_[index].duration;
    }
    Ticks groupBegin = 0;
    Ticks end = 0;
    for (const Step& step : cold_[index].children) {
        if (find(step.index, step.generation) != nullptr) {
            groupBegin = step.joined ? groupBegin : end;
            end = std::max(end, groupBegin + span(step.index));
        }
    }
    return end;
}

// Stores each step's begin for the sweep that follows. It is worked out again for each sweep
// because a child that ended in between pulls the later ones forward.
void TweenService::layOut(std::uint32_t index) {
    // As loopLength: a step starts where everything before it ends, a joined one with the step
    // before it; steps that ended take no time.
    Ticks groupBegin = 0;
    Ticks end = 0;
    for (Step& step : cold_[index].children) {
        if (find(step.index, step.generation) == nullptr) {
            step.begin = end;
            continue;
        }
        groupBegin = step.joined ? groupBegin : end;
        step.begin = groupBegin;
        end = std::max(end, groupBegin + span(step.index));
    }
}

Ticks TweenService::span(std::uint32_t index) const noexcept {
    // The delay counts once, not per loop: a delay of 10 and three loops of 40 ticks take 130.
    // Loop counts below 1 count as one loop, so the span stays finite.
    return cold_[index].delay + loopLength(index) * std::max<Ticks>(hot_[index].loops, 1);
}

void TweenService::afterRoutines() {
    const Ticks scaledNow = clockNow(false);
    const Ticks unscaledNow = clockNow(true);
    const Ticks scaledDelta = scaledNow - phaseScaled_;
    const Ticks unscaledDelta = unscaledNow - phaseUnscaled_;
    // Moved on before any tween runs, so a tween made by a callback in this phase measures its
    // start from this phase and not from the one before.
    phaseScaled_ = scaledNow;
    phaseUnscaled_ = unscaledNow;
    // While this is set, retire() holds slots back and wakeEnded() does nothing, so no ended slot
    // is reused and no routine resumes in the middle of the loop.
    stepping_ = true;
    dropRemoved();
    // Tweens created during this phase (by completion callbacks) first advance in the next one.
    const std::size_t count = active_.size();
    for (std::size_t n = 0; n < count; ++n) {
        // A crowd's tweens and their targets are far apart in memory: each is asked for ahead of
        // its turn (a tween's state first, then its target), so the loop does not wait for either.
        if (n + 2 * kPrefetchAhead < count) {
            prefetch(&hot_[active_[n + 2 * kPrefetchAhead].index]);
        }
        if (n + kPrefetchAhead < count) {
            const Hot& ahead = hot_[active_[n + kPrefetchAhead].index];
            prefetch(ahead.object);
            if (ahead.owner == Owner::Transform) {
                prefetch(&ahead.transform()->localPosition());
            }
        }
        // Copied, because a callback that creates a tween may grow active_ and move its entries.
        const Entry entry = active_[n];
        Hot& hot = hot_[entry.index];
        // Skips entries whose tween ended and children of sequences, which their sequence
        // advances; both leave the list after the loop.
        if (hot.generation != entry.generation || !hot.live || hot.inSequence) {
            continue;
        }
        // Its elapsed time stands still while the phase clocks move on, so the paused stretch is
        // not made up later.
        if (hot.paused) {
            continue;
        }
        if (!targetAlive(hot)) {
            retire(entry.index);
            continue;
        }
        hot.elapsed += hot.unscaled ? unscaledDelta : scaledDelta;
        const bool ended =
            hot.kind == Kind::Sequence ? advanceSequence(entry.index) : applyAt(entry.index, hot.elapsed);
        // Callbacks run while advancing may have killed it already.
        if (ended && find(entry.index, entry.generation) != nullptr) {
            complete(entry.index);
        }
    }
    stepping_ = false;
    // The erase keeps the order of the remaining entries, and with it the creation order. The
    // held-back slots become free after it, when no stale entry refers to them.
    std::erase_if(active_, [this](const Entry& entry) {
        const Hot& hot = hot_[entry.index];
        return hot.generation != entry.generation || !hot.live || hot.inSequence;
    });
    free_.insert(free_.end(), freeLater_.begin(), freeLater_.end());
    freeLater_.clear();
    wakeEnded();
}

void TweenService::wakeEnded() {
    // During a phase, or a kill from one of its callbacks, the waiters stay collected;
    // afterRoutines() calls this again at its end.
    if (!stepping_) {
        ended_.wakeAll();
    }
}

// Reads the start value at the first application, not at creation, so a tween with a delay or a
// later step of a sequence sets out from where its target is by then.
void TweenService::start(std::uint32_t index) {
    Hot& hot = hot_[index];
    hot.started = true;
    // Only transform tweens hold a transform.
    const auto transform = [&hot] { return hot.transform(); };
    switch (hot.kind) {
    case Kind::Move:
        hot.from = transform()->position();
        break;
    case Kind::LocalMove:
    case Kind::Shake:
        hot.from = transform()->localPosition();
        break;
    case Kind::MoveAxis:
        hot.from[hot.axis] = transform()->position()[hot.axis];
        break;
    case Kind::LocalMoveAxis:
        hot.from[hot.axis] = transform()->localPosition()[hot.axis];
        break;
    case Kind::Rotate:
    case Kind::LocalRotate: {
        hot.from = hot.kind == Kind::Rotate ? transform()->eulerAngles() : transform()->localEulerAngles();
        // The end is moved next to the start, so interpolating the angles turns the shortest way.
        for (int i = 0; i < 3; ++i) {
            // From 350 to 10 degrees the shortest turn is +20, so the end becomes 370 and the
            // angle climbs 20 degrees instead of falling 340.
            hot.to[i] = hot.from[i] + shortestDeltaDegrees(hot.from[i], hot.to[i]);
        }
        break;
    }
    case Kind::Scale:
        hot.from = transform()->localScale();
        break;
    case Kind::Float: {
        Cold& cold = cold_[index];
        // Without a getter the value starts from 0.
        hot.from.x = cold.getFloat ? cold.getFloat() : 0.0f;
        break;
    }
    case Kind::Vector2: {
        Cold& cold = cold_[index];
        hot.from = Vec3(cold.getVec2 ? cold.getVec2() : Vec2(0, 0), 0);
        break;
    }
    case Kind::Sequence:
        break;
    }
}

// Puts the tween where it stands after run ticks of play and returns true once it has reached its
// end. It does not complete the tween; the caller does that, since a sequence needs its children
// again for later loops.
bool TweenService::applyAt(std::uint32_t index, Ticks run) {
    Hot& hot = hot_[index];
    // Negative time lies before the start, as in a child's delay. Returning before start() keeps
    // the start value unread until the delay is over.
    if (run < 0) {
        return false;
    }
    if (!hot.started) {
        start(index);
    }
    // The zero duration is tested first, which also protects the division below. A tween without
    // length ends here even if it was to loop for ever.
    if (hot.duration <= 0 || (hot.loops > 0 && run >= hot.duration * hot.loops)) {
        applyEnd(index);
        return true;
    }
    // Most tweens are in their first loop; the division is left to the others.
    const Ticks loop = run < hot.duration ? 0 : run / hot.duration;
    // With a duration of 100 and three loops, a run of 250 is loop 2 at 50 ticks; a run of 300 has
    // already ended above.
    const Ticks within = run < hot.duration ? run : run % hot.duration;
    // Shakes leave here, so neither ease nor yoyo affects them.
    if (hot.kind == Kind::Shake) {
        applyShake(index, within, loop);
        return false;
    }
    const float progress = static_cast<float>(within) * hot.perTick;
    // A yoyo loop plays the loop before it backwards.
    const bool backward = hot.loopType == LoopType::Yoyo && (loop & 1) != 0;
    // Reversing the progress before easing retraces the same curve: 30 of 100 ticks into a
    // backward loop gives the ease at 0.7.
    applyValue(index, evaluateEase(hot.ease, backward ? 1.0f - progress : progress));
    return false;
}

void TweenService::applyValue(std::uint32_t index, float share) {
    const Hot& hot = hot_[index];
    // The ends are applied exactly as given, not as a sum that rounds.
    Vec3 value = hot.from + (hot.to - hot.from) * share;
    if (share == 1.0f) {
        value = hot.to;
    } else if (share == 0.0f) {
        value = hot.from;
    }
    // Rounding comes after the exact ends, so a snapped tween rests on whole numbers too: an end
    // of 2.4 is applied as 2.
    if (hot.snapping) {
        value = rounded(value);
    }
    // Only transform tweens hold a transform.
    const auto transform = [&hot] { return hot.transform(); };
    switch (hot.kind) {
    case Kind::Move:
        // A root's world position is its local one; writing it directly spares a call per tween.
        if (transform()->gameObject().parent() == nullptr) {
            transform()->setLocalPosition(value);
        } else {
            transform()->setPosition(value);
        }
        break;
    case Kind::LocalMove:
        transform()->setLocalPosition(value);
        break;
    case Kind::MoveAxis: {
        // The other two axes are read afresh each time, so tweens on different axes of one object
        // can run together.
        Vec3 position = transform()->position();
        position[hot.axis] = value[hot.axis];
        transform()->setPosition(position);
        break;
    }
    case Kind::LocalMoveAxis:
        transform()->setLocalPosition(withAxis(transform()->localPosition(), hot.axis, value[hot.axis]));
        break;
    case Kind::Rotate:
        transform()->setEulerAngles(value);
        break;
    case Kind::LocalRotate:
        transform()->setLocalEulerAngles(value);
        break;
    case Kind::Scale:
        transform()->setLocalScale(value);
        break;
    case Kind::Float:
        if (cold_[index].setFloat) {
            cold_[index].setFloat(value.x);
        }
        break;
    case Kind::Vector2:
        if (cold_[index].setVec2) {
            cold_[index].setVec2(Vec2(value));
        }
        break;
    case Kind::Shake:
        transform()->setLocalPosition(hot.from);
        break;
    case Kind::Sequence:
        break;
    }
}

void TweenService::applyEnd(std::uint32_t index) {
    const Hot& hot = hot_[index];
    // Two yoyo loops go there and back and finish at the start value; three finish at the end
    // value.
    const bool endsAtStart = hot.loopType == LoopType::Yoyo && hot.loops > 0 && hot.loops % 2 == 0;
    // Shakes come back to where they began; applyValue puts them there whatever the share.
    applyValue(index, endsAtStart ? 0.0f : 1.0f);
}

// Moves in straight lines between offsets drawn by shakePoint(), added to the start position. A
// vibrato of 10 over half a second makes 5 segments of 0.1 seconds; at 0.25 seconds the shake is
// halfway through segment 2.
void TweenService::applyShake(std::uint32_t index, Ticks within, std::int64_t loop) {
    Hot& hot = hot_[index];
    Cold& cold = cold_[index];
    const double seconds = ticksToSeconds(hot.duration);
    const int segments = std::max(1, static_cast<int>(std::lround(cold.vibrato * seconds)));
    const double segmentTicks = static_cast<double>(hot.duration) / segments;
    // Each new loop sets out from the start position with a fresh first point, as the loop before
    // it was heading back there.
    if (cold.shakeLoop != loop) {
        cold.shakeLoop = loop;
        cold.segment = 0;
        cold.segmentFrom = Vec3(0);
        cold.segmentTo = shakePoint(index, 0, segments);
    }
    // The upper bound covers rounding in the division, which could otherwise name a segment past
    // the last.
    const int segment = std::min(segments - 1, static_cast<int>(static_cast<double>(within) / segmentTicks));
    // Every point is drawn in turn, even those a long frame skips, so the draws do not depend on the
    // frame rate.
    while (cold.segment < segment) {
        ++cold.segment;
        cold.segmentFrom = cold.segmentTo;
        cold.segmentTo = shakePoint(index, cold.segment, segments);
    }
    const float along =
        static_cast<float>((static_cast<double>(within) - cold.segment * segmentTicks) / segmentTicks);
    Vec3 position = hot.from + cold.segmentFrom + (cold.segmentTo - cold.segmentFrom) * along;
    if (hot.snapping) {
        position = rounded(position);
    }
    hot.transform()->setLocalPosition(position);
}

// Returns the offset at which a segment ends. The first direction is random; each later one is the
// previous direction reversed and then turned by a random angle, which makes the shake swing from
// side to side.
Vec3 TweenService::shakePoint(std::uint32_t index, int segment, int segments) {
    Cold& cold = cold_[index];
    // The last segment leads back to no offset, so the shake closes without a jump. It draws no
    // random numbers.
    if (segment >= segments - 1) {
        return Vec3(0);
    }
    // Directions stay in the axes that have a strength. A turn out of those axes shortens the move
    // instead, so a shake along one axis still varies its reach.
    const Vec3 free{cold.strength.x != 0 ? 1.0f : 0.0f, cold.strength.y != 0 ? 1.0f : 0.0f,
                    cold.strength.z != 0 ? 1.0f : 0.0f};
    Vec3 direction = randomDirection();
    if (segment > 0) {
        const float turn = engine().random().range(-cold.randomness, cold.randomness);
        direction = quatAngleAxis(turn, direction) * -cold.direction;
    }
    direction *= free;
    // With strength on x alone and a turned direction whose x is -0.6, the length is 0.6: the
    // direction becomes -1 on x and the reach 0.6, so a strength of 2 gives -1.2 before fading.
    const float length = glm::length(direction);
    const float reach = segment > 0 ? std::min(length, 1.0f) : 1.0f;
    // A direction almost wholly outside the allowed axes cannot be normalized; the previous one is
    // reversed instead.
    cold.direction = length < 1e-4f ? -cold.direction : direction / length;
    // With 5 segments the factors are 1, 0.8, 0.6 and 0.4, and the fifth point is zero in any
    // case.
    const float fade =
        cold.fadeOut ? static_cast<float>(segments - segment) / static_cast<float>(segments) : 1.0f;
    return cold.direction * cold.strength * (reach * fade);
}

Vec3 TweenService::randomDirection() {
    Random& random = engine().random();
    const float x = random.range(-1.0f, 1.0f);
    const float y = random.range(-1.0f, 1.0f);
    const float z = random.range(-1.0f, 1.0f);
    const Vec3 v{x, y, z};
    const float length = glm::length(v);
    // A vector too short to divide by its length is replaced with the up direction.
    return length < 1e-4f ? kUp : v / length;
}

// Turns elapsed time into a pass and a position in it, then sweeps from the cursor to there. With
// a length of 100 and a run of 130, pass 1 is at 30; as a yoyo pass it runs backwards, from beyond
// 100 down to 70. Returns true when the last pass is finished.
bool TweenService::advanceSequence(std::uint32_t index) {
    const std::uint32_t generation = hot_[index].generation;
    if (hot_[index].elapsed < 0) {
        return false;
    }
    hot_[index].started = true;
    const Ticks length = loopLength(index);
    const Ticks run = hot_[index].elapsed;
    const Ticks loops = hot_[index].loops;
    const bool done = length <= 0 || (loops > 0 && run >= length * loops);
    const std::int64_t loop = length <= 0 ? 0 : done ? loops - 1 : run / length;
    // At the end this is the full length and not the remainder, which would be 0 and put the
    // sequence back at the beginning of its pass.
    const Ticks within = done ? length : run % length;
    const bool yoyo = hot_[index].loopType == LoopType::Yoyo;
    if (cold_[index].passLoop != loop) {
        const std::int64_t previous = cold_[index].passLoop;
        if (previous >= 0) {
            // Finish the pass that ended during this frame.
            const bool wasBackward = yoyo && (previous & 1) != 0;
            sweep(index, cold_[index].cursor, wasBackward ? 0 : length);
            // A callback in the sweep may have ended this sequence; false keeps the caller from
            // completing it a second time.
            if (find(index, generation) == nullptr) {
                return false;
            }
        }
        const bool backward = yoyo && (loop & 1) != 0;
        // A new forward pass needs the children back at their start values. The first pass has
        // nothing to undo, and a backward pass begins where the forward one ended.
        if (!backward && previous >= 0) {
            rewind(index);
        }
        cold_[index].passLoop = loop;
        // Just outside the pass, so that tweens at its very edge are played too.
        cold_[index].cursor = backward ? length + 1 : -1;
    }
    const bool backward = yoyo && (loop & 1) != 0;
    const Ticks position = backward ? length - within : within;
    sweep(index, cold_[index].cursor, position);
    if (find(index, generation) == nullptr) {
        return false;
    }
    cold_[index].cursor = position;
    return done;
}

// Plays the children touched by moving from one position to another, forwards or backwards by the
// order of the two. Only the forward direction calls completion callbacks and resumes waiters.
void TweenService::sweep(std::uint32_t index, Ticks from, Ticks to) {
    const std::uint32_t generation = hot_[index].generation;
    // Indexing: a completion callback may append to or end this sequence.
    layOut(index);
    if (to >= from) {
        for (std::size_t k = 0; k < cold_[index].children.size(); ++k) {
            // Copied, because a callback may add to the children and move them.
            const Step child = cold_[index].children[k];
            if (find(child.index, child.generation) == nullptr) {
                continue;
            }
            const Ticks begin = child.begin;
            const Ticks childSpan = span(child.index);
            const Ticks end = begin + childSpan;
            // A child that ended exactly at the old cursor is left out, so it is not called back
            // twice. The cursor of -1 at the start of a pass still lets in a child without length
            // at 0.
            if (end > from && begin <= to) {
                if (!targetAlive(hot_[child.index])) {
                    retire(child.index);
                    continue;
                }
                // The time is capped at the child's span, so a long frame lands on its end. A
                // child beginning at 50 with a delay of 10 gets a run of 20 when the sequence is
                // at 80.
                if (applyAt(child.index, std::min(to - begin, childSpan) - cold_[child.index].delay) &&
                    to >= end) {
                    // Each forward pass over a tween's end calls it back.
                    callBack(cold_[child.index].onComplete);
                    // The waiters are taken without retiring the child, which has to stay alive
                    // for the next pass.
                    ended_.takeAll(cold_[child.index].waiters);
                    if (find(index, generation) == nullptr) {
                        return;
                    }
                }
            }
        }
        return;
    }
    const std::vector<Step>& children = cold_[index].children;
    // Last to first, so where steps share a target, the earlier one writes last and its value
    // stands.
    for (std::size_t k = children.size(); k-- > 0;) {
        const Step child = children[k];
        if (find(child.index, child.generation) == nullptr) {
            continue;
        }
        const Ticks begin = child.begin;
        const Ticks end = begin + span(child.index);
        if (begin < from && end >= to && targetAlive(hot_[child.index])) {
            // Moving back past a child's beginning or into its delay puts it at its start value;
            // negative time would leave it where it was.
            applyAt(child.index, std::max<Ticks>(to - begin - cold_[child.index].delay, 0));
        }
    }
}

void TweenService::rewind(std::uint32_t index) {
    const std::vector<Step>& children = cold_[index].children;
    for (std::size_t k = children.size(); k-- > 0;) {
        const Step child = children[k];
        // A child that has not started has no start value to return to.
        if (find(child.index, child.generation) != nullptr && hot_[child.index].started &&
            targetAlive(hot_[child.index])) {
            applyAt(child.index, 0);
        }
    }
}

void TweenService::jumpToEnd(std::uint32_t index) {
    Hot& hot = hot_[index];
    const Ticks length = loopLength(index);
    if (hot.loops < 0) {
        // A tween that loops for ever ends with the loop it is in.
        const Ticks run = std::max<Ticks>(0, hot.elapsed);
        // With a length of 100 and 250 ticks elapsed this gives 3 loops, so the end lies at 300.
        // The cap keeps the count within the 16 bits of the field.
        hot.loops = static_cast<std::int16_t>(std::min<Ticks>(length > 0 ? run / length + 1 : 1, kMaxLoops));
    }
    // The exact end takes the place of the elapsed time, which also skips any delay still to run.
    hot.elapsed = length * std::max<Ticks>(hot.loops, 1);
    if (hot.kind == Kind::Sequence) {
        advanceSequence(index);
    } else {
        applyAt(index, hot.elapsed);
    }
}

// Ends the tween in this slot without calling its completion callback, together with the children
// still alive in it. The slot is marked dead and given its next generation first, so a call that
// comes back here for the same tween returns at once.
void TweenService::retire(std::uint32_t index) {
    Hot& hot = hot_[index];
    if (!hot.live) {
        return;
    }
    hot.live = false;
    // Wrapping skips 0, the generation a default handle carries.
    if (++hot.generation == 0) {
        hot.generation = 1;
    }
    Cold& cold = cold_[index];
    ended_.takeAll(cold.waiters);
    unindexUnder(cold.target, index);
    // Indexing: the vector stays in the slot (keeping its capacity) but retiring may reach it again.
    for (std::size_t k = 0; k < cold.children.size(); ++k) {
        const Entry child = cold.children[k];
        // append() listed the sequence under its children's targets too, so those entries have to
        // go as well.
        unindexUnder(cold_[child.index].target, index);
        if (find(child.index, child.generation) != nullptr) {
            retire(child.index);
        }
    }
    cold.children.clear();
    cold.onComplete = nullptr;
    cold.getFloat = nullptr;
    cold.setFloat = nullptr;
    cold.getVec2 = nullptr;
    cold.setVec2 = nullptr;
    if (stepping_) {
        freeLater_.push_back(index);
    } else {
        free_.push_back(index);
    }
}

// The callback is moved out because retire() clears it, and called after the tween has ended: its
// handle already reads as inactive there. Waiting routines resume later, through wakeEnded().
void TweenService::complete(std::uint32_t index) {
    std::function<void()> callback = std::move(cold_[index].onComplete);
    cold_[index].onComplete = nullptr;
    retire(index);
    callBack(callback);
}

void TweenService::callBack(std::function<void()>& callback) {
    if (!callback) {
        return;
    }
    guardedCall(engine().logger(), "A tween's completion callback", callback);
    // The callback may have removed objects; their tweens must go before the caller touches
    // another target pointer.
    dropRemoved();
}

// Without completeFirst the tween stops where it is and its callback is dropped. With it, the
// tween jumps to its end first; if its target is already destroyed the jump is left out, but the
// callback still runs.
void TweenService::kill(std::uint32_t index, bool completeFirst) {
    if (!completeFirst) {
        retire(index);
        wakeEnded();
        return;
    }
    const std::uint32_t generation = hot_[index].generation;
    dropRemoved();
    if (find(index, generation) != nullptr && targetAlive(hot_[index])) {
        jumpToEnd(index);
    }
    // Checked again, because the jump may have run callbacks or setters that ended this tween.
    if (find(index, generation) != nullptr) {
        complete(index);
    }
    wakeEnded();
}

void TweenService::append(std::uint32_t sequence, Tween child, bool joined) {
    Hot* own = &hot_[sequence];
    if (own->kind != Kind::Sequence) {
        engine().error("Only a sequence can take appended tweens.");
        return;
    }
    Hot* added = find(child.index(), child.generation());
    if (added == nullptr || child.index() == sequence) {
        engine().error("A sequence cannot take a tween that has ended.");
        return;
    }
    if (added->inSequence || added->started || own->started) {
        engine().error("A sequence takes only tweens that have not started, before it starts itself.");
        return;
    }
    if (added->loops < 0) {
        engine().error("A tween that loops for ever cannot be part of a sequence; it plays once.");
        // span() needs a finite number of loops to place the steps that follow.
        added->loops = 1;
    }
    added->inSequence = true;
    // From here the sequence sets the child's pace, so a pause made before has no more effect.
    added->paused = false;
    Step step;
    step.index = child.index();
    step.generation = child.generation();
    // The first step has nothing to join, so it counts as appended.
    step.joined = joined && !cold_[sequence].children.empty();
    cold_[sequence].children.push_back(step);
    // Listing the sequence under the child's target lets killTweensOf() find it through that
    // child.
    indexUnder(cold_[step.index].target, {sequence, own->generation});
}

bool TweenService::targets(std::uint32_t index, ObjectId a, ObjectId b) const noexcept {
    const ObjectId target = cold_[index].target;
    // Tweens without an owner have a null target, which must match nothing, not even a null id.
    return !target.isNull() && (target == a || target == b);
}

// A child in a sequence is not killed on its own; the sequence answers for it and ends as a whole
// when one of its live children has the target.
bool TweenService::killedWith(std::uint32_t index, ObjectId a, ObjectId b) const noexcept {
    const Hot& hot = hot_[index];
    if (!hot.live || hot.inSequence) {
        return false;
    }
    if (targets(index, a, b)) {
        return true;
    }
    if (hot.kind == Kind::Sequence) {
        for (const Entry& child : cold_[index].children) {
            if (find(child.index, child.generation) != nullptr && targets(child.index, a, b)) {
                return true;
            }
        }
    }
    return false;
}

void TweenService::indexUnder(ObjectId target, Entry entry) {
    if (target.isNull()) {
        return;
    }
    const std::uint64_t key = targetKey(target);
    auto found = byTarget_.find(key);
    // A node put aside by unindexUnder() gets the new key and goes back into the map, which saves
    // allocating a node and its list again.
    if (found == byTarget_.end() && !spareTargets_.empty()) {
        TargetIndex::node_type spare = std::move(spareTargets_.back());
        spareTargets_.pop_back();
        spare.key() = key;
        found = byTarget_.insert(std::move(spare)).position;
    } else if (found == byTarget_.end()) {
        found = byTarget_.try_emplace(key).first;
    }
    found->second.push_back(entry);
}

void TweenService::unindexUnder(ObjectId target, std::uint32_t index) {
    if (target.isNull()) {
        return;
    }
    const auto found = byTarget_.find(targetKey(target));
    if (found == byTarget_.end()) {
        return;
    }
    // Removes all entries of the slot at once; a sequence with several children on one target is
    // listed there several times.
    std::erase_if(found->second, [index](const Entry& entry) { return entry.index == index; });
    if (found->second.empty()) {
        spareTargets_.push_back(byTarget_.extract(found));
    }
}

// Treats a GameObject and its Transform as one target, whichever is passed; another component
// stands for itself alone. Returns how many tweens were killed, a sequence counting as one.
int TweenService::killTweensOf(const Object& target, bool completeFirst) {
    ObjectId a = target.id();
    ObjectId b = a;
    if (const auto* object = dynamic_cast<const GameObject*>(&target)) {
        b = object->transform().id();
    } else if (const auto* transform = dynamic_cast<const Transform*>(&target)) {
        b = transform->gameObject().id();
    }
    int killed = 0;
    // In creation order, as the tweens run; a tween that completing one of them starts on the same
    // target is killed too, as it would be found after them.
    std::uint64_t from = 0;
    std::vector<Entry> due;
    for (;;) {
        // The matches are copied out first, because killing changes the lists they come from.
        due.clear();
        for (const ObjectId id : {a, b}) {
            if (const auto found = byTarget_.find(targetKey(id)); found != byTarget_.end()) {
                for (const Entry& entry : found->second) {
                    if (find(entry.index, entry.generation) != nullptr && cold_[entry.index].serial >= from) {
                        due.push_back(entry);
                    }
                }
            }
            if (b == a) {
                break;
            }
        }
        if (due.empty()) {
            return killed;
        }
        std::sort(due.begin(), due.end(), [this](const Entry& x, const Entry& y) {
            return cold_[x.index].serial < cold_[y.index].serial;
        });
        // Serial numbers differ between slots, so after sorting, repeated entries of one sequence
        // stand side by side and unique() can drop them.
        due.erase(std::unique(due.begin(), due.end(),
                              [](const Entry& x, const Entry& y) { return x.index == y.index; }),
                  due.end());
        // The next round looks only at tweens made from here on. If this round kills serials 3 and
        // 5 while the next number is 8, a tween started by a callback gets 8 or more and is found
        // then; a round without matches ends the loop.
        from = nextSerial_;
        for (const Entry& entry : due) {
            // An earlier kill in this round may already have ended the tween.
            if (find(entry.index, entry.generation) != nullptr && killedWith(entry.index, a, b)) {
                kill(entry.index, completeFirst);
                ++killed;
            }
        }
    }
}

// Counts live slots, so paused tweens and the children of sequences are included.
int TweenService::activeCount() const noexcept {
    int count = 0;
    for (const Hot& hot : hot_) {
        count += hot.live ? 1 : 0;
    }
    return count;
}

} // namespace furrow
