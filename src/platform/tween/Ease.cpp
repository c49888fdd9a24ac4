/*
 * Turns a normalised time into eased progress, with one closed formula per curve, and supplies the
 * table that pairs each curve's name with its integer value. The curve function is a stateless
 * switch that leans on a bounce helper for the bounce family. The table is constant data handed
 * out as a view, so neither part depends on any call order. A new curve needs both a case in the
 * switch and a row in the table.
 */
#include "platform/tween/Ease.h"

#include <array>
#include <cmath>

namespace furrow {

namespace {

constexpr float kPi = 3.14159265358979323846f;
// Back's overshoot: the curve dips about 10% below the start before it leaves.
constexpr float kBackOvershoot = 1.70158f;
// InOutBack halves the height of each half of its curve, which would halve the dip too. The larger
// constant, about 2.595, brings it back to roughly 10%.
constexpr float kBackOvershootInOut = kBackOvershoot * 1.525f;

// Expects t in 0..1. Each later branch shifts t so that it is zero at the middle of its hop, then
// adds that hop's lowest value. For t = 0.5 the second branch gives 7.5625 * 0.04545^2 + 0.75,
// about 0.7656.
float outBounce(float t) noexcept {
    // Four parabolic hops of falling height; the constants make the hops meet at 1.
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    // d squared equals n, so the first parabola reaches exactly 1 at t = 1/d, where the next hop
    // takes over.
    if (t < 1.0f / d) {
        return n * t * t;
    }
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

} // namespace

// Expects t in 0..1. Out curves are their In curve turned round, 1 - In(1 - t); InOut curves join
// the two at t = 0.5, each at half height. Back and Elastic results leave 0..1 on the way, so
// whatever consumes them has to accept values below 0 or above 1.
float detail::easeCurve(Ease ease, float t) noexcept {
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::InSine:
        return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine:
        return std::sin(t * kPi / 2);
    case Ease::InOutSine:
        return -(std::cos(kPi * t) - 1) / 2;
    case Ease::InQuad:
        return t * t;
    case Ease::OutQuad:
        return t * (2 - t);
    case Ease::InOutQuad:
        // Both halves meet at 0.5. For t = 0.75 the second gives 1 - 0.5^2 / 2 = 0.875.
        return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.0f) / 2;
    case Ease::InCubic:
        return t * t * t;
    case Ease::OutCubic:
        return 1 - std::pow(1 - t, 3.0f);
    case Ease::InOutCubic:
        return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.0f) / 2;
    case Ease::InQuart:
        return t * t * t * t;
    case Ease::OutQuart:
        return 1 - std::pow(1 - t, 4.0f);
    case Ease::InOutQuart:
        return t < 0.5f ? 8 * t * t * t * t : 1 - std::pow(-2 * t + 2, 4.0f) / 2;
    case Ease::InQuint:
        return t * t * t * t * t;
    case Ease::OutQuint:
        return 1 - std::pow(1 - t, 5.0f);
    case Ease::InOutQuint:
        return t < 0.5f ? 16 * t * t * t * t * t : 1 - std::pow(-2 * t + 2, 5.0f) / 2;
    case Ease::InExpo:
        // Doubles with every tenth of t: 2^-10 (about 0.001) at 0, 1/32 at 0.5 and 1 at 1.
        return std::pow(2.0f, 10 * t - 10);
    case Ease::OutExpo:
        return 1 - std::pow(2.0f, -10 * t);
    case Ease::InOutExpo:
        return t < 0.5f ? std::pow(2.0f, 20 * t - 10) / 2 : (2 - std::pow(2.0f, -20 * t + 10)) / 2;
    case Ease::InCirc:
        // A t above 1 makes the root's argument negative and the result NaN.
        return 1 - std::sqrt(1 - t * t);
    case Ease::OutCirc:
        return std::sqrt(1 - (t - 1) * (t - 1));
    case Ease::InOutCirc:
        return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2
                        : (std::sqrt(1 - (-2 * t + 2) * (-2 * t + 2)) + 1) / 2;
    case Ease::InElastic:
        // A sine of period 0.3 under an exponential envelope.
        return -std::pow(2.0f, 10 * t - 10) * std::sin((t * 10 - 10.75f) * (2 * kPi / 3));
    case Ease::OutElastic:
        return std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * (2 * kPi / 3)) + 1;
    case Ease::InOutElastic: {
        // Shared by both halves. At t = 0.5 the angle is -1.125 of a period of 4.5, so s is -1 and
        // both branches give 0.5.
        const float s = std::sin((20 * t - 11.125f) * (2 * kPi / 4.5f));
        return t < 0.5f ? -(std::pow(2.0f, 20 * t - 10) * s) / 2 : std::pow(2.0f, -20 * t + 10) * s / 2 + 1;
    }
    case Ease::InBack:
        return (kBackOvershoot + 1) * t * t * t - kBackOvershoot * t * t;
    case Ease::OutBack: {
        const float u = t - 1;
        return 1 + (kBackOvershoot + 1) * u * u * u + kBackOvershoot * u * u;
    }
    case Ease::InOutBack: {
        const float c = kBackOvershootInOut;
        return t < 0.5f ? (std::pow(2 * t, 2.0f) * ((c + 1) * 2 * t - c)) / 2
                        : (std::pow(2 * t - 2, 2.0f) * ((c + 1) * (t * 2 - 2) + c) + 2) / 2;
    }
    case Ease::InBounce:
        return 1 - outBounce(1 - t);
    case Ease::OutBounce:
        return outBounce(t);
    case Ease::InOutBounce:
        // Each half runs the bounce over a doubled t. For t = 0.25 that is (1 - outBounce(0.5)) /
        // 2, about 0.117.
        return t < 0.5f ? (1 - outBounce(1 - 2 * t)) / 2 : (1 + outBounce(2 * t - 1)) / 2;
    case Ease::Flash:
        // Three half waves of a cosine: 0 -> 1 -> 0 -> 1.
        return (1 - std::cos(3 * kPi * t)) / 2;
    }
    // Reached only by a value that matches no case, which then eases linearly. Leaving out a
    // default lets compilers warn about an enumerator that has no case.
    return t;
}

