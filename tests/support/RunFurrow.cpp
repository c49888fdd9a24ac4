/*
 * Runs commands in child processes and hands back what they printed and how they ended. runFurrow
 * goes through the shell by way of runCommand, while killFurrowWhen forks by itself, since it
 * needs the child's process id to kill it mid-run.
 */
#include "support/RunFurrow.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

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
    // A shell ended by a signal has no exit code and gives -1, as a failed popen does.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

KilledRun killFurrowWhen(const std::vector<std::string>& arguments,
                         const std::function<bool(const std::string&)>& until) {
    KilledRun run;
    int out[2];
    if (pipe(out) != 0) {
        return run;
    }
    const std::string program = furrowBinary();
    std::vector<char*> argv{const_cast<char*>("furrow")};
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    const pid_t child = fork();
    if (child < 0) {
        close(out[0]);
        close(out[1]);
        return run;
    }
    if (child == 0) {
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        if (chdir(FURROW_SOURCE_DIR) != 0) {
            _exit(127);
        }
        execv(program.c_str(), argv.data());
        // Reached only when execv fails; _exit leaves without running the parent's exit handlers
        // or flushing its copied buffers.
        _exit(127);
    }
    // With the parent's write end still open, read would never report the end of the child's
    // output.
    close(out[1]);
    char buffer[4096];
    while (!until(run.transcript)) {
        const ssize_t n = read(out[0], buffer, sizeof buffer);
        if (n <= 0) {
            break;
        }
        run.transcript.append(buffer, static_cast<std::size_t>(n));
    }
    // Also sent when the output ended early; a child not yet waited for keeps its id, so the
    // signal cannot hit another process.
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    close(out[0]);
    run.killedBySignal = WIFSIGNALED(status);
    return run;
}

} // namespace furrow::testing
