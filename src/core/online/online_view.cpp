// The poll views of the two online windows (the values and indications of
// a poll that answered, the same controls marked stale after one that did
// not) and the status and total texts both windows use.
#include "online/online_view.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "unit/configuration_transfer.h"
#include "model/live_registers.h"
#include "model/value_text.h"
#include "online/online_view_builder.h"
#include "texts/captions.h"
#include "texts/messages.h"

namespace gnx {
using namespace online_view_building;
namespace {

constexpr const char* two_blanks = "  ";
// Firmware from which the total gets one more decimal when the time unit is hours.
constexpr int firmware_total_resolution = 634;
// Compared with >=, so higher time unit codes get the extra decimal too.
constexpr int total_resolution_hours = 2;
// Firmware from which the density/velocity sensor reports its factors and
// the R and X channels live.
constexpr int firmware_live_factors = 620;
constexpr int fourth_sensor = 4;

// Keeps the two lowest bits, so the result is 0..3 whatever the register holds; a stored 6 gives
// 2.
int measured_decimals(const DeviceImage& image) { return image.ParamBlock[param::decimal_point] & 3; }

std::string float_pair(const DeviceImage& image, int index, char separator)
{
    return float_text(image, index, Block::ident, separator);
}

std::string printf_float(const char* format, double value, char separator)
{
    char buffer[64];
    const int length = std::snprintf(buffer, sizeof buffer, format, value);
    // snprintf returns the length the full text would need, or a negative number on error. The
    // clamp to 0..63 keeps the string inside the buffer in both cases.
    std::string text(buffer, static_cast<std::size_t>(std::clamp(length, 0, static_cast<int>(sizeof buffer) - 1)));
    std::replace(text.begin(), text.end(), '.', separator);
    return text;
}

bool bit(std::int32_t mask, int b) { return (mask >> b) & 1; }

// The four indications under sensor column i (1..3) of the multi-sensor window.
void sensor_indication(ViewBuilder& v, const DeviceImage& image, int i)
{
    const auto& r = image.IdentBlock;
    const int b = i - 1;
    // Used for the error and the process case alike; the status kind decides which wording comes
    // out.
    const std::string status = sensor_status_text(r[live::status_kind + b], r[live::status_code + b], true);
    bool error = false, temperature = false, process = false, espec = false;
    std::string espec_text;
    // The order is a ranking: a sensor error hides a temperature warning, which hides a process
    // indication. At most one of the three is set, as their labels share one spot. A clear bit in
    // sensor_state means error, while a set bit in the other two masks means the indication is on.
    // The status text goes with error and process only.
    if (!bit(r[live::sensor_state], b)) {
        error = espec = true;
        espec_text = status;
    } else if (bit(r[live::temperature_warning], b)) {
        temperature = true;
    } else if (bit(r[live::process_indication], b) && image.ParamBlock[param::display_process_indicator] != 0) {
        process = espec = true;
        espec_text = status;
    }
    // All four are set on each poll, also to false, so an indication that has ended disappears.
    v.show("lbl_err_" + n(i), error);
    v.show("lbl_temp_" + n(i), temperature);
    v.show("lbl_proc_" + n(i), process);
    v.show("lbl_espec_" + n(i), espec);
    v.text("lbl_espec_" + n(i), espec_text);
}

void fourth_sensor_values(ViewBuilder& v, const DeviceImage& image, char separator)
{
    const auto& r = image.IdentBlock;
    v.text("pnl_raw_4", fmt_fixed(r[live::s4_value], 2, separator) + two_blanks);
    v.text("pnl_temp_4", temperature_text(r[live::s4_temperature], separator));
    const std::int32_t code = r[live::status_code + fourth_sensor - 1];
    bool error = false, process = false, espec = false;
    std::string text;
    // The fourth sensor has registers of its own, with plain numbers instead of bit masks: any
    // state other than 1 is an error. A kind outside 1..3 leaves the text empty while the error
    // label still shows.
    if (r[live::s4_state] != 1) {
        error = espec = true;
        switch (r[live::status_kind + fourth_sensor - 1]) {
        case 1: text = "DISC"; break;
        case 2: text = "ID"; break;
        case 3: text = "E " + hex4(code); break;
        default: break;
        }
    } else if (r[live::s4_process] != 0) {
        process = espec = true;
        text = "P " + hex4(code);
    }
    v.show("lbl_err_4", error);
    v.show("lbl_proc_4", process);
    v.show("lbl_espec_4", espec);
    v.text("lbl_espec_4", text);
}

// Status-code label of one density/velocity channel: prefix + status text,
// empty while the kind is 0.
std::string channel_code_text(const char* prefix, std::int32_t kind, std::int32_t code)
{
    if (kind == 0) return {};
    // Prefix "S:", kind 3 and code 0x12 give "S:E 0012".
    return prefix + sensor_status_text(kind, code, true);
}

// The mask reads the register as unsigned 16 bits: a stored -1 counts as 65535, so a large factor
// does not turn negative.
std::string unsigned_factor(std::int32_t v, char separator) { return fmt_fixed(v & 0xFFFF, 3, separator); }

}  // namespace

// Linear search that returns the first match. The pointer refers into controls, so do not keep it
// across a change to that list.
const ControlView* OnlineView::find(std::string_view control) const
{
    for (const ControlView& c : controls)
        if (c.control == control) return &c;
    return nullptr;
}

// An unknown control and one whose text was never set both give an empty string; use find to tell
// them apart.
std::string OnlineView::text(std::string_view control) const
{
    const ControlView* c = find(control);
    return c && c->text ? *c->text : std::string();
}

// A control without a visibility setting counts as not shown, even if it has a text.
bool OnlineView::shown(std::string_view control) const
{
    const ControlView* c = find(control);
    return c && c->visible.value_or(false);
}

// Uses the low 16 bits only, so the result always has four digits and fits the buffer: 26 gives
// "001A", -1 gives "FFFF".
std::string hex4(std::int32_t v)
{
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "%04X", static_cast<unsigned>(v & 0xFFFF));
    return buffer;
}

