#pragma once

// A virtual X server (Xvfb) for the benchmarks that measure windows under a
// real X server as well as offscreen: it lives as long as the object, on the
// first free display number from 150, with one screen of a school PC's size.
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

class VirtualDisplay final {
public:
    explicit VirtualDisplay(const char *screen = "1366x768x24")
    {
        for (int n = 150; n < 250; ++n) {
            const std::string number = std::to_string(n);
            const std::string socket = "/tmp/.X11-unix/X" + number;
            struct stat info {};
            if (stat(socket.c_str(), &info) == 0 || stat(("/tmp/.X" + number + "-lock").c_str(), &info) == 0)
                continue;
            m_server = fork();
            if (m_server == 0) {
                execlp("Xvfb", "Xvfb", (":" + number).c_str(), "-nolisten", "tcp", "-screen", "0", screen,
                       static_cast<char *>(nullptr));
                _exit(127);
            }
            for (int i = 0; i < 200 && stat(socket.c_str(), &info) != 0; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(25));
            if (stat(socket.c_str(), &info) == 0)
                m_name = ":" + number;
            return;
        }
    }
    ~VirtualDisplay()
    {
        if (m_server > 0) {
            kill(m_server, SIGTERM);
            waitpid(m_server, nullptr, 0);
        }
    }
    VirtualDisplay(const VirtualDisplay &) = delete;
    VirtualDisplay &operator=(const VirtualDisplay &) = delete;

    // ":N", or empty when no server could be started.
    const std::string &name() const { return m_name; }

private:
    pid_t m_server = -1;
    std::string m_name;
};

// Runs `measure(title)` offscreen and then under a virtual X server, with the
// environment set so that the children it starts draw there. `measure`
// returns false when its runs gave no figures, and ORs its verdict (1 for a
// missed target) into `code`. Returns 2 when an environment could not be
// measured, otherwise `code`.
template <class Measure> int InBothEnvironments(Measure measure)
{
    int code = 0;
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    if (!measure("offscreen", code))
        return 2;
    VirtualDisplay display;
    if (display.name().empty()) {
        std::fprintf(stderr, "no virtual X server (Xvfb) could be started\n");
        return 2;
    }
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    setenv("DISPLAY", display.name().c_str(), 1);
    if (!measure("under Xvfb (1366 x 768)", code))
        return 2;
    return code;
}
