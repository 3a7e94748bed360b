#pragma once
// The tooltip of an editor field, built from its register map row: its menu
// number and caption, the register or pair it stands for, the entry range
// with unit and decimals, the start-up value, what each item of a box
// stores, and which write option carries it to the unit.
#include <string>
#include <vector>

#include "model/device_image.h"
#include "model/register_map.h"
#include "texts/language.h"

namespace gnx {

// Which part of "Gerät programmieren" writes a register.
enum class WriteCarrier {
    always,        // the parameters: every write
    baud_address,  // the unit's serial settings and address: with "Baudr./Parity/Adr. überschreiben"
    measurement,   // measurement calibration: with "Messwertkalib. überschreiben"
    io,            // I/O calibration: with "I/O Kalibrierung überschreiben"
    never,         // a calibration register no write sends
};
WriteCarrier write_carrier(Block block, int index);

// What the window shows around the field, in the active language.
struct FieldSurroundings {
    std::string caption;                 // the row's label (menu number and caption); may be empty
    std::string unit;                    // the unit label beside the field ("[t/h]"); may be empty
    std::vector<std::string> items;      // a box's items
    bool check_box = false;
    std::string carrier_caption;         // caption of the write option that carries the field
};

// Register text of a field: "2012", "3040/3041, low word first",
// "2002..2006", "3196, bit 0".
std::string field_register_text(Language language, const RegisterRow& row, const FieldSet& set, int k);

// The whole tooltip, one line per fact.
std::string field_tooltip(Language language, const RegisterRow& row, const FieldSet& set, int k,
                          const DeviceImage& image, char decimal_separator, const FieldSurroundings& around);

}  // namespace gnx
