/*
 * Builds the tooltip of an editor field by appending one line after another to a string. Control
 * in field_tooltip runs in a fixed order: caption, register, entry range, start-up value, box
 * items, and last either the display-only note or the line write_carrier selects. The start-up
 * value is formatted from a copy of the caller's image, so it goes through the same conversions as
 * a live value. No state is kept between calls, and the wording comes from one table indexed by
 * word and language.
 */
#include "texts/field_tooltip.h"

#include <array>
#include <bit>
#include <string_view>

#include "model/field_value_text.h"
#include "model/register_names.h"
#include "model/value_text.h"

namespace gnx {
namespace {

// Words of the tooltip: German, English, French.
enum class Word { reg, low_first, bit, range, start, items, on, off, carrier, always, never, display };
using Words = std::array<std::string_view, language_count>;
// Rows stand in the order of Word and columns in the order of Language, since word() indexes by
// both values: Word::range is 3, so it reads the fourth row. A new Word needs its row at the same
// position.
constexpr Words words[] = {
    {"Register", "Register", "Registre"},
    {"niederwertiges Wort zuerst", "low word first", "mot de poids faible en premier"},
    {"Bit", "bit", "bit"},
    {"Bereich", "Range", "Plage"},
    {"Startwert", "Start-up value", "Valeur initiale"},
    {"Einträge", "Items", "Éléments"},
    {"an", "on", "activé"},
    {"aus", "off", "désactivé"},
    {"Zum Gerät mit", "Sent to the unit with", "Envoyé à l´appareil avec"},
    {"Zum Gerät bei jedem Programmieren", "Sent to the unit with every write", "Envoyé à l´appareil à chaque programmation"},
    {"Wird nicht zum Gerät geschrieben", "Not written to the unit", "N´est pas écrit dans l´appareil"},
    {"Nur Anzeige", "Display only", "Affichage seulement"},
};

// Neither index is checked, so the language must be one of the three enumerators.
std::string_view word(Language language, Word w) { return words[static_cast<int>(w)][static_cast<int>(language)]; }

// Register address of the block's index 0; adding a block index gives the number shown to the
// user.
int base_of(Block block) { return block == Block::param ? param_base : calib_base; }

// Encodings whose entry is a number with limits; the others fall to the default and get no range
// line.
bool has_range(Encoding e)
{
    switch (e) {
    case Encoding::integer:
    case Encoding::fix:
    case Encoding::fix_dp:
    case Encoding::u16_fix:
    case Encoding::pair_fix:
    case Encoding::vel:
        return true;
    default:
        return false;
    }
}

bool in(int index, int first, int last) { return index >= first && index <= last; }

// The image with the row's registers at their start-up values.
DeviceImage with_start_values(const DeviceImage& image, const RegisterRow& row)
{
    // Works on a copy, so the caller's image keeps its values. Registers outside the row stay as
    // they are in that image.
    DeviceImage start = image;
    RegisterBlock& block = row.block == Block::param ? start.ParamBlock : start.CalibBlock;
    // Fills each register of the row, so a value spread over several registers is complete when it
    // is formatted.
    for (int k = 0; k < row.count; ++k) block[row.index + k] = default_cell(row, k);
    return start;
}

std::string with_unit(std::string text, const std::string& unit)
{
    if (!unit.empty()) text += " " + unit;
    return text;
}

}  // namespace

// The index counts within the block; it is not the register address from the tooltip.
WriteCarrier write_carrier(Block block, int index)
{
    if (block == Block::param) {
        return index == param::serial_settings || index == param::device_address ? WriteCarrier::baud_address
                                                                                  : WriteCarrier::always;
    }
    // Each calibration group covers two separate index ranges, with both ends included.
    if (in(index, calib::measurement_first, calib::measurement_last) ||
        in(index, calib::measurement2_first, calib::measurement2_last))
        return WriteCarrier::measurement;
    if (in(index, calib::io_first, calib::io_last) || in(index, calib::io2_first, calib::io2_last))
        return WriteCarrier::io;
    return WriteCarrier::never;
}

std::string field_register_text(Language language, const RegisterRow& row, const FieldSet& set, int k)
{
    const int address = base_of(row.block) + field_index(row, set, k);
    const Encoding e = field_format(row, set).encoding;
    std::string text = std::to_string(address);
    // A text shows its whole span: address 2002 with a count of 5 gives "2002..2006".
    if (e == Encoding::text && row.count > 1) return text + ".." + std::to_string(address + row.count - 1);
    if (value_width(e) == 2) {
        return text + "/" + std::to_string(address + 1) + ", " + std::string(word(language, Word::low_first));
    }
    // The test for zero comes first because a zero mask has no lowest or highest bit. A mask of
    // 0x00F0 gives low 4 and high 31 - 24 = 7, shown as "bit 4..7"; a single bit gives low == high
    // and one number.
    if (const std::uint32_t bits = field_bits(set, k); bits != 0) {
        const int low = std::countr_zero(bits);
        const int high = 31 - std::countl_zero(bits);
        text += ", " + std::string(word(language, Word::bit)) + " " + std::to_string(low);
        if (high != low) text += ".." + std::to_string(high);
    }
    return text;
}

std::string field_tooltip(Language language, const RegisterRow& row, const FieldSet& set, int k,
                          const DeviceImage& image, char sep, const FieldSurroundings& around)
{
    std::string out;
    auto line = [&out](std::string_view text) {
        // The break goes before a line, not after it, so the tooltip ends without an empty line.
        if (!out.empty()) out += '\n';
        out += text;
    };
    auto labelled = [&](Word w, const std::string& text) { line(std::string(word(language, w)) + ": " + text); };
    if (!around.caption.empty()) line(around.caption);
    line(std::string(word(language, Word::reg)) + " " + field_register_text(language, row, set, k));

    const EntryFormat& format = field_format(row, set);
    const int index = field_index(row, set, k);
    const bool box = !around.items.empty() || around.check_box;
    // A box offers its items instead of limits, and equal min and max count as no range. The
    // limits are worked out with the current image, not the start-up one.
    if (!box && has_range(format.encoding) && format.min != format.max) {
        const EntryRange r = entry_range(format, image);
        labelled(Word::range, with_unit(fmt_fixed(r.min, r.decimals, sep) + " .. " + fmt_fixed(r.max, r.decimals, sep),
                                        around.unit));
    }
    if (row.edit != Edit::display) {
        const DeviceImage start = with_start_values(image, row);
        const RegisterBlock& block = row.block == Block::param ? start.ParamBlock : start.CalibBlock;
        if (around.check_box) {
            labelled(Word::start, std::string(word(language, item_of_cell(row, set, k, block[index]) != 0 ? Word::on : Word::off)));
        } else if (box) {
            const std::int64_t item = item_of_cell(row, set, k, block[index]);
            // An item number outside the list leaves the start-up line out instead of indexing
            // past the items.
            if (item >= 0 && item < static_cast<std::int64_t>(around.items.size()))
                labelled(Word::start, around.items[static_cast<std::size_t>(item)]);
        } else if (const std::string text = field_value_text(start, row, format, index, sep); !text.empty()) {
            labelled(Word::start, with_unit(format.encoding == Encoding::text ? "\"" + text + "\"" : text, around.unit));
        }
    }
    if (!around.items.empty()) {
        line(std::string(word(language, Word::items)) + ":");
        const std::uint32_t bits = field_bits(set, k);
        // The shift applies only when the set has at most one field: item 2 under mask 0x0030 is
        // then listed as 2 << 4 = 32. Without a mask the row's offset is added instead, so item 2
        // with offset 1 is listed as 3.
        const int shift = bits != 0 && set.count <= 1 ? std::countr_zero(bits) : 0;
        for (std::size_t i = 0; i < around.items.size(); ++i) {
            const std::int64_t stored = bits != 0 ? (static_cast<std::int64_t>(i) << shift)
                                                  : static_cast<std::int64_t>(i) + row.item_offset;
            line("  " + std::to_string(stored) + " = " + around.items[i]);
        }
    }
    // Returns before the write line, so a display field is not also described as written or not
    // written.
    if (row.edit == Edit::display) {
        line(word(language, Word::display));
        return out;
    }
    switch (write_carrier(row.block, index)) {
    case WriteCarrier::always: line(word(language, Word::always)); break;
    case WriteCarrier::never: line(word(language, Word::never)); break;
    // Covers the three groups tied to a write option. The caption comes from the caller, which has
    // to pass the one that fits the result of write_carrier.
    default:
        line(std::string(word(language, Word::carrier)) + " \"" + around.carrier_caption + "\"");
        break;
    }
    return out;
}

}  // namespace gnx
