/*
 * Supplies the texts of the editor's selection boxes, looked up by field name. selection_items
 * searches a table of constant lists first and then turns to the builders, whose lists depend on
 * sensor type, firmware, calibration mode or decimal separator. Results are freshly built string
 * vectors, so a list that depends on the image has to be requested again after the image changes.
 * An item's position is what an enumerated register stores, apart from the row's item_offset, so
 * the order of the texts is part of the data format.
 */
#include "model/selection_lists.h"

#include <array>
#include <span>

#include "model/register_names.h"

namespace gnx {
namespace {

using Items = std::span<const std::string_view>;

// Position 0 is off and 1 is on. Here and in the lists below, reordering or inserting an item
// would change the meaning of values already stored in a unit; only appending keeps them valid.
constexpr std::string_view off_on[] = {"AUS", "EIN"};
constexpr std::string_view volume_units[] = {"m3", "l", "hl", "ml", "ft3", "in3"};
constexpr std::string_view languages[] = {"D", "E", "F"};
constexpr std::string_view velocity_units[] = {"m/s", "mm/s", "ft/s"};
// Positions 1 and 2 are the values of register 2023 that the pulse cleaning and pulse quantity
// edit conditions test.
constexpr std::string_view pulse_functions_1[] = {"Keine", "Reinigung", "Menge"};
// A shortened front part of the list above, so values 0 and 1 mean the same in both views.
constexpr std::string_view pulse_functions_2[] = {"Keine", "Reinigung"};
constexpr std::string_view contact_modes[] = {"N.O.", "N.C"};
constexpr std::string_view sensor_alarms[] = {"AUS", "ERR", "PROC"};
constexpr std::string_view alarm_measured_values[] = {"aktualisieren", "halten"};
constexpr std::string_view output_alarm_modes[] = {"Alarm", "Ausgang halten"};
constexpr std::string_view time_units[] = {"Sekunde", "Minute", "Stunde"};
constexpr std::string_view input_functions[] = {"keine", "reset Totalisator", "Autokalibration"};
constexpr std::string_view input_directions[] = {"direkt", "invertiert"};
constexpr std::string_view baud_rates[] = {"4800", "9600", "19200", "38400"};
constexpr std::string_view parities[] = {"Even", "Odd", "None"};
constexpr std::string_view display_multipliers[] = {"x1", "x10", "x10E2", "x10E3", "x10E4", "x10E5", "x10E6"};
constexpr std::string_view roping_modes[] = {"AUS", "pneumatisch", "gravimetrisch", "manuell"};
constexpr std::string_view temperature_units[] = {"°C", "°F"};
// Position 0 reads "2", so the shown number is position + 2; the row's item_offset decides what
// the register holds for it.
constexpr std::string_view two_to_five[] = {"2", "3", "4", "5"};
constexpr std::string_view one_to_five[] = {"1", "2", "3", "4", "5"};
// Position 2, "einzeln", is the method that the brontis_k_manual edit condition requires.
constexpr std::string_view calib_methods[] = {"Lumio", "Tessel", "einzeln"};
constexpr std::string_view reference_modes[] = {"Manual", "Auto"};
constexpr std::string_view conveying_types[] = {"Freifall", "Rutsche"};
constexpr std::string_view length_units[] = {"m", "ft"};
constexpr std::string_view flow_directions[] = {"vorwärts", "rückwärts"};

// Holds only views, with no text of its own; this works because the arrays above have static
// storage.
struct FixedList {
    std::string_view field;
    Items items;
};

// The first entry with a matching name wins, so a second entry for the same field would never be
// reached. Fields may share one list, as both inputs do.
constexpr FixedList fixed_lists[] = {
    {"cmb_unit_aflow", volume_units},
    {"cmb_dsp_warn", off_on},
    {"cmb_dsp_total", off_on},
    {"cmb_dsp_info", off_on},
    {"cmb_lang", languages},
    {"cmb_unit_sp", velocity_units},
    {"cmb_imp_fun_1", pulse_functions_1},
    {"cmb_imp_fun_2", pulse_functions_2},
    {"cmb_al1mode", contact_modes},
    {"cmb_al1sens_1", sensor_alarms},
    {"cmb_al_messw", alarm_measured_values},
    {"cmb_aout_al_mode", output_alarm_modes},
    {"cmb_imp_p", time_units},
    {"cmb_inp1_fun", input_functions},
    {"cmb_inp2_fun", input_functions},
    {"cmb_inp1_dir", input_directions},
    {"cmb_inp2_dir", input_directions},
    {"cmb_baudrate", baud_rates},
    {"cmb_parity", parities},
    {"cmb_dsp_mult", display_multipliers},
    {"cmb_rop_comp", roping_modes},
    {"cmb_unit_temp", temperature_units},
    {"cmb_cal_pts3", two_to_five},
    {"cmb_sens_avg_1", off_on},
    {"cmb_sens_avg_2", off_on},
    {"cmb_sens_avg_3", off_on},
    {"cmb_brontis_calib", calib_methods},
    {"cmb_brontis_pts", one_to_five},
    {"cmb_ref_mode", reference_modes},
    {"cmb_corr_pts", two_to_five},
    {"cmb_brontis_conv", conveying_types},
    {"cmb_cal_unit", length_units},
    {"cmb_sens1_dir", flow_directions},
    {"cmb_sens2_dir", flow_directions},
    {"cmb_sens3_dir", flow_directions},
};

// Copies the views into strings that the caller owns.
std::vector<std::string> to_strings(Items items) { return {items.begin(), items.end()}; }

// Both ends are included, and first greater than last gives an empty list.
std::vector<std::string> numbers(int first, int last)
{
    std::vector<std::string> out;
    for (int n = first; n <= last; ++n) out.push_back(std::to_string(n));
    return out;
}

}  // namespace

// Items are only ever added at the end, so a stored value keeps its meaning across types: 3 is "No
// Flow" wherever it is offered. The full list puts flow at 3 and 4 and temperature at 5 and 6, as
// the alarm visibility conditions expect.
std::vector<std::string> alarm_type_items(const DeviceImage& image)
{
    std::vector<std::string> items = {"keine", "MIN", "MAX"};
    const int t = image.sensor_type();
    if (image.is_quenta3(false)) {
        items.push_back("No Flow");
        // Firmware 629 stops at four items, while 630 gets all seven.
        if (image.firmware_version() >= 630) items.insert(items.end(), {"Flow", "Temp.MIN", "Temp.MAX"});
    } else if (t == 5 || t == 6) {
        items.push_back("No Flow");
    }
    return items;
}

// On units where zelvo_from_635 holds, the list follows the calibration mode, so the same stored
// value can change meaning: 1 is the calibrated velocity in modes 0 and 1, but the calculated one
// in mode 2.
std::vector<std::string> output_function_items(const DeviceImage& image)
{
    if (!image.zelvo_from_635()) return {"Durchsatz", "Dichte", "Geschwindigkeit"};
    switch (image.CalibBlock[calib::calib_mode]) {
    case 0: return {"Volumenstrom", "Geschwindigkeit-kalibriert"};
    case 1: return {"Volumenstrom", "Geschwindigkeit-kalibriert", "Geschwindigkeit-roh"};
    case 2: return {"Volumenstrom", "Geschwindigkeit-berechnet", "Geschwindigkeit-roh"};
    default: return {"Volumenstrom"};  // no velocity quantity for an unknown calibration mode
    }
}

// The third item is mode 2, the case output_function_items handles separately, and it is offered
// under the same zelvo_from_635 test.
std::vector<std::string> calib_mode_items(const DeviceImage& image)
{
    if (image.zelvo_from_635()) return {"einzeln", "Mittelwert", "Volumenstrom"};
    return {"einzeln", "Mittelwert"};
}

// The third item stores 2, the value of register 3315 that selects the alternative entry range.
std::vector<std::string> current_correction_items(const DeviceImage& image)
{
    if (image.multi_from_633()) return {"AUS", "Stromeingang", "Geschwindigkeit"};
    return {"AUS", "Stromeingang"};
}

// Position equals type code, so a longer list only extends a shorter one. Firmware 611 gives 7
// types, 612 gives 10, 613 to 632 give 11, and 633 onward gives 13, the full range 0..12.
std::vector<std::string> sensor_type_items(int firmware_version)
{
    int codes = 7;  // Granex .. Delmar
    // Tested from the highest limit down, because 633 also satisfies both later conditions and
    // would otherwise get too short a list.
    if (firmware_version >= 633) {
        codes = 13;
    } else if (firmware_version > 612) {
        codes = 11;
    } else if (firmware_version > 611) {
        codes = 10;
    }
    std::vector<std::string> items;
    for (int code = 0; code < codes; ++code) items.push_back(sensor_type_name(code, firmware_version));
    return items;
}

// Position equals the number of decimals: with a comma, item 2 is "00,00".
std::vector<std::string> decimal_point_items(char decimal_separator)
{
    // Made a string first because adding a char to a literal would move a pointer instead of
    // joining text.
    const std::string sep(1, decimal_separator);
    return {"0000", "000" + sep + "0", "00" + sep + "00", "0" + sep + "000"};
}

// Names must match exactly. An unknown field gives an empty list rather than an error, so a
// misspelt name shows up only as a box without items.
std::vector<std::string> selection_items(std::string_view field, const DeviceImage& image, char decimal_separator)
{
    for (const FixedList& list : fixed_lists) {
        if (list.field == field) return to_strings(list.items);
    }
    if (field == "cmb_al1typ") return alarm_type_items(image);
    if (field == "cmb_aout_fun1" || field == "cmb_aout_fun2" || field == "cmb_aout_fun3") {
        return output_function_items(image);
    }
    if (field == "cmb_cal_mode") return calib_mode_items(image);
    if (field == "cmb_cin_corr") return current_correction_items(image);
    if (field == "cmb_sens_mode") return sensor_type_items(image.firmware_version());
    if (field == "cmb_decp") return decimal_point_items(decimal_separator);
    // 255 items starting at "1", so position 0 stands for address 1.
    if (field == "cmb_dev_adr") return numbers(1, 255);
    return {};
}

}  // namespace gnx
