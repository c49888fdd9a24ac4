#pragma once
// The JSON Schema of scene and template files, generated from the class declarations: every
// component and asset class with its fields, so editors can validate and complete scene files.
// `furrow schema > data/scenes/scene.schema.json` writes the checked-in copy.

#include <nlohmann/json.hpp>

namespace furrow {

/// The schema for the classes registered in this program.
[[nodiscard]] nlohmann::json sceneSchema();

} // namespace furrow
