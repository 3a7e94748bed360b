#pragma once
// The control channel: a FIFO that a test or a person writes lines into
// while the unit runs ("fault silent", "set 1027 2"). It is only ever read
// without blocking, when the server loop finds input on it; when every writer
// has closed it, it is opened again for the next one. Nothing that happens to
// it stops the unit: problems are reported and the channel is given up at
// worst.
#include <cstddef>
#include <functional>
#include <string>

namespace gnx::sim {

class ControlChannel {
public:
    ControlChannel() = default;
    ~ControlChannel();
    ControlChannel(const ControlChannel&) = delete;
    ControlChannel& operator=(const ControlChannel&) = delete;

    // Makes path a FIFO when nothing is there and opens it for reading.
    // Anything else at path than a FIFO is refused.
    bool open(const std::string& path, std::string& error);

    // The descriptor to wait on for input; -1 when the channel is closed.
    int fd() const { return fd_; }

    // Reads what has arrived and hands every complete line (without its line
    // end) to on_line. At end of input (the last writer has closed) a last
    // unfinished line counts as complete and the FIFO is opened again.
    void take_input();

    std::function<void(const std::string&)> on_line;
    // A line too long to be a command, or a failure of the FIFO itself.
    std::function<void(const std::string&)> on_problem;

    // Longer lines are reported and skipped.
    static constexpr std::size_t max_line = 1024;
    // Read in one call at most, so a writer that never stops cannot hold up
    // the line; the rest is read on the next round.
    static constexpr std::size_t max_read_per_call = 65536;

private:
    bool open_fifo(std::string& error);
    void close_fd();
    void reopen();
    void add(const char* bytes, std::size_t n);
    void end_line();
    void report(const std::string& problem);

    std::string path_;
    int fd_ = -1;
    std::string pending_;
    bool skipping_ = false;  // inside a line that was too long
};

}  // namespace gnx::sim
