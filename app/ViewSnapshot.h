#pragma once
// The state of one frame as the viewer's page draws it, as a small JSON text: the scene's name,
// the screen, the main camera, every mesh renderer shown (its shape fitted to its bounds and placed
// by its object, as one matrix), and every UI graphic shown (its rect, colour, fill, text, and
// whether it is a button), in the order they are drawn, and whether a full-screen ad covers it. Positions are
// converted to the page's right-handed world (z negated); screen rects keep the engine's pixels, origin
// bottom left.

#include <string>

namespace furrow {

class Engine;

[[nodiscard]] std::string frameSnapshot(Engine& engine, long frame);

} // namespace furrow
