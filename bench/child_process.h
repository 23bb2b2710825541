#pragma once

// Runs a benchmark's child process and reads what it prints, timing it from
// the spawn to its end on the monotonic clock. The child is given the clock's
// reading at the spawn as its last argument, so that it can time its own
// steps from the same instant.
#include "startup_probe.h"

#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char **environ;

struct ChildRun {
    std::string output;
    long long wallNs = -1; // spawn to end
    int status = -1;
};

inline ChildRun RunChild(std::vector<std::string> arguments, bool quiet = true)
{
    ChildRun run;
    int out[2];
    if (pipe(out) != 0)
        return run;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    if (quiet)
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const long long start = NowNs();
    arguments.push_back(std::to_string(start));
    std::vector<char *> argv;
    for (std::string &argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (spawned != 0) {
        close(out[0]);
        return run;
    }
    char buffer[4096];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;)
        run.output.append(buffer, static_cast<std::size_t>(n));
    close(out[0]);
    waitpid(pid, &run.status, 0);
    run.wallNs = NowNs() - start;
    return run;
}

// This program's own file, as a path that holds from any working directory.
inline std::string SelfPath()
{
    char path[4096];
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    return n > 0 ? std::string(path, static_cast<std::size_t>(n)) : std::string();
}

// The number after `key` (as "key 123") in a child's output, or -1.
inline double Figure(const std::string &output, const std::string &key)
{
    const std::size_t at = output.find(key + ' ');
    return at == std::string::npos ? -1 : std::stod(output.substr(at + key.size() + 1));
}
