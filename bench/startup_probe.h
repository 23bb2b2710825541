#pragma once

// Readings that the start-up benchmark and its bare baseline take the same
// way: the monotonic clock (the parent passes its reading at the spawn) and
// the resident memory of the process.
#include <ctime>
#include <fstream>
#include <string>

inline long long NowNs()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<long long>(ts.tv_sec) * 1000000000LL + ts.tv_nsec;
}

inline long ResidentKb()
{
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == "VmRSS:") {
            long kb = 0;
            status >> kb;
            return kb;
        }
        status.ignore(1 << 12, '\n');
    }
    return -1;
}
