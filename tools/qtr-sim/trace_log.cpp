/*
 * Appends lines to a file once open has succeeded; until then append does nothing, so a caller
 * without a trace needs no check of its own.
 */
#include "trace_log.h"

#include <cerrno>
#include <cstring>

namespace gnx::sim {

TraceLog::~TraceLog()
{
    if (file_) std::fclose(file_);
}

bool TraceLog::open(const std::string& path, std::string& error)
{
    // Append mode keeps the lines of earlier runs.
    file_ = std::fopen(path.c_str(), "a");
    if (!file_) {
        error = "cannot open trace file " + path + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

void TraceLog::append(const std::string& line)
{
    if (!file_) return;
    std::fputs(line.c_str(), file_);
    std::fputc('\n', file_);
    std::fflush(file_);
}

}  // namespace gnx::sim
