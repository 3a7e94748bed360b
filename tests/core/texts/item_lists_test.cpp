/*
 * Checks the words that the main window's drop-down boxes get for a language and a unit. Each
 * table row builds a device image from a Unit, asks main_window_item_lists for the lists, picks
 * one by control name and compares its mode, items and first index. Fixed lists come first, then
 * those that depend on sensor type, firmware or measuring mode. The last test looks at whole
 * results instead of single boxes: which boxes appear, that none comes twice and where a rebuild
 * starts.
 */
#include <gtest/gtest.h>

#include <set>

#include "caption_test_support.h"
#include "texts/captions.h"

namespace gnx {
namespace {

using test::Unit;

constexpr auto de = Language::german;
constexpr auto en = Language::english;
constexpr auto fr = Language::french;
constexpr auto rebuild = ListMode::rebuild;
constexpr auto overwrite = ListMode::overwrite;

// The pointer leads into the caller's vector, so that vector must outlive it. The first match
// wins, which would hide a second list for the same box; the last test looks for such duplicates.
const ItemList* find_list(const std::vector<ItemList>& lists, std::string_view control)
{
    for (const ItemList& list : lists)
        if (list.control == control) return &list;
    return nullptr;
}

// One expected list. The field first is the index at which the items begin, and rows that leave it
// out expect 0.
struct Case {
    Language language;
    Unit unit;
    const char* control;
    ListMode mode;
    std::vector<std::string> items;
    int first = 0;
};

void check(const Case& c)
{
    // Kept in a named variable because the pointer found next refers into it.
    const auto lists = main_window_item_lists(c.language, c.unit.image());
    const ItemList* list = find_list(lists, c.control);
    const std::string where = std::string(test::language_name(c.language)) + " " + c.control + " type " +
                              std::to_string(c.unit.type) + " fw " + std::to_string(c.unit.firmware) + " mode " +
                              std::to_string(c.unit.measuring_mode);
    // A missing list ends this call only, before the pointer is used. The caller's loop goes on
    // with the next row.
    ASSERT_NE(list, nullptr) << where;
    EXPECT_EQ(list->mode, c.mode) << where;
    // Compares number, order and spelling of the items, so an extra or missing entry fails too.
    EXPECT_EQ(list->items, c.items) << where;
    EXPECT_EQ(list->first, c.first) << where;
}

TEST(ItemLists, FixedListsRebuiltOrOverwrittenAsDesigned)
{
    // An empty {} is a unit of type 0 with firmware 635 and measuring mode 0. Mode is part of the
    // expectation and can differ by language: cmb_inp1_fun is rebuilt in English but overwritten
    // in French. Spelling is exact, so the German "N.C" has no final dot while the English "N.C."
    // has one.
    const Case cases[] = {
        {fr, {}, "cmb_rop_comp", overwrite, {"OFF", "Pneumatique", "Chute libre", "Réglages Vantrel"}},
        {de, {}, "cmb_rop_comp", overwrite, {"AUS", "pneumatisch", "gravimetrisch", "manuell"}},
        {en, {}, "cmb_inp1_fun", rebuild, {"none", "reset Totalizator", "Auto-Cal"}},
        {de, {}, "cmb_inp2_fun", rebuild, {"keine", "reset Totalisator", "Autokalibration"}},
        // French relies on the three items built by a German or English run.
        {fr, {}, "cmb_inp1_fun", overwrite, {"Aucune", "Reset du totalisateur", "Auto-Cal"}},
        {fr, {}, "cmb_inp2_fun", overwrite, {"Aucune", "Reset du totalisateur", "Auto-Cal"}},
        // Only item 2 of the calibration method carries a word.
        {de, {}, "cmb_brontis_calib", overwrite, {"einzeln"}, 2},
        {fr, {}, "cmb_brontis_calib", overwrite, {"separate"}, 2},
        {de, {}, "cmb_al1mode", overwrite, {"N.O.", "N.C"}},
        {en, {}, "cmb_al1mode", overwrite, {"N.O.", "N.C."}},
        {de, {}, "cmb_inp2_dir", overwrite, {"direkt", "invertiert"}},
        {fr, {}, "cmb_inp1_dir", overwrite, {"N.O.", "N.C."}},
        {fr, {}, "cmb_loc_parity", overwrite, {"Pair", "Impair"}},
        {de, {}, "cmb_parity", overwrite, {"Even", "Odd"}},
        {de, {}, "cmb_dsp_warn", overwrite, {"AUS", "EIN"}},
        {fr, {}, "cmb_sens_avg_2", overwrite, {"OFF", "ON"}},
        {fr, {}, "cmb_sens3_dir", overwrite, {"Avant", "Arrière"}},
        {fr, {}, "cmb_al_messw", rebuild, {"Mise à jour", "Mise en pause"}},
        {fr, {}, "cmb_imp_p", overwrite, {"secondes", "minutes", "heures"}},
        {de, {}, "cmb_aout_al_mode", overwrite, {"Alarm", "Ausgang halten"}},
        {fr, {}, "cmb_imp_fun_1", overwrite, {"Aucune", "Nettoyage", "Par quantité"}},
        {en, {}, "cmb_imp_fun_2", overwrite, {"None", "Cleaning"}},
        {fr, {}, "cmb_al1sens_1", overwrite, {"Aucune", "ERR", "PROC"}},
        {fr, {}, "cmb_brontis_conv", overwrite, {"Chute libre", "glissière"}},
    };
    for (const Case& c : cases) check(c);
}

TEST(ItemLists, ListsThatDependOnTheUnit)
{
    // Rows come in pairs on both sides of a firmware limit where there is one: type 12 has three
    // calibration modes at 635 and two at 634. For the alarm types, type 8 has seven entries at
    // 632 and four at 629, and type 11 has seven at 633 and three at 632. For type 12 at 635 the
    // output variables follow the measuring mode: two entries in mode 0, three in modes 1 and 2,
    // one in mode 3. At 634 mode 1 makes no difference and the usual three appear.
    const Case cases[] = {
        // Third calibration mode only on the ZelvoP from 6.35.
        {en, {.type = 12, .firmware = 635}, "cmb_cal_mode", rebuild, {"separate", "average", "flow rate"}},
        {de, {.type = 12, .firmware = 635}, "cmb_cal_mode", rebuild, {"einzeln", "Mittelwert", "Volumenstrom"}},
        {en, {.type = 12, .firmware = 634}, "cmb_cal_mode", rebuild, {"separate", "average"}},
        {fr, {.type = 3, .firmware = 635}, "cmb_cal_mode", rebuild, {"indépendante", "moyenne"}},
        // Speed correction only on the multi-sensor units from 6.33.
        {en, {.type = 0, .firmware = 633}, "cmb_cin_corr", rebuild, {"OFF", "Current input", "Speed"}},
        {fr, {.type = 2, .firmware = 635}, "cmb_cin_corr", rebuild, {"Aucune", "Entrée courant", "Vitesse"}},
        {en, {.type = 0, .firmware = 632}, "cmb_cin_corr", rebuild, {"OFF", "Current input"}},
        {de, {.type = 3, .firmware = 635}, "cmb_cin_corr", rebuild, {"AUS", "Stromeingang"}},
        // Alarm types.
        {en,
         {.type = 8, .firmware = 632},
         "cmb_al1typ",
         rebuild,
         {"none", "MIN", "MAX", "No Flow", "Flow", "Temp.MIN", "Temp.MAX"}},
        {fr,
         {.type = 11, .firmware = 633},
         "cmb_al1typ",
         rebuild,
         {"Aucune", "MIN", "MAX", "No Flow", "Flow", "Temp.MIN", "Temp.MAX"}},
        {de, {.type = 8, .firmware = 629}, "cmb_al1typ", rebuild, {"keine", "MIN", "MAX", "No Flow"}},
        {en, {.type = 11, .firmware = 632}, "cmb_al1typ", rebuild, {"none", "MIN", "MAX"}},
        {en, {.type = 5}, "cmb_al1typ", rebuild, {"none", "MIN", "MAX", "No Flow"}},
        {fr, {.type = 6}, "cmb_al1typ", rebuild, {"Aucune", "MIN", "MAX", "No Flow"}},
        {de, {.type = 0}, "cmb_al1typ", rebuild, {"keine", "MIN", "MAX"}},
        // Output variables: the ZelvoP from 6.35 by measuring mode.
        {en, {.type = 12, .firmware = 635, .measuring_mode = 0}, "cmb_aout_fun1", rebuild,
         {"Flow value", "Velocity-calibrated"}},
        {de, {.type = 12, .firmware = 635, .measuring_mode = 1}, "cmb_aout_fun2", rebuild,
         {"Volumenstrom", "Geschwindigkeit-kalibriert", "Geschwindigkeit-roh"}},
        {fr, {.type = 12, .firmware = 635, .measuring_mode = 2}, "cmb_aout_fun3", rebuild,
         {"débit", "Vitesse-calculer", "Vitesse-cru"}},
        {en, {.type = 12, .firmware = 635, .measuring_mode = 3}, "cmb_aout_fun1", rebuild, {"Flow value"}},
        {en, {.type = 12, .firmware = 634, .measuring_mode = 1}, "cmb_aout_fun1", rebuild,
         {"Flow value", "Density", "Velocity"}},
        {de, {.type = 0}, "cmb_aout_fun3", rebuild, {"Durchsatz", "Dichte", "Geschwindigkeit"}},
        {fr, {.type = 5}, "cmb_aout_fun2", rebuild, {"débit", "Densité", "Vitesse"}},
    };
    // No row above sets first, so each also expects its list to start at item 0.
    for (const Case& c : cases) check(c);
}

TEST(ItemLists, EveryWordCarryingBoxOnceAndRebuildsStartAtTheFirstItem)
{
    // The full set of boxes, the same for each language and unit below. A box added to or removed
    // from the item lists must be changed here too.
    const std::set<std::string> boxes = {
        "cmb_rop_comp",     "cmb_aout_fun1",     "cmb_aout_fun2", "cmb_aout_fun3",  "cmb_aout_al_mode",
        "cmb_imp_fun_1",    "cmb_imp_fun_2",     "cmb_cin_corr",  "cmb_inp1_fun",   "cmb_inp2_fun",
        "cmb_imp_p",        "cmb_al1mode",       "cmb_inp1_dir",  "cmb_inp2_dir",   "cmb_al1typ",
        "cmb_al_messw",     "cmb_al1sens_1",     "cmb_cal_mode",  "cmb_sens1_dir",  "cmb_sens2_dir",
        "cmb_sens3_dir",    "cmb_sens_avg_1",    "cmb_sens_avg_2", "cmb_sens_avg_3", "cmb_dsp_info",
        "cmb_dsp_total",    "cmb_dsp_warn",      "cmb_brontis_conv", "cmb_brontis_calib", "cmb_parity",
        "cmb_loc_parity",
    };
    // Besides the default unit, these two take branches of their own: seven alarm types for type 8
    // at 632, and the outputs by measuring mode for type 12 at 635.
    const Unit units[] = {{}, {.type = 8, .firmware = 632}, {.type = 12, .firmware = 635, .measuring_mode = 1}};
    for (Language language : test::all_languages)
        for (const Unit& unit : units) {
            // Made anew for each language and unit, since the same box rightly appears again in
            // the next combination.
            std::set<std::string> seen;
            for (const ItemList& list : main_window_item_lists(language, unit.image())) {
                // insert reports false in second when the name was already there, which means the
                // box was listed twice.
                EXPECT_TRUE(seen.insert(list.control).second) << list.control;
                EXPECT_FALSE(list.items.empty()) << list.control;
                // A rebuilt list has no older entries to skip, so it has to begin at 0. Only an
                // overwriting list may start later, as cmb_brontis_calib does at 2.
                if (list.mode == ListMode::rebuild) {
                    EXPECT_EQ(list.first, 0) << list.control;
                }
            }
            // Comparing the sets catches a missing box as well as an unexpected one.
            EXPECT_EQ(seen, boxes) << test::language_name(language);
        }
}

}  // namespace
}  // namespace gnx
