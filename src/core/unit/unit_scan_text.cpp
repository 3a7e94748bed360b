/*
 * Turns the results of a unit scan into display text. parity_word supplies the parity term for the
 * other functions, and found_unit_text formats a found unit field by field. found_unit_line joins
 * those same fields into one row, so a change to a field's format shows up in both forms. Nothing
 * is kept between calls, and the translated words come from the catalogue passed in.
 */
#include "unit/unit_scan_text.h"

#include "model/device_image.h"
#include "unit/session.h"
#include "model/value_text.h"

namespace gnx {

std::string parity_word(Parity parity, const Catalogue& texts)
{
    switch (parity) {
    case Parity::odd: return std::string(texts(MsgId::ParityOdd));
    case Parity::none: return std::string(texts(MsgId::ParityNone));
    // Even leaves the switch and shares the final return, so a value outside the enumerators would
    // also read as even.
    case Parity::even: break;
    }
    return std::string(texts(MsgId::ParityEven));
}

std::string line_setting_text(const LineSetting& line, const Catalogue& texts)
{
    return std::to_string(line.baud) + " Baud, " + parity_word(line.parity, texts);
}

FoundUnitText found_unit_text(const FoundUnit& unit, const Catalogue& texts)
{
    FoundUnitText t;
    t.port = unit.port;
    t.address = std::to_string(unit.address);
    t.baud = std::to_string(unit.line.baud) + " Baud";
    t.parity = parity_word(unit.line.parity, texts);
    // A foreign family keeps its number in the text: code 123 gives the catalogue's "not
    // compatible" wording followed by " (123)".
    t.unit = unit.family == compatible_family
                 ? std::string("QTR 500")
                 : std::string(texts(MsgId::FindNotCompatible)) + " (" + std::to_string(unit.family) + ")";
    t.firmware = fmt_fixed_point(unit.firmware, 2);
    // Tests whether a type is present, not its value: type 0 is a real sensor type and must not
    // end up as "-".
    if (unit.sensor_type) {
        const std::string name = sensor_type_name(*unit.sensor_type, unit.firmware);
        // A type without a known name shows its bare number, with no trailing space.
        t.sensor = std::to_string(*unit.sensor_type) + (name.empty() ? "" : " " + name);
    } else {
        t.sensor = "-";
    }
    return t;
}

std::string found_unit_line(const FoundUnit& unit, const Catalogue& texts)
{
    const FoundUnitText t = found_unit_text(unit, texts);
    return t.port + "  " + std::string(texts(MsgId::FindColumnAddress)) + " " + t.address + "  " + t.baud + "  " +
           std::string(texts(MsgId::FindColumnParity)) + " " + t.parity + "  " + t.unit + "  " +
           std::string(texts(MsgId::FindColumnFirmware)) + " " + t.firmware + "  " +
           std::string(texts(MsgId::FindColumnSensor)) + " " + t.sensor;
}

std::string scan_position_text(const ScanProgress& progress, const Catalogue& texts)
{
    // Without a port the text starts directly with ": ", followed by the line setting and address.
    const std::string port = progress.port ? *progress.port : std::string();
    return port + ": " + line_setting_text(progress.line, texts) + ", " +
           std::string(texts(MsgId::FindColumnAddress)) + " " + std::to_string(progress.address);
}

std::string skipped_port_text(const SkippedPort& skipped, const Catalogue& texts)
{
    return skipped.port + ": " + std::string(texts(port_open_message(skipped.reason)));
}

}  // namespace gnx