// The narrow form keeps the low 12 bits, the wide one 16: code 0x1234 of kind 3 gives "E 234" or
// "E 1234". Kind 0 and unknown kinds give an empty text, which callers can take as no status.
std::string sensor_status_text(std::int32_t kind, std::int32_t code, bool wide)
{
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, wide ? "%04X" : "%03X", static_cast<unsigned>(code & (wide ? 0xFFFF : 0xFFF)));
    const std::string hex = buffer;
    switch (kind) {
    case 1: return "DISC";
    case 2: return "ID";
    case 3: return "E " + hex;
    case 4: return "P " + hex;
    case 5: return "UT";
    case 6: return "OT";
    case 7: return "UT K";
    case 8: return "OT K";
    case 9: return "S " + hex;
    default: return {};
    }
}

std::string ac_state_text(std::int32_t code)
{
    switch (code) {
    case 0: return "Inactive ";
    case 1: return "In Porgress ";
    case 2: return "Suspended - Sensor Err ";
    case 3: return "Suspended - Low Flow ";
    case 4: return "Suspended - Digital In ";
    default: return "Undefined";
    }
}

// With decimal setting 2, firmware 6.34 and time unit 2 the total has three decimals; with older
// firmware or a lower time unit it has two. The window and the shared total text stay in step
// because both views call this.
std::string total_text(const DeviceImage& image, char decimal_separator)
{
    int d = measured_decimals(image);
    if (image.firmware_version() >= firmware_total_resolution &&
        image.ParamBlock[param::time_unit] >= total_resolution_hours)
        ++d;
    return fmt_fixed(image.ident_pair32(live::total), d, decimal_separator) + two_blanks;
}

