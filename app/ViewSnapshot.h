#pragma once
// The state of one frame as the viewer's page draws it, as a small JSON text: the scene's name,
// the screen, the main camera, every mesh renderer shown (its shape fitted to its bounds and placed
// by its object, as one matrix, with its material's colour and picture), every UI graphic shown
// (its rect, colour, fill, text or picture, and whether it is a button), in the order they are
// drawn, the on-screen controls a touch can hold or press, and the ads on screen (banner and
// native views in their rects, full-screen ads over everything). Positions are converted to the
// page's right-handed world (z negated); screen rects keep the engine's pixels, origin bottom left.
//
// A picture with pixels is named by an id the page fetches it by (PictureShelf); a picture known
// by its size alone (a simulated ad network's) by its name and size.

#include <cstdint>
#include <deque>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace furrow {

class Engine;
class Texture;

/// A texture's pixels as the page is sent them: RGBA rows top to bottom, at most kMaxSide pixels a
/// side (a larger picture is scaled down).
struct PagePicture {
    static constexpr int kMaxSide = 512;
    std::string id;
    int width = 0;
    int height = 0;
    std::string rgba;
};

/// The pictures the snapshots name, on the engine's side: each texture with pixels is copied once
/// per revision, under an id made of the texture's object id and its revision. At most kMaxPictures
/// are kept for the page; the oldest leaves first.
class PictureShelf {
public:
    static constexpr std::size_t kMaxPictures = 64;

    /// The page's id of the texture's picture now; a picture not yet sent is copied for takeNew().
    [[nodiscard]] std::string idOf(const Texture& texture);
    /// The pictures copied since the last call, and the ids that left the shelf.
    [[nodiscard]] std::vector<std::shared_ptr<const PagePicture>> takeNew() {
        return std::exchange(new_, {});
    }
    [[nodiscard]] std::vector<std::string> takeDropped() { return std::exchange(dropped_, {}); }

private:
    std::set<std::string> sent_;
    std::deque<std::string> order_;
    std::vector<std::shared_ptr<const PagePicture>> new_;
    std::vector<std::string> dropped_;
};

[[nodiscard]] std::string frameSnapshot(Engine& engine, long frame, PictureShelf& pictures);

} // namespace furrow
