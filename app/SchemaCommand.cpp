// `furrow schema`: prints the JSON Schema of scene files, generated from the class declarations.
#include "Commands.h"
#include "ExitCode.h"

#include "platform/scene/SceneSchema.h"

#include <iostream>

namespace furrow {

void addSchemaCommand(CLI::App& app, int& exitCode) {
    CLI::App* command = app.add_subcommand(
        "schema", "Print the JSON Schema of scene files (furrow schema > data/scenes/scene.schema.json)");
    command->callback([&exitCode] {
        std::cout << sceneSchema().dump(2) << '\n';
        exitCode = exitOk;
    });
}

} // namespace furrow
