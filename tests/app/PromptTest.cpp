// The prompt as a person meets it: `furrow play` on a terminal, played by typed lines.
#include "support/RunFurrow.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace furrow::testing {
namespace {

/// `furrow play --fresh` on a pseudo-terminal, answered line by line as a person types.
class TypedSession {
public:
    // forkpty gives the child the pseudo-terminal as its input and output and leaves the other end
    // in terminal_. The child moves to the source directory before starting the program, since the
    // command runs from there. Past this branch only the parent goes on, so the child must end in
    // execl or in the exit below and never return into the test runner.
    TypedSession() {
        pid_ = forkpty(&terminal_, nullptr, nullptr, nullptr);
        if (pid_ == 0) {
            if (chdir(FURROW_SOURCE_DIR) == 0) {
                const std::string program = furrowBinary();
                execl(program.c_str(), program.c_str(), "play", "--fresh", static_cast<char*>(nullptr));
            }
            // Reached when chdir or execl fails. _exit skips the exit handlers and stream flushes
            // that the child inherited from the test process, which would otherwise run twice. 127
            // is the shell's usual code for a command that could not be run.
            _exit(127);
        }
    }
    // Cleans up a session that did not reach quit(), for instance after a failed ASSERT. The kill
    // comes before waitpid, so the wait cannot hang on a program still sitting at its prompt, and
    // the wait keeps a zombie from being left behind.
    ~TypedSession() {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        if (terminal_ >= 0) {
            close(terminal_);
        }
    }
    // A copy would kill the same process and close the same descriptor a second time.
    TypedSession(const TypedSession&) = delete;
    TypedSession& operator=(const TypedSession&) = delete;

    // Tells only that the fork worked. A child whose execl failed still counts as started, and
    // shows up later as output without the expected text.
    [[nodiscard]] bool started() const { return pid_ > 0 && terminal_ >= 0; }

    /// What the program prints until it asks for the next line (or 60 s pass).
    std::string untilPrompt() {
        std::string printed;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (std::chrono::steady_clock::now() < deadline) {
            pollfd ready{terminal_, POLLIN, 0};
            // Waits in slices of 200 ms so that the deadline is checked again while the program is
            // silent. A timeout and a failed poll, such as one interrupted by a signal, are both
            // simply tried again.
            if (poll(&ready, 1, 200) <= 0) {
                continue;
            }
            char buffer[4096];
            const ssize_t got = read(terminal_, buffer, sizeof buffer);
            // Once the program has exited and its side of the terminal is closed, read returns an
            // error or zero. That ends the wait early with whatever was printed so far.
            if (got <= 0) {
                break;
            }
            for (const char c : std::string_view(buffer, static_cast<std::size_t>(got))) {
                if (c != '\r') { // the terminal ends its lines with CR LF
                    printed.push_back(c);
                }
            }
            // Looks at all the text gathered so far and not at the last read, because the prompt
            // can arrive split over two reads.
            if (printed.ends_with("furrow> ")) {
                break;
            }
        }
        return printed;
    }

    /// Types one line and returns what it printed up to the next prompt.
    std::string type(const std::string& line) {
        // The terminal echoes what is typed, so the text that comes back begins with the line
        // itself. A search in the result can therefore match the command as well as its answer.
        const std::string typed = line + "\n";
        EXPECT_EQ(write(terminal_, typed.data(), typed.size()), static_cast<ssize_t>(typed.size()));
        return untilPrompt();
    }

