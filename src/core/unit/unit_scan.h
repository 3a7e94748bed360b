#pragma once
// Finding units on serial lines whose settings are not known: every port is
// asked at every baud rate of the connection box and every parity, at every
// address of a range, each request with a short wait for the first byte of
// its reply. A unit that answers is identified as identification does
// (family in 1000, firmware in 1001), and its sensor type (3192) is read.
// Nothing is ever written to a unit. The most likely settings come first:
// the saved address and 1 at every line setting, the saved line setting,
// then 9600 and 19200 baud with even parity, then the rest; then the other
// addresses in the same order of line settings.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "serial/clock.h"
#include "serial/modbus_master.h"
#include "serial/serial_port.h"

namespace gnx {

struct LineSetting {
    int baud = 9600;
    Parity parity = Parity::even;
    bool operator==(const LineSetting&) const = default;
};

// Lowest and highest slave address a unit can have.
inline constexpr int first_unit_address = 1;
inline constexpr int last_unit_address = 247;

struct ScanRequest {
    std::vector<std::string> ports;  // asked in this order within each round
    int first_address = first_unit_address;
    int last_address = last_unit_address;
    std::optional<LineSetting> saved_line;  // tried first
    std::optional<int> saved_address;       // tried first, with address 1
    // What a unit may take to start its reply once the request is on the
    // wire; the request's own wire time and the first reply byte's are added.
    int answer_ms = 50;
};

// One request of the scan.
struct ScanStep {
    std::size_t port = 0;  // index into ScanRequest::ports
    LineSetting line;
    int address = 0;
};

// The line settings in the order they are tried: the saved one, 9600 and
// 19200 even, the other even ones, then odd and none (each from 9600 up,
// 4800 last).
std::vector<LineSetting> scan_line_order(std::optional<LineSetting> saved);
// Every request of a scan, in order. A network port (tcp://, modbus-tcp://) is
// asked at the first line setting only: the server or gateway sets the line;
// a gateway (modbus-tcp://) is given the link's normal reply limits.
std::vector<ScanStep> scan_steps(const ScanRequest& request);
// The limits of one scan request at a baud rate: the first byte within the
// request's wire time, the first reply byte's and answer_ms; the whole reply
// of two registers within that and its own wire time.
ReplyLimits scan_reply_limits(int baud, int answer_ms);

struct FoundUnit {
    std::string port;
    int address = 0;
    LineSetting line;
    int family = 0;                  // register 1000; 555 for a compatible unit
    int firmware = 0;                // register 1001, version x 100
    std::optional<int> sensor_type;  // register 3192, when it answered
};

struct SkippedPort {
    std::string port;
    OpenError reason = OpenError::other;
};

struct ScanProgress {
    int done = 0;   // requests made or passed over so far
    int total = 0;  // requests of the whole scan
    const std::string* port = nullptr;
    LineSetting line;
    int address = 0;
};

struct ScanCallbacks {
    std::function<void(const ScanProgress&)> progress;  // before each request
    std::function<void(const FoundUnit&)> found;
    std::function<void(const SkippedPort&)> skipped;
    // Asked before each request; true ends the scan there.
    std::function<bool()> stop;
    // Told of every frame of the scan, as the session's link tells the
    // communication log; none when null.
    TrafficRecorder* traffic = nullptr;
};

struct ScanResult {
    std::vector<FoundUnit> units;
    std::vector<SkippedPort> skipped;
    bool stopped = false;
    int requests = 0;  // scan requests that went out
};

// Runs the scan on port (opened and closed by the scan, for each port and
// line setting in turn; closed at the end). A port that cannot be opened is
// skipped with its reason. An address at which a unit was found on a port
// is not asked again on that port.
ScanResult scan_for_units(SerialPort& port, const Clock& clock, const ScanRequest& request,
                          const ScanCallbacks& callbacks = {});

}  // namespace gnx
