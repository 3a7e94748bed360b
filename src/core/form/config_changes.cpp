/*
 * Compares two device images register by register and turns the differences into entries the
 * editor can list. changed_registers finds the raw differences, placed_fields settles which
 * register map row each field name stands for, and changed_values joins the two so that each
 * differing bit is reported by a field or by a bare register entry. change_value_text and
 * changes_written work on those entries. The entries point at the rows of the register map and do
 * not own them.
 */
#include "form/config_changes.h"

#include <map>

#include "model/field_value_text.h"
#include "model/register_names.h"
#include "texts/field_tooltip.h"

namespace gnx {
namespace {

const RegisterBlock& block_of(const DeviceImage& image, Block block)
{
    return block == Block::param ? image.ParamBlock : image.CalibBlock;
}

int count_of(Block block) { return block == Block::param ? param::count : calib::count; }

// The bits of one register a field covers.
std::uint32_t covered_bits(const PlacedField& f) { return f.set->bits != 0 ? field_bits(*f.set, f.k) : 0xFFFFFFFFu; }

// Registers one value of the field spans. A text takes the whole count of its row; for the rest
// the encoding alone decides.
int width_of(const PlacedField& f)
{
    const Encoding e = field_format(*f.row, *f.set).encoding;
    if (e == Encoding::text) return f.row->count;
    return value_width(e);
}

}  // namespace

std::vector<RegisterRef> changed_registers(const DeviceImage& before, const DeviceImage& after)
{
    std::vector<RegisterRef> out;
    for (Block block : {Block::param, Block::calib}) {
        const RegisterBlock& a = block_of(before, block);
        const RegisterBlock& b = block_of(after, block);
        for (int i = 0; i < count_of(block); ++i)
            if (a[i] != b[i]) out.push_back({block, i});
    }
    return out;
}

bool configurations_differ(const DeviceImage& before, const DeviceImage& after)
{
    return !changed_registers(before, after).empty();
}

std::vector<PlacedField> placed_fields(const DeviceImage& image)
{
    std::vector<PlacedField> out;
    std::map<std::string, std::pair<std::size_t, bool>> at;  // name -> place in out, shown
    for (Block block : {Block::param, Block::calib}) {
        for (const RegisterRow& row : rows_of(block)) {
            const bool row_on = row_shown(row, image);
            for (const FieldSet& set : row.fields) {
                if (set.count == 0 || set.name.empty()) continue;
                const bool on = row_on && field_shown(row, set, image);
                // A negative count means as many values as the row itself holds.
                const int n = set.count < 0 ? value_count(row) : set.count;
                for (int k = 1; k <= n; ++k) {
                    PlacedField f{field_name(set, k), &row, &set, k, field_index(row, set, k)};
                    auto found = at.find(f.name);
                    if (found == at.end()) {
                        // The slot is noted before f is moved from; out.size() is the place
                        // push_back is about to fill.
                        at[f.name] = {out.size(), on};
                        out.push_back(std::move(f));
                    } else if (on && !found->second.second) {
                        // A shown row takes over the slot of a hidden one, so the list keeps the
                        // order of first mention. If a name sits hidden in slot 4, the first shown
                        // row replaces it there and later rows of that name are ignored.
                        found->second.second = true;
                        out[found->second.first] = std::move(f);
                    }
                }
            }
        }
    }
    return out;
}

std::vector<ValueChange> changed_values(const DeviceImage& before, const DeviceImage& after)
{
    const std::vector<RegisterRef> registers = changed_registers(before, after);
    std::vector<ValueChange> out;
    if (registers.empty()) return out;
    std::map<std::pair<int, int>, std::uint32_t> covered;  // (block, index) -> bits some field shows
    // The fields are placed by the new configuration, so a field's row is chosen by the conditions
    // that hold after the change.
    for (const PlacedField& f : placed_fields(after)) {
        const std::uint32_t bits = covered_bits(f);
        const RegisterBlock& a = block_of(before, f.row->block);
        const RegisterBlock& b = block_of(after, f.row->block);
        bool changed = false;
        // The second bound stops a wide field at the end of its block.
        for (int i = f.index; i < f.index + width_of(f) && i < count_of(f.row->block); ++i) {
            // Bits are gathered from unchanged fields too, since several can share a register:
            // masks 0x0F and 0xF0 add up to 0xFF.
            covered[{static_cast<int>(f.row->block), i}] |= bits;
            if (((static_cast<std::uint32_t>(a[i]) ^ static_cast<std::uint32_t>(b[i])) & bits) != 0) changed = true;
        }
        if (changed) out.push_back({f, f.row->block});
    }
    for (const RegisterRef& r : registers) {
        const std::uint32_t diff = static_cast<std::uint32_t>(block_of(before, r.block)[r.index]) ^
                                   static_cast<std::uint32_t>(block_of(after, r.block)[r.index]);
        const auto found = covered.find({static_cast<int>(r.block), r.index});
        const std::uint32_t shown = found == covered.end() ? 0 : found->second;
        // A register can appear beside its own field: a difference of 0x105 with 0xFF shown leaves
        // 0x100, which no field would report.
        if ((diff & ~shown) != 0) {
            ValueChange c;
            c.block = r.block;
            // field.row stays null here, which is how change_value_text recognises a bare
            // register.
            c.field.index = r.index;
            out.push_back(c);
        }
    }
    return out;
}

std::string change_value_text(const DeviceImage& image, const ValueChange& change, char sep)
{
    const PlacedField& f = change.field;
    if (!f.row) return std::to_string(block_of(image, change.block)[f.index]);
    const EntryFormat& format = field_format(*f.row, *f.set);
    std::string text = field_value_text(image, *f.row, format, f.index, sep);
    // Where the field has no text for the value, the item number worked out from the register
    // stands in for it.
    if (!text.empty()) return text;
    return std::to_string(item_of_cell(*f.row, *f.set, f.k, block_of(image, change.block)[f.index]));
}

int changes_written(const std::vector<ValueChange>& changes, bool measurement, bool io, bool baud_address)
{
    int n = 0;
    for (const ValueChange& c : changes) {
        // A field spanning several registers counts once, judged by its first register alone.
        switch (write_carrier(c.block, c.field.index)) {
        case WriteCarrier::always: ++n; break;
        case WriteCarrier::baud_address: n += baud_address ? 1 : 0; break;
        case WriteCarrier::measurement: n += measurement ? 1 : 0; break;
        case WriteCarrier::io: n += io ? 1 : 0; break;
        case WriteCarrier::never: break;
        }
    }
    return n;
}

}  // namespace gnx
