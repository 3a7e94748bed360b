#pragma once
// Image to form state: every field named in the register map shows the
// value of its register in the register's encoding, then the texts that
// depend on the image (unit labels, visible point rows, the sensor status
// pages, the red marking of poor quality values) are rebuilt. Nothing here
// reads a field back into the image, with one exception kept from the
// window: the init-screen box stores 1 or 0 when presenting changes its
// state.
#include <cstdint>
#include <string>
#include <string_view>

#include "form/form_state.h"
#include "model/device_image.h"
#include "texts/language.h"

namespace gnx {

// Before anything is presented: units before 6.33 know no type above 10.
void prepare_presentation(DeviceImage& image);

// Everything after the language's texts: the sensor list, the registers'
// fields, the flags, the common points, the unit labels, the point rows,
// the sensor status pages, the Lumio marks. An unknown language index shows
// the German time units.
void present_values(FormState& form, DeviceImage& image, int language, char sep);

void update_unit_labels(FormState& form, const DeviceImage& image, int language);
void show_calib_point_rows(FormState& form);
void show_brontis_point_rows(FormState& form);
void mark_lumio_quality(FormState& form, const DeviceImage& image);
void fill_sensor_type_list(FormState& form, const DeviceImage& image);
void show_sensor_status(FormState& form, const DeviceImage& image, char sep);
void show_brontis_status(FormState& form, const DeviceImage& image, char sep);

// The speed sensor's group "Sensor 4" from the values of its own block (its
// temperature is not among them).
struct SpeedSensorFacts {
    bool ok = false;
    int fw_type = 0;
    int fw_version = 0;  // x 100
    int system_word = 0;
    std::int32_t serial = 0;
    int revision = 0;  // two characters
};
void show_speed_sensor_status(FormState& form, const SpeedSensorFacts& facts, char sep);

// The item a box bound to a register shows for the image: -1 for an empty
// list, a box the register map does not name, or a value that is none of
// its items.
int presented_item(const FormState& form, const DeviceImage& image, std::string_view box);

// "T80" for 0, "T120" for 15, empty otherwise.
std::string hw_type_text(int v);

}  // namespace gnx
