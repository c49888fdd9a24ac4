#pragma once
// Sizes and screen positions of the mobile ad SDK's banner and native express views.

#include <string>
#include <string_view>

namespace furrow {

/// Where an ad view sits on the screen.
enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

[[nodiscard]] std::string_view adPositionName(AdPosition position) noexcept;

/// Width and height in the SDK's size units; the smart banner spans the screen width and picks
/// its height from the screen.
class AdSize {
public:
    constexpr AdSize(int width, int height) noexcept
        : width_(width)
        , height_(height) {}

    [[nodiscard]] static constexpr AdSize Banner() noexcept { return {320, 50}; }
    [[nodiscard]] static constexpr AdSize MediumRectangle() noexcept { return {300, 250}; }
    [[nodiscard]] static constexpr AdSize IABBanner() noexcept { return {468, 60}; }
    [[nodiscard]] static constexpr AdSize Leaderboard() noexcept { return {728, 90}; }
    [[nodiscard]] static constexpr AdSize SmartBanner() noexcept { return AdSize(true); }

    [[nodiscard]] constexpr int Width() const noexcept { return width_; }
    [[nodiscard]] constexpr int Height() const noexcept { return height_; }
    [[nodiscard]] constexpr bool isSmartBanner() const noexcept { return smart_; }
    /// "SmartBanner", or "WxH".
    [[nodiscard]] std::string describe() const;

    friend constexpr bool operator==(const AdSize&, const AdSize&) = default;

private:
    explicit constexpr AdSize(bool smart) noexcept
        : width_(-1)
        , height_(-2)
        , smart_(smart) {}

    int width_;
    int height_;
    bool smart_ = false;
};

} // namespace furrow
