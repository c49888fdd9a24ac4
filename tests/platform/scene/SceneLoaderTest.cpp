/*
 * Checks SceneLoader and the JSON reading beneath it. Good scenes are built into a fresh engine
 * through load(), and the tests then look at the objects, fields, references, events and wake
 * order. Two tables of faulty input drive parameterized tests: one for scenes that parse but break
 * a rule of the format, one for text that is not acceptable JSON. Both expect a single line that
 * names the place, and a refused scene must leave neither objects nor woken components behind. The
 * remaining tests cover several problems in one file, assets shared between scenes, and templates
 * from files.
 */
#include "SceneTestClasses.h"

#include "platform/core/Engine.h"
#include "platform/scene/AssetLibrary.h"
#include "platform/scene/JsonFile.h"
#include "platform/scene/SceneLoader.h"

#include <gtest/gtest.h>

#include <fstream>
#include <unistd.h>

namespace furrow::scenetest {
namespace {

using nlohmann::json;

// Keeps the outcome together with the problems, so a test can look at either after the loader is
// gone.
struct LoadResult {
    bool ok = false;
    BuiltScene built;
    std::vector<std::string> problems;
};

// Builds the document under the name "test.json", which is therefore the start of the expected
// error lines. The loader lives only for this call, so whatever a test reads afterwards must stand
// on its own in the engine or in the result. Without template directories only templates within
// the document can be found.
LoadResult load(Engine& engine, const json& doc, std::vector<std::filesystem::path> templateDirs = {}) {
    LoadResult result;
    SceneLoader loader(engine, std::move(templateDirs));
    result.ok = loader.build(SceneFile{"test.json", doc}, result.built, result.problems);
    return result;
}

// One scene that sets each kind of field the test below reads. Tractor comes before Shed and yet
// refers to it, so references must wait until all objects exist. The same object is named by path
// and by id, and "Level/Shed" is given to an object field and to a component field alike. The horn
// asset is found by its name.
const json kFullScene = json::parse(R"({
  "scene": "Yard",
  "assets": [ { "class": "SceneClip", "name": "horn", "length": 1.5 } ],
  "objects": [
    { "name": "Level", "id": "level", "tag": "GameManager",
      "children": [
        { "name": "Tractor", "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2],
          "components": [ { "class": "SceneProbe", "id": "tractorProbe",
             "count": 7, "speed": 2.5, "flag": true, "label": "go", "mode": "Park",
             "offset": [1, 0, -1], "tint": "#FF000080", "turn": [0, 45, 0],
             "target": "Level/Shed", "anchor": "#shed", "partner": "Level/Shed", "clip": "horn",
             "numbers": [3, 1, 2], "stops": ["#level", "Level/Shed"],
             "wheel": { "radius": 0.4, "hub": "#shed" },
             "onDone": [ { "target": "Level/Shed", "component": "SceneProbe", "method": "Ping", "argument": 2 },
                         { "target": "#shed", "method": "SetActive", "argument": false } ] } ] },
        { "name": "Shed", "id": "shed", "active": false, "components": [ { "class": "SceneProbe" } ] }
      ] }
  ] })");

TEST(SceneLoader, SetsEveryKindOfFieldByItsDeclaredName) {
    Engine engine;
    const LoadResult result = load(engine, kFullScene);
    ASSERT_TRUE(result.ok) << (result.problems.empty() ? "" : result.problems.front());
    EXPECT_EQ(result.built.name, "Yard");
    // Tractor and Shed are children of Level, so only one root is expected.
    ASSERT_EQ(result.built.roots.size(), 1u);
    GameObject* tractor = engine.findByPath("Level/Tractor");
    GameObject* shed = engine.findByPath("Level/Shed");
    ASSERT_NE(tractor, nullptr);
    ASSERT_NE(shed, nullptr);
    EXPECT_EQ(result.built.roots[0]->tag(), "GameManager");
    EXPECT_FALSE(shed->activeSelf());
    EXPECT_EQ(tractor->transform().localPosition(), Vec3(1, 2, 3));
    // The angle is compared with a tolerance because it is worked out again from the stored
    // rotation and may differ by rounding.
    EXPECT_NEAR(tractor->transform().localEulerAngles().y, 90, 1e-3);
    EXPECT_EQ(tractor->transform().localScale(), Vec3(2, 2, 2));

    const SceneProbe* probe = tractor->GetComponent<SceneProbe>();
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->count, 7);
    EXPECT_FLOAT_EQ(probe->speed, 2.5f);
    EXPECT_TRUE(probe->flag);
    EXPECT_EQ(probe->label, "go");
    EXPECT_EQ(probe->mode, Mode::Park);
    EXPECT_EQ(probe->offset, Vec3(1, 0, -1));
    EXPECT_FLOAT_EQ(probe->tint.r, 1);
    EXPECT_FLOAT_EQ(probe->tint.g, 0);
    // The last pair of "#FF000080" is the alpha: hexadecimal 80 is 128, and 128/255 is about
    // 0.502.
    EXPECT_NEAR(probe->tint.a, 128 / 255.0f, 1e-6);
    EXPECT_NEAR(eulerFromQuat(probe->turn).y, 45, 1e-3);
    EXPECT_EQ(probe->target.get(), shed);
    // The type of the field decides what a reference yields: the same Shed gives its object for
    // target, its transform for anchor and its SceneProbe for partner.
    EXPECT_EQ(probe->anchor.get(), &shed->transform());
    EXPECT_EQ(probe->partner.get(), shed->GetComponent<SceneProbe>());
    ASSERT_NE(probe->clip.get(), nullptr);
    // Both pointers must be equal, which shows that the field refers to the asset in the engine's
    // library and not to a copy.
    EXPECT_EQ(probe->clip.get(), engine.service<AssetLibrary>().get<SceneClip>("horn"));
    EXPECT_FLOAT_EQ(probe->clip->length, 1.5f);
    EXPECT_EQ(probe->numbers, (std::vector<int>{3, 1, 2}));
    ASSERT_EQ(probe->stops.size(), 2u);
    EXPECT_EQ(probe->stops[0].get(), result.built.roots[0]);
    EXPECT_FLOAT_EQ(probe->wheel.radius, 0.4f);
    EXPECT_EQ(probe->wheel.hub.get(), shed);

