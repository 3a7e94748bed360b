#include "device/session.h"

namespace gnx {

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
