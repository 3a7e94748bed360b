#pragma once
// A pseudo-terminal pair for tests of the real serial backend: the test holds
// the master side, the code under test opens the slave path.
#include <cstdint>
#include <string>
#include <vector>

namespace gnx::test {

class PtyPair {
public:
    PtyPair();
    ~PtyPair();
    PtyPair(const PtyPair&) = delete;
    PtyPair& operator=(const PtyPair&) = delete;

    bool ok() const { return master_ >= 0; }
    const std::string& slave_path() const { return slave_path_; }
    int master_fd() const { return master_; }

    // Writes bytes on the master side (they arrive at the slave).
    bool send(const std::vector<std::uint8_t>& bytes);
    // Reads what the slave side wrote, waiting up to timeout_ms for the first
    // byte and for count bytes in all.
    std::vector<std::uint8_t> receive(std::size_t count, int timeout_ms);

private:
    int master_ = -1;
    std::string slave_path_;
};

}  // namespace gnx::test
