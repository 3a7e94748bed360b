#pragma once
// The serial line to one evaluation unit. Knows nothing of Modbus: it opens a
// port with the chosen line settings, starts writes, and hands received bytes
// out one at a time from a receive queue of its own.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace gnx {

enum class Parity { even = 0, odd = 1, none = 2 };

inline constexpr int baud_table[4] = {4800, 9600, 19200, 38400};

struct PortSettings {
    std::string name;                  // device path on Linux, "COMn" on Windows, or tcp://HOST:PORT
    int baud_rate = 9600;              // one of baud_table
    std::optional<Parity> parity;      // no selection opens with even parity
};

// Why the last open failed, so that a tool can tell the user. The last five
// are of a port on a serial device server (tcp://HOST:PORT): a name that is
// no such address, a host name that does not resolve, a connection refused,
// a network or host that cannot be reached, no answer within the connect
// time-out.
enum class OpenError {
    none,
    empty_name,
    not_found,
    permission_denied,
    busy,
    not_a_port,
    configure_failed,
    other,
    bad_address,
    host_not_found,
    refused,
    unreachable,
    timed_out,
};

class SerialPort {
public:
    static constexpr std::size_t queue_size = 1024;

    virtual ~SerialPort() = default;

    // Closes any open port, then opens settings.name with those settings.
    virtual bool open(const PortSettings& settings) = 0;
    virtual OpenError last_open_error() const = 0;
    // Opens again with the settings of the last open(); a failure leaves the
    // port lost().
    virtual bool reopen() = 0;
    // Closes the device but keeps what open() needs to come back.
    virtual void release() = 0;
    // Closes for good at the end of the program.
    virtual void close() = 0;
    virtual bool is_open() const = 0;
    // The baud rate the line's silences are counted in: that of the last
    // open(); 0 for a port with no line.
    virtual int timing_baud_rate() const { return 0; }

    // Aborts and clears both driver queues; the receive queue is kept.
    virtual bool purge() = 0;
    // Starts a write of n bytes; fails without writing when the output queue
    // has no room for them within 10 ms.
    virtual bool write(const std::uint8_t* bytes, std::size_t n) = 0;
    // Reads at most max of the bytes the driver already holds.
    virtual int read(std::uint8_t* buffer, std::size_t max) = 0;
    // Next received byte 0..255, or -1 when none is there.
    virtual int get_byte() = 0;
    // Bytes in the driver's input queue; -1 when closed.
    virtual int rx_count() = 0;
    // Free room in the 1024-byte output queue; -1 when closed.
    virtual int tx_room() = 0;
    // Blocks until get_byte() has a byte to give or timeout_ms has passed;
    // true when a byte is ready. Costs no CPU while it waits.
    virtual bool wait_readable(int timeout_ms) = 0;

    // The device behind the port's name went away while the port was open
    // (an unplugged adapter, an ended simulator) and could not be opened
    // again: the port is closed, but every transaction opens it again by its
    // name until the device is back. An open(), release() or close() ends it.
    virtual bool lost() const { return false; }

    // Called after a transaction that failed: a device that has gone (hung
    // up) is opened again by its name, so lost() tells it at once.
    virtual void check_device() {}

    // The frames go with the MBAP header of Modbus TCP instead of the RTU
    // address and CRC (a Modbus TCP gateway, modbus-tcp://).
    virtual bool mbap_framing() const { return false; }

    // Called at the start of every transaction: a device that has gone (the
    // purge fails) or went before is opened again by its name.
    void purge_or_reopen()
    {
        if (lost() || !purge()) reopen();
    }
};

struct PortInfo {
    std::string path;        // what the user picks and the settings keep
    std::string target;      // the device it resolves to (same as path for plain nodes)
    bool available = false;  // could be opened when probed (not held by another program)
    bool operator==(const PortInfo&) const = default;
};

// Most ports a probe lists.
inline constexpr int max_probed_ports = 50;

}  // namespace gnx
