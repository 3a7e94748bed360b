// Item lists of the main window's boxes that carry words. The item index is
// the value stored in the register, so the order of the items is binding.
// Items are written as one text per language, separated by '|'.
#include "texts/captions.h"

#include <cstdint>

#include "texts/captions_words.h"

namespace gnx {

using namespace captions_detail;

namespace {

// A list that is the same for every unit, applied to each named box (names
// separated by blanks).
struct FixedList {
    std::string_view controls;
    ListMode mode;
    Words items;
    int first = 0;
};

constexpr FixedList fixed_lists[] = {
    {"cmb_rop_comp", ListMode::overwrite,
     {"OFF|pneumatic|free fall|manual", "AUS|pneumatisch|gravimetrisch|manuell",
      "OFF|Pneumatique|Chute libre|Réglages Vantrel"}},
    {"cmb_aout_al_mode", ListMode::overwrite, {"Alarm|Freeze", "Alarm|Ausgang halten", "Alarm|Freeze"}},
    {"cmb_imp_fun_1", ListMode::overwrite,
     {"None|Cleaning|Quantity", "Keine|Reinigung|Menge", "Aucune|Nettoyage|Par quantité"}},
    {"cmb_imp_fun_2", ListMode::overwrite, {"None|Cleaning", "Keine|Reinigung", "Aucune|Nettoyage"}},
    {"cmb_imp_p", ListMode::overwrite, {"second|minute|hour", "Sekunde|Minute|Stunde", "secondes|minutes|heures"}},
    {"cmb_al1mode", ListMode::overwrite, {"N.O.|N.C.", "N.O.|N.C", "N.O.|N.C."}},
    {"cmb_inp1_dir cmb_inp2_dir", ListMode::overwrite, {"N.O.|N.C.", "direkt|invertiert", "N.O.|N.C."}},
    {"cmb_al_messw", ListMode::rebuild, {"update|hold", "aktualisieren|halten", "Mise à jour|Mise en pause"}},
    {"cmb_al1sens_1", ListMode::overwrite, {"OFF|ERR|PROC", "AUS|ERR|PROC", "Aucune|ERR|PROC"}},
    {"cmb_sens1_dir cmb_sens2_dir cmb_sens3_dir", ListMode::overwrite,
     {"forward|reverse", "vorwärts|rückwärts", "Avant|Arrière"}},
    {"cmb_sens_avg_1 cmb_sens_avg_2 cmb_sens_avg_3 cmb_dsp_info cmb_dsp_total cmb_dsp_warn", ListMode::overwrite,
     {"OFF|ON", "AUS|EIN", "OFF|ON"}},
    {"cmb_brontis_conv", ListMode::overwrite, {"Freefall|Slide", "Freifall|Rutsche", "Chute libre|glissière"}},
    // Items 0 and 1 are the method names "Lumio" and "Tessel" in every language.
    {"cmb_brontis_calib", ListMode::overwrite, {"separate", "einzeln", "separate"}, 2},
    // Item 2, "None", is the same in every language.
    {"cmb_parity cmb_loc_parity", ListMode::overwrite, {"Even|Odd", "Even|Odd", "Pair|Impair"}},
};

constexpr std::string_view output_boxes = "cmb_aout_fun1 cmb_aout_fun2 cmb_aout_fun3";
constexpr Words output_functions{"Flow value|Density|Velocity", "Durchsatz|Dichte|Geschwindigkeit",
                                 "débit|Densité|Vitesse"};
// The ZelvoP from 6.35 outputs flow or one of its velocities, by measuring
// mode (register 3191).
constexpr Words zelvo_flow{"Flow value", "Volumenstrom", "débit"};
constexpr Words zelvo_calibrated{"Velocity-calibrated", "Geschwindigkeit-kalibriert", "Vitesse-calibrer"};
constexpr Words zelvo_raw{"Velocity-raw", "Geschwindigkeit-roh", "Vitesse-cru"};
constexpr Words zelvo_calculated{"Velocity-calculated", "Geschwindigkeit-berechnet", "Vitesse-calculer"};

// The third item only where the unit offers it.
constexpr Words current_correction{"OFF|Current input|Speed", "AUS|Stromeingang|Geschwindigkeit",
                                   "Aucune|Entrée courant|Vitesse"};
constexpr Words calibration_modes{"separate|average|flow rate", "einzeln|Mittelwert|Volumenstrom",
                                  "indépendante|moyenne|débit"};

constexpr std::string_view input_boxes = "cmb_inp1_fun cmb_inp2_fun";
constexpr Words input_functions{"none|reset Totalizator|Auto-Cal", "keine|reset Totalisator|Autokalibration",
                                "Aucune|Reset du totalisateur|Auto-Cal"};

// Alarm types: "none" in the language, then the same words everywhere; how
// many depends on the sensor.
constexpr Words alarm_none{"none", "keine", "Aucune"};
constexpr std::string_view alarm_types[] = {"MIN", "MAX", "No Flow", "Flow", "Temp.MIN", "Temp.MAX"};

std::vector<std::string> split(std::string_view joined)
{
    std::vector<std::string> items;
    for (;;) {
        const std::size_t bar = joined.find('|');
        items.emplace_back(joined.substr(0, bar));
        if (bar == std::string_view::npos) return items;
        joined.remove_prefix(bar + 1);
    }
}

class ListOut {
public:
    explicit ListOut(Language language) : language_(language) {}
    std::string_view pick(const Words& words) const { return words.in(language_); }

