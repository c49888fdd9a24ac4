#include "support/RunFurrow.h"

#include <cstdio>
#include <sys/wait.h>

namespace furrow::testing {

std::string furrowBinary() {
    return std::string(FURROW_BINARY_DIR) + "/app/furrow";
}

FurrowResult runFurrow(const std::string& arguments) {
    return runCommand(furrowBinary() + " " + arguments);
}

FurrowResult runCommand(const std::string& commandLine) {
    const std::string command =
        std::string("cd ") + FURROW_SOURCE_DIR + " && " + commandLine + " 2>&1 </dev/null";
    FurrowResult result;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return result;
    }
    char buffer[4096];
    while (const std::size_t n = fread(buffer, 1, sizeof buffer, pipe)) {
        result.output.append(buffer, n);
    }
    const int status = pclose(pipe);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

} // namespace furrow::testing
