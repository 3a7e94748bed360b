#pragma once
// What differs between two configurations, register by register and as the
// editor shows it. One definition of "changed" for the close question, the
// marks on the form, the list of changes, the write's confirmation and the
// comparison with the unit: a parameter register (ParamBlock 0..86) or a
// calibration register (CalibBlock 0..340) whose values differ.
#include <string>
#include <vector>

#include "model/device_image.h"
#include "model/register_map.h"

namespace gnx {

struct RegisterRef {
    Block block = Block::param;
    int index = 0;
};

std::vector<RegisterRef> changed_registers(const DeviceImage& before, const DeviceImage& after);
bool configurations_differ(const DeviceImage& before, const DeviceImage& after);

// An editor field and the register map row it stands for.
struct PlacedField {
    std::string name;
    const RegisterRow* row = nullptr;
    const FieldSet* set = nullptr;
    int k = 1;
    int index = 0;  // block index of its first register
};
// Every field the register map names, each with the row it stands for in
// this image: the first row whose conditions show it, else the first naming it.
std::vector<PlacedField> placed_fields(const DeviceImage& image);

// One changed value: a field whose registers (its bits, for a box of bits)
// differ, or a changed register that no field shows (field.row == nullptr,
// field.index its block index).
struct ValueChange {
    PlacedField field;
    Block block = Block::param;
};
std::vector<ValueChange> changed_values(const DeviceImage& before, const DeviceImage& after);

// The value as a field shows it; for a register no field shows, its number.
std::string change_value_text(const DeviceImage& image, const ValueChange& change, char decimal_separator);

// Of the changes, those a write with these options sends to the unit.
int changes_written(const std::vector<ValueChange>& changes, bool measurement, bool io, bool baud_address);

}  // namespace gnx