    ASSERT_EQ(probe->onDone.calls.size(), 2u);
    // The first call passes the 2 from the file to Ping. Shed is inactive at this point, so a call
    // by name reaches components of inactive objects too.
    probe->onDone.Invoke();
    EXPECT_EQ(shed->GetComponent<SceneProbe>()->pinged, 2);
}

TEST(SceneLoader, WakesComponentsInFileOrderOnceTheSceneIsComplete) {
    Engine engine;
    // The order is kept in a list outside the engine, so entries from earlier tests have to be
    // cleared first.
    awakeOrder().clear();
    const json doc = json::parse(R"({ "objects": [
        { "name": "A", "components": [ { "class": "SceneProbe", "target": "C" } ],
          "children": [ { "name": "B", "components": [ { "class": "SceneProbe" } ] } ] },
        { "name": "C", "components": [ { "class": "SceneProbe" } ] } ] })");
    ASSERT_TRUE(load(engine, doc).ok);
    // The order is an object, then its children, then the next root. A refers to C, which comes
    // last, so waking A before the scene is complete would let it see a missing target.
    EXPECT_EQ(awakeOrder(), (std::vector<std::string>{"A", "B", "C"}));
}

// One faulty scene that is valid JSON; "what" also becomes the name of the test.
struct BadScene {
    const char* what;
    const char* json;
    const char* expected; // a part of the single error line
};

class SceneLoaderRefuses : public ::testing::TestWithParam<BadScene> {};

// The scenes contain an object called Good, often ahead of the fault, so that there is something
// the loader could wrongly leave behind. After the refusal the engine must have no roots, Good
// must not be found and no component may have woken. This holds only if the loader finishes all
// its checks before it wakes anything.
TEST_P(SceneLoaderRefuses, WithOneLineNamingFileObjectAndFieldAndLeavesNothing) {
    Engine engine;
    awakeOrder().clear();
    const LoadResult result = load(engine, json::parse(GetParam().json));
    EXPECT_FALSE(result.ok);
    ASSERT_EQ(result.problems.size(), 1u) << result.problems.front();
    EXPECT_NE(result.problems[0].find(GetParam().expected), std::string::npos) << result.problems[0];
    EXPECT_TRUE(result.problems[0].starts_with("test.json: ")) << result.problems[0];
    EXPECT_TRUE(engine.roots().empty());
    EXPECT_EQ(engine.Find("Good"), nullptr);
    EXPECT_TRUE(awakeOrder().empty()) << "a refused scene woke " << awakeOrder().front();
}

