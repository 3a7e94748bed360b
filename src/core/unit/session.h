#pragma once
// One connection to one unit and everything that lives as long as the
// program: the register image, the connection settings, the serial port and
// the Modbus master, the active message catalogue and the decimal separator.
// Windows, tools and operations receive it by reference; tests build as many
// as they like.
#include <memory>
#include <optional>
#include <string>

#include "unit/device_context.h"
#include "model/device_image.h"
#include "serial/clock.h"
#include "serial/modbus_master.h"
#include "serial/serial_port.h"
#include "texts/messages.h"
#include "user_port.h"

namespace gnx {

struct ConnectionSettings {
    std::string PortName;
    int BaudRate = 9600;
    int SlaveAddress = 1;
    std::optional<Parity> parity;  // no selection opens with even parity
};

// The catalogue entry that tells why a port could not be opened.
MsgId port_open_message(OpenError error);

class Session {
public:
    Session(std::unique_ptr<SerialPort> port, UserPort& user, std::unique_ptr<Clock> clock = nullptr);

    DeviceImage image;
    Catalogue texts;
    ConnectionSettings connection;
    char DecimalSeparator = '.';
    bool PortOpen = false;

    // A dialog's poll is running (a tick that comes meanwhile returns at
    // once); cleared when the port is set again.
    bool PollBusy = false;
    // The unit has been told to enter output-calibration mode and has not
    // confirmed leaving it (a trim is running, or its switch-off failed).
    bool output_mode_on = false;
    // The unit did not confirm leaving output-calibration mode: it is
    // switched off at the next contact the unit answers, and when the
    // program closes. Register 1035 of the image stays 1 meanwhile.
    bool output_mode_left_on = false;
    // The analog output (0..2) the mode was last switched on for.
    int output_mode_output = 0;
    // The unit did not confirm the stop of a multi-point capture run (1072 =
    // 0): it may still be averaging. The main window keeps trying the stop.
    bool capture_left_running = false;

    // Closes the port and opens it again with the connection settings.
    bool set_com();
    // One attempt to take the unit out of output-calibration mode; true when
    // the unit confirmed it.
    bool leave_output_mode();
    // One attempt to stop a capture run left running; true when the unit
    // confirmed it.
    bool stop_left_capture();

    SerialPort& port() { return *port_; }
    ModbusMaster& master() { return master_; }
    UserPort& user() { return user_; }
    DeviceContext device() { return DeviceContext{master_, image, user_, texts}; }

private:
    std::unique_ptr<SerialPort> port_;
    std::unique_ptr<Clock> clock_;
    UserPort& user_;
    ModbusMaster master_;
};

}  // namespace gnx