    // Types the command, reads until the terminal closes, then collects the exit code. A program
    // ended by a signal gives -1. pid_ is cleared because the process has been reaped, and the
    // destructor must not signal a number the system may have given to another process.
    int quit() {
        type("quit");
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    int terminal_ = -1;
    pid_t pid_ = -1;
};

bool has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

TEST(Prompt, LevelOnePlayedToItsEndByTypedLinesWithHeldFingersBetweenLines) {
    TypedSession session;
    ASSERT_TRUE(session.started());
    // The opening text has to be read up to its prompt before the first line is typed. Otherwise
    // type() would stop at that earlier prompt, and every answer would be matched to the wrong
    // line.
    EXPECT_TRUE(has(session.untilPrompt(), "controls   every on-screen control"));
    EXPECT_TRUE(
        has(session.type("wait until scene MainMenu within 5"), "tap on \"Canvas/MainMenu/PlayButton\""));
    session.type("tap on Canvas/MainMenu/PlayButton");
    session.type("tap on Canvas/LevelSelection/LevelScroll/Content/Level1");
    session.type("wait until scene Level within 12");
    session.type(
        "wait until field Canvas/pnMissionBriefing/ContinueButton Button.interactable true within 15");
    session.type("tap on Canvas/pnMissionBriefing/ContinueButton");

    const std::string controls = session.type("controls");
    EXPECT_TRUE(
        has(controls, "Levels/Level1/Controls/Driving/Gas  at 1180 120  hold: axis Vertical +1 \"Gas\""))
        << controls;
    EXPECT_TRUE(has(controls, "Levels/Level1/Controls/Driving/Right  at 260 120  hold: axis Horizontal +1"))
        << controls;
    EXPECT_TRUE(
        has(session.type("status"), "player:  Levels/Level1/BullPlowing  at 0.00 0.75 0.00  0.0 km/h"));

    // Gas held by finger 0 from here to the end: each line below finds it still down.
    session.type("press on Levels/Level1/Controls/Driving/Gas");
    // The state is read after a fixed stretch of game time, so speed and progress can be compared
    // as exact text. 18.0 km/h is 5 metres a second.
    session.type("seconds 3");
    const std::string moving = session.type("status");
    EXPECT_TRUE(has(moving, "level:   1 (playing)")) << moving;
    EXPECT_TRUE(has(moving, "18.0 km/h")) << moving;
    EXPECT_TRUE(has(moving, "progress: Levels/Level1/Controls/Progress/Fill  25 %")) << moving;
    EXPECT_TRUE(has(session.type("controls"), "\"Gas\"  [held]"));

    // Waiting for Furrow4 to go inactive ties the turn to a point on the course. The 0.8 and 2.72
    // seconds that follow are counted from there, so changing either one changes where the turn
    // begins or how far it goes.
    session.type("wait until inactive Levels/Level1/Field/Furrow4 within 10");
    session.type("seconds 0.8");
    session.type("press on Levels/Level1/Controls/Driving/Right finger 1"); // the U-turn, a second finger
    session.type("seconds 2.72");
    // The refusal would appear if the press with finger 1 had not been kept apart from the Gas
    // press of finger 0. Its absence shows that both fingers were down together.
    const std::string lifted = session.type("release finger 1");
    EXPECT_FALSE(has(lifted, "release needs finger 1 pressed first")) << lifted;
    EXPECT_TRUE(has(session.type("wait until active Canvas/pnLevelComplete within 10"),
                    "tap on \"Canvas/pnLevelComplete/NextButton\""));
    session.type("release");
    const std::string done = session.type("status");
    EXPECT_TRUE(has(done, "level:   1 (complete)")) << done;
    EXPECT_TRUE(has(done, "progress: Levels/Level1/Controls/Progress/Fill  100 %")) << done;
    EXPECT_EQ(session.quit(), 0);
}

TEST(Prompt, AFailedCheckOrABadLineIsSaidAndThePromptGoesOn) {
    TypedSession session;
    ASSERT_TRUE(session.started());
    session.untilPrompt();
    // The number after "prompt:" counts typed lines, and a refused line counts too, so the next
    // two answers are numbered 2 and 3.
    EXPECT_TRUE(has(session.type("jump"), "prompt:1: unknown command \"jump\""));
    EXPECT_TRUE(has(session.type("expect scene Level"), "prompt:2: expect scene Level\n  expected: Level"));
    EXPECT_TRUE(has(session.type("release finger 2"), "prompt:3: release needs finger 2 pressed first"));
    EXPECT_TRUE(has(session.type("state"), "scene:   Start"));
    // A comment, as in a script, is passed over: it is no line without a step to refuse.
    EXPECT_EQ(session.type("# a note to myself"),
              "# a note to myself\nfurrow> "); // the echo, then the prompt
    // Two refused lines and one failed check do not change the exit code of the session.
    EXPECT_EQ(session.quit(), 0);
}

TEST(RunCommandStore, WithoutPrefsAScriptNeverWritesThePlayersProgress) {
    // The process id keeps test runs side by side out of each other's directory. Ids are reused,
    // so a leftover directory of the same name is removed first, or old files would fail the
    // emptiness check.
    const std::filesystem::path home =
        std::filesystem::temp_directory_path() / ("furrow-run-home-" + std::to_string(getpid()));
    std::filesystem::remove_all(home);
    std::filesystem::create_directories(home);
    // XDG_DATA_HOME would take precedence over HOME as the place for user data, so it is unset for
    // this run. Anything the program stored under its home would then land in the temporary
    // directory.
    const FurrowResult result =
        runCommand("env -u XDG_DATA_HOME HOME=" + home.string() + " " + furrowBinary() +
                   " run --script tests/scenarios/runner/menu.scenario");
    EXPECT_EQ(result.exitCode, 0) << result.output;
    // Even an empty subdirectory fails this check, so creating the data folder without a file in
    // it is caught too.
    EXPECT_TRUE(std::filesystem::is_empty(home)) << "something was written under " << home;
    std::filesystem::remove_all(home);
}

} // namespace
} // namespace furrow::testing