// Messages give the object path, the component and field and, in many rows, the JSON place. The
// number rows sit just past a limit: 4294967297 is 2^32 + 1 and would wrap to 1,
// 18446744073709551615 is 2^64 - 1 and would become -1, and -2147483649 is one below the smallest
// 32-bit integer. The largest float is about 3.4e38, so -1e39 already turns into infinity. Control
// characters in names must come out as \x0D or \x0A, or one error would spread over several lines.
const BadScene kBadScenes[] = {
    {"unknown component", R"({"objects":[{"name":"Good","components":[{"class":"SceneProbe"}]},
        {"name":"X","components":[{"class":"Nope"}]}]})",
     "X: unknown component Nope (at /objects/1/components/0/class)"},
    {"unknown field",
     R"({"objects":[{"name":"Good","children":[{"name":"X","components":[{"class":"SceneProbe","sped":1}]}]}]})",
     "Good/X: SceneProbe.sped: SceneProbe has no field sped (at /objects/0/children/0/components/0/sped)"},
    {"wrong type", R"({"objects":[{"name":"Good","components":[{"class":"SceneProbe","count":"three"}]}]})",
     "Good: SceneProbe.count: expected an integer, found \"three\""},
    {"float for int", R"({"objects":[{"name":"Good","components":[{"class":"SceneProbe","count":1.5}]}]})",
     "SceneProbe.count: expected an integer, found 1.5"},
    {"unknown enum entry",
     R"({"objects":[{"name":"Good","components":[{"class":"SceneProbe","mode":"Fly"}]}]})",
     "SceneProbe.mode: expected one of Idle, Drive, Park, found \"Fly\""},
    {"dangling path",
     R"({"objects":[{"name":"Good","components":[{"class":"SceneProbe","target":"Good/Nowhere"}]}]})",
     "Good: SceneProbe.target: no object at path \"Good/Nowhere\""},
    {"dangling id", R"({"objects":[{"name":"Good","components":[{"class":"SceneProbe","stops":["#a","#b"]}]},
        {"name":"A","id":"a"}]})",
     "SceneProbe.stops[1]: no object or component has id \"b\" (at /objects/0/components/0/stops/1)"},
    {"reference without the component",
     R"({"objects":[{"name":"Good","components":[{"class":"SceneProbe","partner":"Other"}]},
        {"name":"Other"}]})",
     "SceneProbe.partner: \"Other\" has no SceneProbe"},
    {"duplicate id", R"({"objects":[{"name":"Good","id":"a"},{"name":"B","id":"a"}]})",
     "test.json: /objects/1/id: duplicate id \"a\""},
    {"record field",
     R"({"objects":[{"name":"Good","components":[{"class":"SceneProbe","wheel":{"size":1}}]}]})",
     "SceneProbe.wheel.size: Wheel has no field size"},
    {"event method", R"({"objects":[{"name":"Good","components":[{"class":"SceneProbe",
        "onDone":[{"target":"Good","component":"SceneProbe","method":"Pong"}]}]}]})",
     "SceneProbe.onDone[0].method: SceneProbe has no by-name method Pong"},
    {"event argument", R"({"objects":[{"name":"Good","components":[{"class":"SceneProbe",
        "onDone":[{"target":"Good","component":"SceneProbe","method":"Ping","argument":"x"}]}]}]})",
     "SceneProbe.onDone[0].argument: expected an integer argument, found \"x\""},
    {"event component missing", R"({"objects":[{"name":"Good","components":[{"class":"SceneProbe",
        "onDone":[{"target":"Good","component":"SceneNeedy","method":"Ping"}]}]}]})",
     "SceneProbe.onDone[0].component: Good has no SceneNeedy component"},
    {"unknown asset", R"({"objects":[{"name":"Good","components":[{"class":"SceneProbe","clip":"beep"}]}]})",
     "SceneProbe.clip: no asset is named \"beep\""},
    {"object entry", R"({"objects":[{"name":"Good","colour":"red"}]})", "Good: colour: unknown entry"},
    {"description not text", R"({"description":["two","lines"],"objects":[{"name":"Good"}]})",
     "test.json: /description: the description is one line of text"},
    {"description of two lines", R"({"description":"one\ntwo","objects":[{"name":"Good"}]})",
     "test.json: /description: the description is one line of text"},
    {"transform as a component", R"({"objects":[{"name":"Good","components":[{"class":"Transform"}]}]})",
     "the transform is set by position, rotation and scale"},
    // Bases that only name what their kinds share: each was once added as a component doing nothing.
    // The structure of the file itself.
    {"a file that is no object", R"([{"name":"Good"}])",
     "test.json: /: a scene file is a JSON object, found array"},
    {"an unknown top-level entry", R"({"objects":[{"name":"Good"}],"extras":1})", "unknown entry \"extras\""},
    {"a scene name that is no text", R"({"scene":3,"objects":[{"name":"Good"}]})",
     "the scene name is a string"},
    {"a description that is no text", R"({"description":["a"],"objects":[{"name":"Good"}]})",
     "the description is one line of text"},
    {"assets that are no list", R"({"assets":{},"objects":[{"name":"Good"}]})", "assets are a list"},
    {"an asset that is no object", R"({"assets":[3],"objects":[{"name":"Good"}]})",
     "an asset is an object with class and name"},
    {"an asset without a name", R"({"assets":[{"class":"SceneClip"}],"objects":[{"name":"Good"}]})",
     "an asset needs a \"class\" and a \"name\""},
    {"an asset of no asset class", R"({"assets":[{"class":"Nope","name":"x"}],"objects":[{"name":"Good"}]})",
     "unknown asset class Nope"},
    {"two assets of one name",
     R"({"assets":[{"class":"SceneClip","name":"a"},{"class":"SceneClip","name":"a"}],
        "objects":[{"name":"Good"}]})",
     "duplicate asset name a"},
    {"objects that are no list", R"({"objects":{"name":"Good"}})",
     "/objects: expected a list of objects, found object"},
    {"an object that is no object", R"({"objects":[{"name":"Good"},3]})",
     "an object is a JSON object, found"},
    {"components that are no list", R"({"objects":[{"name":"Good","components":{}}]})",
     "components are a list"},
    {"a component without a class", R"({"objects":[{"name":"Good","components":[{"clip":"x"}]}]})",
     "Good: a component needs a \"class\" (a string) (at /objects/0/components/0)"},
    {"an active flag that is no flag", R"({"objects":[{"name":"Good","active":"yes"}]})",
     "expected true or false"},
    {"an empty id", R"({"objects":[{"name":"Good","id":""}]})", "an id is a non-empty string"},
    {"the base of every component", R"({"objects":[{"name":"Good","components":[{"class":"Behaviour"}]}]})",
     "Good: Behaviour is not a component that a scene can add (at /objects/0/components/0/class)"},
    {"the base of images and texts", R"({"objects":[{"name":"Good","components":[{"class":"Graphic"}]}]})",
     "Good: Graphic is not a component that a scene can add"},
    {"the base of pressable widgets",
     R"({"objects":[{"name":"Good","components":[{"class":"Selectable"}]}]})",
     "Good: Selectable is not a component that a scene can add"},
    {"the base of world texts", R"({"objects":[{"name":"Good","components":[{"class":"Text3D"}]}]})",
     "Good: Text3D is not a component that a scene can add"},
    {"unnamed object", R"({"objects":[{"name":"Good"},{"tag":"Player"}]})",
     "/objects/1/name: every object needs"},
    {"bad vector", R"({"objects":[{"name":"Good","position":[1,2]}]})", "Good: position: expected [x, y, z]"},
    {"unknown template",
     R"({"objects":[{"name":"Good","components":[{"class":"SceneProbe","target":"template:Car"}]}]})",
     "no template named Car"},
    // Numbers that do not fit would wrap or turn into infinity instead of being refused.
    {"int past 32 bits",
     R"({"objects":[{"name":"Good","components":[{"class":"SceneProbe","count":4294967297}]}]})",
     "SceneProbe.count: expected an integer from -2147483648 to 2147483647, found 4294967297"},
    {"int past 64 bits",
     R"({"objects":[{"name":"Good","components":[{"class":"SceneProbe","count":18446744073709551615}]}]})",
     "SceneProbe.count: expected an integer from -2147483648 to 2147483647"},
    {"negative int past 32 bits",
     R"({"objects":[{"name":"Good","components":[{"class":"SceneProbe","count":-2147483649}]}]})",
     "SceneProbe.count: expected an integer from -2147483648 to 2147483647"},
    {"float past its range",
     R"({"objects":[{"name":"Good","components":[{"class":"SceneProbe","speed":1e300}]}]})",
     "SceneProbe.speed: expected a number within the float range"},
    {"vector past the float range", R"({"objects":[{"name":"Good","position":[0,-1e39,0]}]})",
     "Good: position: expected [x, y, z]"},
    {"vector field past the float range",
     R"({"objects":[{"name":"Good","components":[{"class":"SceneProbe","offset":[1e300,0,0]}]}]})",
     "SceneProbe.offset: expected [x, y, z]"},
    {"event argument past 32 bits", R"({"objects":[{"name":"Good","components":[{"class":"SceneProbe",
        "onDone":[{"target":"Good","component":"SceneProbe","method":"Ping","argument":3000000000}]}]}]})",
     "SceneProbe.onDone[0].argument: expected an integer argument from -2147483648 to 2147483647"},
    {"line breaks in a field name",
     R"({"objects":[{"name":"Good","components":[{"class":"SceneProbe","sp\red\nx":1}]}]})",
     "SceneProbe has no field sp\\x0Ded\\x0Ax (at /objects/0/components/0/sp\\x0Ded\\x0Ax)"},
    {"control characters in a name and a class",
     R"({"objects":[{"name":"Good"},{"name":"X\n\u001b[2J","components":[{"class":"No\tpe"}]}]})",
     "X\\x0A\\x1B[2J: unknown component No\\x09pe"},
};

