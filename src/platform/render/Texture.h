#pragma once
// A picture held as RGBA bytes (nothing is drawn; the pixels are state that can be observed). A
// texture may also be known by its size alone, without pixels: a simulated ad network's picture.

#include "platform/core/Declare.h"

#include <cstdint>
#include <vector>

namespace furrow {

class Texture final : public Object {
public:
    using Super = void;
    static constexpr std::string_view className = "Texture";
    [[nodiscard]] const ClassDecl& decl() const noexcept override;

    Texture() = default;
    /// A picture of `width` x `height` pixels; `rgba` must hold 4 bytes a pixel, row by row
    /// (anything else leaves an empty picture).
    Texture(int width, int height, std::vector<std::uint8_t> rgba);

    [[nodiscard]] int width() const noexcept { return width_; }
    [[nodiscard]] int height() const noexcept { return height_; }
    [[nodiscard]] const std::vector<std::uint8_t>& pixels() const noexcept { return pixels_; }
    /// Counts the pictures it has held: each load and size change makes a new one, so whoever
    /// keeps a copy of the pixels knows when it is stale.
    [[nodiscard]] std::uint64_t revision() const noexcept { return revision_; }

    /// Replaces the picture; false (nothing changed) unless `rgba` holds 4 bytes a pixel.
    bool load(int width, int height, std::vector<std::uint8_t> rgba);
    /// A picture known by its size only; no pixels.
    void setSizeOnly(int width, int height) noexcept;

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> pixels_;
    std::uint64_t revision_ = 0;
};

} // namespace furrow
