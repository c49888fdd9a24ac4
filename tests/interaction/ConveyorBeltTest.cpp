// The endless belt as the sandbox scene builds it: a minute of running stays within a bounded
// number of segments.
#include "platform/core/Engine.h"
#include "platform/scene/JsonFile.h"
#include "platform/scene/SceneLoader.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace furrow {
namespace {

TEST(ConveyorBelt, RunsAMinuteWithABoundedNumberOfSegments) {
    Engine engine;
    const std::filesystem::path file = FURROW_SOURCE_DIR "/data/scenes/sandbox/conveyor_belt.json";
    std::string error;
    const auto doc = readJsonFile(file, error);
    ASSERT_TRUE(doc) << error;
    SceneLoader loader(engine, {FURROW_SOURCE_DIR "/data/scenes/templates"});
    BuiltScene built;
    std::vector<std::string> problems;
    ASSERT_TRUE(loader.build(SceneFile{file.string(), *doc}, built, problems)) << problems.front();
    GameObject* segments = engine.findByPath("Conveyor/Segments");
    ASSERT_NE(segments, nullptr);

    // A segment leaves the start about every 0.7 s and lives 8 s: about a dozen at a time.
    int fewest = 1000;
    int most = 0;
    for (int second = 0; second < 60; ++second) {
        engine.runSeconds(1);
        if (second >= 10) {
            fewest = std::min(fewest, segments->transform().childCount());
        }
        most = std::max(most, segments->transform().childCount());
    }
    EXPECT_GE(fewest, 10);
    EXPECT_LE(most, 14);
}

} // namespace
} // namespace furrow