// Turns the description into a test name, in which GoogleTest allows only letters, digits and
// underscores: "float for int" becomes float_for_int. Names must also be unique within the suite,
// so two descriptions may not differ in punctuation alone.
INSTANTIATE_TEST_SUITE_P(Cases, SceneLoaderRefuses, ::testing::ValuesIn(kBadScenes), [](const auto& info) {
    std::string name = info.param.what;
    for (char& c : name) {
        // The cast is needed because isalnum is undefined for negative values, which a plain char
        // can hold.
        c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    }
    return name;
});

// The three problems are the count and the speed of A and the class of B. The loader must
// therefore carry on after a bad field and after a bad object, so that an author sees all mistakes
// in one run.
TEST(SceneLoader, ReportsEveryProblemOfAFileOnItsOwnLine) {
    Engine engine;
    const LoadResult result = load(engine, json::parse(R"({"objects":[
        {"name":"A","components":[{"class":"SceneProbe","count":"x","speed":"y"}]},
        {"name":"B","components":[{"class":"Nope"}]}]})"));
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.problems.size(), 3u);
}

struct BadJson {
    const char* what;
    // A std::string, because some cases contain NUL bytes. Those are built with an explicit
    // length, since a plain literal would be cut off at the first NUL.
    std::string text;
    const char* expected; // the error line after the file name
};

