#pragma once
// The meaning of every parameter register (ParamBlock 0..86) and calibration
// register (CalibBlock 0..340) as data: one row per register or run of
// registers, with its encoding, entry range, start-up value, editor fields and
// the sensor types and firmware versions that show it. Presentation, entry,
// the configuration protocol, the default tables and the calibration
// procedures walk these rows instead of repeating them.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "model/device_image.h"

namespace gnx {

// How a register (or run) is stored, shown and entered.
enum class Encoding : int {
    integer,       // plain integer; enter_fixed with 0 decimals
    fix,           // integer = shown value x 10^decimals
    fix_dp,        // fix with decimals = register 2014 AND 3
    u16_fix,       // fix shown from the low 16 bits only
    pair_fix,      // signed 32-bit pair, low word first, with decimals
    float_plain,   // IEEE single in a pair; enter_float
    float_signed,  // as float_plain; enter_float_signed
    float_ft,      // as float_plain, feet scaling; enter_float_ft
    vel,           // velocity calibration value; velocity_text / enter_velocity
    text,          // 2 characters per register, first in the low byte
    enumerated,    // item index of a selection box (+ item_offset)
    bits,          // bit field; the fields' masks say which bits
    area,          // the cross-section area pair; area_value / enter_area
    opaque,        // meaning unknown to the program; not shown, carried unchanged
};

// Registers one value occupies (2 for pairs); a text run is one value.
constexpr int value_width(Encoding e)
{
    switch (e) {
    case Encoding::pair_fix:
    case Encoding::float_plain:
    case Encoding::float_signed:
    case Encoding::float_ft:
    case Encoding::area:
        return 2;
    default:
        return 1;
    }
}

// Which range applies to an entry.
enum class RangeRule : std::uint8_t {
    fixed,               // min..max
    by_current_correction,  // alt_min..alt_max when register 3315 = 2 (velocity), else min..max
};

struct EntryFormat {
    Encoding encoding = Encoding::opaque;
    int decimals = 0;           // for fix, u16_fix, pair_fix, area; see row_decimals for fix_dp and vel
    std::int32_t min = 0;       // entry range in raw stored units (as the entry operation gets them);
    std::int32_t max = 0;       // for a bar display the bar's scale; 0..0 where neither applies
    RangeRule rule = RangeRule::fixed;
    std::int32_t alt_min = 0;
    std::int32_t alt_max = 0;
};

// Sensor types as a bit mask over the codes 0..12.
using TypeMask = std::uint16_t;
inline constexpr TypeMask all_types = 0x1FFF;
constexpr TypeMask type_bit(int code) { return code >= 0 && code <= 12 ? static_cast<TypeMask>(1u << code) : 0; }

// Special visibility conditions, for rows and for single field
// sets. Conditions marked (layout) are settled by the form layout; row_shown
// gives the type and firmware part of them.
enum class When : std::uint8_t {
    always,
    never,               // not shown
    quenta3_630,         // is_quenta3 with the 630 condition
    t12_from_635,        // type 12 only from firmware 6.35
    t3_from_633,         // type 3 only from firmware 6.33
    zelvo_mode2,         // zelvo_from_635_mode2
    service_page,        // (layout) tab_exp_temp, opened only by the service access code
    sensor_tabs,         // the three single-sensor calibration tabs are shown
    common_tab,          // the common calibration tab is shown and addresses sensor 1 (not zelvo_mode2)
    reference_sensor,    // bit 0 of register 3196 set
    alarm_level,         // alarm type (2028) other than 3..6
    alarm_flow,          // alarm type 3 or 4
    alarm_temp,          // alarm type 5 or 6
    layout_rows,         // (layout) the layout shows the fields row by row for the type
    layout_keeps_state,  // (layout) other types keep the state an earlier layout left
};

// When a shown field accepts input.
enum class Edit : std::uint8_t {
    yes,
    display,             // panel or bar: shown only (bars are captured by the calibration procedures)
    when_pulse_cleaning, // register 2023 = 1
    when_pulse_quantity, // register 2023 = 2
    brontis_k_manual,    // F >= 620, reference sensor not ticked, calibration method 2 ("einzeln")
};

struct Visibility {
    TypeMask types = all_types;
    int min_firmware = 0;
    std::uint8_t methods = 0;  // bit mask over register 3193 values 0..2; 0 = no condition
    When when = When::always;
};

// One group of editor fields of a row. The name holds '#' where the field
// number 1..count goes ("txt_cal_1_#" gives txt_cal_1_1 .. txt_cal_1_5).
// Field k addresses:
//   - with bits != 0 and count > 1: the row's first register, bits << (k-1);
//   - with bits != 0 and count 1: the row's first register, those bits;
//   - otherwise value k of the row (register index + offset + width x (k-1)).
// bits = 0 means the whole value. Several sets of one row are either
// alternative views (chosen by their conditions) or parts of the row.
struct FieldSet {
    std::string_view name;
    int count = 0;                      // 0: unused set
    int offset = 0;                     // registers from the row's first register to field 1
    std::uint32_t bits = 0;
    TypeMask types = all_types;
    int min_firmware = 0;
    When when = When::always;
    std::optional<EntryFormat> format{};  // own format for an alternative view of the register
};

// Start-up value: a text (padded with blanks to the run), or first + step x j
// for value j of the row (a register, or a pair for the pair encodings).
struct DefaultValue {
    std::string_view text;
    std::int32_t first = 0;
    std::int32_t step = 0;
};

inline constexpr int max_field_sets = 3;

struct RegisterRow {
    Block block = Block::param;
    int index = 0;               // block index of the first register
    int count = 1;               // registers in the run
    std::string_view name;       // empty for runs that are not shown
    EntryFormat format{};
    int item_offset = 0;         // enumerated: stored value = item index + item_offset
    DefaultValue start{};
    std::array<FieldSet, max_field_sets> fields{};
    Visibility show{};
    Edit edit = Edit::yes;
};

std::span<const RegisterRow> parameter_rows();
std::span<const RegisterRow> calibration_rows();
std::span<const RegisterRow> rows_of(Block block);  // empty for the ident block

// The row covering a block index, or nullptr.
const RegisterRow* find_row(Block block, int index);

struct FieldRef {
    const RegisterRow* row = nullptr;
    int set = 0;  // index into row->fields
    int k = 1;    // field number within the set, 1..count
};
// The first row naming the field (txt_cal_1..5 and txt_raw_1..5 also serve the
// volume-flow rows; the common-tab conditions decide which one applies).
std::optional<FieldRef> find_field(std::string_view field);
const RegisterRow* find_row_by_field(std::string_view field);

// Values in the row (pairs count once; a text run is one value).
int value_count(const RegisterRow& row);
std::string field_name(const FieldSet& set, int k);
int field_index(const RegisterRow& row, const FieldSet& set, int k);  // block index the field addresses
std::uint32_t field_bits(const FieldSet& set, int k);                 // 0 = whole value
const EntryFormat& field_format(const RegisterRow& row, const FieldSet& set);

// The start-up value of register k (0..count-1) of the row.
std::int32_t default_cell(const RegisterRow& row, int k);

// Decimals and range of an entry for the image at hand: fix_dp takes the
// decimals from register 2014; vel follows the velocity rules of the type
// (range before any feet scaling); area and the correction input follow
// registers 3333 and 3315.
struct EntryRange {
    int decimals = 0;
    std::int32_t min = 0;
    std::int32_t max = 0;
};
EntryRange entry_range(const EntryFormat& format, const DeviceImage& image);

// Visibility by sensor type, firmware and the image registers the conditions
// name. A type code outside 0..12 counts as type 0, as the layout treats it.
bool row_shown(const RegisterRow& row, const DeviceImage& image);
bool field_shown(const RegisterRow& row, const FieldSet& set, const DeviceImage& image);
bool row_editable(const RegisterRow& row, const DeviceImage& image);

}  // namespace gnx
