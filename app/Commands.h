#pragma once
// The subcommands of the `furrow` program, one file each. Each adds itself to the command line;
// its callback stores the command's exit code.

#include <CLI/CLI.hpp>

#include <cmath>
#include <cstdlib>
#include <string>

namespace furrow {

/// A number option's CLI::Range that refuses nan too: every comparison with nan is false, so the
/// range alone lets it through.
inline CLI::Validator finiteRange(double low, double high) {
    const CLI::Validator notNan(
        [](std::string& text) {
            return std::isnan(std::strtod(text.c_str(), nullptr)) ? "a number is needed, found " + text
                                                                  : std::string();
        },
        "NUMBER");
    return notNan & CLI::Range(low, high);
}

/// `furrow run [SCENE] --script FILE ...`: plays a scenario script and prints its trace.
void addRunCommand(CLI::App& app, int& exitCode);
/// `furrow play [--autopilot] [--prefs PATH] [--fresh]`: boots the start scene and plays.
void addPlayCommand(CLI::App& app, int& exitCode);
/// `furrow prefs [--prefs PATH] show | set KEY VALUE | reset`: the stored progress.
void addPrefsCommand(CLI::App& app, int& exitCode);
/// `furrow check [FILES...]`: validates scene files.
void addCheckCommand(CLI::App& app, int& exitCode);
/// `furrow view [SCENE | sandbox/NAME] ...`: runs the game at real time and serves a page that draws it.
void addViewCommand(CLI::App& app, int& exitCode);
/// `furrow schema`: prints the JSON Schema of scene files.
void addSchemaCommand(CLI::App& app, int& exitCode);
/// `furrow monkey LEVEL|sandbox/NAME --seed N --minutes M`: random touches, with checks every frame.
void addMonkeyCommand(CLI::App& app, int& exitCode);

} // namespace furrow