class JsonFileRefuses : public ::testing::TestWithParam<BadJson> {};

// The expected text follows the file name directly, so each case fixes the exact line and column.
// Only the start of the error is compared, which leaves the parser free to add details after it.
TEST_P(JsonFileRefuses, WithOneLineNamingFileLineAndColumn) {
    std::string error;
    EXPECT_FALSE(parseJson(GetParam().text, "Bad.json", error));
    EXPECT_TRUE(error.starts_with(std::string("Bad.json:") + GetParam().expected)) << error;
}

// Each of these once crashed the program (a stack overflow, an uncaught exception) or silently
// kept only part of the file.
const BadJson kBadJson[] = {
    {"deep arrays", "{\"objects\": " + std::string(1000, '[') + std::string(1000, ']') + "}",
     "1:268: malformed JSON: nested deeper than 256 levels"},
    {"deep objects",
     [] {
         // Each level adds the five characters {"a": so the 257th brace, the first one too deep,
         // stands at column 256 * 5 + 1 = 1281. In the array case the outer object is level one
         // and takes 12 columns before the first bracket, so the 256th bracket is one too deep, at
         // 12 + 256 = 268.
         std::string text;
         for (int i = 0; i < 1000; ++i) {
             text += "{\"a\":";
         }
         return text + "1" + std::string(1000, '}');
     }(),
     "1:1281: malformed JSON: nested deeper than 256 levels"},
    {"number past a double", "{\n  \"objects\": [1e999]\n}",
     "2:19: malformed JSON: number overflow parsing '1e999'"},
    {"duplicate key", "{\"objects\": [{\"name\": \"A\"}],\n \"objects\": []}",
     "2:2: malformed JSON: duplicate key \"objects\" in one object"},
    {"truncated", "{\"objects\": [{\"name\": \"A", "1:25: malformed JSON: syntax error"},
    {"empty", "", "1:1: malformed JSON: syntax error"},
    // The same key written with an escape: the second would silently replace the first.
    {"duplicate key by an escape", R"({"name": "A", "n\u0061me": "B"})",
     "1:15: malformed JSON: duplicate key \"name\" in one object"},
    {"duplicate objects by an escape", "{\"objects\": [{\"name\": \"A\"}],\n \"\\u006fbjects\": []}",
     "2:2: malformed JSON: duplicate key \"objects\" in one object"},
    {"an escaped key shown escaped", R"({"\u001b[2J": 1, "\u001b[2J": 2})",
     "1:18: malformed JSON: duplicate key \"\\x1B[2J\" in one object"},
    // A NUL byte is no end of the document: what follows it is not read as nothing.
    {"a NUL after a sound document", std::string("{\"objects\": []}\0{\"junk", 23),
     "1:16: malformed JSON: a NUL byte outside any string"},
    {"a NUL inside a document", std::string("{\"objects\": \0[]}", 17),
     "1:13: malformed JSON: a NUL byte outside any string"},
    {"a NUL inside a string", std::string("{\"name\": \"A\0B\"}", 16),
     "1:12: malformed JSON: syntax error while parsing value - invalid string: control character U+0000"},
    {"a syntax error before a NUL", std::string("{\"objects\" [] \0", 16),
     "1:12: malformed JSON: syntax error while parsing object separator"},
    // Bytes that are no UTF-8, or a terminal's escape, are not echoed as they are.
    {"bytes that are no text", "{\"name\": \xFF\x1B[2J}",
     "1:10: malformed JSON: syntax error while parsing value - invalid literal; last read: '\"name\": "
     "\\xFF'"},
    {"bytes that are no text in a string", "{\"name\": \"A\xFF\x1B[2J\"}",
     "1:12: malformed JSON: syntax error while parsing value - invalid string: ill-formed UTF-8 byte; last "
     "read: '\"A\\xFF'"},
};

// Names the cases by the same rule as the scene table above; here too the descriptions have to
// remain different once other characters have become underscores.
INSTANTIATE_TEST_SUITE_P(Cases, JsonFileRefuses, ::testing::ValuesIn(kBadJson), [](const auto& info) {
    std::string name = info.param.what;
    for (char& c : name) {
        c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    }
    return name;
});

// The key "name" occurs at the top, inside "a" and in both entries of "b", which is allowed
// because each belongs to another object. The strings hold a quote and brackets, which would upset
// a duplicate check that counted brackets without following strings.
TEST(JsonFile, KeepsEqualKeysOfDifferentObjectsAndQuotesInsideStrings) {
    std::string error;
    const auto doc = parseJson(R"({"a": {"name": "x\"}{["}, "b": [{"name": 1}, {"name": 2}], "name": "[{"})",
                               "Good.json", error);
    ASSERT_TRUE(doc) << error;
    // Reading the second entry shows that equal keys in neighbouring objects did not replace each
    // other.
    EXPECT_EQ((*doc)["b"][1]["name"], 2);
}

