// Alarm page (menu 3) and analog output page (menu 4). The three output
// groups follow the 20 mA range row when it is shown (4.7 to 4.9) and take
// its place otherwise (4.5 to 4.7).
#include "texts/captions_words.h"

namespace gnx::captions_detail {
namespace {

// The control names run one menu behind the texts: lbl_2_1_1 shows item 3.1 and lbl_3_1 below
// shows 4.1. The numbers are therefore written out in the texts and must not be derived from the
// names.
constexpr FixedCaption alarm_rows[] = {
    {"lbl_2_1_1", {"3.1 Alarm type", "3.1 Alarmtyp", "3.1 Type d´alarme"}},
    {"lbl_2_1_2", {"3.2 Alarm value", "3.2 Alarmwert", "3.2 Valeur du seuil"}},
    {"lbl_2_1_3", {"3.3 Delay", "3.3 Verzögerung", "3.3 Temporisation"}},
    {"lbl_2_1_4", {"3.4 Hysteresis", "3.4 Alarmhysterese", "3.4 Hystérésis"}},
    {"lbl_2_1_5", {"3.5 Operation mode", "3.5 Arbeitsmodus", "3.5 Mode de travail"}},
    {"lbl_2_1_6", {"3.6 Sensor Alarm", "3.6 Sensoralarm", "3.6 Alarme capteur"}},
    {"lbl_2_1_7", {"3.7 Measurement", "3.7 Messwert", "3.7 Mesure"}},
};

constexpr FixedCaption output_rows[] = {
    {"lbl_3_1", {"4.1 Lower limit", "4.1 MIN-Begrenzung", "4.1 Limite Min. de sortie"}},
    {"lbl_3_2", {"4.2 Upper limit", "4.2 MAX-Begrenzung", "4.2 Limite Max. de sortie"}},
    {"lbl_3_3", {"4.3 Alarm value", "4.3 Alarmwert", "4.3 Valeur Alarme"}},
    {"lbl_aout_al_mode", {"4.4 Alarm mode", "4.4 Alarmmodus", "4.4 Mode d´alarme"}},
};

// Range rows 4.5 and 4.6: temperature for the Quenta3, velocity otherwise.
constexpr FixedCaption quenta_range_rows[] = {
    {"lbl_3_4", {"4.5 Temperature 4mA", "4.5 Temperatur 4mA", "4.5 Température 4mA"}},
    {"lbl_3_5", {"4.6 Temperature 20mA", "4.6 Temperatur 20mA", "4.6 Température 20mA"}},
};
// Names the same two controls as the Quenta3 table, because exactly one of the two tables is
// applied. A row missing from one of them would leave that control without a caption for the units
// concerned.
constexpr FixedCaption velocity_range_rows[] = {
    {"lbl_3_4", {"4.5 Velocity 4mA", "4.5 Geschwindigkeit 4mA", "4.5 Vitesse 4mA"}},
    {"lbl_3_5", {"4.6 Velocity 20mA", "4.6 Geschwindigkeit 20mA", "4.6 Vitesse 20mA"}},
};

// The blanks at both ends belong to the text: the item number goes in front and the output's digit
// behind with no separator of their own, as in "4.7" + " Analog output " + "1".
constexpr Words analog_output{" Analog output ", " Analogausgang ", " Sortie analogique "};
constexpr Words moisture{" - moisture", " - Feuchte", " - humidité"};
// The Quenta3's outputs carry fixed roles (groups 4.7 to 4.9).
constexpr FixedCaption quenta_groups[] = {
    {"grp_aout_1", {"4.7 Analog output 1 - moisture", "4.7 Analogausgang 1 - Feuchte", "4.7 Sortie analogique 1 - humidité"}},
    {"grp_aout_2",
     {"4.8 Analog output 2 - temperature", "4.8 Analogausgang 2 - Prozesstemperatur",
      "4.8 Sortie analogique 2 - température"}},
    {"grp_aout_3", {"4.9 Analog output 3 - noise", "4.9 Analogausgang 3 - Noise", "4.9 Sortie analogique 3 - noise"}},
};

// Sub-item texts begin with their dot, so they attach directly to the group's number: "4.8" gives
// "4.8.1 Output variable".
constexpr Words output_variable{".1 Output variable", ".1 Ausgangswert", ".1 Variable de sortie"};
constexpr Words calibration_4ma{".2 Calibration 4mA", ".2 Kalibrierung 4mA", ".2 Calibration 4mA"};
constexpr Words calibration_20ma{".3 Calibration 20mA", ".3 Kalibrierung 20mA", ".3 Calibration 20mA"};
// Without the range row there is no output variable item; English and German
// move the calibration items up to .1 and .2, French keeps .2 and .3.
constexpr Words calibration_4ma_moved{".1 Calibration 4mA", ".1 Kalibrierung 4mA", ".2 Calibration 4mA"};
constexpr Words calibration_20ma_moved{".2 Calibration 20mA", ".2 Kalibrierung 20mA", ".3 Calibration 20mA"};

constexpr Words calibrate_4ma{"Calibrate 4mA", "Kalibrieren 4mA", "Calibration 4mA"};
constexpr Words calibrate_20ma{"Calibrate 20mA", "Kalibrieren 20mA", "Calibration 20mA"};

// Also bounds the index into quenta_groups, which has three rows. A higher count needs further
// rows there, or the lookup runs past the table.
constexpr int outputs = 3;

// Decides on the sensor type alone and is asked only when the range row is hidden; with the row
// shown, the word for moisture comes from quenta_groups instead.
bool moisture_sensor(int sensor_type) { return sensor_type == 8 || sensor_type == 9 || sensor_type == 10; }

}  // namespace

// The image selects the wording and facts.lbl_3_5 the numbering. The rows up to 4.6 are listed
// first, then each output's group with its sub-items, and last the buttons.
void add_alarm_and_output_captions(CaptionList& out, const DeviceImage& image, const LayoutFacts& facts)
{
    out.add(alarm_rows);
    out.add(output_rows);
    const bool quenta3 = image.is_quenta3(false);
    // The explicit span on one side gives the whole expression the span type, so the two tables
    // need not have the same length.
    out.add(quenta3 ? std::span<const FixedCaption>(quenta_range_rows) : velocity_range_rows);

    for (int g = 1; g <= outputs; ++g) {
        const std::string group = "grp_aout_" + num(g);
        const std::string g_text = num(g);
        if (facts.lbl_3_5) {
            const std::string m = "4." + num(6 + g);
            // The Quenta3 texts already contain their number, hence the empty prefix. They have to
            // agree with m, which still numbers the sub-items: for g = 2 both say 4.8.
            if (quenta3)
                out.add(group, {}, quenta_groups[g - 1].words);
            else
                out.add(group, m, analog_output, g_text);
            out.add("lbl_aout_fun_" + g_text, m, output_variable);
            out.add("lbl_3_7_" + g_text, m, calibration_4ma);
            out.add("lbl_3_8_" + g_text, m, calibration_20ma);
        } else {
            // Output 1 takes 4.5 and output 3 takes 4.7. No caption is listed for lbl_aout_fun_ in
            // this branch, since the output variable item does not exist here.
            const std::string m = "4." + num(4 + g);
            std::string text = m;
            text += out.pick(analog_output);
            text += g_text;
            // The test does not depend on g, so all three groups get the addition or none does.
            // Type 8 with g = 2 gives "4.6 Analog output 2 - moisture" in English.
            if (moisture_sensor(image.sensor_type())) text += out.pick(moisture);
            out.add(group, std::move(text));
            // For output 1 this reads "4.5.1 Calibration 4mA" in English but "4.5.2 Calibration
            // 4mA" in French, so the item number has to stay inside the words and cannot move into
            // the shared prefix m.
            out.add("lbl_3_7_" + g_text, m, calibration_4ma_moved);
            out.add("lbl_3_8_" + g_text, m, calibration_20ma_moved);
        }
    }
    // The button texts carry no menu number and are the same in both layouts, so they stay outside
    // the branch above.
    for (int g = 1; g <= outputs; ++g) {
        out.add("cmd_calib_4ma_" + num(g), {}, calibrate_4ma);
        out.add("cmd_calib_20ma_" + num(g), {}, calibrate_20ma);
    }
}

}  // namespace gnx::captions_detail
