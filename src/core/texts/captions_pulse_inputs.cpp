// Pulse output (menu 5), external correction (menu 6) and digital inputs
// (menu 7).
#include "texts/captions_words.h"

namespace gnx::captions_detail {
namespace {

// These texts carry their whole menu number, so they go out without a prefix, unlike the digital
// input texts below. The control names don't follow the numbers: lbl_cin_1 shows 6.1 while
// lbl_6_14 shows 6.14.
constexpr FixedCaption pulse_and_correction_rows[] = {
    {"lbl_5_1", {"5.1 Function", "5.1 Funktion", "5.1 Fonction"}},
    {"lbl_5_2", {"5.2 Pulse period", "5.2 Pulseperiode", "5.2 Durée entre impulsion"}},
    {"lbl_5_3", {"5.3 Pulse length", "5.3 Pulsedauer", "5.3 Durée  de l’impulsion"}},
    {"lbl_5_4", {"5.4 Pulses/Unit", "5.4 Impulse/Einheit", "5.4 Impulsions / débit max"}},
    {"lbl_cin_1", {"6.1. Input Calib. 4mA", "6.1. Kalibrierung 4mA", "6.1. Calib. entrée 4mA"}},
    {"lbl_cin_2", {"6.2. Input Calib. 20mA", "6.2. Kalibrierung 20mA", "6.2. Calib. entrée 20mA"}},
    {"lbl_cin_correct", {"6.3 Correction", "6.3 Kennlinienkorrektur", "6.3 Correction"}},
    {"grp_cin_cortab", {"Correction table", "Korrekturtabelle", "Tableau de correction"}},
    {"lbl_cin_input", {"Input", "Eingang", "Entrée"}},
    {"lbl_cin_factor", {"Factor", "Faktor", "Facteur"}},
    {"lbl_6_14", {"6.14 Correction on Error", "6.14 Korrektur beim Fehler", "6.14 Correction sur erreur"}},
};

// The blanks at both ends are the only separators, because the list joins prefix, word and suffix
// with nothing between them.
constexpr Words digital_input{" Digital input ", " Digitaleingang ", " Entrée Digitale "};
// Items 7.i.1 to 7.i.3 of input i.
constexpr Words input_items[] = {
    {".1 Function", ".1 Funktion", ".1 Fonction"},
    {".2 Normaly open/closed", ".2 Wirkrichtung", ".2 Effet"},
    {".3 Filter", ".3 Filter", ".3 Filtre"},
};

constexpr int inputs = 2;

}  // namespace

void add_pulse_and_input_captions(CaptionList& out)
{
    out.add(pulse_and_correction_rows);
    for (int i = 1; i <= inputs; ++i) {
        // The captions count inputs under menu 7 while the control names keep 6. For i = 2 the
        // group grp_6_2 reads "7.2 Digital input 2" in English.
        const std::string number = "7." + num(i);
        out.add("grp_6_" + num(i), number, digital_input, num(i));
        // Items count from 1 but the array from 0, hence item - 1. The bound 3 is the row count of
        // input_items and has to change with it. For i = 1 and item = 3, lbl_6_1_3 becomes "7.1" +
        // ".3 Filter".
        for (int item = 1; item <= 3; ++item)
            out.add("lbl_6_" + num(i) + "_" + num(item), number, input_items[item - 1]);
    }
}

}  // namespace gnx::captions_detail
