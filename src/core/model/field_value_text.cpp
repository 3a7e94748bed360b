/*
 * Turns register cells into what an editor field shows: a text chosen by the field's encoding, or
 * an item number for a box. Values spread over several cells are read starting at the given index.
 */
#include "model/field_value_text.h"

#include "model/value_text.h"

namespace gnx {

std::string field_value_text(const DeviceImage& image, const RegisterRow& row, const EntryFormat& format, int index,
                             char sep)
{
    const RegisterBlock& block = row.block == Block::param ? image.ParamBlock : image.CalibBlock;
    const std::int32_t cell = block[index];
    switch (format.encoding) {
    case Encoding::integer: return std::to_string(cell);
    case Encoding::fix:
    case Encoding::fix_dp:
    case Encoding::pair_fix: {
        const EntryRange r = entry_range(format, image);
        const std::int32_t v = format.encoding == Encoding::pair_fix ? DeviceImage::pair32(block, index) : cell;
        return fmt_fixed(v, r.decimals, sep);
    }
    // The mask undoes sign extension: a cell holding -536 is shown from 65000, with three decimals
    // as 65.000.
    case Encoding::u16_fix: return fmt_fixed(cell & 0xFFFF, format.decimals, sep);
    case Encoding::float_plain:
    case Encoding::float_signed: return float_text(image, index, row.block, sep);
    case Encoding::float_ft: return float_text_ft(image, index, sep);
    case Encoding::vel: return velocity_text(image, index, sep);
    case Encoding::text: return regs_as_text(image, index, row.count);
    case Encoding::area: return fmt_fixed(area_value(image), 4, sep);
    default: return {};
    }
}

std::int64_t item_of_cell(const RegisterRow& row, const FieldSet& set, int k, std::int32_t cell)
{
    const std::uint32_t bits = field_bits(set, k);
    if (bits == 0) return std::int64_t{cell} - row.item_offset;
    // One box of several yields 0 or 1, while a lone box keeps its bits unshifted: mask 0x0F00 on
    // cell 0x0201 gives 512, not 2.
    return set.count > 1 ? ((cell & bits) != 0 ? 1 : 0) : static_cast<std::int64_t>(cell & bits);
}

}  // namespace gnx
