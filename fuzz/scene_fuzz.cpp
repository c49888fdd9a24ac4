// The JSON scene reader and the scene builder, with the game's classes and templates: any text is a
// built scene that plays a frame, or one line saying where it is not JSON, or problems of one line
// each with nothing left behind. The input is also the template file "Fuzzed.json" of a scratch
// template folder, so an instance of "Fuzzed" places the input inside itself.

#include "Fuzzing.h"

#include "platform/core/Engine.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/scene/JsonFile.h"
#include "platform/scene/SceneLoader.h"

#include <nlohmann/json.hpp>

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    static const furrow::fuzz::ScratchFolder templates;
    static const furrow::PreferenceStore::SharedScope prefs;
    const std::string_view text = furrow::fuzz::text(data, size);

    std::string error;
    auto doc = furrow::parseJson(text, "fuzz.json", error);
    if (!doc) {
        furrow::fuzz::expectOneLine("parseJson", error);
        return 0;
    }
    templates.write("Fuzzed.json", text);

    furrow::Engine engine;
    furrow::SceneLoader loader(engine, {templates.path(), FURROW_SOURCE_DIR "/data/scenes/templates"});
    furrow::BuiltScene built;
    std::vector<std::string> problems;
    const bool ok = loader.build(furrow::SceneFile{"fuzz.json", std::move(*doc)}, built, problems);
    if (ok != problems.empty()) {
        furrow::fuzz::fail("SceneLoader::build", ok ? "built, with problems" : "refused without a problem");
    }
    for (const std::string& problem : problems) {
        furrow::fuzz::expectOneLine("SceneLoader::build", problem);
    }
    if (!ok && !engine.roots().empty()) {
        furrow::fuzz::fail("SceneLoader::build", "a refused scene left objects behind");
    }
    if (ok) {
        engine.runFrame();
    }
    return 0;
}
