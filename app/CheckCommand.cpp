// `furrow check [FILES...]`: validates scene and template files, one line per finding.
#include "Commands.h"
#include "DataDirectory.h"
#include "ExitCode.h"

#include "platform/scene/SceneChecker.h"

#include <algorithm>
#include <iostream>
#include <memory>

namespace furrow {

namespace {

// Filled in while the command line is parsed; an empty path means that check() puts in the
// default.
struct CheckOptions {
    std::vector<std::string> files;
    std::string sceneDir; // default: the data directory's scenes/
    std::string tags;     // default: the data directory's tags.json
    bool tagsGiven = false;
};

// Walks subfolders too, so templates and sandbox scenes are included. build.json is left out
// because it is no scene and check() hands it to checkBuildList; sorting makes the order of
// findings repeatable.
std::vector<std::filesystem::path> sceneFiles(const std::filesystem::path& dir) {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(dir, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        const std::filesystem::path& path = it->path();
        const std::string name = path.filename().string();
        if (it->is_regular_file() && path.extension() == ".json" && name != "build.json" &&
            name != "scene.schema.json") {
            files.push_back(path);
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

int check(CheckOptions options) {
    if (options.sceneDir.empty()) {
        options.sceneDir = (dataDirectory() / "scenes").string();
    }
    if (options.tags.empty()) {
        options.tags = (dataDirectory() / "tags.json").string();
    }
    TagTable tags;
    std::error_code ec;
    // The default table is optional; one named on the command line must be there.
    if (options.tagsGiven || std::filesystem::exists(options.tags, ec)) {
        std::string error;
        // A table that is present but unreadable ends the command here, before any file is
        // checked, even when it is the default one.
        auto read = TagTable::read(options.tags, error);
        if (!read) {
            std::cerr << error << '\n';
            return exitBadInput;
        }
        tags = std::move(*read);
    }
    std::vector<std::string> findings;
    std::vector<std::filesystem::path> files(options.files.begin(), options.files.end());
    // The build list is checked only when no files were named, so naming one file reports on that
    // file alone.
    if (files.empty()) {
        files = sceneFiles(options.sceneDir);
        SceneChecker checker({}, tags);
        findings = checker.checkBuildList(options.sceneDir);
    }
    for (const auto& file : files) {
        const std::filesystem::path dir = file.parent_path();
        // Each file gets its own checker because the template folders depend on where it lies. For
        // scenes/sandbox/a.json they are scenes/sandbox/templates, scenes/sandbox and
        // scenes/templates; for a file that is itself in a templates folder, the second entry
        // covers its siblings.
        SceneChecker checker({dir / "templates", dir, std::filesystem::path(options.sceneDir) / "templates"},
                             tags);
        for (std::string& finding : checker.check(file)) {
            findings.push_back(std::move(finding));
        }
    }
    // A template's problem is found through every file that places it and in its own file:
    // each is said once.
    std::vector<std::string> said;
    for (const std::string& finding : findings) {
        // A linear search keeps the findings in the order they were found, which a sorted set
        // would lose: A, B, A prints A, B.
        if (std::find(said.begin(), said.end(), finding) == said.end()) {
            std::cout << finding << '\n';
            said.push_back(finding);
        }
    }
    if (findings.empty()) {
        // The count covers the scene and template files, not build.json.
        std::cout << files.size() << (files.size() == 1 ? " file" : " files") << " checked, no problems\n";
        return exitOk;
    }
    return exitBadInput;
}

} // namespace

void addCheckCommand(CLI::App& app, int& exitCode) {
    // CLI11 keeps references to these fields and fills them after this function has returned, so
    // the callback's shared pointer keeps them alive. exitCode is captured by reference and must
    // outlive the parse.
    auto options = std::make_shared<CheckOptions>();
    CLI::App* command = app.add_subcommand(
        "check", "Validate scene and template files: everything the loader refuses, plus empty required "
                 "references, relay messages nobody above receives and tags outside the tag table. "
                 "Exit 2 when there is any finding.");
    command->add_option("FILES", options->files,
                        "Scene or template files (default: every file under --scenes)");
    command->add_option("--scenes", options->sceneDir,
                        "Scene directory, with build.json and templates/ (default: DATA/scenes)");
    CLI::Option* tags = command->add_option("--tags", options->tags, "Tag table (default: DATA/tags.json)");
    command->callback([options, tags, &exitCode] {
        // Only the option's count tells a table named by the user from the default, since check()
        // fills in the empty path before it decides whether the file may be absent.
        options->tagsGiven = tags->count() > 0;
        exitCode = check(*options);
    });
}

} // namespace furrow
