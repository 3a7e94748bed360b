#include "model/entry_checks.h"

#include <cmath>
#include <limits>
#include <optional>

#include "model/value_text.h"

namespace gnx {
namespace {

constexpr double float_entry_max = 99999999.0;
constexpr double signed_float_limit = 16777216.0;
constexpr std::int32_t area_limit_feet = 9999999;
constexpr std::int32_t area_limit_metres = 929030;
constexpr int area_decimals = 4;

// Whether a value survives the conversion to single precision (the pair holds a float).
bool fits_float(double v) { return std::fabs(v) <= static_cast<double>(std::numeric_limits<float>::max()); }

RegisterBlock& block_cells_of(DeviceImage& image, Block block)
{
    return block == Block::param ? image.ParamBlock : block == Block::calib ? image.CalibBlock : image.IdentBlock;
}

}  // namespace

std::string EntryChecks::range_message(std::string_view lo, std::string_view hi) const
{
    std::string text(texts_(MsgId::MsgRangeLead));
    text += lo;
    text += texts_(MsgId::MsgRangeAnd);
    text += hi;
    text += texts_(MsgId::MsgRangeEnd);
    return text;
}

// The steps the fixed-point entries share: let pending events run, parse,
// and show the range message for a value outside min..max.
std::optional<std::int32_t> EntryChecks::checked_fixed(std::string_view text, int d, std::int32_t min,
                                                       std::int32_t max)
{
    user_.process_events();
    const std::int32_t v = parse_fixed(text, d, separator_);
    if (v >= min && v <= max) return v;
    user_.show_error(range_message(fmt_fixed(min, d, separator_), fmt_fixed(max, d, separator_)));
    return std::nullopt;
}

std::string EntryChecks::enter_fixed(std::string_view text, Block block, int i, int d, std::int32_t min,
                                     std::int32_t max)
{
    RegisterBlock& cells = block_cells_of(image_, block);
    if (const auto v = checked_fixed(text, d, min, max)) cells[i] = *v;
    image_.check_calib_changed();
    return fmt_fixed(cells[i], d, separator_);
}

std::string EntryChecks::enter_fixed_pair32(std::string_view text, Block block, int i, int d, std::int32_t min,
                                            std::int32_t max)
{
    RegisterBlock& cells = block_cells_of(image_, block);
    if (const auto v = checked_fixed(text, d, min, max)) DeviceImage::set_pair32(cells, i, *v);
    image_.check_calib_changed();
    return fmt_fixed(DeviceImage::pair32(cells, i), d, separator_);
}

std::string EntryChecks::enter_velocity(std::string_view text, int i)
{
    const VelocityFormat format = velocity_format(image_);
    const std::int32_t v = parse_fixed(text, format.decimals, separator_);
    if (v < 0 || v > format.limit)
        user_.show_error(range_message(fmt_fixed(0, format.decimals, separator_),
                                       fmt_fixed(format.limit, format.decimals, separator_)));
    else
        image_.CalibBlock[i] = format.feet ? scale_mul_ft(v) : v;
    image_.check_calib_changed();
    return velocity_text(image_, i, separator_);
}

std::string EntryChecks::enter_area(std::string_view text)
{
    const bool metres = image_.CalibBlock[calib::length_unit] == 0;
    const std::int32_t limit = metres ? area_limit_metres : area_limit_feet;
    std::int32_t v = parse_fixed(text, area_decimals, separator_);
    if (v < 0 || v > limit) {
        user_.show_error(range_message(fmt_fixed(0, area_decimals, separator_),
                                       fmt_fixed(limit, area_decimals, separator_)));
    } else {
        if (metres) v = scale_mul_ft2(v);
        // Held like every other pair (low word sign-extended), so the cell
        // equals what a later read of the unit gives for the same value.
        image_.set_calib_pair32(calib::cross_section_area, v);
    }
    std::string shown = fmt_fixed(area_value(image_), area_decimals, separator_);
    image_.check_calib_changed();
    return shown;
}

// The steps the float entries share: parse, check against the upper (and for
// the signed entry the lower) bound, store the value times scale as a float.
void EntryChecks::store_float(std::string_view text, int i, bool is_signed, double scale)
{
    user_.process_events();
    const std::optional<double> v = parse_float(text, separator_);
    const double limit = is_signed ? signed_float_limit : float_entry_max;
    if (!v) {
        user_.show_error(texts_(MsgId::MsgInvalidEntry));
    } else if (*v > limit || (is_signed && *v < -limit)) {
        user_.show_error(is_signed ? range_message("-16777216", "16777216") : range_message("0", "99999999"));
    } else if (!fits_float(*v * scale)) {  // a negative value beyond the float range
        user_.show_error(texts_(MsgId::MsgInvalidEntry));
    } else {
        image_.set_calib_float(i, static_cast<float>(*v * scale));
    }
    image_.check_calib_changed();
}

std::string EntryChecks::enter_float(std::string_view text, int i)
{
    store_float(text, i, false, 1.0);
    return float_text(image_, i, Block::calib, separator_);
}

std::string EntryChecks::enter_float_signed(std::string_view text, int i)
{
    store_float(text, i, true, 1.0);
    return float_text(image_, i, Block::calib, separator_);
}

std::string EntryChecks::enter_float_ft(std::string_view text, int i)
{
    store_float(text, i, false, image_.feet_scaling() ? foot_factor : 1.0);
    return float_text_ft(image_, i, separator_);
}

}  // namespace gnx
