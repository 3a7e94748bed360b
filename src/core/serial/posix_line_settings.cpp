#include "serial/posix_line_settings.h"

namespace gnx {
namespace {

struct BaudEntry {
    int rate;
    speed_t constant;
};

constexpr BaudEntry baud_constants[] = {
    {baud_table[0], B4800},
    {baud_table[1], B9600},
    {baud_table[2], B19200},
    {baud_table[3], B38400},
};

}  // namespace

std::optional<speed_t> baud_constant(int baud_rate)
{
    for (const auto& entry : baud_constants)
        if (entry.rate == baud_rate) return entry.constant;
    return std::nullopt;
}

bool apply_line_settings(termios& t, const PortSettings& settings)
{
    const auto speed = baud_constant(settings.baud_rate);
    if (!speed) return false;

    termios line = t;
    cfmakeraw(&line);
    // No input parity check, no marking, no stripping, no CR/LF mapping and
    // no software flow control: every byte value arrives as it was sent.
    line.c_iflag &= ~static_cast<tcflag_t>(INPCK | PARMRK | ISTRIP | IGNPAR | INLCR | IGNCR | ICRNL | IXON |
                                           IXOFF | IXANY | BRKINT);
    line.c_oflag &= ~static_cast<tcflag_t>(OPOST);
    line.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ECHONL | ISIG | IEXTEN);

    line.c_cflag &= ~static_cast<tcflag_t>(CSIZE | CSTOPB | PARENB | PARODD);
#ifdef CRTSCTS
    line.c_cflag &= ~static_cast<tcflag_t>(CRTSCTS);
#endif
#ifdef CMSPAR
    line.c_cflag &= ~static_cast<tcflag_t>(CMSPAR);
#endif
    line.c_cflag |= CS8 | CLOCAL | CREAD;
    switch (settings.parity.value_or(Parity::even)) {
    case Parity::even: line.c_cflag |= PARENB; break;
    case Parity::odd: line.c_cflag |= PARENB | PARODD; break;
    case Parity::none: break;
    }

    // Reads never wait inside the driver: they take what is there.
    line.c_cc[VMIN] = 0;
    line.c_cc[VTIME] = 0;

    if (cfsetispeed(&line, *speed) != 0 || cfsetospeed(&line, *speed) != 0) return false;
    t = line;
    return true;
}

}  // namespace gnx
