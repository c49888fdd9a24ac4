#pragma once
// Textures made while the game runs (a downloaded promotion picture, a native ad's images) belong
// to the engine: they are assets of the run, named after where the picture came from (its URL), so
// scenes, scripts and logs can name them. A later picture under the same name refreshes the same
// texture, so every widget and material showing it shows the new picture and nothing piles up.

#include <string_view>

namespace furrow {

class Download;
class Engine;
class Texture;
struct Picture;

/// The engine's texture named `name`, now holding `picture`; null (with one error line) when the
/// name is already taken by an asset that is no texture, or the picture is empty.
Texture* textureFromPicture(Engine& engine, std::string_view name, const Picture& picture);
/// The texture of a finished picture download, named after its URL; null while the download runs
/// or when it failed (or is no picture download).
Texture* textureFromDownload(Engine& engine, const Download& download);
/// The engine's texture named `name`, known by its size only (no pixels).
Texture* textureOfSize(Engine& engine, std::string_view name, int width, int height);

} // namespace furrow
