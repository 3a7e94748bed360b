/*
 * Turns the texts of a filled-in form into a configuration protocol, first as a list of styled
 * lines and then as semicolon-separated text. protocol_lines runs one function per section of the
 * form, and all of them append to a single Lines collector, so the order of the calls is the order
 * of the output. Visibility decides which optional lines appear, and the texts are looked up by
 * control name at the moment a line is added. protocol_text then flattens the finished list
 * without going back to the form, and build_protocol chains the two steps.
 */
#include "reports/protocol.h"

#include <initializer_list>

namespace gnx {
namespace {

std::string n(int k) { return std::to_string(k); }

// Collects the lines; every text is read from the form by control name.
class Lines {
public:
    explicit Lines(const FormFacts& form) : form_(form) {}

    bool shown(std::string_view control) const { return form_.shown(control); }
    std::string text(std::string_view control) const { return form_.text(control); }
    // Of the controls that share one spot of the form, the one shown there
    // (the first when none is): a line prints what the spot shows.
    std::string_view on_spot(std::initializer_list<std::string_view> alternatives) const
    {
        // The order of the list is a priority: if several alternatives are shown, the first one
        // wins. The list must not be empty, because the fallback reads its first element. The
        // result points at the caller's characters, which the calls below supply as string
        // literals.
        for (std::string_view c : alternatives)
            if (shown(c)) return c;
        return *alternatives.begin();
    }

    void add(LineStyle style, std::vector<std::string> fields, std::vector<std::string> printed_units = {})
    {
        // The number of fields matters beyond this point, since protocol_text picks the layout of
        // a line from it. Units passed as printed_units stay out of that text, which is built from
        // the fields alone.
        lines_.push_back(ProtocolLine{style, std::move(fields), std::move(printed_units)});
    }
    // The two empty fields keep a heading at three columns like a setting, so a caption "Alarm"
    // becomes "Alarm;;" in the text.
    void heading(std::string_view control) { add(LineStyle::heading, {text(control), "", ""}); }
    // label ; value ; (no unit)
    void value(std::string_view label, std::string_view field) { add(LineStyle::value, {text(label), text(field), ""}); }
    // label ; value ; fixed unit text, printed touching the value
    void value_fixed_unit(std::string_view label, std::string_view field, std::string_view unit)
    {
        add(LineStyle::value, {text(label), text(field), std::string(unit)});
    }
    // label ; value ; unit label's caption, printed touching the value
    void value_unit(std::string_view label, std::string_view field, std::string_view unit)
    {
        add(LineStyle::value, {text(label), text(field), text(unit)});
    }
    // label ; value ; unit label's caption, printed after a blank
    void value_spaced(std::string_view label, std::string_view field, std::string_view unit)
    {
        add(LineStyle::value_spaced, {text(label), text(field), text(unit)});
    }
    void point(LineStyle style, std::initializer_list<std::string> controls)
    {
        // The texts are stored in the order of the names given, so that order is the column order
        // of the line. Five names give a five-column line, twelve names a twelve-column one.
        std::vector<std::string> fields;
        for (const std::string& c : controls) fields.push_back(text(c));
        add(style, std::move(fields));
    }

