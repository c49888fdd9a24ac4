// Loading a scene of 2,000 objects with 4,000 components, against parsing the same JSON alone.
#include "Figures.h"

#include "platform/core/Engine.h"
#include "platform/core/detail/SceneBuilding.h"
#include "platform/scene/SceneLoader.h"

#include <nlohmann/json.hpp>

#include <fmt/format.h>

namespace {

using nlohmann::json;

/// 200 panels of 10 widgets each; every object has a rect and an image or a label, and every
/// button refers to its panel by path.
std::string sceneText() {
    // Each panel is one object with nine children, so 200 panels make 2,000 objects, and two
    // components on each make 4,000. In the braces below, the JSON library reads a list made up
    // only of pairs that start with a string as an object, and any other list as an array.
    json objects = json::array();
    for (int panel = 0; panel < 200; ++panel) {
        json children = json::array();
        for (int widget = 0; widget < 9; ++widget) {
            // Even widgets get an image and odd ones a label: five and four per panel.
            json second = widget % 2 == 0
                              ? json{{"class", "Image"}, {"fillAmount", 0.5}, {"color", {1, 0.5, 0.25, 1}}}
                              : json{{"class", "Text"}, {"text", fmt::format("Label {}", widget)}};
            children.push_back(
                {{"name", fmt::format("Widget{}", widget)},
                 {"position", {widget, 0, 0}},
                 {"components",
                  {{{"class", "UiRect"}, {"size", {100, 40}}, {"anchoredPosition", {0, widget * 40}}},
                   second}}});
        }
        objects.push_back(
            {{"name", fmt::format("Panel{}", panel)},
             {"tag", "Untagged"},
             {"components", {{{"class", "Canvas"}, {"sortingOrder", panel}}, {{"class", "UiRect"}}}},
             {"children", children}});
    }
    // Indented by one space, so the parser also has line breaks and white space to skip.
    return json{{"scene", "Bench"}, {"objects", objects}}.dump(1);
}

// Generated on the first call and kept, so both benchmarks parse the same string.
const std::string& text() {
    static const std::string value = sceneText();
    return value;
}

void BM_ParseSceneJson(benchmark::State& state) {
    for (auto _ : state) {
        json doc = json::parse(text());
        benchmark::DoNotOptimize(doc);
    }
}
BENCHMARK(BM_ParseSceneJson)->Unit(benchmark::kMillisecond);

void BM_LoadScene(benchmark::State& state) {
    furrow::Engine engine;
    for (auto _ : state) {
        // The parse is timed as part of the load. The ratio to parsing alone therefore starts at
        // about 1, and the limit of 3 leaves building roughly two parses' worth of time.
        furrow::SceneFile file{"bench.json", json::parse(text())};
        furrow::SceneLoader loader(engine, {});
        furrow::BuiltScene built;
        std::vector<std::string> problems;
        if (!loader.build(file, built, problems)) {
            state.SkipWithError(problems.front().c_str());
            return;
        }
        // Clearing the engine is untimed, but each iteration needs it: the engine is shared, and
        // objects would otherwise pile up from load to load.
        state.PauseTiming();
        furrow::detail::SceneBuilding::destroySceneObjects(engine);
        engine.runFrame();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadScene)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return furrow::bench::runFigures(
        argc, argv,
        {
            {"scene-load-2000-objects", "BM_LoadScene", "", "ms", ""},
            {"scene-load-vs-json-parse", "BM_LoadScene", "BM_ParseSceneJson", "ratio", "<= 3"},
        });
}