    void add(std::string_view controls, ListMode mode, const std::vector<std::string>& items, int first = 0)
    {
        for (;;) {
            const std::size_t blank = controls.find(' ');
            out_.push_back({std::string(controls.substr(0, blank)), mode, items, first});
            if (blank == std::string_view::npos) return;
            controls.remove_prefix(blank + 1);
        }
    }
    // The first count items of the list of words.
    void add(std::string_view controls, ListMode mode, const Words& words, std::size_t count = SIZE_MAX)
    {
        std::vector<std::string> items = split(pick(words));
        if (items.size() > count) items.resize(count);
        add(controls, mode, items);
    }

    std::vector<ItemList> take() { return std::move(out_); }

private:
    Language language_;
    std::vector<ItemList> out_;
};

std::vector<std::string> zelvo_output_functions(const ListOut& out, int measuring_mode)
{
    std::vector<std::string> items{std::string(out.pick(zelvo_flow))};
    auto push = [&](const Words& words) { items.emplace_back(out.pick(words)); };
    switch (measuring_mode) {
    case 0: push(zelvo_calibrated); break;
    case 1: push(zelvo_calibrated); push(zelvo_raw); break;
    case 2: push(zelvo_calculated); push(zelvo_raw); break;
    default: break;
    }
    return items;
}

std::vector<std::string> alarm_type_items(const ListOut& out, const DeviceImage& image)
{
    std::size_t count = 2;  // MIN, MAX
    if (image.is_quenta3(false))
        count = image.firmware_version() >= 630 ? 6 : 3;
    else if (image.sensor_type() == 5 || image.sensor_type() == 6)
        count = 3;
    std::vector<std::string> items{std::string(out.pick(alarm_none))};
    for (std::size_t i = 0; i < count; ++i) items.emplace_back(alarm_types[i]);
    return items;
}

}  // namespace

std::vector<ItemList> main_window_item_lists(Language language, const DeviceImage& image)
{
    if (!valid_language_index(static_cast<int>(language))) return {};
    ListOut out(language);
    for (const FixedList& list : fixed_lists) out.add(list.controls, list.mode, split(out.pick(list.items)), list.first);

    if (image.zelvo_from_635())
        out.add(output_boxes, ListMode::rebuild, zelvo_output_functions(out, image.CalibBlock[calib::calib_mode]));
    else
        out.add(output_boxes, ListMode::rebuild, output_functions);
    out.add("cmb_cin_corr", ListMode::rebuild, current_correction, image.multi_from_633() ? 3 : 2);
    // French overwrites the three items the German or English list built.
    out.add(input_boxes, language == Language::french ? ListMode::overwrite : ListMode::rebuild, input_functions);
    out.add("cmb_al1typ", ListMode::rebuild, alarm_type_items(out, image));
    out.add("cmb_cal_mode", ListMode::rebuild, calibration_modes, image.zelvo_from_635() ? 3 : 2);
    return out.take();
}

}  // namespace gnx