    // Moves the list out, so it has to be the last call on the collector.
    std::vector<ProtocolLine> take() { return std::move(lines_); }

private:
    // Held by reference: the form must outlive the collector, which protocol_lines ensures by
    // keeping the collector local.
    const FormFacts& form_;
    std::vector<ProtocolLine> lines_;
};

void measuring_range(Lines& p)
{
    p.heading("TabSheet1");
    p.add(LineStyle::tag, {p.text("lbl_1_1"), p.text("txt_tag"), ""});
    // These tests are independent, not alternatives: each shown control adds its own line, even
    // under the same label, and if none is shown the setting is left out. on_spot differs in that
    // it yields exactly one control.
    if (p.shown("txt_unit_l")) p.value("lbl_1_2", "txt_unit_l");
    if (p.shown("cmb_unit_sp")) p.value("lbl_1_2", "cmb_unit_sp");
    if (p.shown("txt_unit_p")) p.value("lbl_1_2", "txt_unit_p");
    if (p.shown("cmb_unit_aflow")) p.value("lbl_1_2", "cmb_unit_aflow");
    if (p.shown("cmb_unit_temp")) p.value("lbl_1_3", "cmb_unit_temp");
    if (p.shown("cmb_imp_p")) p.value("lbl_1_3", "cmb_imp_p");
    p.value("lbl_1_4", "cmb_decp");
    p.value_unit("lbl_1_5", "txt_mes_anf", "lbl_unit_ma");
    p.value_unit("lbl_1_6", "txt_mes_end", "lbl_unit_ma");
    p.value_fixed_unit("lbl_1_7", "txt_filter", "[s]");
    if (p.shown("lbl_1_8")) p.value_fixed_unit("lbl_1_8", "txt_lo_flow", "[%]");
    if (p.shown("lbl_dsp_mult")) p.value("lbl_dsp_mult", "cmb_dsp_mult");
    // One label decides for both lines; the visibility of the second label is not asked.
    if (p.shown("lbl_quenta_buf")) {
        p.value_fixed_unit("lbl_quenta_buf", "txt_quenta_buff", "[Samples]");
        p.value_fixed_unit("lbl_quenta_flim", "txt_quenta_flim", "[%]");
    }
}

// Points 1 and 2 always, a further point when its caption is shown.
bool point_listed(const Lines& p, int k, int always, const std::string& caption)
{
    // The count of unconditional points comes from the caller: 2 for the flow sensor tables, 1 for
    // the multi-point and single-point tables. With 1, point 2 already depends on its caption. For
    // unconditional points the form is not asked at all.
    return k <= always || p.shown(caption);
}

void flow_sensor_calibration(Lines& p)
{
    if (!p.shown("tab_calib_sep")) return;
    p.heading("tab_calib_sep");
    p.value("m3_lbl_4_1", "txt_cal_faktor_3n");
    if (p.shown("txt_cal_filt3")) p.value("m3_lbl_4_2", "txt_cal_filt3");
    if (p.shown("cmb_cal_pts3")) p.value("m3_lbl_4_3", "cmb_cal_pts3");
    // The single table and the per-sensor tables below are tested separately, so either, both or
    // neither can appear.
    if (p.shown("TabSheet6")) {
        for (int k = 1; k <= 5; ++k) {
            if (!point_listed(p, k, 2, "lbl_cal_" + n(k))) continue;
            p.point(LineStyle::point, {"lbl_cal_" + n(k), "txt_cal_" + n(k), "lbl_calun_" + n(k), "lbl_roh_" + n(k),
                                       "txt_raw_" + n(k)});
        }
    }
    // The first sensor's tab stands for all three: when it is shown, the headings, factors and
    // points of every sensor are listed without asking for the other two tabs.
    if (p.shown("TabSheet8")) {
        static constexpr const char* sensor_tabs[] = {"TabSheet8", "TabSheet9", "TabSheet10"};
        static constexpr const char* factor_labels[] = {"lbl_4_4_2", "lbl_4_5_2", "lbl_4_6_2"};
        // These names are lookup keys, so their spelling, including the capital in the second one,
        // has to match the form's control names.
        static constexpr const char* factor_fields[] = {"txt_faktor_s1n", "txt_Faktor_s2n", "txt_faktor_s3n"};
        for (int s = 1; s <= 3; ++s) {
            p.heading(sensor_tabs[s - 1]);
            p.value(factor_labels[s - 1], factor_fields[s - 1]);
            for (int k = 1; k <= 5; ++k) {
                // Sensor first, then point: s = 2 and k = 3 give "2_3", hence "lbl_cal_2_3" and
                // "txt_raw_2_3".
                const std::string sk = n(s) + "_" + n(k);
                if (!point_listed(p, k, 2, "lbl_cal_" + sk)) continue;
                p.point(LineStyle::point, {"lbl_cal_" + sk, "txt_cal_" + sk, "lbl_calun_" + sk, "lbl_roh_" + sk,
                                           "txt_raw_" + sk});
            }
        }
    }
    if (p.shown("grp_rop_comp")) {
        p.heading("grp_rop_comp");
        p.value("lbl_4_7_1", "cmb_rop_comp");
        p.value_spaced("lbl_4_7_2", "txt_rop_intens", "Label27");
        p.value("lbl_rop_ka", "txt_rop_ka");
    }
}

void multi_point_table(Lines& p)
{
    // The empty first field sits above the point captions, so the twelve titles line up with the
    // twelve fields of each point below. A column added to one list needs its counterpart at the
    // same position in the other. The units go along separately and do not become columns.
    p.add(LineStyle::lumio_titles,
          {"", p.text("lbl_lumio_messw"), p.text("lbl_lumio_qd"), p.text("lbl_lumio_qq"), p.text("lbl_lumio_qv"),
           p.text("lbl_lumio_nd"), p.text("lbl_lumio_nq"), p.text("lbl_lumio_nv"), p.text("lbl_lumio_ntot"),
           p.text("lbl_lumio_vel"), p.text("lbl_lumio_raw_d"), p.text("lbl_lumio_raw_q")},
          {p.text("lbl_lumio_unit"), p.text("lbl_lumio_perc_1"), p.text("lbl_lumio_perc_2"), p.text("lbl_lumio_perc_3")});
    for (int k = 1; k <= 5; ++k) {
        if (!point_listed(p, k, 1, "lbl_lumio_pt_" + n(k))) continue;
        const std::string s = "_" + n(k);
        p.point(LineStyle::lumio_point,
                {"lbl_lumio_pt" + s, "txt_lumio_val" + s, "pnl_lumio_qd" + s, "pnl_lumio_qq" + s, "pnl_lumio_qv" + s,
                 "pnl_lumio_nd" + s, "pnl_lumio_nq" + s, "pnl_lumio_nv" + s, "pnl_lumio_ntot" + s, "pnl_lumio_vel" + s,
                 "txt_lumio_raw_d" + s, "txt_lumio_raw_q" + s});
    }
}

// The single-point method's points of density ("d") or velocity ("v").
void expert_points(Lines& p, const char* tab, const std::string& q)
{
    p.add(LineStyle::expert_heading, {p.text(tab), "", ""});
    for (int k = 1; k <= 5; ++k) {
        // For q = "d" and k = 2 the suffix is "_d_2", which gives "lbl_cal_exp_d_2" and
        // "txt_raw_exp_d_2".
        const std::string s = "_" + q + "_" + n(k);
        if (!point_listed(p, k, 1, "lbl_cal_exp" + s)) continue;
        p.point(LineStyle::expert_point,
                {"lbl_cal_exp" + s, "txt_cal_exp" + s, "lbl_unit_exp" + s, "lbl_raw_exp" + s, "txt_raw_exp" + s});
    }
}

void density_velocity_calibration(Lines& p)
{
    if (!p.shown("tab_calib_Brontis")) return;
    p.heading("tab_calib_Brontis");
    p.value("lbl_brontis_conv", p.on_spot({"cmb_brontis_conv", "txt_dens_conv"}));
    if (p.shown("lbl_brontis_pts")) p.value("lbl_brontis_pts", "cmb_brontis_pts");
    // The empty last field brings the line to five columns, so its text ends with a semicolon
    // before the line break.
    p.add(LineStyle::factors, {p.text("lbl_brontis_lumio_cal_fact"), p.text("txt_lumio_factor"), p.text("txt_brontis_kc"),
                               p.text("txt_brontis_kd"), ""});
    if (p.shown("lbl_exp_d100")) p.value_unit("lbl_exp_d100", "txt_exp_d100", "lbl_exp_d100_unit");
    if (p.shown("lbl_unit_factor")) p.value_unit("lbl_unit_factor", "txt_unit_factor", "lbl_unit_fact_unit");
    if (p.shown("lbl_brontis_fall")) p.value_unit("lbl_brontis_fall", "txt_brontis_fall", "lbl_brontis_fall_u");
    if (p.shown("txt_q_limit")) p.value_unit("lbl_q_limit", "txt_q_limit", "lbl_q_lim_u");
    if (p.shown("tab_Lumio")) multi_point_table(p);
    if (p.shown("tab_cal_tessel")) p.value("lbl_d100_raw", "txt_d100_raw");
    if (p.shown("tab_expert")) {
        expert_points(p, "tab_exp_dens", "d");
        expert_points(p, "tab_exp_speed", "v");
    }
}

void alarm(Lines& p)
{
    p.heading("TabSheet2");
    p.value("lbl_2_1_1", "cmb_al1typ");
    // Exactly one limit line is written. The last branch is the fallback and does not check that
    // its field is shown. Its unit is passed as a printed unit with an empty third field, so the
    // text has "label;value;" without the unit.
    if (p.shown("txt_al1val")) {
        p.value_spaced("lbl_2_1_2", "txt_al1val", "lbl_unit_al1");
    } else if (p.shown("txt_alflow_val")) {
        p.value("lbl_2_1_2", "txt_alflow_val");
    } else {
        p.add(LineStyle::value_spaced, {p.text("lbl_2_1_2"), p.text("txt_altemp_val"), ""}, {p.text("lbl_unit_altemp")});
    }
    p.value_spaced("lbl_2_1_3", "txt_al1del", "Label15");
    p.value_spaced("lbl_2_1_4", "txt_al1hyst", "Label16");
    p.value("lbl_2_1_5", "cmb_al1mode");
    p.value("lbl_2_1_6", "cmb_al1sens_1");
    if (p.shown("cmb_al_messw")) p.value("lbl_2_1_7", "cmb_al_messw");
}

void analog_and_pulse_outputs(Lines& p)
{
    p.heading("TabSheet3");
    p.value_spaced("lbl_3_1", "txt_aout_min", "Label35");
    p.value_spaced("lbl_3_2", "txt_aout_max", "Label37");
    p.value_spaced("lbl_3_3", "txt_aout_alarm", "Label39");
    p.value("lbl_aout_al_mode", "cmb_aout_al_mode");
    // The label decides whether the line appears at all; on_spot then decides which of the two
    // fields supplies the value.
    if (p.shown("lbl_3_4")) p.value_spaced("lbl_3_4", p.on_spot({"txt_vel_r0", "txt_temp_r0"}), "Label4");
    if (p.shown("lbl_3_5")) p.value_spaced("lbl_3_5", p.on_spot({"txt_vel_r100", "txt_temp_r100"}), "Label6");
    for (int k = 1; k <= 3; ++k) {
        if (p.shown("lbl_aout_fun_" + n(k))) p.value("lbl_aout_fun_" + n(k), "cmb_aout_fun" + n(k));
    }

    p.heading("tab_imp_out");
    p.value("lbl_5_1", p.on_spot({"cmb_imp_fun_1", "cmb_imp_fun_2"}));
    p.value_spaced("lbl_5_2", "txt_imp_cycle", "Label24");
    p.value_spaced("lbl_5_3", "txt_imp_len", "Label25");
    if (p.shown("lbl_5_4")) p.value("lbl_5_4", "txt_imp");
}

void inputs_and_system(Lines& p)
{
    if (p.shown("tab_din")) {
        p.heading("tab_din");
        p.value("lbl_6_1_1", "cmb_inp1_fun");
        p.value("lbl_6_1_2", "cmb_inp1_dir");
        p.value_spaced("lbl_6_1_3", "txt_inp1_filt", "Label19");
        p.value("lbl_6_2_1", "cmb_inp2_fun");
        p.value("lbl_6_2_2", "cmb_inp2_dir");
        p.value_spaced("lbl_6_2_3", "txt_inp2_filt", "Label31");
    }
    p.heading("TabSheet12");
    p.value("lbl_7_1", "cmb_lang");
    if (p.shown("cmb_sens_avg_1")) p.value("lbl_7_2_1", "cmb_sens_avg_1");
    if (p.shown("cmb_sens_avg_2")) p.value("lbl_7_2_2", "cmb_sens_avg_2");
    // This line and the cmb_brontis_calib line share the label lbl_7_2_3 but are tested
    // separately, so a form showing both boxes gets two lines with the same label.
    if (p.shown("cmb_sens_avg_3")) p.value("lbl_7_2_3", "cmb_sens_avg_3");
    if (p.shown("cmb_brontis_calib")) p.value("lbl_7_2_3", "cmb_brontis_calib");
    if (p.shown("cmb_cal_mode")) p.value("lbl_7_2_4", "cmb_cal_mode");
    p.value("lbl_7_3_1", "cmb_dsp_info");
    if (p.shown("lbl_dsp_warning")) p.value("lbl_dsp_warning", "cmb_dsp_warn");
    if (p.shown("cmb_dsp_total")) p.value("lbl_7_3_2", "cmb_dsp_total");
    p.value_spaced("lbl_7_3_3", "txt_backlight", "Label32");
    p.value("lbl_7_4", "cmb_dev_adr");
    p.value("lbl_7_5", "cmb_baudrate");
}

}  // namespace

std::vector<ProtocolLine> protocol_lines(const FormFacts& form, std::string_view header, std::string_view date)
{
    Lines p(form);
    // Header and date are joined without a separator, so any blank between them must come with the
    // arguments.
    p.add(LineStyle::header, {std::string(header) + std::string(date), "", ""});
    measuring_range(p);
    flow_sensor_calibration(p);
    density_velocity_calibration(p);
    alarm(p);
    analog_and_pulse_outputs(p);
    inputs_and_system(p);
    return p.take();
}

std::string protocol_line3(std::string_view a, std::string_view b, std::string_view c)
{
    std::string line;
    line.append(a).append(";").append(b).append(";").append(c).append("\r\n");
    return line;
}

std::string protocol_line5(std::string_view a, std::string_view b, std::string_view c, std::string_view d,
                           std::string_view e)
{
    std::string line;
    line.append(a).append(";").append(b).append(";").append(c).append(";").append(d).append(";").append(e).append("\r\n");
    return line;
}

std::string protocol_text(const std::vector<ProtocolLine>& lines)
{
    std::string text;
    // A rough guess of 48 bytes per line that saves reallocations; longer text still fits because
    // the string grows.
    text.reserve(lines.size() * 48);
    for (const ProtocolLine& line : lines) {
        const std::vector<std::string>& f = line.fields;
        // The layout follows the field count, not the style. Three and five fields go through the
        // public line functions, so their format and this text stay the same.
        if (f.size() == 3) {
            text += protocol_line3(f[0], f[1], f[2]);
        } else if (f.size() == 5) {
            text += protocol_line5(f[0], f[1], f[2], f[3], f[4]);
        } else {
            // Any other count is joined here, with semicolons between the fields and none after
            // the last: twelve fields get eleven. A line without fields becomes a bare line break.
            for (std::size_t i = 0; i < f.size(); ++i) {
                if (i > 0) text += ';';
                text += f[i];
            }
            text += "\r\n";
        }
    }
    return text;
}

std::string build_protocol(const FormFacts& form, std::string_view header, std::string_view date)
{
    return protocol_text(protocol_lines(form, header, date));
}

}  // namespace gnx
