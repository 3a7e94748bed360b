#pragma once
// A unit behind a FakeSerialPort: 4000 holding registers answering
// functions 3 and 16 at once, with a log of the requests it saw.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "support/fake_serial_port.h"

namespace gnx::test {

struct Request {
    int function;
    int start;
    int count;
    bool operator==(const Request&) const = default;
};

std::string to_string(const Request& r);

class FakeUnit {
public:
    // Installs itself as the port's responder.
    explicit FakeUnit(FakeSerialPort& port, int address = 1);

    std::array<std::uint16_t, 4000> registers{};
    std::vector<Request> requests;
    int answer_below = 4000;     // requests reaching this register stay unanswered
    int silent_after = -1;       // after this many answered requests the unit stops answering

    std::vector<Request> writes() const;

private:
    std::vector<Arrival> answer(const Bytes& request);
    int address_;
    int answered_ = 0;
};

}  // namespace gnx::test
