/*
 * Opens the serial port with the session's connection settings and turns open errors into
 * messages.
 */
#include "device/session.h"

namespace gnx {

MsgId port_open_message(OpenError error)
{
    switch (error) {
    case OpenError::empty_name: return MsgId::MsgPortEmptyName;
    case OpenError::not_found: return MsgId::MsgPortNotFound;
    case OpenError::permission_denied: return MsgId::MsgPortPermission;
    case OpenError::busy: return MsgId::MsgPortBusy;
    case OpenError::not_a_port: return MsgId::MsgPortNotSerial;
    case OpenError::configure_failed: return MsgId::MsgPortConfigure;
    // No error and an unclassified one both end in the general message.
    case OpenError::none:
    case OpenError::other: break;
    }
    return MsgId::MsgPortOther;
}

// master_ is built on *port_ and *clock_, so both must be initialised before it; a null clock is
// replaced by a SteadyClock.
Session::Session(std::unique_ptr<SerialPort> port, UserPort& user, std::unique_ptr<Clock> clock)
    : port_(std::move(port)),
      clock_(clock ? std::move(clock) : std::make_unique<SteadyClock>()),
      user_(user),
      master_(*port_, *clock_, user_, texts)
{
}

bool Session::set_com()
{
    master_.set_slave_address(connection.SlaveAddress);
    PortOpen = port_->open(PortSettings{connection.PortName, connection.BaudRate, connection.parity});
    return PortOpen;
}

}  // namespace gnx
