// The opening views of the two online windows: captions, the main window's
// unit texts, the rows and groups shown for the sensor type and firmware,
// the indications that share one spot, the window's width and the logger box.
#include "online/online_view.h"

#include "model/device_image.h"
#include "online/online_view_builder.h"
#include "unit/configuration_transfer.h"

namespace gnx {
using namespace online_view_building;
namespace {

constexpr int digital_input_auto_cal = 2;
constexpr int alarm_no_flow = 3;
constexpr int brontis_single_points = 2;

}  // namespace

// Starts from flags that suit a sensor type the switch does not name, lets the switch change them
// for the type at hand, and turns them into visibility at the end. A type missing from the switch
// therefore shows total, temperature and filtered values, and the average only in a non-zero
// calibration mode.
OnlineView online3_open_view(const DeviceImage& image, Language language, const MainWindowFacts& main)
{
    ViewBuilder v;
    v.captions(online3_captions(language, image));
    v.text("lbl_unit", main.flow_unit);
    v.text("lbl_ac_unit", main.flow_unit);
    v.text("lbl_unit_total", "[" + main.total_unit + "]");
    v.logger_box(main.log_file_chosen);

    // The indications under each column share the spot of its sensor-error label.
    for (int i = 1; i <= 4; ++i) {
        // The fourth column gets these three indications as well, but no temperature label; that
        // one exists for the first sensor_columns only.
        for (const char* kind : {"lbl_err_", "lbl_espec_", "lbl_proc_"}) v.indication(kind + n(i));
        v.view().shared_spots.push_back({"lbl_proc_" + n(i), "lbl_err_" + n(i), true});
    }
    for (int i = 1; i <= sensor_columns; ++i) {
        v.indication("lbl_temp_" + n(i));
        v.view().shared_spots.push_back({"lbl_temp_" + n(i), "lbl_err_" + n(i), true});
    }

    const int type = image.sensor_type();
    const int mode = image.CalibBlock[calib::calib_mode];
    const bool quenta3 = image.is_quenta3(true);
    // One of the two digital inputs with function 2 is enough for the auto-calibration group. The
    // switch can only take it away again, never add it.
    bool ac = image.ParamBlock[param::input1_function] == digital_input_auto_cal ||
              image.ParamBlock[param::input2_function] == digital_input_auto_cal;
    bool average = mode != 0;
    bool speed_raw = false;
    bool total = true, temperature = true, filtered = true;
    switch (type) {
    case 1: temperature = false; break;
    case 2: total = temperature = ac = false; break;
    // Type 3 has filtered values only from firmware 6.33 and in mode 0; below that the whole row
    // is hidden.
    case 3:
        total = ac = average = false;
        filtered = image.firmware_version() >= firmware_ident_ext && mode == 0;
        break;
    case 4:
        total = filtered = ac = false;
        average = true;
        break;
    case 7: ac = average = false; break;
    case 8:
    case 9:
    case 10:
    case 11:
        total = ac = false;
        temperature = quenta3;
        break;
    // Mode 1, for example, gives average and raw speed without the filtered row; mode 0 gives
    // average and filtered without raw speed. Total and temperature keep their defaults in both.
    case 12:
        filtered = mode == 0;
        speed_raw = mode != 0;
        ac = false;
        average = true;
        // Replaces the total unit set further up, so it has to run after that line.
        v.text("lbl_unit_total", "[" + main.volume_unit + "]");
        break;
    default: break;
    }
    v.show("grp_ac", ac);
    v.show({"lbl_raw_avg", "pnl_raw_avg"}, average);
    v.show({"lbl_speed_raw", "pnl_speed_raw"}, speed_raw);
    v.show({"lbl_total", "pnl_total", "lbl_unit_total", "BitBtn2"}, total);
    v.show({"Label3", "Label2", "pnl_temp_1", "pnl_temp_2", "pnl_temp_3"}, temperature);
    v.show({"Label5", "pnl_raw_filt_1", "pnl_raw_filt_2", "pnl_raw_filt_3"}, filtered);
    v.show({"lbl_noise", "pnl_noise_1", "pnl_noise_2", "pnl_noise_3"}, quenta3);

    const bool fourth = image.multi_from_633_mode2();
    v.show({"lbl_sens_4", "pnl_raw_4", "pnl_temp_4"}, fourth);
    // The window is as wide as its rightmost visible part needs: the fourth column when there is
    // one, else the auto-calibration group.
    v.view().width = WidthRule{fourth ? "pnl_raw_4" : "grp_ac"};
    return v.take();
}

OnlineView brontis_open_view(const DeviceImage& image, Language language, const MainWindowFacts& main)
{
    ViewBuilder v;
    v.captions(brontis_online_captions(language));
    v.view().shared_spots.push_back({"lbl_err_p", "lbl_err_1", false});
    v.indication("lbl_err_1");
    v.indication("lbl_err_p");
    // The code labels start empty and red, so no text is seen before a poll brings a status.
    for (const char* c : {"lbl_err_s", "lbl_err_d", "lbl_err_v", "lbl_err_q", "lbl_err_r", "lbl_err_x"}) {
        v.text(c, {});
        v.at(c).foreground = Colour::red;
    }
    v.show("lbl_temp_off", false);
    v.text("lbl_unit", main.flow_unit);
    v.text("lbl_unit_total", "[" + main.total_unit + "]");
    v.show({"lbl_noise", "pnl_noise"}, image.ParamBlock[param::alarm_type] == alarm_no_flow);
    // The two sets exclude each other: method 2 shows the calibrated values and hides the second
    // raw and quality panels, any other method does the reverse. brontis_values writes texts for
    // both sets regardless.
    const bool single_points = image.CalibBlock[calib::brontis_calib_method] == brontis_single_points;
    v.show({"lbl_volume", "pnl_raw_2", "pnl_q_2", "Label10"}, !single_points);
    v.show({"lbl_calib", "pnl_calib_1", "pnl_calib_3"}, single_points);
    v.logger_box(main.log_file_chosen);
    return v.take();
}

OnlineView online_open_view(OnlineWindow window, const DeviceImage& image, Language language,
                            const MainWindowFacts& main)
{
    return window == OnlineWindow::density_velocity ? brontis_open_view(image, language, main)
                                                    : online3_open_view(image, language, main);
}

}  // namespace gnx
