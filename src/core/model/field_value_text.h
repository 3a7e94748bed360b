#pragma once
// The text an editor field shows for its register in the image, by the
// field's encoding: the one formatting the form, the start-up values of the
// tooltips and the list of changes share.
#include <cstdint>
#include <string>

#include "model/device_image.h"
#include "model/register_map.h"

namespace gnx {

// Text of the value at block index `index` of the row's block; empty for the
// encodings a box or check box shows (enumerated, bits, opaque).
std::string field_value_text(const DeviceImage& image, const RegisterRow& row, const EntryFormat& format, int index,
                             char decimal_separator);

// The item a box shows for its register: the value less the row's offset,
// or the bits the box stands for.
std::int64_t item_of_cell(const RegisterRow& row, const FieldSet& set, int k, std::int32_t cell);

}  // namespace gnx
