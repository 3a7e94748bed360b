#pragma once
// The request trace: one line per request appended to a file and flushed at
// once, so a test can read the exact request sequence while the unit runs.
#include <cstdio>
#include <string>

namespace gnx::sim {

class TraceLog {
public:
    TraceLog() = default;
    ~TraceLog();
    TraceLog(const TraceLog&) = delete;
    TraceLog& operator=(const TraceLog&) = delete;

    bool open(const std::string& path, std::string& error);
    void append(const std::string& line);

private:
    std::FILE* file_ = nullptr;
};

}  // namespace gnx::sim
