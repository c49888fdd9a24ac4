// The typewriter label and the kit's test screens.

#include "ads/CrossPromo.h"
#include "ads/NativeAdViews.h"
#include "ads/OrvexAutoType.h"
#include "ads/TestPromo.h"
#include "platform/core/EventList.h"
#include "platform/ui/Text.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

namespace furrow::testing {
namespace {

// The engine and log come from EngineFixture. Bases are constructed before members, so the engine
// already exists when the initializers below create the two objects in it.
struct Typewriter : EngineFixture, ::testing::Test {
    OrvexAutoType* typer = engine.CreateGameObject("Typer")->AddComponent<OrvexAutoType>();
    Text* label = engine.CreateGameObject("Label")->AddComponent<Text>();

    /// The label's text after each of `frames` frames.
    std::vector<std::string> textsOver(int frames) {
        // Texts are read after each frame has run, so element 0 is the label after the first
        // frame. The text at the moment of the call is not in the list; a test that cares about it
        // checks it beforehand.
        std::vector<std::string> texts;
        for (int i = 0; i < frames; ++i) {
            engine.runFrame();
            texts.push_back(label->text);
        }
        return texts;
    }
};

TEST_F(Typewriter, EachLetterComesOneFrameAndTheLetterPauseAfterTheLast) {
    engine.runFrame();
    label->text = "old";
    typer->typeText(label, "Hay");
    EXPECT_EQ(label->text, "H") << "the first letter at once";
    // At 60 frames a second, 0.2 s is 12 frames; with the one frame, a letter every 13 frames.
    const std::vector<std::string> texts = textsOver(40);
    // The first letter came with the call, so frame 12 still shows "H", frame 13 shows "Ha", frame
    // 25 still "Ha" and frame 26 "Hay". Frames 27 to 40 would fit another letter step, so they
    // show that nothing follows the last letter.
    for (int frame = 1; frame <= 40; ++frame) {
        const std::string expected = frame < 13 ? "H" : frame < 26 ? "Ha" : "Hay";
        EXPECT_EQ(texts[static_cast<std::size_t>(frame - 1)], expected) << "frame " << frame;
    }
}

TEST_F(Typewriter, AnEmptyMessageClearsTheLabelAndTypesNothing) {
    label->text = "old";
    typer->typeText(label, "");
    EXPECT_EQ(label->text, "");
    // The call itself has already cleared the label. Twenty frames are longer than the 13 of a
    // letter step, so a letter typed late would still be caught.
    EXPECT_EQ(textsOver(20), std::vector<std::string>(20, ""));
}

TEST_F(Typewriter, ALetterOutsideAsciiAppearsWhole) {
    engine.runFrame();
    typer->typeText(label, "Né");
    // The é is two bytes in UTF-8. Typing by bytes would leave half a letter here at frame 13 and
    // complete it later; typing by characters shows it whole, and the next frame changes nothing.
    EXPECT_EQ(textsOver(13).back(), "Né");
    EXPECT_EQ(textsOver(1).back(), "Né");
}

TEST_F(Typewriter, ASecondMessageWhileTypingTypesIntoTheSameLabel) {
    engine.runFrame();
    typer->typeText(label, "ab");
    typer->typeText(label, "xy");
    EXPECT_EQ(label->text, "x") << "the second call cleared the label, then typed its first letter";
    // The second call does not stop the first typing. Both have their second letter due at frame
    // 13, and the older one goes first: "x", then "b" from "ab", then "y" from "xy".
    EXPECT_EQ(textsOver(13).back(), "xby");
}

TEST_F(Typewriter, IsCalledByNameWithTheTwoArgumentsItTakes) {
    engine.runFrame();
    // The label is passed as its game object, not as its Text component, and the letter still
    // arrives in the Text. The cast makes the argument a plain Object pointer.
    ASSERT_TRUE(callMethod(typer->gameObject(), "OrvexAutoType", "typeText",
                           MessageArg::of(static_cast<Object*>(&label->gameObject())),
                           MessageArg::of("Hay")));
    EXPECT_EQ(label->text, "H");
    // One row for each way to be refused: a wrong number of arguments, the right number with a
    // wrong type, and a name that is no method of the component.
    const struct {
        std::vector<MessageArg> arguments;
        const char* method;
        const char* error;
    } refused[] = {
        {{MessageArg::of("Hay")}, "typeText", "OrvexAutoType.typeText takes two arguments"},
        {{MessageArg::of(3), MessageArg::of("Hay")},
         "typeText",
         "OrvexAutoType.typeText cannot take a int and a string argument"},
        {{MessageArg::of("a"), MessageArg::of("b")},
         "letterPause",
         "OrvexAutoType has no method letterPause"},
    };
    for (const auto& c : refused) {
        // The exact comparison below allows one error line, so what the previous row logged has to
        // go first.
        log.clear();
        const bool called =
            c.arguments.size() == 1
                ? callMethod(typer->gameObject(), "OrvexAutoType", c.method, c.arguments[0])
                : callMethod(typer->gameObject(), "OrvexAutoType", c.method, c.arguments[0], c.arguments[1]);
        EXPECT_FALSE(called) << c.error;
        EXPECT_EQ(log.errors(), std::vector<std::string>{c.error});
    }
}

TEST_F(Typewriter, NoLabelIsOneLine) {
    // A null label is reported, not dereferenced; the line names the component's object and the
    // message that was lost.
    typer->typeText(nullptr, "Hay");
    EXPECT_EQ(log.errors(),
              std::vector<std::string>{"OrvexAutoType on 'Typer': no text label to type \"Hay\" into"});
}

TEST(NativeAdTexts, AreCutToWholeCharactersWithOrWithoutDots) {
    // The limit counts characters, not bytes, and leaves out the dots. The first text has exactly
    // 25 characters and stays as it is; one more character brings the cut. "Café" is 4 characters
    // in 5 bytes, so a cut by bytes would split its last letter.
    const struct {
        const char* text;
        std::size_t characters;
        const char* dotted;
        const char* bare;
    } cases[] = {
        {"Meadow Tractor: plow fast", 25, "Meadow Tractor: plow fast", "Meadow Tractor: plow fast"},
        {"Meadow Tractor: plow fastX", 25, "Meadow Tractor: plow fast...", "Meadow Tractor: plow fast"},
        {"Meadowlark Studio", 15, "Meadowlark Stud...", "Meadowlark Stud"},
        {"Caf\xc3\xa9 Cr\xc3\xa8me", 4, "Caf\xc3\xa9...", "Caf\xc3\xa9"},
        {"", 25, "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(shortened(c.text, c.characters, true), c.dotted) << c.text;
        EXPECT_EQ(shortened(c.text, c.characters, false), c.bare) << c.text;
    }
}

TEST(TestPromoScreen, WithoutAPanelItsButtonsDoNothing) {
    EngineFixture fixture;
    auto* screen = fixture.engine.CreateGameObject("TestPromo")->AddComponent<TestPromo>();
    screen->btnOrvexShowAds();
    screen->btnOrvexRequestAds();
    // Half a second of frames gives work that a button might have put off time to show up in the
    // log or the trace.
    fixture.engine.runSeconds(0.5);
    EXPECT_TRUE(fixture.log.lines().empty());
    EXPECT_TRUE(fixture.traced("download").empty());
}

} // namespace
} // namespace furrow::testing