// On some systems a directory can be opened as a stream and then yields no data, which would look
// like an empty file. The test relies on data/scenes being present in the source tree, and
// compares only the end of the message because the path before it differs between machines.
TEST(JsonFile, ADirectoryIsNamedAsOneInsteadOfReadAsEmpty) {
    std::string error;
    EXPECT_FALSE(readJsonFile(FURROW_SOURCE_DIR "/data/scenes", error));
    EXPECT_TRUE(error.ends_with("/data/scenes: is a directory, not a JSON file")) << error;
}

TEST(JsonFile, MalformedJsonNamesFileLineAndColumn) {
    std::string error;
    // On the third line the comma after "A" stands at column 17. The brace at column 18 is where
    // the parser wanted another key, so 3:18 is the place to name.
    const auto doc =
        parseJson("{\n  \"objects\": [\n    {\"name\": \"A\",}\n  ]\n}\n", "data/scenes/Bad.json", error);
    EXPECT_FALSE(doc);
    EXPECT_TRUE(error.starts_with("data/scenes/Bad.json:3:18: malformed JSON: ")) << error;
}

TEST(SceneLoader, ReusesAnAssetAlreadyDefinedByAnEarlierScene) {
    Engine engine;
    const json first = json::parse(R"({"assets":[{"class":"SceneClip","name":"horn","length":1}]})");
    const json second = json::parse(R"({"assets":[{"class":"SceneClip","name":"horn","length":9}],
        "objects":[{"name":"A","components":[{"class":"SceneProbe","clip":"horn"}]}]})");
    // The order matters: the first scene puts horn with length 1 into the engine, and the second
    // offers the same name with length 9.
    ASSERT_TRUE(load(engine, first).ok);
    ASSERT_TRUE(load(engine, second).ok);
    // Length 1 shows that the earlier asset was kept and the later definition was not applied, so
    // references held from the first scene stay valid.
    EXPECT_FLOAT_EQ(engine.Find("A")->GetComponent<SceneProbe>()->clip->length, 1);
    // SceneProbe is a component. The class must be checked even though an asset named horn exists,
    // or the mistake would pass as a reuse.
    const json clash = json::parse(R"({"assets":[{"class":"SceneProbe","name":"horn"}]})");
    const LoadResult refused = load(engine, clash);
    ASSERT_EQ(refused.problems.size(), 1u);
    EXPECT_NE(refused.problems[0].find("SceneProbe is not an asset class"), std::string::npos)
        << refused.problems[0];
}

