/*
 * Ties a port, a clock and a Modbus master to the register image, and tracks two unit states that
 * can outlast a failed write: output-calibration mode and a capture run. Both stop methods put the
 * command in the image, send it once and set a flag from the result. The mode is retried from the
 * master's contact observer, the capture stop when a caller asks.
 */
#include "unit/session.h"

#include "calibration/calibration_registers.h"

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
    case OpenError::bad_address: return MsgId::MsgPortBadAddress;
    case OpenError::host_not_found: return MsgId::MsgPortHostNotFound;
    case OpenError::refused: return MsgId::MsgPortRefused;
    case OpenError::unreachable: return MsgId::MsgPortUnreachable;
    case OpenError::timed_out: return MsgId::MsgPortConnectTimeout;
    case OpenError::none:
    case OpenError::other: break;
    }
    return MsgId::MsgPortOther;
}

// master_ is built on the port and the clock, so both must stay declared before it in the class.
// port must not be null; a null clock is replaced by a SteadyClock.
Session::Session(std::unique_ptr<SerialPort> port, UserPort& user, std::unique_ptr<Clock> clock)
    : port_(std::move(port)),
      clock_(clock ? std::move(clock) : std::make_unique<SteadyClock>()),
      user_(user),
      master_(*port_, *clock_, user_, texts)
{
    // The observer holds this, so the Session must stay at its address.
    master_.set_contact_observer([this] {
        if (output_mode_left_on) leave_output_mode();
    });
}

bool Session::leave_output_mode()
{
    // Cleared first, so the write's own contact does not ask for it again.
    output_mode_left_on = false;
    std::int32_t& mode = image.IdentBlock[calreg::output_cal_mode];
    mode = calreg::output_mode_off;
    if (master_.write_registers(ident_base + calreg::output_cal_mode, 1, &mode) == LinkResult::link_ok) {
        output_mode_on = false;
        return true;
    }
    mode = calreg::output_mode_on;
    output_mode_left_on = true;
    return false;
}

bool Session::stop_left_capture()
{
    std::int32_t& run = image.IdentBlock[calreg::capture_run];
    run = calreg::capture_stop;
    // Unlike the mode above, the image keeps the stop value after a failed write; only the flag
    // tells that the run may go on.
    capture_left_running =
        master_.write_registers(ident_base + calreg::capture_run, 1, &run) != LinkResult::link_ok;
    return !capture_left_running;
}

bool Session::set_com()
{
    PollBusy = false;
    master_.set_slave_address(connection.SlaveAddress);
    PortOpen = port_->open(PortSettings{connection.PortName, connection.BaudRate, connection.parity});
    return PortOpen;
}

}  // namespace gnx
