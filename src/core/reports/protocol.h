#pragma once
// The configuration protocol: a semicolon-separated record of what the
// editor shows, written beside every saved configuration file and the
// content of the printout. Lines end with CR LF; fields are never quoted.
//
// The lines follow the editor's pages from the measuring range to the
// system settings; a control the layout hides does not appear. Captions
// and values are whatever the editor shows in the active language.
#include <string>
#include <string_view>
#include <vector>

#include "reports/form_facts.h"

namespace gnx {

// How a line is set in the printout.
enum class LineStyle : char {
    header,          // title and date
    heading,         // caption of a page, tab or group
    tag,             // label, then the value as it is
    value,           // label, value, unit touching the value
    value_spaced,    // label, value, a blank, unit
    factors,         // the density/velocity factors Kq, Kc, Kd in one value
    point,           // calibration point: caption, value, unit, raw caption, raw value
    lumio_titles,    // titles of the multi-point table
    lumio_point,     // one point of the multi-point table
    expert_heading,  // density or velocity points of the single-point method
    expert_point,    // one of those points
};

struct ProtocolLine {
    LineStyle style;
    std::vector<std::string> fields;  // as written to the protocol
    // Units the printout shows and the protocol leaves out: the temperature
    // alarm's unit, or the multi-point table's unit row.
    std::vector<std::string> printed_units;
};

// The lines for the editor's facts; `header` is the protocol header of the
// active language (title, sensor and blanks), `date` the date text.
std::vector<ProtocolLine> protocol_lines(const FormFacts& form, std::string_view header, std::string_view date);

// The fields joined by ";", each line closed by CR LF (UTF-8).
std::string protocol_text(const std::vector<ProtocolLine>& lines);

// protocol_text(protocol_lines(...)).
std::string build_protocol(const FormFacts& form, std::string_view header, std::string_view date);

std::string protocol_line3(std::string_view a, std::string_view b, std::string_view c);
std::string protocol_line5(std::string_view a, std::string_view b, std::string_view c, std::string_view d,
                           std::string_view e);

}  // namespace gnx
