// The `furrow` command-line program: every command of the game's tooling hangs off this one binary.
#include "Commands.h"
#include "DataDirectory.h"
#include "ExitCode.h"
#include "PrintableLines.h"
#include "game.h"

#include <CLI/CLI.hpp>

#include <exception>
#include <iostream>
#include <string>

namespace {

int run(int argc, char** argv) {
    CLI::App app{"Furrow: the game logic of a twelve-level farming and city-work game, headless."};
    app.set_version_flag("--version", std::string(furrow::gameVersion()));
    app.require_subcommand(0, 1);
    app.fallthrough(); // --data may follow the command's name
    app.add_option_function<std::string>(
        "--data", [](const std::string& directory) { furrow::setDataDirectory(directory); },
        "Directory of the game's data: scenes/, scripts/, tags.json (default: the data next to the program)");
    int exitCode = furrow::exitOk;
    furrow::addRunCommand(app, exitCode);
    furrow::addCheckCommand(app, exitCode);
    furrow::addSchemaCommand(app, exitCode);
    furrow::addPlayCommand(app, exitCode);
    furrow::addPrefsCommand(app, exitCode);
    furrow::addViewCommand(app, exitCode);
    furrow::addMonkeyCommand(app, exitCode);

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // CLI11 reports --help and --version as "errors" with exit code 0; a real error is one line
        // (CLI11's own report adds a second, pointing at --help).
        if (e.get_exit_code() == 0) {
            return app.exit(e);
        }
        std::cerr << "furrow: " << e.what() << '\n';
        return furrow::exitBadInput;
    } catch (const std::exception& e) {
        // The last guard: whatever a command let through is one line and exit 2, never an abort.
        std::cerr << "furrow: " << e.what() << '\n';
        return furrow::exitBadInput;
    }
    if (app.get_subcommands().empty()) {
        std::cout << app.help();
    }
    return exitCode;
}

} // namespace

int main(int argc, char** argv) {
    furrow::PrintableLines out(std::cout);
    furrow::PrintableLines errors(std::cerr);
    const int exitCode = run(argc, argv);
    // Output that did not reach its file (a full disk) is no success: a truncated schema or
    // transcript would look complete.
    if (!std::cout.flush()) {
        std::cerr << "furrow: standard output cannot be written\n";
        return exitCode == furrow::exitOk ? furrow::exitBadInput : exitCode;
    }
    return exitCode;
}
