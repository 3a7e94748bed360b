/*
 * Decodes the Modbus RTU frames written to the port, logs them, and answers from the register
 * array or stays silent by returning no arrivals. The responder set in the constructor captures
 * this object's address, so the unit must stay in place for as long as the port is written to.
 */
#include "support/fake_unit.h"

#include "serial/crc16.h"

namespace gnx::test {

std::string to_string(const Request& r)
{
    return (r.function == 3 ? "read " : "write ") + std::to_string(r.start) + "/" + std::to_string(r.count);
}

FakeUnit::FakeUnit(FakeSerialPort& port, int address) : address_(address)
{
    port.responder = [this](const Bytes& request) { return answer(request); };
}

std::vector<Request> FakeUnit::writes() const
{
    std::vector<Request> out;
    for (const auto& r : requests)
        if (r.function == 16) out.push_back(r);
    return out;
}

std::vector<Arrival> FakeUnit::answer(const Bytes& q)
{
    if (q.size() < 8 || q[0] != address_) return {};
    const int function = q[1];
    const int start = (q[2] << 8) | q[3];
    const int count = (q[4] << 8) | q[5];
    // Logged before the checks for silence, so requests also lists those left unanswered; such a
    // write changes no register.
    requests.push_back({function, start, count});
    // The sum is one past the last register: with answer_below at 100, 98/2 is answered and 99/2
    // is not.
    if (start + count > answer_below || start + count > 4000) return {};
    if (silent_after >= 0 && answered_ >= silent_after) return {};
    ++answered_;
    Bytes reply{q[0], q[1]};
    if (function == 3) {
        reply.push_back(static_cast<std::uint8_t>(2 * count));
        for (int k = 0; k < count; ++k) {
            reply.push_back(static_cast<std::uint8_t>(registers[start + k] >> 8));
            reply.push_back(static_cast<std::uint8_t>(registers[start + k] & 0xFF));
        }
    } else {
        // Byte 6 of the request is the byte count, so the values start at byte 7, high byte first.
        for (int k = 0; k < count; ++k)
            registers[start + k] = static_cast<std::uint16_t>((q[7 + 2 * k] << 8) | q[8 + 2 * k]);
        reply.insert(reply.end(), q.begin() + 2, q.begin() + 6);
    }
    const Crc16 crc = crc16_modbus(reply.data(), reply.size());
    reply.push_back(crc.first);
    reply.push_back(crc.second);
    return at_once(reply, 2);
}

}  // namespace gnx::test
