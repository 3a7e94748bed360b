#pragma once
// A program of another vendor or of this build running beside a test
// (socat, the libmodbus peer). Killed when the object goes.
#include <sys/types.h>

#include <string>
#include <vector>

namespace gnx::test {

class BackgroundProcess {
public:
    explicit BackgroundProcess(const std::vector<std::string>& argv);
    ~BackgroundProcess();
    BackgroundProcess(const BackgroundProcess&) = delete;
    BackgroundProcess& operator=(const BackgroundProcess&) = delete;

    bool started() const { return pid_ > 0; }
    // Waits up to timeout_ms for a line on the program's stdout.
    std::string read_line(int timeout_ms);
    void stop();

private:
    pid_t pid_ = -1;
    int out_ = -1;
    std::string pending_;
};

// Waits up to timeout_ms for a path to exist.
bool wait_for_path(const std::string& path, int timeout_ms);

}  // namespace gnx::test
