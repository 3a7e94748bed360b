/*
 * Sets protocol lines as print lines: printout_text picks a layout by each line's style, and the
 * helpers place the fields by their position. Widths are counted in UTF-8 characters, not bytes,
 * so that accented letters and signs do not shift the columns. The header becomes the title, a
 * lumio_titles line gives two bold lines, and each other style gives one.
 */
#include "reports/printout_text.h"

#include <algorithm>

namespace gnx {
namespace {

constexpr int label_width = 42;
constexpr int leader_dots = 54;
constexpr int most_blanks = 24;
constexpr int value_width = 10;

// UTF-8 continuation bytes have the form 10xxxxxx. "µ" is C2 B5, and only B5 matches, so it counts
// as one character.
bool continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

int char_count(std::string_view utf8)
{
    return static_cast<int>(std::count_if(utf8.begin(), utf8.end(), [](char c) { return !continuation(c); }));
}

// The first n characters.
std::string_view first_chars(std::string_view utf8, int n)
{
    // The loop stops at the first byte of character n + 1, so no character is cut: for "aµb" and n
    // = 2 it stops at byte 3 and gives "aµ".
    std::size_t at = 0;
    for (int seen = 0; at < utf8.size(); ++at) {
        if (!continuation(utf8[at]) && seen++ == n) break;
    }
    return utf8.substr(0, at);
}

// A missing field reads as empty, so short lines need no check in the layouts.
std::string text_of(const ProtocolLine& line, std::size_t i) { return i < line.fields.size() ? line.fields[i] : std::string(); }

std::string labelled(const ProtocolLine& line)
{
    return dotted_label(text_of(line, 0)) + pad_left(text_of(line, 1), value_width);
}

std::string point_text(const ProtocolLine& l)
{
    return text_of(l, 0) + "  " + pad_left(text_of(l, 1), value_width) + text_of(l, 2) + "     " + text_of(l, 3) + "  " +
           pad_left(text_of(l, 4), value_width);
}

std::string expert_point_text(const ProtocolLine& l)
{
    return text_of(l, 0) + pad_left(text_of(l, 1), 7) + text_of(l, 2) + "        " + text_of(l, 3) +
           pad_left(text_of(l, 4), value_width);
}

// Widths of the multi-point table's twelve columns.
constexpr int lumio_widths[] = {4, 7, 4, 4, 4, 5, 5, 5, 5, 10, 10, 10};

std::string lumio_point_text(const ProtocolLine& l)
{
    std::string s;
    // The loop follows the widths, not the fields, so a short line still fills its columns with
    // blanks.
    for (std::size_t i = 0; i < std::size(lumio_widths); ++i) s += pad_left(text_of(l, i), lumio_widths[i]);
    return s;
}

void add_lumio_titles(const ProtocolLine& l, std::vector<PrintLine>& body)
{
    // Units 0 to 3 stand on the second line, below captions 1 to 4; captions 5 to 11 continue that
    // line.
    auto unit = [&](std::size_t i) { return i < l.printed_units.size() ? l.printed_units[i] : std::string(); };
    std::string first = pad_left(text_of(l, 1), 11);
    for (std::size_t i = 2; i <= 4; ++i) first += pad_left(text_of(l, i), 4);
    std::string second = pad_left(unit(0), 11);
    for (std::size_t i = 1; i <= 3; ++i) second += pad_left(unit(i), 4);
    for (std::size_t i = 5; i <= 8; ++i) second += pad_left(text_of(l, i), 5);
    for (std::size_t i = 9; i <= 11; ++i) second += pad_left(text_of(l, i), value_width);
    body.push_back({first, true});
    body.push_back({second, true});
}

}  // namespace

std::string pad_left(std::string_view text, int n)
{
    const int length = char_count(text);
    if (length >= n) return std::string(text);
    // "12.5" in a width of 10 gets 6 blanks in front and one behind, 11 characters in all.
    const int blanks = std::min(n - length, most_blanks);
    return std::string(static_cast<std::size_t>(blanks), ' ') + std::string(text) + " ";
}

std::string dotted_label(std::string_view label)
{
    // The blank and 54 dots alone exceed 42 characters, so the cut applies to every label. "Range"
    // keeps its blank and 36 dots.
    const std::string leader = std::string(label) + " " + std::string(leader_dots, '.');
    return std::string(first_chars(leader, label_width)) + " ";
}

PrintoutText printout_text(const std::vector<ProtocolLine>& lines)
{
    PrintoutText out;
    for (const ProtocolLine& l : lines) {
        switch (l.style) {
        case LineStyle::header: out.title = text_of(l, 0); break;
        case LineStyle::heading: out.body.push_back({text_of(l, 0), true}); break;
        case LineStyle::tag: out.body.push_back({dotted_label(text_of(l, 0)) + text_of(l, 1), false}); break;
        case LineStyle::value: out.body.push_back({labelled(l) + text_of(l, 2), false}); break;
        case LineStyle::value_spaced: {
            // A printed unit takes precedence over field 2. This lets a unit appear on the page
            // while its field in the protocol stays empty.
            const std::string unit = l.printed_units.empty() ? text_of(l, 2) : l.printed_units.front();
            out.body.push_back({labelled(l) + " " + unit, false});
            break;
        }
        case LineStyle::factors:
            // Three one-character factors already make 10 characters with the gaps, so padding
            // acts only when a factor is empty.
            out.body.push_back({dotted_label(text_of(l, 0)) +
                                    pad_left(text_of(l, 1) + "   " + text_of(l, 2) + "    " + text_of(l, 3), value_width),
                                false});
            break;
        case LineStyle::point: out.body.push_back({point_text(l), false}); break;
        case LineStyle::lumio_titles: add_lumio_titles(l, out.body); break;
        case LineStyle::lumio_point: out.body.push_back({lumio_point_text(l), false}); break;
        case LineStyle::expert_heading: out.body.push_back({"    " + text_of(l, 0), true}); break;
        case LineStyle::expert_point: out.body.push_back({expert_point_text(l), false}); break;
        }
    }
    return out;
}

}  // namespace gnx