namespace {

// What a poll that answered sets on the multi-sensor window.
void online3_values(ViewBuilder& v, const DeviceImage& image, char separator)
{
    const auto& r = image.IdentBlock;
    const int type = image.sensor_type();
    const int d = measured_decimals(image);
    const bool speed_sensor = type == 3 || type == 12;
    v.text("pnl_main", fmt_fixed(r[live::measured_value], d, separator) + two_blanks);
    v.text("pnl_ac", fmt_fixed(r[live::ac_value], d, separator) + two_blanks);
    v.text("pnl_ac_stat", ac_state_text(r[live::ac_state]));
    // Type 12 keeps its average in a different register pair. The pair that holds the average for
    // other types is shown as its raw speed, and only in a non-zero calibration mode, when the
    // opening view shows that row.
    v.text("pnl_raw_avg",
           float_pair(image, type == 12 ? live::raw_average_zelvo : live::raw_average, separator) + two_blanks);
    if (type == 12 && image.CalibBlock[calib::calib_mode] != 0)
        v.text("pnl_speed_raw", float_pair(image, live::raw_average, separator) + two_blanks);
    v.text("pnl_total", total_text(image, separator));

    // Bit 0 stands for sensor 1, so a mask of 5 means sensors 1 and 3. poll_unit reads this
    // register afresh each time, so a change in the fitted sensors shows at the next tick.
    const std::int32_t fitted = image.CalibBlock[calib::sensors_in_use];
    for (int i = 1; i <= sensor_columns; ++i) {
        const int b = i - 1;
        if (bit(fitted, b)) {
            // A float takes two registers, hence the step of 2 * b: sensor 3 starts at raw_value +
            // 4. The calibrated values and temperatures below take one register per sensor and
            // step by b.
            v.text("pnl_raw_" + n(i), float_pair(image, live::raw_value + 2 * b, separator) + two_blanks);
            v.text("pnl_raw_filt_" + n(i),
                   (speed_sensor ? fmt_fixed(r[live::calibrated_value + b], 2, separator)
                                 : float_pair(image, live::filtered_raw + 2 * b, separator)) +
                       two_blanks);
            v.text("pnl_temp_" + n(i), temperature_text(r[live::temperature + b], separator));
            v.at("lbl_sens_" + n(i)).enabled = true;
            sensor_indication(v, image, i);
            v.text("pnl_noise_" + n(i), std::to_string(r[live::noise + live::noise_stride * b]) + two_blanks);
        } else {
            // Empties and hides everything a fitted sensor would set, so nothing of a sensor taken
            // out of use stays on the window.
            for (const char* panel : {"pnl_raw_", "pnl_raw_filt_", "pnl_temp_", "pnl_noise_"}) v.text(panel + n(i), {});
            v.at("lbl_sens_" + n(i)).enabled = false;
            for (const char* label : {"lbl_err_", "lbl_espec_", "lbl_proc_", "lbl_temp_"}) v.show(label + n(i), false);
        }
    }
    // Depends on type, firmware and mode rather than on the fitted mask, and uses the same test as
    // the opening view that shows the column.
    if (image.multi_from_633_mode2()) fourth_sensor_values(v, image, separator);
}

// What a poll that answered sets on the density/velocity window.
void brontis_values(ViewBuilder& v, const DeviceImage& image, char separator)
{
    const auto& r = image.IdentBlock;
    v.text("pnl_main", fmt_fixed(r[live::measured_value], measured_decimals(image), separator) + two_blanks);
    v.text("pnl_total", total_text(image, separator));
    // The order fixes the panel numbers: density in 1, flow in 2, velocity in 3. The quality
    // registers are expected in the same order.
    const int raw[] = {live::raw_density, live::raw_flow, live::raw_velocity};
    for (int k = 0; k < 3; ++k) {
        v.text("pnl_raw_" + n(k + 1), float_pair(image, raw[k], separator) + two_blanks);
        v.text("pnl_q_" + n(k + 1), std::to_string(r[live::quality + k]));
    }
    // The format pads to five places, so 950 becomes "  950 g/l ".
    v.text("pnl_calib_1", printf_float("%5.0f", image.pair_float(live::density_calibrated, Block::ident), separator) +
                              " g/l ");
    v.text("pnl_calib_3", printf_float("%4.2f", image.pair_float(live::velocity_calibrated, Block::ident), separator) +
                              " m/s ");
    v.text("pnl_temp", temperature_text(r[live::temperature], separator));
    v.text("pnl_noise", std::to_string(r[live::noise]));
    // The integer division drops the last digit before formatting: 1234 is passed on as 123.
    v.text("pnl_rel_d", fmt_fixed(r[live::relative_density] / 10, 1, separator));

    // Here the whole state register counts, not one bit per sensor. An error takes precedence over
    // a process indication, so the two labels on the shared spot are never on together.
    const bool sensor_error = r[live::sensor_state] == 0;
    const bool process = r[live::process_indication] != 0;
    v.show("lbl_err_1", sensor_error);
    v.show("lbl_err_p", !sensor_error && process);

    const bool live_factors = image.firmware_version() >= firmware_live_factors;
    // All channels are written in either case; one whose kind is 0 gets an empty label, so only
    // channels with a status stand out.
    if (sensor_error || process) {
        const char* prefixes[] = {"S:", "D:", "V:", "Q:"};
        const char* labels[] = {"lbl_err_s", "lbl_err_d", "lbl_err_v", "lbl_err_q"};
        // S, D, V and Q have consecutive kind and code registers, while R and X have separate ones
        // that count only from firmware 6.20.
        for (int k = 0; k < 4; ++k)
            v.text(labels[k], channel_code_text(prefixes[k], r[live::status_kind + k], r[live::status_code + k]));
        const auto r_text = channel_code_text("R:", r[live::status_kind_r], r[live::status_code_r]);
        const auto x_text = channel_code_text("X:", r[live::status_kind_x], r[live::status_code_x]);
        v.text("lbl_err_r", live_factors ? r_text : "");
        v.text("lbl_err_x", live_factors ? x_text : "");
    } else {
        for (const char* label : {"lbl_err_s", "lbl_err_d", "lbl_err_v", "lbl_err_q"}) v.text(label, {});
    }

    v.text("lbl_kx", "kx   " + fmt_fixed(image.CalibBlock[calib::lumio_factor], 2, separator));
    // Older firmware has no live factors, so ke and kd come from the calibration block. The
    // density/velocity poll does not read that block, so these values, and kx for every firmware,
    // are as old as the last configuration read.
    const std::int32_t ke = live_factors ? r[live::factor_ke] : image.CalibBlock[calib::brontis_ke];
    const std::int32_t kd = live_factors ? r[live::factor_kd] : image.CalibBlock[calib::brontis_kd];
    v.text("lbl_ke", "ke   " + unsigned_factor(ke, separator));
    v.text("lbl_kd", "kd   " + unsigned_factor(kd, separator));
    // Same firmware limit as in poll_brontis_unit, which reads this pair only from there on.
    if (image.firmware_version() >= firmware_temperature_correction)
        v.text("lbl_temp_off", float_pair(image, live::temperature_correction, separator));
}

using ValuesOf = void (*)(ViewBuilder&, const DeviceImage&, char);

// The interface state, then the values: shown and current after a poll
// that answered; after a failed one the same controls marked stale.
OnlineView poll_view(ValuesOf values_of, const DeviceImage& image, bool connected, Language language,
                     char separator)
{
    // Built after a failed poll as well, because the list of controls to mark stale comes from it.
    // Its texts then rest on old image data and are not copied into the result.
    ViewBuilder values;
    values_of(values, image, separator);
    const OnlineView shown = values.take();
    ViewBuilder v;
    v.interface_state(connected, language);
    if (connected)
        for (const ControlView& c : shown.controls) v.at(c.control) = c;
    v.values(shown, !connected);
    return v.take();
}

}  // namespace

OnlineView online3_poll_view(const DeviceImage& image, bool connected, Language language, char separator)
{
    return poll_view(online3_values, image, connected, language, separator);
}

OnlineView brontis_poll_view(const DeviceImage& image, bool connected, Language language, char separator)
{
    return poll_view(brontis_values, image, connected, language, separator);
}

OnlineView online_poll_view(OnlineWindow window, const DeviceImage& image, bool connected, Language language,
                            char decimal_separator)
{
    // Chooses by the same test as poll_online, so the view reads the registers that the poll of
    // this window has refreshed.
    return window == OnlineWindow::density_velocity
               ? brontis_poll_view(image, connected, language, decimal_separator)
               : online3_poll_view(image, connected, language, decimal_separator);
}

}  // namespace gnx
