// The indications of the online windows where they belong: a sensor error,
// a temperature warning and a process indication under their sensor
// column, every status kind in the status text, the A/C states, and the
// density/velocity sensor's indications and channel codes; values with
// their decimals. Registers are pinned in the simulated unit, at start or
// through its control FIFO while the window polls.
#include <gtest/gtest.h>

#include <QLabel>

#include "support/online_fixture.h"

namespace gnx::test {
namespace {

// Turns a case's pins into the simulator's argument list: firmware and sensor type come first,
// then a "--set" in front of each pin. A pin is one "register=value" string, decimal or 0x hex, so
// unit("635", "6", {"1100=-1234"}) gives --firmware 635 --sensor-type 6 --set 1100=-1234.
std::vector<std::string> unit(const char* firmware, const char* type, std::vector<std::string> pins)
{
    std::vector<std::string> o = {"--firmware", firmware, "--sensor-type", type};
    for (const std::string& p : pins) o.insert(o.end(), {"--set", p});
    return o;
}

// One row of the table: the simulator's arguments, then what must hold after a single poll.
// Controls are named by their object names, and one that stands in none of the lists is not
// checked. texts and greyed default to empty, so a row may end after hidden.
struct IndicationCase {
    const char* what;
    std::vector<std::string> sim;
    std::vector<const char*> shown;
    std::vector<const char*> hidden;
    std::vector<std::pair<const char*, const char*>> texts = {};
    std::vector<const char*> greyed = {};
};

// GoogleTest finds this by argument-dependent lookup and prints the row's sentence where it would
// otherwise dump the struct's bytes. It has to stay in the namespace of IndicationCase.
void PrintTo(const IndicationCase& c, std::ostream* os) { *os << c.what; }

// Type 0 with three fitted sensors and a fourth.
std::vector<std::string> multi(std::vector<std::string> pins)
{
    // 3005 carries one bit per fitted sensor: 7 is binary 111, sensors 1 to 3. The row with a
    // missing sensor needs 5 (binary 101, no sensor 2) and therefore calls unit() itself.
    pins.insert(pins.begin(), {"3005=7", "3315=2"});
    return unit("635", "0", pins);
}

// Sensor n is bit n-1 in the masks. In 1005 a clear bit means failure: 6 is binary 110, so sensor
// 1 fails, and 5 is 101, so sensor 2 does. In 1057 and 1061 a set bit raises the indication:
// 1057=2 warns on sensor 2, 1061=4 indicates on sensor 3. Temperatures count in tenths and both
// limits are still valid: 4000 shows 400.0 and -420 shows -42.0, while 4001 and -421 show dashes.
// Noise is read as signed 16 bits, so 65535 shows -1. Trailing blanks belong to the expected
// texts.
const IndicationCase cases[] = {
    {"no indication while every sensor works", multi({}), {},
     {"lbl_err_1", "lbl_err_2", "lbl_err_3", "lbl_err_4", "lbl_temp_1", "lbl_proc_1", "lbl_espec_1", "lbl_espec_4"}},
    {"sensor error with its status text under column 1", multi({"1005=6", "1066=3", "1062=0x1A2B"}),
     {"lbl_err_1", "lbl_espec_1"}, {"lbl_temp_1", "lbl_proc_1", "lbl_err_2", "lbl_err_3"},
     {{"lbl_err_1", "Sensorfehler"}, {"lbl_espec_1", "E 1A2B"}}},
    {"sensor error wins over temperature and process", multi({"1005=5", "1057=2", "1061=2", "2008=1", "1067=1"}),
     {"lbl_err_2", "lbl_espec_2"}, {"lbl_temp_2", "lbl_proc_2"}, {{"lbl_espec_2", "DISC"}}},
    {"temperature warning under column 2", multi({"1057=2", "1067=4"}), {"lbl_temp_2"},
     {"lbl_err_2", "lbl_proc_2", "lbl_espec_2"}, {{"lbl_temp_2", "Temperatur"}, {"lbl_espec_2", ""}}},
    {"process indication with its status text under column 3", multi({"1061=4", "2008=1", "1068=4", "1064=0x12"}),
     {"lbl_proc_3", "lbl_espec_3"}, {"lbl_err_3", "lbl_temp_3"},
     {{"lbl_proc_3", "Prozessindik."}, {"lbl_espec_3", "P 0012"}}},
    {"process indication not shown while the option is off", multi({"1061=4", "2008=0", "1068=4"}), {},
     {"lbl_proc_3", "lbl_espec_3", "lbl_err_3"}},
    {"fourth sensor error with its code", multi({"1147=0", "1069=3", "1065=0xBEEF"}), {"lbl_err_4", "lbl_espec_4"},
     {"lbl_proc_4"}, {{"lbl_espec_4", "E BEEF"}}},
    {"fourth sensor process indication", multi({"1147=1", "1158=1", "1065=0x42"}), {"lbl_proc_4", "lbl_espec_4"},
     {"lbl_err_4"}, {{"lbl_espec_4", "P 0042"}}},
    {"a sensor that is not fitted is empty and greyed, its error not shown",
     unit("635", "0", {"3005=5", "1005=0"}), {"lbl_err_1", "lbl_err_3"}, {"lbl_err_2", "lbl_espec_2"},
     {{"pnl_raw_2", ""}, {"pnl_raw_filt_2", ""}, {"pnl_temp_2", ""}}, {"lbl_sens_2"}},
    {"temperatures outside the range", multi({"1015=4001", "1016=-421", "1017=4000", "1149=-420"}), {}, {},
     {{"pnl_temp_1", "--- "}, {"pnl_temp_2", "--- "}, {"pnl_temp_3", "400.0  "}, {"pnl_temp_4", "-42.0  "}}},
    {"measured value, A/C and total with two decimals", multi({"2014=2", "2042=2", "1033=12345", "1089=-250",
                                                                "1027=3", "1148=250"}),
     {"grp_ac"}, {}, {{"pnl_main", "123.45  "}, {"pnl_ac", "-2.50  "}, {"pnl_ac_stat", "Suspended - Low Flow "},
                     {"pnl_raw_4", "2.50  "}}},
    {"noise of the Quenta sensors", unit("632", "8", {"3005=7", "1101=17", "1104=0", "1107=65535"}), {"pnl_noise_1"},
     {}, {{"pnl_noise_1", "17  "}, {"pnl_noise_2", "0  "}, {"pnl_noise_3", "-1  "}}},
    {"calibrated values of the speed sensor", unit("635", "3", {"3005=7", "1030=250", "1031=-5", "1032=1234"}),
     {"pnl_raw_filt_1"}, {}, {{"pnl_raw_filt_1", "2.50  "}, {"pnl_raw_filt_2", "-0.05  "}, {"pnl_raw_filt_3", "12.34  "}}},
    // Density/velocity sensor.
    {"density sensor error with the channel codes", unit("635", "6", {"1005=0", "1066=3", "1062=0x12", "1067=1",
                                                                      "1068=0", "1069=9", "1065=7", "1120=2",
                                                                      "1121=6"}),
     {"lbl_err_1"}, {"lbl_err_p"},
     {{"lbl_err_1", "Sensorfehler"}, {"lbl_err_s", "S:E 0012"}, {"lbl_err_d", "D:DISC"}, {"lbl_err_v", ""},
      {"lbl_err_q", "Q:S 0007"}, {"lbl_err_r", "R:ID"}, {"lbl_err_x", "X:OT"}}},
    {"density process indication", unit("635", "5", {"1061=1", "1068=4", "1064=0xAB"}), {"lbl_err_p"},
     {"lbl_err_1"}, {{"lbl_err_p", "Prozessindik."}, {"lbl_err_v", "V:P 00AB"}, {"lbl_err_s", ""}}},
    {"channels R and X not reported below 6.20", unit("619", "6", {"1005=0", "1120=2", "1121=6"}), {"lbl_err_1"}, {},
     {{"lbl_err_r", ""}, {"lbl_err_x", ""}}},
    {"density values", unit("635", "6", {"3193=2", "1100=1234", "1074=91", "1075=0", "1076=100", "1015=235",
                                         "1097=0xC350", "1098=980", "3195=150"}),
     {"pnl_calib_1", "pnl_calib_3"}, {},
     {{"pnl_rel_d", "12.3"}, {"pnl_q_1", "91"}, {"pnl_q_3", "100"}, {"pnl_temp", "23.5  "}, {"lbl_ke", "ke   50.000"},
      {"lbl_kd", "kd   0.980"}, {"lbl_kx", "kx   1.50"}}},
    {"negative relative density", unit("635", "6", {"1100=-1234"}), {}, {}, {{"pnl_rel_d", "-12.3"}}},
};

class Indications : public ::testing::TestWithParam<IndicationCase> {};

// Opens the window on the pinned unit, polls once by calling tick() directly, and compares the
// controls with the row. The fixture is built inside the body, so each row starts with a window
// and pins of its own.
TEST_P(Indications, WhereTheyBelong)
{
    const IndicationCase& c = GetParam();
    OnlineFixture f(c.sim);
    ASSERT_TRUE(f.ok());
    gui::OnlineWindowBase* w = f.open();
    ASSERT_NE(w, nullptr);
    w->tick();
    // last_tick() is tested before it is dereferenced. The lists describe a window that has been
    // polled, so nothing below would mean anything without a connected poll.
    ASSERT_TRUE(w->last_tick() && w->last_tick()->connected);
    for (const char* n : c.shown) {
        EXPECT_TRUE(f.ui().shown(n)) << n << " should be shown";
        // rfind() with position 0 can match only at the start, which makes this a prefix test. Any
        // lbl_ name in shown must therefore also have red text; panels and group boxes need only
        // be visible.
        if (std::string(n).rfind("lbl_", 0) == 0) {
            EXPECT_EQ(f.ui().widget(n)->palette().color(QPalette::WindowText), QColor(Qt::red)) << n;
        }
    }
    for (const char* n : c.hidden) EXPECT_FALSE(f.ui().shown(n)) << n << " should be hidden";
    // Texts are compared whether the control is visible or not. An expected "" thus claims that
    // the control was emptied, not just hidden, as for lbl_espec_2 in the temperature row.
    for (const auto& [control, text] : c.texts) EXPECT_EQ(f.text(control), text) << control;
    for (const char* n : c.greyed) EXPECT_FALSE(f.ui().widget(n)->isEnabled()) << n << " should be greyed";
}

// The generated tests are numbered from 0 in table order, so a row inserted in the middle shifts
// the numbers of those after it, and with them any test filter that uses a number.
INSTANTIATE_TEST_SUITE_P(Units, Indications, ::testing::ValuesIn(cases));

// Every status kind in the status text of a failing sensor, and every A/C
// state, switched through the unit's control FIFO while the window polls.
TEST(IndicationsWhilePolling, EveryStatusKindAndAcState)
{
    // Sensor 1 fails from the start and stays so through both loops. 1062 holds the number that
    // some kinds print as four hex digits, so 0xABC appears as "0ABC". 2042=2 switches the A/C on
    // for the second loop.
    OnlineFixture f(multi({"1005=6", "1062=0xABC", "2042=2"}));
    ASSERT_TRUE(f.ok());
    gui::OnlineWindowBase* w = f.open();
    ASSERT_NE(w, nullptr);
    // Kinds 3, 4 and 9 print the number behind their letter, the others a fixed word or nothing.
    // Kind 10 lies past the last one with a text and must give an empty text.
    const std::pair<int, const char*> kinds[] = {{0, ""},     {1, "DISC"}, {2, "ID"},   {3, "E 0ABC"}, {4, "P 0ABC"},
                                                 {5, "UT"},   {6, "OT"},   {7, "UT K"}, {8, "OT K"},   {9, "S 0ABC"},
                                                 {10, ""}};
    // f.control() changes the unit, not the window, so the new kind can be seen only after the
    // tick() that reads it.
    for (const auto& [kind, text] : kinds) {
        ASSERT_TRUE(f.control("set 1066 " + std::to_string(kind)));
        w->tick();
        EXPECT_EQ(f.text("lbl_espec_1"), text) << "kind " << kind;
        // Visibility follows the sensor's error, not the text: for kinds 0 and 10 the label is
        // empty and still shown.
        EXPECT_TRUE(f.ui().shown("lbl_espec_1"));
        EXPECT_TRUE(f.ui().shown("lbl_err_1"));
    }
    // States 0 to 4 have texts ending in a blank. State 5 lies past them and falls back to
    // "Undefined", which has none.
    const std::pair<int, const char*> states[] = {{0, "Inactive "},
                                                  {1, "In Porgress "},
                                                  {2, "Suspended - Sensor Err "},
                                                  {3, "Suspended - Low Flow "},
                                                  {4, "Suspended - Digital In "},
                                                  {5, "Undefined"}};
    for (const auto& [state, text] : states) {
        ASSERT_TRUE(f.control("set 1027 " + std::to_string(state)));
        w->tick();
        EXPECT_EQ(f.text("pnl_ac_stat"), text) << "state " << state;
    }
    // The sensor works again: its indications go.
    ASSERT_TRUE(f.control("unset 1005"));
    w->tick();
    EXPECT_FALSE(f.ui().shown("lbl_err_1"));
    EXPECT_FALSE(f.ui().shown("lbl_espec_1"));
    EXPECT_EQ(f.text("lbl_espec_1"), "");
}

// The R and X codes keep their last texts while the sensor shows neither an
// error nor a process indication; S, D, V and Q are emptied.
TEST(IndicationsWhilePolling, DensityCodesAfterTheErrorGoes)
{
    // The single-sensor unit fails through 1005=0. The codes use the same kinds as the status
    // text: 1066=1 gives S the text DISC, and 1120=2 gives R the text ID.
    OnlineFixture f(unit("635", "6", {"1005=0", "1066=1", "1120=2"}));
    ASSERT_TRUE(f.ok());
    gui::OnlineWindowBase* w = f.open();
    ASSERT_NE(w, nullptr);
    w->tick();
    EXPECT_EQ(f.text("lbl_err_s"), "S:DISC");
    EXPECT_EQ(f.text("lbl_err_r"), "R:ID");
    ASSERT_TRUE(f.control("unset 1005"));
    // 1066 and 1120 are still pinned here, so S is emptied because the error has gone and not
    // because its code changed.
    w->tick();
    EXPECT_FALSE(f.ui().shown("lbl_err_1"));
    EXPECT_EQ(f.text("lbl_err_s"), "");
    EXPECT_EQ(f.text("lbl_err_r"), "R:ID");
}

}  // namespace
}  // namespace gnx::test
