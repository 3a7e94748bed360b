#pragma once
// The editor's pages as data: every control of a page with its name, kind
// (by prefix) and designed caption, as rows of cells (form_rows.h), and the
// names and captions of the pages, groups and tab widgets that hold them.
// The window builds its pages from these tables; the core seeds the form
// state from them (designed_form.h).
#include <string>
#include <string_view>

#include "form/form_rows.h"

namespace gnx::page_rows {

// TabSheet1
inline constexpr std::string_view measuring_page = "TabSheet1:Messbereich";
// Alternatives in one cell: the unit field by sensor type, the time or
// temperature unit, and the item 1.8 of low flow, display factor or Quenta
// filter buffer.
inline constexpr FormRow measuring[] = {
    {{"lbl_1_1:1.1 Name", "txt_tag"}},
    {{"lbl_1_2:1.2 Einheit", "txt_unit_p|txt_unit_l|cmb_unit_sp|cmb_unit_aflow"}},
    {{"lbl_1_3:1.3 Zeiteinheit", "cmb_imp_p|cmb_unit_temp"}},
    {{"lbl_1_4:1.4 Kommastelle", "cmb_decp"}},
    {{"lbl_1_5:1.5 Messbereichsanfang", "txt_mes_anf", "lbl_unit_ma:[t/h]"}},
    {{"lbl_1_6:1.6 Messbereichsende", "txt_mes_end", "lbl_unit_me:[t/h]"}},
    {{"lbl_1_7:1.7 Filterwert", "txt_filter", ":[s]"}},
    {{"lbl_1_8:1.8 Schleichmenge (Low flow)|lbl_dsp_mult:1.8 Anzeigefaktor|lbl_quenta_buf:1.8 Filter Buffer",
      "txt_lo_flow|cmb_dsp_mult|txt_quenta_buff", "lbl_unit_lofl:[%]|lbl_quenta_smp:[Samples]"}},
    {{"lbl_quenta_flim:1.9 Hochpassfilter", "txt_quenta_flim", "lbl_quenta_lim_unit:[%]"}},
};

// TabSheet2: one alarm register behind three fields, chosen by the alarm type.
inline constexpr std::string_view alarm_page = "TabSheet2:Alarm";
inline constexpr FormRow alarm[] = {
    {{"lbl_2_1_1:3.1 Alarmtyp", "cmb_al1typ"}},
    {{"lbl_2_1_2:3.2 Alarmwert", "txt_al1val|txt_alflow_val|txt_altemp_val", "lbl_unit_al1:[t/h]|lbl_unit_altemp:[°C]"}},
    {{"lbl_2_1_3:3.3 Verzögerung", "txt_al1del", "Label15:[s]"}},
    {{"lbl_2_1_4:3.4 Alarmhysterese", "txt_al1hyst", "Label16:[%]"}},
    {{"lbl_2_1_5:3.5 Arbeitsmodus", "cmb_al1mode"}},
    {{"lbl_2_1_6:3.6 Sensoralarm", "cmb_al1sens_1"}},
    {{"lbl_2_1_7:3.7 Messwert", "cmb_al_messw"}},
};

// TabSheet3, with one group per analog output: its quantity and the trimmed
// converter values of its 4 mA and 20 mA points.
inline constexpr std::string_view output_page = "TabSheet3:Ausgang";
inline constexpr FormRow output[] = {
    {{"lbl_3_1:4.1 MIN-Begrenzung", "txt_aout_min", "Label35:[mA]"}},
    {{"lbl_3_2:4.2 MAX-Begrenzung", "txt_aout_max", "Label37:[mA]"}},
    {{"lbl_3_3:4.3 Alarmwert", "txt_aout_alarm", "Label39:[mA]"}},
    {{"lbl_aout_al_mode:4.4 Alarmmodus", "cmb_aout_al_mode"}},
    {{"lbl_3_4:4.5 Geschwindigkeit 4mA", "txt_vel_r0|txt_temp_r0", "Label4:[m/s]"}},
    {{"lbl_3_5:4.6 Geschwindigkeit 20mA", "txt_vel_r100|txt_temp_r100", "Label6:[m/s]"}},
};
inline constexpr int output_groups = 3;
std::string output_group(int g);  // "grp_aout_g:Analogausgang g"
Rows output_group_rows(int g);

// tab_calib_sep with the point pages in PageControl2 and the roping group.
inline constexpr std::string_view calibration_page = "tab_calib_sep:Kalibrierung";
inline constexpr FormRow calibration_settings[] = {
    {{"m3_lbl_4_1:2.1 Kalibrierungsfaktor", "txt_cal_faktor_3n"}},
    {{"m3_lbl_4_2:2.2 Kalibrierungsfilter [s]", "txt_cal_filt3"}},
    {{"m3_lbl_4_3:2.3 Anzahl der Kalibrierungspunkte", "cmb_cal_pts3"}},
    {{"lbl_cal_unit:2.4 Kalibrierungseinheit", "cmb_cal_unit"}},
    {{"lbl_gauge:2.5 Querschnittsfläche", "txt_gauge", "lbl_gauge_unit:[m2]"}},
};
inline constexpr std::string_view calibration_points_tabs = "PageControl2";
inline constexpr std::string_view calibration_common_page = "TabSheet6:2.4 Kalibrierung";
inline constexpr std::string_view calibration_sensor_pages[] = {
    "TabSheet8:2.4. Kalibrierung - Sensor 1", "TabSheet9:2.5. Kalibrierung - Sensor 2",
    "TabSheet10:2.6. Kalibrierung - Sensor 3"};
Rows calibration_common_points();
Rows calibration_sensor_points(int sensor);  // 1..3
inline constexpr std::string_view roping_group = "grp_rop_comp:2.7. Strähnenkompensation";
inline constexpr FormRow roping[] = {
    {{"lbl_4_7_1:2.7.1. Förderart", "cmb_rop_comp"}},
    {{"lbl_4_7_2:2.7.2. Intensität", "txt_rop_intens", "Label27:[%]"}},
    {{"lbl_rop_ka:2.7.3. Ka", "txt_rop_ka"}},
};

// tab_calib_Brontis: calibration of the density/velocity sensor. The
// conveying type is a box for free fall and chute, a fixed text for
// pneumatic conveying.
inline constexpr std::string_view brontis_page = "tab_calib_Brontis:Kalibrierung";
inline constexpr FormRow brontis_settings[] = {
    {{"lbl_brontis_conv:2.1 Förderart", "cmb_brontis_conv|txt_dens_conv:Pneumatisch"}},
    {{"lbl_brontis_pts:2.2. Anzahl der Kalibrierungspunkte", "cmb_brontis_pts"}},
    {{"lbl_brontis_lumio_cal_fact:2.3. Kalibrierfaktor Kk (Ke, Kd)", "txt_lumio_factor", "lbl_ke:Ke", "txt_brontis_kc",
      "lbl_kd:Kd", "txt_brontis_kd"}},
    {{"lbl_exp_d100:2.6. Schüttdichte", "txt_exp_d100", "lbl_exp_d100_unit:[kg/m3]"}},
    {{"lbl_unit_factor:2.7. Einheitsfaktor", "txt_unit_factor", "lbl_unit_fact_unit:[t/kg]"}},
    {{"lbl_brontis_fall:2.7. Fallhöhe", "txt_brontis_fall", "lbl_brontis_fall_u:[mm]", "txt_fix_speed",
      "lbl_fix_speed_u:[m/s]"}},
    {{"lbl_q_limit:2.6. Q-Schwelle", "txt_q_limit", "lbl_q_lim_u:[%]"}},
    {{"chk_ref_sens:2.9. Ref. Sensor", "lbl_ref_mode:Referenz", "cmb_ref_mode"}},
};
// Reference commands; the last three are shown only with a reference sensor.
inline constexpr FormRow brontis_commands[] = {
    {{"cmd_brontis_empty:Empty", "cmd_brontis_full:Full", "cmd_brontis_min:No Flow", "cmd_brontis_flow:Flow",
      "cmd_cal_d100:100%", "cmd_ref_empty:Ref. Empty", "cmd_ref_full:Ref. Full", "cmd_man_comp:Manual Corr."}},
};
inline constexpr std::string_view brontis_methods_tabs = "pgctrl_expert";
inline constexpr std::string_view lumio_page = "tab_Lumio:Lumio";
inline constexpr std::string_view tessel_page = "tab_cal_tessel:Tessel";
inline constexpr std::string_view expert_page = "tab_expert:einzeln";
inline constexpr std::string_view process_correction_page = "tab_exp_temp:Prozesskorrektur";
inline constexpr std::string_view expert_kinds_tabs = "pgctrl_expert_points";
inline constexpr std::string_view expert_density_page = "tab_exp_dens:Kalibrierung Dichte";
inline constexpr std::string_view expert_speed_page = "tab_exp_speed:Kalibrierung Geschwindigkeit";
Rows lumio_points();
Rows tessel_rows();
Rows expert_points(std::string_view quantity, std::string_view unit);  // "d", "[%]" or "v", "[m/s]"
Rows process_correction_rows();

// tab_imp_out
inline constexpr std::string_view pulse_page = "tab_imp_out:Impulsausgang";
inline constexpr FormRow pulse[] = {
    {{"lbl_5_1:5.1 Funktion", "cmb_imp_fun_1|cmb_imp_fun_2"}},
    {{"lbl_5_2:5.2 Pulseperiode", "txt_imp_cycle", "Label24:[s]"}},
    {{"lbl_5_3:5.3 Pulsedauer", "txt_imp_len", "Label25:[s]"}},
    {{"lbl_5_4:5.4 Impulse/Einheit", "txt_imp"}},
};

// tab_din: one group per digital input.
inline constexpr std::string_view inputs_page = "tab_din:Digitaleingänge";
inline constexpr int input_groups = 2;
std::string input_group(int i);  // "grp_6_i:7.i Digitaleingang i"
Rows input_group_rows(int i);

// tab_current_in
inline constexpr std::string_view correction_page = "tab_current_in:Externe Korrektur";
inline constexpr FormRow correction_calibration[] = {
    {{"lbl_cin_1:6.1. Kalibrierung 4mA", "pgb_cin_cal4", "cmd_cin_cal4:<--"}},
    {{"lbl_cin_2:6.2. Kalibrierung 20mA", "pgb_cin_cal20", "cmd_cin_cal20:<--"}},
    {{"lbl_cin_correct:6.3 Kennlinienkorrektur", "cmb_cin_corr"}},
};
inline constexpr std::string_view correction_table_group = "grp_cin_cortab:Korrekturtabelle";
Rows correction_table_rows();
inline constexpr FormRow correction_on_error[] = {
    {{"lbl_6_14:6.14 Korrektur beim Fehler", "txt_cin_fact_err"}},
};

// TabSheet12
inline constexpr std::string_view system_page = "TabSheet12:System";
inline constexpr FormRow system_language[] = {
    {{"lbl_7_1:8.1. Sprache - Auswerteeinheit", "cmb_lang"}},
};
// The sensors group: sensor 3's box and the calibration method of the
// density/velocity types share one cell under the caption lbl_7_2_3. The
// flow directions of the Ravlo and ZelvoP are the items after the three
// sensors (the calibration mode and sensor count follow them); each names
// its sensor beside the box.
inline constexpr std::string_view system_sensors_group = "grp_syst_calib:8.2. Sensoren";
inline constexpr FormRow system_sensors[] = {
    {{"lbl_7_2_1:8.2.1. Sensor 1", "cmb_sens_avg_1"}},
    {{"lbl_7_2_2:8.2.2. Sensor 2", "cmb_sens_avg_2"}},
    {{"lbl_7_2_3:8.2.3. Sensor 3", "cmb_sens_avg_3|cmb_brontis_calib"}},
    {{"lbl_sens1_dir:7.2.4 Strömungsrichtung", "cmb_sens1_dir", "lbl_sens1_dir_of:Sensor 1"}},
    {{"lbl_sens2_dir:7.2.5 Strömungsrichtung", "cmb_sens2_dir", "lbl_sens2_dir_of:Sensor 2"}},
    {{"lbl_sens3_dir:7.2.6 Strömungsrichtung", "cmb_sens3_dir", "lbl_sens3_dir_of:Sensor 3"}},
    {{"lbl_7_2_4:8.2.4. Kalibrierung", "cmb_cal_mode"}},
    {{"lbl_7_2_5:8.2.5. Sensor", "cmb_sens_mode"}},
};
inline constexpr std::string_view system_display_group = "grp_syst_dsp:8.3. Anzeige";
inline constexpr FormRow system_display[] = {
    {{"lbl_7_3_1:8.3.1. Sensor Info", "cmb_dsp_info"}},
    {{"lbl_dsp_warning:8.3.2. Prozessindikator", "cmb_dsp_warn"}},
    {{"lbl_7_3_2:8.3.3. Totalisator", "cmb_dsp_total"}},
    {{"lbl_7_3_3:8.3.4. Backlight", "txt_backlight", "Label32:[min]"}},
    {{"lbl_contrast_1:8.3.5.Kontrast", "txt_contrast_1", ":[%]"}},
};
inline constexpr FormRow system_communication[] = {
    {{"lbl_7_4:8.4. Adresse", "cmb_dev_adr"}},
    {{"lbl_7_5:8.5. Baudrate", "cmb_baudrate"}},
    {{"lbl_parity:8.6. Parity", "cmb_parity"}},
    {{"lbl_pass:8.7. Passwort", "txt_pass"}},
    {{"chk_init_scr:Init Screen"}},
};

// tab_autocalib: automatic calibration of the speed-sensor types (menu
// numbers from the speed-sensor section).
inline constexpr std::string_view autocal_page = "tab_autocalib:Autokalibration";
inline constexpr FormRow autocal[] = {
    {{"lbl_8_1_1:9.1.1. Messbereich", "txt_9_1_1", "lbl_unit_ac:[t/h]"}},
    {{"lbl_8_1_2:9.1.2. Korrektur-Filter", "txt_9_1_3", ":[%]"}},
    {{"lbl_8_1_3:9.1.3. Integrationszeit", "txt_9_1_2", ":[min]"}},
    {{"lbl_8_1_4:9.1.4. Mindest-Beladung", "txt_9_1_4", ":[%]"}},
    {{"lbl_8_1_5:9.1.5. Kalibrier-Faktor", "pnl_ac_factor", "cmd_reset_ac:Reset"}},
};

// tab_service with its status pages in pg_service.
inline constexpr std::string_view service_page = "tab_service:Service";
inline constexpr std::string_view service_status_tabs = "pg_service";
inline constexpr std::string_view standard_status_page = "tab_sens_stat_std:Sensor Status";
inline constexpr std::string_view brontis_status_page = "tab_sens_stat_brontis:Sensor Status";
inline constexpr std::string_view speed_status_page = "tab_sens_stat_speed:Ravlo Status";
inline constexpr int sensor_status_groups = 3;
std::string sensor_status_group(int n);  // "grp_sens_n:Sensor n"
Rows sensor_status_rows(int n);
Rows standard_status_buttons();
inline constexpr std::string_view brontis_status_group = "grp_brontis_sens:Sensor 1";
inline constexpr FormRow brontis_status[] = {
    {{"chk_brontis_act:Sensor OK"}},
    {{":FW-Typ", "pnl_brontis_fw"}},
    {{":FW-Version", "pnl_brontis_ver"}},
    {{"lbl_sens_temp:Temperatur", "pnl_brontis_temp", ":°C"}},
    {{":Nr.", "txt_brontis_nr"}},
    {{":Rev.", "txt_brontis_rev"}},
    {{"lbl_srvc_brontis_syst:System", "pnl_brontis_stat_s"}},
    {{"lbl_srvc_brontis_stat_d:Status D", "pnl_brontis_stat_d"}},
    {{"lbl_srvc_brontis_stat_v:Status V", "pnl_brontis_stat_v"}},
    {{"lbl_srvc_brontis_stat_q:Status Q", "pnl_brontis_stat_q"}},
};
inline constexpr std::string_view e2c_status_group = "grp_e2c_sens:E2C";
inline constexpr FormRow e2c_status[] = {
    {{"chk_e2c_act:Sensor OK"}},
    {{":FW-Typ", "pnl_e2c_fw"}},
    {{":FW-Version", "pnl_e2c_ver"}},
    {{":Temperatur", "pnl_e2c_temp", ":°C"}},
    {{":Nr.", "txt_e2c_nr"}},
    {{":Rev.", "txt_e2c_rev"}},
    {{":Value", "pnl_e2c_val"}},
    {{":Ref.", "pnl_e2c_ref"}},
    {{":Quality", "pnl_e2c_qu"}},
    {{":Noise", "pnl_e2c_noise"}},
    {{":System", "pnl_e2c_sys"}},
    {{":Status D", "pnl_e2c_statd"}},
};
inline constexpr std::string_view e3c_status_group = "grp_e3c_sens:E3C";
inline constexpr FormRow e3c_status[] = {
    {{"chk_e3c_act:Sensor OK"}},
    {{":FW-Typ", "pnl_e3c_fw"}},
    {{":FW-Version", "pnl_e3c_ver"}},
    {{":Nr.", "txt_e3c_nr"}},
    {{":Rev.", "txt_e3c_rev"}},
    {{":System", "pnl_e3c_ste2c"}},
    {{":Status E3C", "pnl_e3c_ste3c"}},
    {{":ke", "pnl_e3c_ke"}},
    {{":kd", "pnl_e3c_kd"}},
};
Rows brontis_status_buttons();
inline constexpr std::string_view speed_status_group = "grp_sens_4:Sensor 4";
Rows speed_status_rows();
Rows speed_status_buttons();
inline constexpr FormRow service_tools[] = {
    {{"cmd_sensor_dump:Sensor Dump"}},
    {{"cmd_exec:Starten", "txt_file_exec", "cmd_open_exec:..."}},
};

// TabSheet4 (hidden): the technical page for the unit's developers, compare
// with a file, default tables as source text.
inline constexpr std::string_view technical_page = "TabSheet4:TabSheet4";
inline constexpr FormRow technical_buttons[] = {
    {{"cmd_def_param:default param", "cmd_default_cal:default calib", "cmd_cfg_comp:config compare",
      "txt_test_addr", "txt_test_data"}},
};
inline constexpr FormRow technical_memo[] = {
    {{"mem_default:mem_default"}},
};

// The left panel Panel1: connection settings, Read and Write with the
// overwrite options, Online, Save, Load, Print, the data-logger group.
inline constexpr FormRow left_connection[] = {
    {{"lbl_com:Schnittstelle", "cmb_com"}},
    {{"lbl_devadr:Geräteadresse", "cmb_addr"}},
    {{"lbl_baud:Baudrate", "cmb_baud"}},
    {{"lbl_loc_parity:Parity", "cmb_loc_parity"}},
    {{"", "cmd_find_unit:Gerät suchen..."}},
};
inline constexpr FormRow left_transfer[] = {
    {{"cmd_read:Gerät lesen"}},
    {{"cmd_write:Gerät programmieren"}},
    {{"chk_ovr_calib:Messwertkalib. überschreiben"}},
    {{"chk_ovr_iocal:I/O Kalibrierung überschreiben"}},
    {{"chk_ovr_baud:Baudr./Adr. überschreiben"}},
    {{"cmd_online:On-Line Darstellung"}},
    {{"cmd_changes:Änderungen..."}},
    {{"cmd_compare_unit:Mit Gerät vergleichen"}},
    {{"cmd_save:Konfiguration speichern"}},
    {{"cmd_Load:Konfiguration laden"}},
    {{"cmd_print:Konfiguration Drucken"}},
};
inline constexpr std::string_view logger_group = "grp_dlog:Dataloggerenstellungen";
// Captions above their fields: the longer translations need the width.
inline constexpr FormRow left_logger[] = {
    {{"lbl_dlg_srate:Speicherrate"}},
    {{"cmb_srate"}},
    {{"lbl_dlog_file:Dateiname"}},
    {{"txt_file", "cmd_file_sel:..."}},
    {{"cmd_view_log:Datenlogger-Datei ansehen"}},
};

}  // namespace gnx::page_rows
