#include "editor/key_filters.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QObject>
#include <string_view>

#include "model/value_text.h"
#include "editor/editor.h"
#include "editor/form_builder.h"

namespace gnx::gui {
namespace {

struct KeyGroup {
    KeyRule rule;
    std::initializer_list<std::string_view> fields;  // '#' stands for 1..5
};

const KeyGroup key_groups[] = {
    {KeyRule::decimals,
     {"txt_filter", "txt_cal_filt3", "txt_raw_1_#", "txt_raw_2_#", "txt_raw_3_#", "txt_raw_#", "txt_faktor_s1n",
      "txt_Faktor_s2n", "txt_faktor_s3n", "txt_cal_faktor_3n", "txt_rop_ka", "txt_gauge", "txt_lumio_raw_q_#",
      "txt_lumio_raw_d_#", "txt_cal_exp_d_#", "txt_raw_exp_d_#", "txt_cal_exp_v_#", "txt_raw_exp_v_#", "txt_cal_exp_t_#",
      "txt_raw_exp_t_#", "txt_d100_raw", "txt_lumio_factor", "txt_exp_d100", "txt_brontis_kc", "txt_brontis_kd",
      "txt_fix_speed", "txt_brontis_fall", "txt_unit_factor", "txt_al1del", "txt_al1hyst", "txt_vel_r0", "txt_vel_r100",
      "txt_aout_min", "txt_aout_max", "txt_aout_alarm", "txt_temp_r0", "txt_temp_r100", "txt_imp", "txt_cin_inp_#",
      "txt_cin_fact_#", "txt_cin_fact_err", "txt_inp1_filt", "txt_inp2_filt"}},
    {KeyRule::integer,
     {"txt_rop_intens", "txt_q_limit", "txt_alflow_val", "txt_altemp_val", "txt_imp_cycle", "txt_imp_len", "txt_backlight",
      "txt_contrast_1", "txt_pass", "txt_9_1_2", "txt_9_1_3", "txt_9_1_4", "txt_s1_nr", "txt_s1_rev", "txt_htype_1",
      "txt_maxt_1", "txt_sysst_1", "txt_errwd_1", "txt_s2_nr", "txt_s2_rev", "txt_htype_2", "txt_maxt_2", "txt_sysst_2",
      "txt_errwd_2", "txt_s3_nr", "txt_s3_rev", "txt_htype_3", "txt_maxt_3", "txt_sysst_3", "txt_errwd_3",
      "txt_brontis_nr", "txt_brontis_rev", "txt_test_addr", "txt_test_data", "txt_e2c_nr", "txt_e2c_rev", "txt_e3c_nr",
      "txt_e3c_rev", "txt_s4_nr", "txt_s4_rev"}},
    {KeyRule::param_decimals,
     {"txt_mes_anf", "txt_mes_end", "txt_lo_flow", "txt_quenta_buff", "txt_quenta_flim", "txt_lumio_val_#", "txt_al1val",
      "txt_9_1_1"}},
    {KeyRule::calib_decimals, {"txt_cal_1_#", "txt_cal_2_#", "txt_cal_3_#", "txt_cal_#"}},
};

bool allows_decimal(KeyRule rule, const DeviceImage& image)
{
    const bool dp = (image.ParamBlock[param::decimal_point] & 3) != 0;
    switch (rule) {
    case KeyRule::decimals: return true;
    case KeyRule::integer: return false;
    case KeyRule::param_decimals: return dp;
    case KeyRule::calib_decimals: {
        const int t = image.sensor_type();
        return t == 3 || t == 12 || dp;
    }
    }
    return false;
}

class KeyFilter : public QObject {
public:
    KeyFilter(Editor& ed, KeyRule rule, QObject* parent) : QObject(parent), ed_(ed), rule_(rule) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress) return false;
        const QString text = static_cast<QKeyEvent*>(event)->text();
        if (text.size() != 1) return false;
        const auto* edit = qobject_cast<QLineEdit*>(watched);
        const std::string current = edit ? edit->text().toStdString() : std::string();
        const char32_t key = text.at(0).unicode();
        return !filter_key(key, allows_decimal(rule_, ed_.image()), current, ed_.sep());
    }

private:
    Editor& ed_;
    KeyRule rule_;
};

}  // namespace

void install_key_filters(Editor& ed)
{
    QObject* owner = ed.ui.widget("TMain_Form");
    for (const KeyGroup& group : key_groups) {
        auto* filter = new KeyFilter(ed, group.rule, owner);
        for (std::string_view pattern : group.fields) {
            const int last = pattern.find('#') == std::string_view::npos ? 1 : 5;
            for (int k = 1; k <= last; ++k) {
                const std::string name = numbered(pattern, k);
                if (QWidget* w = ed.ui.widget(name)) w->installEventFilter(filter);
            }
        }
    }
}

}  // namespace gnx::gui
