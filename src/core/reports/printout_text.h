#pragma once
// The printout's text: the protocol's lines set as a fixed-pitch page.
// Every setting is its label with a dotted leader, then the value
// right-aligned in a field of its own width. Lengths are in characters.
#include <string>
#include <string_view>
#include <vector>

#include "reports/protocol.h"

namespace gnx {

struct PrintLine {
    std::string text;  // UTF-8; empty: a line left blank
    bool bold = false;
};

struct PrintoutText {
    std::string title;  // header and date, set bold and underlined
    std::vector<PrintLine> body;
};

// A text shorter than n right-aligned in n characters (at most 24 blanks in
// front) and one blank after it; a text of n or more characters unchanged.
std::string pad_left(std::string_view text, int n);

// The label, a blank and dots, 42 characters in all, then one blank; a
// label of 42 characters or more is cut to 42 (and keeps the blank).
std::string dotted_label(std::string_view label);

PrintoutText printout_text(const std::vector<ProtocolLine>& lines);

}  // namespace gnx