namespace {

// The array's size is deduced from the rows, so adding one needs no count changed.
constexpr std::array kEaseNames{
    EnumEntry{"Linear", static_cast<int>(Ease::Linear)},
    EnumEntry{"InSine", static_cast<int>(Ease::InSine)},
    EnumEntry{"OutSine", static_cast<int>(Ease::OutSine)},
    EnumEntry{"InOutSine", static_cast<int>(Ease::InOutSine)},
    EnumEntry{"InQuad", static_cast<int>(Ease::InQuad)},
    EnumEntry{"OutQuad", static_cast<int>(Ease::OutQuad)},
    EnumEntry{"InOutQuad", static_cast<int>(Ease::InOutQuad)},
    EnumEntry{"InCubic", static_cast<int>(Ease::InCubic)},
    EnumEntry{"OutCubic", static_cast<int>(Ease::OutCubic)},
    EnumEntry{"InOutCubic", static_cast<int>(Ease::InOutCubic)},
    EnumEntry{"InQuart", static_cast<int>(Ease::InQuart)},
    EnumEntry{"OutQuart", static_cast<int>(Ease::OutQuart)},
    EnumEntry{"InOutQuart", static_cast<int>(Ease::InOutQuart)},
    EnumEntry{"InQuint", static_cast<int>(Ease::InQuint)},
    EnumEntry{"OutQuint", static_cast<int>(Ease::OutQuint)},
    EnumEntry{"InOutQuint", static_cast<int>(Ease::InOutQuint)},
    EnumEntry{"InExpo", static_cast<int>(Ease::InExpo)},
    EnumEntry{"OutExpo", static_cast<int>(Ease::OutExpo)},
    EnumEntry{"InOutExpo", static_cast<int>(Ease::InOutExpo)},
    EnumEntry{"InCirc", static_cast<int>(Ease::InCirc)},
    EnumEntry{"OutCirc", static_cast<int>(Ease::OutCirc)},
    EnumEntry{"InOutCirc", static_cast<int>(Ease::InOutCirc)},
    EnumEntry{"InElastic", static_cast<int>(Ease::InElastic)},
    EnumEntry{"OutElastic", static_cast<int>(Ease::OutElastic)},
    EnumEntry{"InOutElastic", static_cast<int>(Ease::InOutElastic)},
    EnumEntry{"InBack", static_cast<int>(Ease::InBack)},
    EnumEntry{"OutBack", static_cast<int>(Ease::OutBack)},
    EnumEntry{"InOutBack", static_cast<int>(Ease::InOutBack)},
    EnumEntry{"InBounce", static_cast<int>(Ease::InBounce)},
    EnumEntry{"OutBounce", static_cast<int>(Ease::OutBounce)},
    EnumEntry{"InOutBounce", static_cast<int>(Ease::InOutBounce)},
    EnumEntry{"Flash", static_cast<int>(Ease::Flash)},
};

} // namespace

// The argument's value is ignored; only its type matters, to choose the overload. The span points
// at a constant with static storage, so it stays valid for the whole run.
std::span<const EnumEntry> enumEntries(Ease) noexcept {
    return kEaseNames;
}

} // namespace furrow
