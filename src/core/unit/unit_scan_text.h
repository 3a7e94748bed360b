#pragma once
// What the dialog and the command-line tool show of a scan: a found unit's
// fields, the parity word, the request on the wire, in the active language.
#include <string>

#include "unit/unit_scan.h"
#include "texts/messages.h"

namespace gnx {

// The family code of a unit this program works with (register 1000).
inline constexpr int compatible_family = 555;

struct FoundUnitText {
    std::string port;
    std::string address;   // "17"
    std::string baud;      // "38400 Baud"
    std::string parity;    // "odd"
    std::string unit;      // "QTR 500", or "not compatible (123)"
    std::string firmware;  // "6.35"
    std::string sensor;    // "0 Granex", or "-" when it did not answer
};

std::string parity_word(Parity parity, const Catalogue& texts);
// "38400 Baud, odd"
std::string line_setting_text(const LineSetting& line, const Catalogue& texts);
FoundUnitText found_unit_text(const FoundUnit& unit, const Catalogue& texts);
// The unit on one line: "PORT  Address 17  38400 Baud  odd  QTR 500  Firmware 6.35  Sensor type 0 Granex".
std::string found_unit_line(const FoundUnit& unit, const Catalogue& texts);
// "PORT: 9600 Baud, even, Address 17"
std::string scan_position_text(const ScanProgress& progress, const Catalogue& texts);
// "PORT: reason"
std::string skipped_port_text(const SkippedPort& skipped, const Catalogue& texts);

}  // namespace gnx
