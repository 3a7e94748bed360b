#include "form/page_rows.h"

namespace gnx::page_rows {
namespace {

// Point tails: four blanks after a one-digit item number, three after 10.
constexpr const char* sensor_tail[] = {".2    1. Kalibrierpunkt", ".4    2. Kalibrierpunkt", ".6    3. Kalibrierpunkt",
                                       ".8    4. Kalibrierpunkt", ".10   5. Kalibrierpunkt"};
constexpr const char* common_tail[] = {".1    1. Kalibrierpunkt", ".3    2. Kalibrierpunkt", ".5    3. Kalibrierpunkt",
                                       ".7    4. Kalibrierpunkt", ".9    5. Kalibrierpunkt"};

// The status bits of a sensor's system word, one check box per sensor and
// mask; the boxes of 0x0020 and 0x0040 change their caption with the type.
constexpr const char* status_bits[] = {
    "chk_s#_0002:SYS_IIC_DISCON", "chk_s#_0020:SYS_SRAM_ERR",   "chk_s#_0040:SYS_TEMP_NODA", "chk_s#_0080:SYS_FRAM_ERR",
    "chk_s#_0100:SYS_PARA_ERR",   "chk_s#_0200:SYS_PARA_VIRGI", "chk_s#_0400:SYS_RESET_REQ",
};

}  // namespace

std::string output_group(int g)
{
    return "grp_aout_" + std::to_string(g) + ":Analogausgang " + std::to_string(g);
}

Rows output_group_rows(int g)
{
    Rows group;
    group.add({"lbl_aout_fun_#:4.#.1 Ausgangswert", "cmb_aout_fun#"}, g);
    group.add({"lbl_3_7_#:4.#.2 Kalibrierung 4mA", "pgb_aout_4ma_#", "cmd_calib_4ma_#:Kalibrieren 4mA"}, g);
    group.add({"lbl_3_8_#:4.#.3 Kalibrierung 20mA", "pgb_aout_20ma_#", "cmd_calib_20ma_#:Kalibrieren 20mA"}, g);
    return group;
}

Rows calibration_common_points()
{
    Rows rows;
    for (int k = 1; k <= 5; ++k) {
        const std::string label = std::string("lbl_cal_#:2.4") + common_tail[k - 1];
        rows.add({label, "txt_cal_#", "lbl_calun_#:[t/h]", "lbl_roh_#:Rohwert", "txt_raw_#", "cmd_cal_#:<-"}, k);
    }
    return rows;
}

Rows calibration_sensor_points(int s)
{
    static constexpr const char* factor[] = {"lbl_4_4_2:2.#.1 Kalibrierungsfaktor|txt_faktor_s1n",
                                             "lbl_4_5_2:2.#.1 Kalibrierungsfaktor|txt_Faktor_s2n",
                                             "lbl_4_6_2:2.#.1 Kalibrierungsfaktor|txt_faktor_s3n"};
    Rows rows;
    const std::string_view f = factor[s - 1];
    const auto split = f.find("|txt_");
    rows.add({f.substr(0, split), f.substr(split + 1)}, s + 3);
    for (int k = 1; k <= 5; ++k) {
        const std::string p = "_" + std::to_string(s) + "_#";
        const std::string label = "lbl_cal" + p + ":2." + std::to_string(s + 3) + sensor_tail[k - 1];
        rows.add({label, "txt_cal" + p, "lbl_calun" + p + ":[t/h]", "lbl_roh" + p + ":Rohwert", "txt_raw" + p,
                  "cmd_cal" + p + ":<-"},
                 k);
    }
    return rows;
}

Rows lumio_points()
{
    Rows rows;
    rows.add({"", "lbl_lumio_messw:Messwert", "lbl_lumio_qd:QD", "lbl_lumio_qq:QQ", "lbl_lumio_qv:QV", "lbl_lumio_nd:nD",
              "lbl_lumio_nq:nQ", "lbl_lumio_nv:nV", "lbl_lumio_ntot:nTotal", "lbl_lumio_vel:V", "lbl_lumio_raw_d:Rohwert D",
              "lbl_lumio_raw_q:Rohwert Q"});
    rows.add({"", "lbl_lumio_unit:[m3/h]", "lbl_lumio_perc_1:[%]", "lbl_lumio_perc_2:[%]", "lbl_lumio_perc_3:[%]", "",
              "", "", "", ":[m/s]"});
    for (int k = 1; k <= 5; ++k) {
        rows.add({"lbl_lumio_pt_#:#.", "txt_lumio_val_#", "pnl_lumio_qd_#", "pnl_lumio_qq_#", "pnl_lumio_qv_#",
                  "pnl_lumio_nd_#", "pnl_lumio_nq_#", "pnl_lumio_nv_#", "pnl_lumio_ntot_#", "pnl_lumio_vel_#",
                  "txt_lumio_raw_d_#", "txt_lumio_raw_q_#", "cmd_lumio_#:<-"},
                 k);
    }
    return rows;
}

Rows tessel_rows()
{
    Rows rows;
    rows.add({"lbl_d100_raw:2.9. Schüttdichte (Rohwert)", "txt_d100_raw", "cmd_tessel_full:Full"});
    return rows;
}

Rows expert_points(std::string_view q, std::string_view unit)
{
    Rows rows;
    const std::string p(q);
    for (int k = 1; k <= 5; ++k) {
        rows.add({"lbl_cal_exp_" + p + "_#:#. Kalibrierpunkt", "txt_cal_exp_" + p + "_#",
                  "lbl_unit_exp_" + p + "_#:" + std::string(unit), "lbl_raw_exp_" + p + "_#:Rohwert",
                  "txt_raw_exp_" + p + "_#", "cmd_cal_exp_" + p + "_#:<-"},
                 k);
    }
    return rows;
}

Rows process_correction_rows()
{
    Rows rows;
    rows.add({"lbl_corr_pts:Anzahl der Korrekturpunkte", "cmb_corr_pts"});
    for (int k = 1; k <= 5; ++k) {
        rows.add({"lbl_cal_exp_t_#:#. Korrekturpunkt", "txt_cal_exp_t_#", "lbl_unit_exp_t_#:[°C]",
                  "lbl_raw_exp_t_#:Dichte-Offset", "txt_raw_exp_t_#"},
                 k);
    }
    return rows;
}

std::string input_group(int i)
{
    return "grp_6_" + std::to_string(i) + ":7." + std::to_string(i) + " Digitaleingang " + std::to_string(i);
}

Rows input_group_rows(int i)
{
    static constexpr const char* filter_units[] = {"Label19:[s]", "Label31:[s]"};
    Rows rows;
    rows.add({"lbl_6_#_1:7.#.1 Funktion", "cmb_inp#_fun"}, i);
    rows.add({"lbl_6_#_2:7.#.2 Wirkrichtung", "cmb_inp#_dir"}, i);
    rows.add({"lbl_6_#_3:7.#.3 Filter", "txt_inp#_filt", filter_units[i - 1]}, i);
    return rows;
}

Rows correction_table_rows()
{
    Rows table;
    table.add({"", "lbl_cin_input:Eingang", "", "lbl_cin_factor:Faktor"});
    for (int k = 1; k <= 5; ++k) table.add({":#.", "txt_cin_inp_#", "lbl_corr_unit_#:[mA]", "txt_cin_fact_#"}, k);
    return table;
}

std::string sensor_status_group(int n)
{
    return "grp_sens_" + std::to_string(n) + ":Sensor " + std::to_string(n);
}

Rows sensor_status_rows(int n)
{
    Rows rows;
    rows.add({"chk_s#_act:Sensor OK"}, n);
    rows.add({n == 1 ? "lbl_fw_type:FW-Typ" : ":FW-Typ", "pnl_s#_fw"}, n);
    rows.add({":FW-Version", "pnl_s#_ver"}, n);
    rows.add({"lbl_srvc_t#:Temperatur", "pnl_s#_temp", "lbl_srvc_t#_unit:°C"}, n);
    rows.add({":Nr.", "txt_s#_nr"}, n);
    rows.add({":Rev.", "txt_s#_rev"}, n);
    rows.add({"lbl_htype_#:H-Type", "txt_htype_#"}, n);
    rows.add({"lbl_maxt_#:max. Temp", "txt_maxt_#", "lbl_maxt_#_unit:°C"}, n);
    rows.add({"lbl_sysst_#:System", "txt_sysst_#"}, n);
    rows.add({"lbl_errwd_#:Status M", "txt_errwd_#"}, n);
    for (const char* bit : status_bits) rows.add({bit}, n);
    return rows;
}

Rows standard_status_buttons()
{
    Rows refresh;
    refresh.add({"cmd_srv_refresh:Aktualisieren"});
    return refresh;
}

Rows brontis_status_buttons()
{
    Rows refresh;
    refresh.add({"cmd_srv_refresh_1:Aktualisieren"});
    return refresh;
}

Rows speed_status_rows()
{
    Rows rows;
    rows.add({"chk_s4_act:Sensor OK"});
    rows.add({":FW-Typ", "pnl_s4_fw"});
    rows.add({":FW-Version", "pnl_s4_ver"});
    rows.add({":Temperatur", "pnl_s4_temp", ":°C"});
    rows.add({":Nr.", "txt_s4_nr"});
    rows.add({":Rev.", "txt_s4_rev"});
    for (const char* bit : status_bits) rows.add({bit}, 4);
    return rows;
}

Rows speed_status_buttons()
{
    Rows buttons;
    buttons.add({"Button1:Aktualisieren", "cmd_set_addr_1:Set addres to 1", "cmd_set_addr_2:Set addres to 2",
                 "cmd_set_addr_3:Set addres to 3"});
    return buttons;
}

}  // namespace gnx::page_rows
