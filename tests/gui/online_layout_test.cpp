// Which online window opens for a sensor type, and the rows and groups it
// shows for the type, the firmware and the unit's settings, against the
// simulated unit.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGridLayout>
#include <QPushButton>
#include <QLabel>
#include <QTimer>

#include "support/online_fixture.h"

namespace gnx::test {
namespace {

// One row: the window that must open for the simulated unit, and the controls that must be
// visible, hidden or hold a text straight after opening. The shown list is compared a second time
// after the first poll. A control in neither list is not checked.
struct OpenCase {
    const char* what;
    std::vector<std::string> sim;  // firmware, sensor type, pins
    const char* window;
    std::vector<const char*> shown;
    std::vector<const char*> hidden;
    std::vector<std::pair<const char*, const char*>> texts = {};
};

void PrintTo(const OpenCase& c, std::ostream* os) { *os << c.what; }

// The pins may be left out, so a plain unit is written unit("635", "8"). Each one given becomes a
// "--set" and its "register=value" string.
std::vector<std::string> unit(const char* firmware, const char* type, std::vector<std::string> pins = {})
{
    std::vector<std::string> o = {"--firmware", firmware, "--sensor-type", type};
    for (const std::string& p : pins) o.insert(o.end(), {"--set", p});
    return o;
}

// These arrays collect controls that come and go together, so that a table row can name a group
// instead of its controls. BitBtn2, the total's reset button, belongs to the total and must vanish
// with it.
const char* const total[] = {"lbl_total", "pnl_total", "lbl_unit_total", "BitBtn2"};
// Covers sensors 1 to 3. The fourth sensor's temperature panel is in the group fourth, because it
// depends on that column being there and not just on the temperature row.
const char* const temperature[] = {"Label3", "Label2", "pnl_temp_1", "pnl_temp_2", "pnl_temp_3"};
const char* const filtered[] = {"Label5", "pnl_raw_filt_1", "pnl_raw_filt_2", "pnl_raw_filt_3"};
const char* const noise[] = {"lbl_noise", "pnl_noise_1", "pnl_noise_2", "pnl_noise_3"};
const char* const average[] = {"lbl_raw_avg", "pnl_raw_avg"};
const char* const speed_raw[] = {"lbl_speed_raw", "pnl_speed_raw"};
const char* const fourth[] = {"lbl_sens_4", "pnl_raw_4", "pnl_temp_4"};
// Every TQTR_Online3 row of the table expects these to be visible, whatever the type, firmware or
// mode. The other window has its own control names and lists them in full.
const char* const always[] = {"Label4", "pnl_main", "lbl_unit", "lbl_sens_1", "lbl_sens_2", "lbl_sens_3", "Label1",
                              "pnl_raw_1", "pnl_raw_2", "pnl_raw_3", "chk_datalogger", "BitBtn1", "stb_status"};
// The temperature warning has labels for columns 1 to 3 only, so the fourth column ends with its
// error, status and process labels.
const char* const indications[] = {"lbl_err_1", "lbl_err_2", "lbl_err_3", "lbl_err_4",  "lbl_espec_1",
                                   "lbl_espec_2", "lbl_espec_3", "lbl_espec_4", "lbl_proc_1", "lbl_proc_2",
                                   "lbl_proc_3", "lbl_proc_4", "lbl_temp_1", "lbl_temp_2", "lbl_temp_3"};

// Appends one group. N is deduced from the array, so groups may differ in length without passing a
// count. The list is taken by value, which leaves the caller's own list unchanged.
template <std::size_t N>
std::vector<const char*> with(std::vector<const char*> list, const char* const (&more)[N])
{
    list.insert(list.end(), std::begin(more), std::end(more));
    return list;
}
// Joins the first group, then calls with() again on the result and the remaining groups. When a
// single group is left both overloads fit, and the one above wins as the more specialized, which
// ends the recursion. with({}, always, total) first gives the 13 names of always, then adds the 4
// of total and returns 17.
template <std::size_t N, typename... Rest>
std::vector<const char*> with(std::vector<const char*> list, const char* const (&more)[N], const Rest&... rest)
{
    return with(with(list, more), rest...);
}

// The A/C inputs and the averaged-raw mode switched on, so that a type
// that hides them is seen to.
const std::vector<std::string> ac_and_mode = {"2042=2", "3191=1"};

// Firmware "632" and "635" stand on either side of 6.33, where several rows change. Type 3 shows
// it: with 632 the filtered row is hidden, with 635 it is shown as "Kalibriert", and with 635 and
// 3191=1 it is hidden again. A rule on firmware, type or mode therefore needs a row on each side
// of its limit.
const OpenCase open_cases[] = {
    {"type 0: total, temperature, filtered; no A/C without an Auto-Cal input",
     unit("635", "0"), "TQTR_Online3", with({}, always, total, temperature, filtered),
     with({"grp_ac"}, average, speed_raw, noise, fourth, indications)},
    {"type 0 with Auto-Cal on input 2, measuring mode and a fourth sensor",
     unit("635", "0", {"2043=2", "3191=1", "3315=2"}), "TQTR_Online3",
     with({"grp_ac", "pnl_ac", "pnl_ac_stat"}, always, total, temperature, filtered, average, fourth),
     with({"lbl_err_4", "lbl_espec_4"}, speed_raw, noise)},
    {"type 0 below firmware 6.33 has no fourth sensor", unit("632", "0", {"3315=2"}), "TQTR_Online3",
     with({}, always, total), with({}, fourth)},
    {"type 1: no temperature", unit("635", "1", ac_and_mode), "TQTR_Online3",
     with({"grp_ac"}, always, total, filtered, average), with({}, temperature, speed_raw, noise)},
    {"type 2: no total, no temperature, no A/C", unit("635", "2", ac_and_mode), "TQTR_Online3",
     with({}, always, filtered, average), with({"grp_ac"}, total, temperature)},
    {"type 3 from 6.33: calibrated values", unit("635", "3", {"2042=2"}), "TQTR_Online3",
     with({}, always, temperature, filtered), with({"grp_ac"}, total, average),
     {{"Label5", "Kalibriert"}}},
    {"type 3 in a measuring mode: no filtered row, no average", unit("635", "3", ac_and_mode), "TQTR_Online3",
     with({}, always, temperature), with({"grp_ac"}, total, filtered, average)},
    {"type 3 below 6.33: no filtered row", unit("632", "3"), "TQTR_Online3", with({}, always, temperature),
     with({}, total, filtered), {{"Label5", "Rohwert (gefiltert)"}}},
    {"type 4: S1/S2 average, no filtered row", unit("635", "4", {"2042=2"}), "TQTR_Online3",
     with({}, always, temperature, average), with({"grp_ac"}, total, filtered),
     {{"lbl_raw_avg", "Rohwert(S1/S2)"}}},
    {"type 7: everything but A/C and average", unit("635", "7", ac_and_mode), "TQTR_Online3",
     with({}, always, total, temperature, filtered), with({"grp_ac"}, average, noise)},
    {"type 8 below 6.33: temperature and noise", unit("632", "8", {"2042=2"}), "TQTR_Online3",
     with({}, always, temperature, noise, filtered), with({"grp_ac"}, total)},
    {"type 8 from 6.33: neither", unit("635", "8"), "TQTR_Online3", with({}, always, filtered),
     with({}, total, temperature, noise)},
    {"type 9", unit("635", "9"), "TQTR_Online3", with({}, always, filtered), with({}, total, temperature, noise)},
    {"type 10", unit("635", "10"), "TQTR_Online3", with({}, always, filtered),
     with({}, total, temperature, noise)},
    {"type 11 from 6.33: temperature and noise", unit("635", "11"), "TQTR_Online3",
     with({}, always, temperature, noise, filtered), with({}, total)},
    {"type 12 in mode 0: velocity average, total in the volume unit", unit("635", "12", {"2042=2"}),
     "TQTR_Online3", with({}, always, total, temperature, filtered, average), with({"grp_ac"}, speed_raw),
     {{"lbl_raw_avg", "Geschwindigkeit"}, {"lbl_unit_total", "[m3]"}, {"Label5", "Kalibriert"}}},
    {"type 12 in mode 1: raw velocity instead of filtered", unit("635", "12", {"3191=1"}), "TQTR_Online3",
     with({}, always, total, temperature, average, speed_raw), with({}, filtered),
     {{"lbl_raw_avg", "Geschwindigkeit(kal.)"}, {"lbl_speed_raw", "Geschwindigkeit(roh)"}}},
    {"type 12 in mode 2", unit("635", "12", {"3191=2"}), "TQTR_Online3", with({}, always, speed_raw),
     with({}, filtered), {{"lbl_raw_avg", "Geschwindigkeit(berechn.)"}}},
    {"type 5: flow-rate row, no calibrated column, no noise", unit("635", "5"), "TBrontis_Online",
     {"label4", "pnl_main", "lbl_total", "pnl_total", "BitBtn2", "lbl_dens", "pnl_raw_1", "pnl_rel_d", "pnl_q_1",
      "lbl_volume", "pnl_raw_2", "pnl_q_2", "Label10", "lbl_speed", "pnl_raw_3", "pnl_q_3", "label3", "pnl_temp",
      "lbl_kx", "lbl_kd", "lbl_ke", "chk_datalogger", "BitBtn1", "stb_status"},
     {"lbl_calib", "pnl_calib_1", "pnl_calib_3", "lbl_noise", "pnl_noise", "lbl_err_1", "lbl_err_p", "lbl_temp_off"},
     {{"lbl_unit_total", "[t]"}, {"lbl_err_s", ""}, {"lbl_err_x", ""}}},
    {"type 6 with single points and a No-Flow alarm: calibrated column and noise",
     unit("635", "6", {"3193=2", "2028=3"}), "TBrontis_Online",
     {"lbl_calib", "pnl_calib_1", "pnl_calib_3", "lbl_noise", "pnl_noise", "lbl_dens", "lbl_speed"},
     {"lbl_volume", "pnl_raw_2", "pnl_q_2", "Label10", "lbl_err_1", "lbl_err_p", "lbl_temp_off"}},
};

class OnlineOpens : public ::testing::TestWithParam<OpenCase> {};

// Checks the window twice: as open() leaves it, before any poll, and again after one tick(). The
// second pass catches a poll that hides a row which opening had shown.
TEST_P(OnlineOpens, RowsAndGroupsOfTheType)
{
    const OpenCase& c = GetParam();
    OnlineFixture f(c.sim);
    ASSERT_TRUE(f.ok());
    gui::OnlineWindowBase* w = f.open();
    ASSERT_NE(w, nullptr);
    // The object name tells which window was chosen for the sensor type: types 5 and 6 expect
    // TBrontis_Online, the others in the table TQTR_Online3.
    EXPECT_EQ(w->objectName().toStdString(), c.window);
    EXPECT_EQ(w->windowTitle(), "Vantrel Online");
    for (const char* n : c.shown) EXPECT_TRUE(f.ui().shown(n)) << n << " should be shown";
    for (const char* n : c.hidden) EXPECT_FALSE(f.ui().shown(n)) << n << " should be hidden";
    for (const auto& [control, text] : c.texts) EXPECT_EQ(f.text(control), text) << control;
    EXPECT_FALSE(f.ui().check("chk_datalogger")->isChecked());
    EXPECT_FALSE(f.ui().check("chk_datalogger")->isEnabled()) << "no log file chosen";
    // open() must leave the timer off, so that polls happen only where a test calls tick(). run()
    // is what starts it.
    EXPECT_FALSE(w->timer()->isActive());

    // The first poll answers and keeps the rows as they are.
    w->tick();
    ASSERT_TRUE(w->last_tick() && w->last_tick()->connected);
    for (const char* n : c.shown) EXPECT_TRUE(f.ui().shown(n)) << n << " should still be shown";
    // Only that the poll wrote something is required. No row pins the measured value, so no exact
    // text is expected.
    EXPECT_FALSE(f.text("pnl_main").empty());
}

INSTANTIATE_TEST_SUITE_P(Types, OnlineOpens, ::testing::ValuesIn(open_cases));

// The views refer to controls by name in strings, so the compiler cannot notice a name that has no
// control behind it. This builds the opening view and the poll view for both windows and looks up
// each name in the real window.
TEST(OnlineOpen, EveryControlOfTheViewsExists)
{
    // Type 0 opens TQTR_Online3 and type 6 TBrontis_Online. The pins add a fourth sensor and three
    // fitted ones, so that type 0 has all its columns.
    for (const char* type : {"0", "6"}) {
        OnlineFixture f(unit("635", type, {"3315=2", "3005=7"}));
        ASSERT_TRUE(f.ok());
        gui::OnlineWindowBase* w = f.open();
        ASSERT_NE(w, nullptr);
        const OnlineView open = online_open_view(w->kind(), f.session.image, Language::german, OnlineFixture::facts(true));
        const OnlineView poll = online_poll_view(w->kind(), f.session.image, true, Language::german, '.');
        // An empty control name is let through, as there is nothing to look up.
        for (const OnlineView* v : {&open, &poll})
            for (const ControlView& c : v->controls)
                EXPECT_TRUE(c.control.empty() || f.ui().has(c.control)) << w->objectName().toStdString() << " " << c.control;
        EXPECT_EQ(w->timer()->objectName(), "Timer1");
        // The interval is in milliseconds. Both windows must have the same one, and it is read
        // here without the timer running.
        EXPECT_EQ(w->timer()->interval(), 950);
    }
}

// A sensor's indications take turns in one place, because an error wins over a temperature warning
// or a process indication. For each column the error label serves as the reference, and the others
// must lie in the same row and column of the same grid.
TEST(OnlineOpen, IndicationsOfAColumnShareItsCell)
{
    OnlineFixture f(unit("635", "0"));
    ASSERT_TRUE(f.ok());
    ASSERT_NE(f.open(), nullptr);
    for (int i = 1; i <= 4; ++i) {
        QWidget* err = f.ui().widget("lbl_err_" + std::to_string(i));
        for (const std::string other : {"lbl_proc_", "lbl_temp_"}) {
            // Column 4 has no temperature warning label, so there is nothing to compare there.
            if (other == "lbl_temp_" && i == 4) continue;
            QWidget* w = f.ui().widget(other + std::to_string(i));
            ASSERT_TRUE(w);
            // The parents are compared first, since equal row and column numbers from two
            // different grids would prove nothing.
            EXPECT_EQ(w->parentWidget(), err->parentWidget());
            auto* grid = qobject_cast<QGridLayout*>(err->parentWidget()->layout());
            ASSERT_TRUE(grid);
            int r1, c1, r2, c2, s;
            // getItemPosition() returns row, column, row span and column span. Both spans go into
            // the one scratch variable s, as only the position is compared.
            grid->getItemPosition(grid->indexOf(err), &r1, &c1, &s, &s);
            grid->getItemPosition(grid->indexOf(w), &r2, &c2, &s, &s);
            EXPECT_EQ(std::pair(r1, c1), std::pair(r2, c2)) << other << i;
        }
    }
}

// Opens the window with three columns (3315=0) and then with four (3315=2). In both the window
// must end shortly after the last visible panel, and the second must be wider than the first.
TEST(OnlineOpen, WindowIsAsWideAsItsVisibleColumns)
{
    int widths[2] = {};
    int k = 0;
    for (const char* mode : {"3315=0", "3315=2"}) {
        OnlineFixture f(unit("635", "0", {mode}));
        ASSERT_TRUE(f.ok());
        gui::OnlineWindowBase* w = f.open();
        ASSERT_NE(w, nullptr);
        // k counts the runs and also selects the panel that is furthest right: pnl_raw_3 in the
        // first run, pnl_raw_4 in the second.
        QWidget* last = f.ui().widget(k == 0 ? "pnl_raw_3" : "pnl_raw_4");
        // The point (width, 0) is the panel's right edge in its own coordinates. mapTo() carries
        // it through the nested parents into the window's coordinates, so that it can be compared
        // with the window's width.
        const int right = last->mapTo(w, QPoint(last->width(), 0)).x();
        // The limit itself fails: an edge at 600 in a window 719 wide leaves 119 and passes, while
        // a width of 720 leaves 120 and does not.
        EXPECT_LT(w->width() - right, 120) << mode;
        widths[k++] = w->width();
    }
    EXPECT_GT(widths[1], widths[0]) << "the fourth column widens the window";
}

// Opens the window twice in one fixture, first without a log path and then with one. The second
// opening must enable the box and also clear the hint left from the first.
TEST(OnlineOpen, LoggerBoxOnlyWithALogFile)
{
    OnlineFixture f(unit("635", "0"));
    ASSERT_TRUE(f.ok());
    ASSERT_NE(f.open(Language::english), nullptr);
    EXPECT_FALSE(f.ui().check("chk_datalogger")->isEnabled());
    EXPECT_EQ(f.ui().check("chk_datalogger")->toolTip(), "Choose a log file under Data-logger settings in the main window first")
        << "a greyed box says why";
    f.window().close();
    ASSERT_NE(f.open(Language::german, f.folder.file("log.csv")), nullptr);
    EXPECT_TRUE(f.ui().check("chk_datalogger")->isEnabled());
    EXPECT_TRUE(f.ui().check("chk_datalogger")->toolTip().isEmpty());
    EXPECT_FALSE(f.ui().check("chk_datalogger")->isChecked());
    // A log path only makes the box usable. Logging starts when the box is ticked, not when the
    // window opens.
    EXPECT_FALSE(f.logger.switched_on());
}

// Opens the window in two languages in one fixture. Captions must be set again at each opening;
// one set only once would still be French after the second.
TEST(OnlineOpen, CaptionsOfTheLanguage)
{
    OnlineFixture f(unit("635", "0", {"3315=2"}));
    ASSERT_TRUE(f.ok());
    ASSERT_NE(f.open(Language::french), nullptr);
    EXPECT_EQ(f.text("lbl_sens_4"), "Capteur 4");
    EXPECT_EQ(f.text("BitBtn1"), "Fermer la fenêtre");
    EXPECT_EQ(f.text("lbl_err_1"), "Erreur capteur");
    f.online3->hide();
    ASSERT_NE(f.open(Language::english), nullptr);
    EXPECT_EQ(f.text("lbl_sens_4"), "Sensor 4");
    EXPECT_EQ(f.text("chk_datalogger"), "Data logger activated");
    EXPECT_EQ(f.text("Label1"), "Raw value");
}

// run() blocks in the dialog's own event loop, so everything that should happen inside it is
// arranged beforehand. The zero-delay shot fires once that loop is running, notes the state, polls
// once and clicks the close button, which lets run() return.
TEST(OnlineOpen, RunShowsModallyWithTheTimerAndStopsItOnClose)
{
    OnlineFixture f(unit("635", "0"));
    ASSERT_TRUE(f.ok());
    DeviceContext ctx = f.session.device();
    // This test does not go through f.open(), so it reads the unit's registers itself before run()
    // shows the window.
    ASSERT_TRUE(read_for_online(ctx));
    gui::QtrOnline3& w = *f.online3;
    // Both states are gone once run() returns, so they are recorded inside the loop and checked
    // afterwards. The lambda may capture them by reference because this scope outlives the
    // blocking call.
    bool was_active = false, was_modal = false;
    QTimer::singleShot(0, &w, [&] {
        was_active = w.timer()->isActive();
        was_modal = w.isModal() && w.isVisible();
        w.tick();
        w.controls().button("BitBtn1")->click();
    });
    const int result = w.run(OnlineFixture::facts(false), OnlineTickSettings{});
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_TRUE(was_active);
    EXPECT_TRUE(was_modal);
    // The timer has to stop with the window, or it would go on polling the unit behind a closed
    // dialog.
    EXPECT_FALSE(w.timer()->isActive());
    EXPECT_FALSE(w.isVisible());
    ASSERT_TRUE(w.last_tick());
    EXPECT_TRUE(w.last_tick()->connected);
}

}  // namespace
}  // namespace gnx::test
