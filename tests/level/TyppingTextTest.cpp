/*
 * Checks the typewriter label of the briefing panel by opening the panel, running frames and
 * reading the label, the button and the saved text. Activating the panel starts a one-second wait,
 * then characters are added one by one, and the continue button is enabled at the end. Closing the
 * panel stops this and stores what was typed so far in a static string.
 */
#include "level/TyppingText.h"

#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

namespace furrow {
namespace {

/// Briefing panel > continue button (authored non-interactable) > typewriter label.
struct TyppingTextTest : ::testing::Test {
    Engine engine;
    CaptureSink log;
    GameObject* panel = nullptr;
    Button* button = nullptr;
    Text* label = nullptr;
    TyppingText* typewriter = nullptr;

    TyppingTextTest() {
        engine.logger().addSink(&log);
        // The saved text is static and outlives each fixture, so a value left by one test would
        // reach the next.
        TyppingText::saveMyText.clear();
        panel = engine.CreateGameObject("pnMissionBriefing");
        // The panel is off before the components are added, so no wait starts until open() is
        // called.
        panel->SetActive(false);
        GameObject* continueButton = engine.CreateGameObject("Continue", &panel->transform());
        button = continueButton->AddComponent<Button>();
        button->interactable = false;
        GameObject* text = engine.CreateGameObject("Label", &continueButton->transform());
        label = text->AddComponent<Text>();
        typewriter = text->AddComponent<TyppingText>();
    }
    // Members are destroyed in reverse order, so the sink dies before the engine and has to leave
    // its logger first.
    ~TyppingTextTest() override { engine.logger().removeSink(&log); }

    // The text is set after activation and still typed, because it is read only when the
    // one-second wait ends.
    void open(const std::string& message) {
        panel->SetActive(true);
        typewriter->text = message;
    }
};

TEST_F(TyppingTextTest, WaitsOneSecondThenTypesOneCharacterEveryTwoFrames) {
    open("Go Back");
    engine.runFrames(60);
    EXPECT_EQ(label->text, "") << "nothing before one second";
    engine.runFrame();
    EXPECT_EQ(label->text, "G");
    engine.runFrame();
    EXPECT_EQ(label->text, "G");
    engine.runFrame();
    EXPECT_EQ(label->text, "Go");
    // Two of the seven characters are shown; the other five take two frames each.
    engine.runFrames(2 * 5);
    EXPECT_EQ(label->text, "Go Back");
    EXPECT_FALSE(button->interactable) << "enabled only after the last character's wait";
    engine.runFrames(2);
    EXPECT_TRUE(button->interactable);
}

TEST_F(TyppingTextTest, CarriageReturnEmptiesTheLabelFirst) {
    label->text = "old ";
    open("one\rtwo\rend");
    engine.runSeconds(3);
    // Each carriage return empties the label and is then typed itself, so only the last one and
    // what follows it remain.
    EXPECT_EQ(label->text, "\rend");
    EXPECT_TRUE(button->interactable);
}

TEST_F(TyppingTextTest, TypingAppendsToWhatTheLabelShows) {
    label->text = "Mission: ";
    open("Harvest");
    engine.runSeconds(3);
    EXPECT_EQ(label->text, "Mission: Harvest");
}

TEST_F(TyppingTextTest, ClosingSavesTheLabelAndClearsTheText) {
    open("Water the Field");
    // About 0.2 s of typing at two frames a character: some of the text is shown, but not all.
    engine.runSeconds(1.2);
    const std::string partial = label->text;
    ASSERT_FALSE(partial.empty());
    panel->SetActive(false);
    EXPECT_EQ(TyppingText::saveMyText, partial) << "typing stops with the deactivation";
    EXPECT_EQ(typewriter->text, "");
    EXPECT_EQ(label->text, "");
    engine.runSeconds(1);
    EXPECT_EQ(label->text, "");
}

TEST_F(TyppingTextTest, ClosedWithinTheFirstSecondStoresNothingAndTypesNothingLater) {
    TyppingText::saveMyText = "kept";
    open("Harvest");
    engine.runSeconds(0.5);
    panel->SetActive(false);
    EXPECT_EQ(TyppingText::saveMyText, "kept");
    EXPECT_EQ(typewriter->text, "Harvest") << "a label never taken changes nothing";

    // Opened again before the first call would have run: exactly one typing, one second later.
    typewriter->text.clear();
    open("Go");
    // This is 1.2 s after the first opening but 0.7 s after the second, so a wait left over from
    // the first would already have typed.
    engine.runSeconds(0.7);
    EXPECT_EQ(label->text, "");
    engine.runSeconds(1);
    // Typing appends, so two typings running together would leave more than these two letters.
    EXPECT_EQ(label->text, "Go");
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(TyppingTextTest, EmptyTextOnlyEnablesTheButton) {
    label->text = "shown again in full";
    open("");
    engine.runSeconds(0.9);
    EXPECT_FALSE(button->interactable);
    engine.runSeconds(0.2);
    EXPECT_TRUE(button->interactable);
    EXPECT_EQ(label->text, "shown again in full");
}

} // namespace
} // namespace furrow
