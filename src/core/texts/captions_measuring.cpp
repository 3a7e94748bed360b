// Measuring page (menu 1). The items after 1.3 take its number when the
// time or temperature unit row is hidden.
#include "texts/captions_words.h"

namespace gnx::captions_detail {
namespace {

constexpr FixedCaption fixed_rows[] = {
    {"lbl_1_1", {"1.1 Tag No.", "1.1 Name", "1.1 Désignation"}},
    {"lbl_1_2", {"1.2 Unit", "1.2 Einheit", "1.2 Unité"}},
    {"lbl_dsp_mult", {"1.8 Display factor", "1.8 Anzeigefaktor", "1.8 Facteur d´affichage"}},
};

constexpr Words temperature_unit{"1.3 Temperature unit", "1.3 Temperatureinheit", "1.3 Unité de température"};
constexpr Words time_scale{"1.3 Time scale", "1.3 Zeiteinheit", "1.3 Unité de temps"};

// Rows counted on from the first free item number n (4 after the unit row,
// 3 in its place): row i is item n + i.
struct CountedRow {
    std::string_view control;
    Words words;
};
constexpr CountedRow counted_rows[] = {
    {"lbl_1_4", {"Decimal point", "Kommastelle", "Position de la virgule"}},
    {"lbl_1_5", {"Set point low", "Messbereichsanfang", "Valeur de début de mesure"}},
    {"lbl_1_6", {"Set point high", "Messbereichsende", "Valeur de fin de mesure"}},
    {"lbl_1_7", {"Filter", "Filterwert", "Filtre"}},
    {"lbl_quenta_buf", {"Filter Buffer", "Filter Buffer", "Filter Buffer"}},
    {"lbl_quenta_flim", {"High pass filter", "Hochpassfilter", "Filtre pare haut"}},
};
// The French filter buffer reads "Tampon filtre" only when it moved up.
constexpr Words filter_buffer_moved_up{"Filter Buffer", "Filter Buffer", "Tampon filtre"};

constexpr Words low_flow{"1.8 Low flow", "1.8 Schleichmenge (Low flow)", "1.8 Low flow"};

}  // namespace

void add_measuring_captions(CaptionList& out, const DeviceImage& image, const LayoutFacts& facts)
{
    out.add(fixed_rows);
    out.add("lbl_1_3", {}, image.is_quenta3(false) ? temperature_unit : time_scale);
    const int n = facts.lbl_1_3 ? 4 : 3;
    int item = n;
    for (const CountedRow& row : counted_rows) {
        const bool moved_buffer = row.control == "lbl_quenta_buf" && n == 3;
        out.add(std::string(row.control), "1." + num(item) + " ", moved_buffer ? filter_buffer_moved_up : row.words);
        ++item;
    }
    if (facts.lbl_1_3) out.add("lbl_1_8", {}, low_flow);
}

}  // namespace gnx::captions_detail
