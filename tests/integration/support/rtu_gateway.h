#pragma once
// A Modbus TCP/RTU gateway for tests: takes MBAP frames from one client at a
// time on 127.0.0.1 (a free port) and carries each request as an RTU frame
// to a serial device (the simulated unit's pseudo-terminal), and the unit's
// reply back with the request's transaction. A unit that does not answer
// within half a second (or answers garbled) is answered for with exception 11,
// as gateways do.
#include <atomic>
#include <string>
#include <thread>

namespace gnx::test {

class RtuGateway {
public:
    explicit RtuGateway(std::string device, int baud = 9600);
    ~RtuGateway();
    RtuGateway(const RtuGateway&) = delete;
    RtuGateway& operator=(const RtuGateway&) = delete;

    bool ok() const { return port_ > 0; }
    std::string name() const { return "modbus-tcp://127.0.0.1:" + std::to_string(port_); }
    // The reply to the next request is held back this long before it goes.
    void delay_next_reply(int ms) { delay_next_ms_ = ms; }
    int requests() const { return requests_; }

private:
    void run();
    void serve(int client);

    std::string device_;
    int baud_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<int> delay_next_ms_{0};
    std::atomic<int> requests_{0};
    std::thread thread_;
};

}  // namespace gnx::test