TEST(SceneLoader, ReadsTemplatesFromTheSceneAndFromTemplateFiles) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("furrow_scene_templates-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    {
        // The inner block closes the stream, so the template is completely written before the
        // loader looks for it.
        std::ofstream out(dir / "Crate.json");
        out << R"({"templates":[{"name":"Crate","children":[{"name":"Lid"}],
                  "components":[{"class":"SceneProbe","target":"Crate/Lid","count":4}]}]})";
    }
    Engine engine;
    const LoadResult result = load(engine, json::parse(R"({
        "templates":[{"name":"Car","components":[{"class":"SceneProbe"}]}],
        "objects":[{"name":"Spawner","components":[{"class":"SceneProbe","target":"template:Crate",
                                                    "stops":["template:Car","template:Crate/Lid"]}]}]})"),
                                   {dir});
    ASSERT_TRUE(result.ok) << result.problems.front();
    // Car comes from the scene and Crate from its file. Crate is referred to twice, once as a
    // whole and once for its Lid, but is counted once.
    EXPECT_EQ(result.built.templates.size(), 2u);
    const SceneProbe* spawner = engine.Find("Spawner")->GetComponent<SceneProbe>();
    GameObject* crate = spawner->target.get();
    ASSERT_NE(crate, nullptr);
    EXPECT_TRUE(crate->isTemplate());
    // A template is held inactive in the hierarchy, so it serves as a pattern for copies without
    // taking part in the scene.
    EXPECT_FALSE(crate->activeInHierarchy());
    EXPECT_EQ(crate->GetComponent<SceneProbe>()->count, 4);
    EXPECT_EQ(crate->GetComponent<SceneProbe>()->target->name(), "Lid");
    // Both ways must lead to the same Lid object; a second Crate built for the second reference
    // would give a different pointer.
    EXPECT_EQ(spawner->stops[1].get(), crate->GetComponent<SceneProbe>()->target.get());
    // Looking up objects by name must pass over templates, or game code could take the pattern for
    // an object of the scene.
    EXPECT_EQ(engine.Find("Crate"), nullptr);
    std::filesystem::remove_all(dir);
}

} // namespace
} // namespace furrow::scenetest
