#pragma once
// The unit's side of a fuzzed conversation: every request the master writes
// is answered from the next reply record of the input, and every question to
// the user from the input's answer bits. An input that has run out answers
// nothing (the master times out) and declines every question.
//
// A reply record is six header bytes and a body:
//   flags    bit 0: wrap the body into a well-formed reply to the request
//                   (address, function, byte count or the echo, CRC); a
//                   read's data repeat the body to the length asked for
//            bit 1: (without bit 0) append the body's correct CRC
//   delay    16 bits, little-endian: ms from the request to the first byte
//   gap      16 bits, little-endian: ms between two bytes (0: all at once)
//   length   bytes of body that follow
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "support/fake_serial_port.h"
#include "user_port.h"

namespace gnx::fuzz {

class InputReader {
public:
    explicit InputReader(std::span<const std::uint8_t> input) : rest_(input) {}
    bool empty() const { return rest_.empty(); }
    // The next byte, 0 once the input has run out.
    std::uint8_t byte();
    std::uint16_t word();
    // Up to n bytes, fewer at the end of the input.
    std::span<const std::uint8_t> take(std::size_t n);

private:
    std::span<const std::uint8_t> rest_;
};

// The tests' scripted port, telling when the master has given up on a
// transaction: a failed one always asks the port about its device.
class WatchedPort : public test::FakeSerialPort {
public:
    using test::FakeSerialPort::FakeSerialPort;
    void check_device() override
    {
        if (on_failure) on_failure();
    }
    std::function<void()> on_failure;
};

// How the next reply record answers the request frame.
std::vector<test::Arrival> reply_from(InputReader& input, const test::Bytes& request);

// Answers questions from bits of the input, oldest bit first; says nothing.
class ScriptedUser : public UserPort {
public:
    explicit ScriptedUser(std::uint8_t answers) : answers_(answers) {}
    void show_error(std::string_view) override { ++messages; }
    void show_info(std::string_view) override { ++messages; }
    bool confirm(std::string_view) override;
    int choose(std::string_view, std::span<const std::string_view> answers) override;
    void set_busy(bool) override {}
    void process_events() override {}

    int messages = 0;

private:
    bool next_answer();
    std::uint8_t answers_;
    int asked_ = 0;
};

}  // namespace gnx::fuzz
