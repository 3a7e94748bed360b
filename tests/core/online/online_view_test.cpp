/*
 * Checks the views that the online windows build out of a device image: which controls are shown,
 * what they say, and what a poll changes. Each test fills an in-memory image with the words a
 * device would hold, calls an opening or polling function, and looks up controls by name in the
 * returned view. Opening views settle the layout from sensor type, firmware and settings, while
 * poll views carry measured values and sensor indications. The two fixtures keep one image that a
 * test alters between polls, so settings made earlier in a test stay in force for its later polls.
 * Expected numbers are given as raw words, and the texts show how these are scaled, signed and
 * padded.
 */
#include "online/online_view.h"

#include <gtest/gtest.h>

#include <bit>
#include <string>
#include <vector>

namespace gnx {
namespace {

void set_ident_float(DeviceImage& image, int i, float f)
{
    image.set_ident_pair32(i, static_cast<std::int32_t>(std::bit_cast<std::uint32_t>(f)));
}

// Gives an image with nothing set but type and firmware; each test adds the words it depends on.
// Firmware is an integer in hundredths, so 619 lies just before 6.20 and 635 stands for 6.35.
DeviceImage unit(int sensor_type, int firmware)
{
    DeviceImage image;
    image.set_sensor_type(sensor_type);
    image.set_firmware_version(firmware);
    return image;
}

// The first text already has its brackets and is expected unchanged as "[t/h]". The next two come
// without them, and the total's unit is expected as "[t]" or, for sensor type 12, "[m3]". The
// object is shared by the tests, so a test that needs other facts changes a copy.
const MainWindowFacts main_facts{"[t/h]", "t", "m3", true};

// Visibility the view gives a control: 1 shown, 0 hidden, -1 left as it is.
int visibility(const OnlineView& view, const char* control)
{
    // A control that is missing from the view and one that is listed without a visibility both
    // give -1. An expected 0 therefore demands that the view hides the control itself; merely not
    // mentioning it fails the test.
    const ControlView* c = view.find(control);
    return c && c->visible ? (*c->visible ? 1 : 0) : -1;
}

// The code's width matters for kind 3: 0x8123 gives "E 8123" when wide and loses its top digit as
// "E 123" when not. The negative row is the same word read as signed, 0x8123 = 33059 and 33059 -
// 65536 = -32477, and has to print the same digits. Kinds 0, 10 and -1 give an empty text,
// whatever the code.
TEST(OnlineStatusTexts, StatusKindsAndAutoCalStates)
{
    struct Case {
        int kind;
        int code;
        bool wide;
        const char* text;
    } cases[] = {
        {0, 0x123, true, ""},        {1, 0x123, true, "DISC"},     {2, 0x123, true, "ID"},
        {3, 0x0123, true, "E 0123"}, {3, 0x8123, true, "E 8123"},  {3, -32477, true, "E 8123"},
        {3, 0x8123, false, "E 123"}, {4, 0xBEEF, true, "P BEEF"},  {5, 1, true, "UT"},
        {6, 1, true, "OT"},          {7, 1, true, "UT K"},         {8, 1, true, "OT K"},
        {9, 0x2a, true, "S 002A"},   {10, 1, true, ""},            {-1, 1, true, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(sensor_status_text(c.kind, c.code, c.wide), c.text) << c.kind;

    // The trailing blank is part of the first five texts and is compared too. Codes 0 to 4 have
    // their own text; 5 and -1 stand for the values just outside that range on either side.
    const std::vector<std::string> ac = {"Inactive ", "In Porgress ", "Suspended - Sensor Err ",
                                         "Suspended - Low Flow ", "Suspended - Digital In ", "Undefined"};
    for (int code = 0; code <= 5; ++code) EXPECT_EQ(ac_state_text(code), ac[static_cast<std::size_t>(code)]);
    EXPECT_EQ(ac_state_text(-1), "Undefined");
}

// Both conditions have to hold before the third decimal appears. The digits stay 123456 and just
// the comma moves: firmware 634 with time unit 2 gives 123,456, while firmware 633 with unit 2, or
// 634 with unit 1, keeps the two decimals of the setting and gives 1234,56.
TEST(OnlineStatusTexts, TotalGetsOneMoreDecimalForHoursFromFirmware634)
{
    struct Case {
        int firmware;
        int time_unit;
        const char* text;
    } cases[] = {{633, 2, "1234,56  "}, {634, 1, "1234,56  "}, {634, 2, "123,456  "}, {635, 3, "123,456  "}};
    for (const Case& c : cases) {
        DeviceImage image = unit(0, c.firmware);
        image.ParamBlock[param::decimal_point] = 2;
        image.ParamBlock[param::time_unit] = c.time_unit;
        // The total needs the 32-bit pair, since 123456 is beyond the 65535 that one 16-bit word
        // can hold.
        image.set_ident_pair32(49, 123456);
        EXPECT_EQ(total_text(image, ','), c.text) << c.firmware << "/" << c.time_unit;
    }
}

// Each row gives the wanted visibility per group of controls, and neighbouring rows differ in one
// input to show what decides. Type 3 in mode 0 gains the filtered row between firmware 632 and 633
// and loses it again in mode 1; type 12 swaps the filtered row for the raw speed when the mode
// goes from 0 to 2. Type 8 shows temperature and noise at firmware 632 but neither at 629 nor at
// 633, so a plain "from this firmware on" would not pass.
TEST(MultiSensorOpenView, RowsAndGroupsFollowTheSensorType)
{
    // Auto-Cal on a digital input and a measuring mode, so that the table's
    // own changes show against the defaults.
    struct Case {
        int type;
        int firmware;
        int mode;  // CalibBlock 191
        int total, temperature, filtered, ac, average, speed_raw, noise;
        const char* total_unit;
    } cases[] = {
        {0, 635, 1, 1, 1, 1, 1, 1, 0, 0, "[t]"},
        {0, 635, 0, 1, 1, 1, 1, 0, 0, 0, "[t]"},
        {1, 635, 1, 1, 0, 1, 1, 1, 0, 0, "[t]"},
        {2, 635, 1, 0, 0, 1, 0, 1, 0, 0, "[t]"},
        {3, 632, 0, 0, 1, 0, 0, 0, 0, 0, "[t]"},
        {3, 633, 0, 0, 1, 1, 0, 0, 0, 0, "[t]"},
        {3, 633, 1, 0, 1, 0, 0, 0, 0, 0, "[t]"},
        {4, 635, 0, 0, 1, 0, 0, 1, 0, 0, "[t]"},
        {7, 635, 1, 1, 1, 1, 0, 0, 0, 0, "[t]"},
        {8, 632, 0, 0, 1, 1, 0, 0, 0, 1, "[t]"},
        {8, 633, 0, 0, 0, 1, 0, 0, 0, 0, "[t]"},
        {8, 629, 0, 0, 0, 1, 0, 0, 0, 0, "[t]"},
        {9, 635, 1, 0, 0, 1, 0, 1, 0, 0, "[t]"},
        {10, 635, 0, 0, 0, 1, 0, 0, 0, 0, "[t]"},
        {11, 633, 0, 0, 1, 1, 0, 0, 0, 1, "[t]"},
        {12, 635, 0, 1, 1, 1, 0, 1, 0, 0, "[m3]"},
        {12, 635, 2, 1, 1, 0, 0, 1, 1, 0, "[m3]"},
        {13, 635, 1, 1, 1, 1, 1, 1, 0, 0, "[t]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "type " << c.type << " firmware " << c.firmware << " mode " << c.mode);
        DeviceImage image = unit(c.type, c.firmware);
        image.CalibBlock[calib::calib_mode] = c.mode;
        // With the function set in all rows, a 0 in the ac column can come only from the sensor
        // type or the other inputs of the row, not from a missing Auto-Cal input.
        image.ParamBlock[param::input2_function] = 2;
        const OnlineView view = online3_open_view(image, Language::english, main_facts);
        for (const char* control : {"lbl_total", "pnl_total", "lbl_unit_total", "BitBtn2"})
            EXPECT_EQ(visibility(view, control), c.total) << control;
        for (const char* control : {"Label3", "Label2", "pnl_temp_1", "pnl_temp_2", "pnl_temp_3"})
            EXPECT_EQ(visibility(view, control), c.temperature) << control;
        for (const char* control : {"Label5", "pnl_raw_filt_1", "pnl_raw_filt_2", "pnl_raw_filt_3"})
            EXPECT_EQ(visibility(view, control), c.filtered) << control;
        EXPECT_EQ(visibility(view, "grp_ac"), c.ac);
        for (const char* control : {"lbl_raw_avg", "pnl_raw_avg"}) EXPECT_EQ(visibility(view, control), c.average);
        for (const char* control : {"lbl_speed_raw", "pnl_speed_raw"})
            EXPECT_EQ(visibility(view, control), c.speed_raw);
        for (const char* control : {"lbl_noise", "pnl_noise_1", "pnl_noise_2", "pnl_noise_3"})
            EXPECT_EQ(visibility(view, control), c.noise) << control;
        // The unit captions are filled whether or not their row is shown: type 2 hides the total
        // and still has "[t]" as its unit.
        EXPECT_EQ(view.text("lbl_unit_total"), c.total_unit);
        EXPECT_EQ(view.text("lbl_unit"), "[t/h]");
        EXPECT_EQ(view.text("lbl_ac_unit"), "[t/h]");
    }
}

// Function 2 on either input is enough, and having it on both changes nothing. Function 1 on the
// second input must not open the group, so a test for "any function set" would fail at 0/1.
TEST(MultiSensorOpenView, AutoCalGroupNeedsAutoCalOnADigitalInput)
{
    for (int input1 : {0, 2})
        for (int input2 : {0, 1, 2}) {
            DeviceImage image = unit(0, 635);
            image.ParamBlock[param::input1_function] = input1;
            image.ParamBlock[param::input2_function] = input2;
            const OnlineView view = online3_open_view(image, Language::german, main_facts);
            EXPECT_EQ(visibility(view, "grp_ac"), input1 == 2 || input2 == 2 ? 1 : 0) << input1 << "/" << input2;
        }
}

// Three things have to agree before the fourth column appears: firmware 633 or later, the value 2
// in the calibration word, and a type that allows it. Rows three to five each break one of them:
// firmware 632, the value 1, and type 3.
TEST(MultiSensorOpenView, FourthSensorColumnAndWindowWidth)
{
    struct Case {
        int type, firmware, fitted_315;
        bool fourth;
    } cases[] = {
        {0, 633, 2, true}, {2, 635, 2, true}, {0, 632, 2, false}, {0, 635, 1, false}, {3, 635, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.type << "/" << c.firmware << "/" << c.fitted_315);
        DeviceImage image = unit(c.type, c.firmware);
        image.CalibBlock[calib::current_in_correction] = c.fitted_315;
        const OnlineView view = online3_open_view(image, Language::english, main_facts);
        for (const char* control : {"lbl_sens_4", "pnl_raw_4", "pnl_temp_4"})
            EXPECT_EQ(visibility(view, control), c.fourth ? 1 : 0) << control;
        // The fourth sensor's error and status labels start hidden even when its column is shown;
        // a later poll brings them up.
        EXPECT_EQ(visibility(view, "lbl_err_4"), 0);
        EXPECT_EQ(visibility(view, "lbl_espec_4"), 0);
        // The width is optional, so the test stops here rather than read an empty one. The window
        // ends 25 beyond the right edge of its last column, so the control it is measured from has
        // to change together with the fourth column, or that column would be cut off.
        ASSERT_TRUE(view.width);
        EXPECT_EQ(view.width->right_edge_of, c.fourth ? "pnl_raw_4" : "grp_ac");
        EXPECT_EQ(view.width->margin, 25);
    }
}

// The indications of a sensor share one place on the window, so all of them have to start hidden,
// or they would lie over each other until the first poll settles which one applies.
TEST(MultiSensorOpenView, IndicationsStartHiddenInRedOnTheSpotOfTheSensorError)
{
    DeviceImage image = unit(0, 635);
    const OnlineView view = online3_open_view(image, Language::german, main_facts);
    for (int i = 1; i <= 4; ++i)
        for (const std::string kind : {"lbl_err_", "lbl_espec_", "lbl_proc_"}) {
            const ControlView* c = view.find(kind + std::to_string(i));
            ASSERT_NE(c, nullptr) << kind << i;
            // An optional without a value does not equal false, so this fails if the view leaves
            // the visibility open instead of hiding the label.
            EXPECT_EQ(c->visible, false);
            EXPECT_EQ(c->foreground, Colour::red);
        }
    EXPECT_EQ(visibility(view, "lbl_temp_3"), 0);
    EXPECT_EQ(view.find("lbl_temp_4"), nullptr);
    // Collects, in view order, the controls placed on the first sensor's error label with the same
    // left edge. The comparison is between whole lists, so an extra, missing or reordered entry
    // fails.
    std::vector<std::string> on_error_1;
    for (const SharedSpot& s : view.shared_spots)
        if (s.anchor == "lbl_err_1" && s.same_left) on_error_1.push_back(s.control);
    EXPECT_EQ(on_error_1, (std::vector<std::string>{"lbl_proc_1", "lbl_temp_1"}));

    EXPECT_EQ(view.text(""), "Vantrel Online");
    EXPECT_EQ(view.text("Label5"), "Rohwert (gefiltert)");
    EXPECT_EQ(view.text("lbl_err_2"), "Sensorfehler");
}

// A chosen log file enables the box but never ticks it: the checked state is false in all four
// combinations, and only the enabled state follows the fact. Both windows are reached through the
// common entry function with the same sensor type, so the window argument alone picks the view.
TEST(OnlineOpenViews, LoggerBoxStartsUntickedAndNeedsALogFile)
{
    for (const OnlineWindow window : {OnlineWindow::multi_sensor, OnlineWindow::density_velocity})
        for (const bool chosen : {false, true}) {
            MainWindowFacts facts = main_facts;
            facts.log_file_chosen = chosen;
            const OnlineView view = online_open_view(window, unit(5, 635), Language::english, facts);
            const ControlView* box = view.find("chk_datalogger");
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->checked, false);
            EXPECT_EQ(box->enabled, chosen);
        }
}

// Starts from a healthy device: both sensor words are bit masks with sensor 1 in the lowest bit,
// so 7 means that sensors 1 to 3 are in use and working. Clearing a bit in the ident word puts
// that sensor in error, clearing it in the calibration word makes it absent. Numbers have two
// decimals and the process indication is switched on.
class MultiSensorPollView : public ::testing::Test {
protected:
    MultiSensorPollView()
    {
        image.CalibBlock[calib::sensors_in_use] = 7;
        image.IdentBlock[5] = 7;
        image.ParamBlock[param::decimal_point] = 2;
        image.ParamBlock[param::display_process_indicator] = 1;
    }
    // Builds a new view from the image as it stands at the moment of the call, so a change to the
    // image shows only in a view polled after it.
    OnlineView poll() const { return online3_poll_view(image, true, Language::english, ','); }

    // Members are initialised before the constructor's body runs, so the type and firmware are in
    // place when the body adds its words, even though the member is declared below it.
    DeviceImage image = unit(0, 635);
};

TEST_F(MultiSensorPollView, FailedPollOnlyTurnsTheInterfaceStateRed)
{
    for (const Language language : {Language::english, Language::german}) {
        const OnlineView view = online3_poll_view(image, false, language, ',');
        // More than one control has to be listed, otherwise the loop below would find nothing to
        // object to and pass on a view that holds the interface state alone.
        ASSERT_GT(view.controls.size(), 1u);
        for (const ControlView& c : view.controls)
            if (c.control != "stb_status") {
                EXPECT_FALSE(c.text) << c.control << " keeps its last text";
            }
        // The interface state is expected as the first control of the view, so its place in the
        // list is tested along with its text.
        const ControlView& status = view.controls.front();
        EXPECT_EQ(status.control, "stb_status");
        EXPECT_EQ(status.text, language == Language::german ? "Schnittstellenstatus: Keine Verbindung!"
                                                            : "Interface status: No Connection!");
        EXPECT_EQ(status.background, Colour::red);
    }
    const OnlineView view = poll();
    EXPECT_EQ(view.text("stb_status"), "Interface status: Connected");
    EXPECT_EQ(view.find("stb_status")->background, Colour::normal);
}

// After a failed poll every value and indication a poll that answers would
// set is marked stale, text and visibility kept; the next poll that answers marks each one current. Both
// windows, over the types and firmware that change the set of values.
TEST(PollViewStaleness, FailedPollMarksExactlyThePolledValuesStale)
{
    struct Case {
        OnlineWindow window;
        int type;
        int firmware;
        int calib_mode;
    };
    // The rows are picked to give different sets of values: types 0, 3 and 12 in one window, and
    // in the other types 5 and 6 with firmware on both sides of 6.20.
    const Case cases[] = {
        {OnlineWindow::multi_sensor, 0, 635, 2}, {OnlineWindow::multi_sensor, 0, 632, 0},
        {OnlineWindow::multi_sensor, 3, 635, 0}, {OnlineWindow::multi_sensor, 12, 635, 1},
        {OnlineWindow::density_velocity, 5, 635, 0}, {OnlineWindow::density_velocity, 6, 610, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.type) + "/" + std::to_string(k.firmware));
        DeviceImage image = unit(k.type, k.firmware);
        image.CalibBlock[calib::calib_mode] = k.calib_mode;
        image.CalibBlock[calib::sensors_in_use] = 5;  // a column without its sensor too
        image.IdentBlock[5] = 0;                      // sensor errors: the status labels get texts
        // Both views come from the same image and differ only in whether the poll answered, so any
        // difference between their lists of controls is due to the failure.
        const OnlineView good = online_poll_view(k.window, image, true, Language::french, ',');
        const OnlineView lost = online_poll_view(k.window, image, false, Language::french, ',');
        std::vector<std::string> values;
        for (const ControlView& c : good.controls) {
            if (c.control == "stb_status") {
                EXPECT_FALSE(c.stale) << "the interface state is always the newest";
                continue;
            }
            // A control that gets neither text nor visibility, for instance only an enabled state,
            // does not count as a polled value and is not expected among the stale ones.
            if (!c.text && !c.visible) continue;
            values.push_back(c.control);
            EXPECT_EQ(c.stale, false) << c.control;
        }
        // Guards the comparison below, which would also succeed with two empty lists.
        ASSERT_GT(values.size(), 5u);
        std::vector<std::string> stale;
        for (const ControlView& c : lost.controls) {
            if (c.control == "stb_status") continue;
            EXPECT_FALSE(c.text || c.visible || c.enabled || c.foreground) << c.control << " is left as it is";
            if (c.stale == true) stale.push_back(c.control);
        }
        // Compares names and order: a value that the failed poll forgets to mark fails here, and
        // so does a mark on a control that the answering poll never sets.
        EXPECT_EQ(stale, values);
        EXPECT_EQ(lost.find("stb_status")->background, Colour::red);
    }
}

// Integers are scaled by the decimal setting: 1234 reads 12,34, and -5 reads -0,05, keeping its
// sign though the whole part is zero. Floats show seven significant digits, so 1.5 becomes
// 1,500000 but 12.5 becomes 12,50000.
TEST_F(MultiSensorPollView, MeasuredValuesAndPanels)
{
    image.IdentBlock[33] = 1234;
    image.IdentBlock[89] = -5;
    image.IdentBlock[27] = 3;
    set_ident_float(image, 28, 1.5f);
    set_ident_float(image, 21, 2.25f);
    set_ident_float(image, 53, 12.5f);
    // Temperatures are in tenths: 235 reads 23,5. The other two, 400.1 and -42.1, lie outside the
    // range that is shown and give dashes, one on each side of it.
    image.IdentBlock[15] = 4001;
    image.IdentBlock[16] = -421;
    image.IdentBlock[17] = 235;
    image.IdentBlock[101] = 7;
    image.IdentBlock[104] = -3;
    const OnlineView view = poll();
    EXPECT_EQ(view.text("pnl_main"), "12,34  ");
    EXPECT_EQ(view.text("pnl_ac"), "-0,05  ");
    EXPECT_EQ(view.text("pnl_ac_stat"), "Suspended - Low Flow ");
    EXPECT_EQ(view.text("pnl_raw_avg"), "1,500000  ");
    EXPECT_EQ(view.find("pnl_speed_raw"), nullptr);
    EXPECT_EQ(view.text("pnl_raw_1"), "2,250000  ");
    EXPECT_EQ(view.text("pnl_raw_filt_2"), "12,50000  ");
    EXPECT_EQ(view.text("pnl_temp_1"), "--- ");
    EXPECT_EQ(view.text("pnl_temp_2"), "--- ");
    EXPECT_EQ(view.text("pnl_temp_3"), "23,5  ");
    EXPECT_EQ(view.text("pnl_noise_1"), "7  ");
    EXPECT_EQ(view.text("pnl_noise_2"), "-3  ");
}

// In this mode the second filtered panel takes the integer word 31, so 250 reads 2,50 rather than
// a float with seven digits. The average moves to the pair at 90, and the pair at 28, which feeds
// the average for type 0, feeds the raw speed instead. The different values 3 and 4 reveal a
// mix-up of the two.
TEST_F(MultiSensorPollView, SpeedSensorsShowCalibratedValuesAndTheZelvoPItsVelocities)
{
    image.set_sensor_type(12);
    image.CalibBlock[calib::calib_mode] = 2;
    image.IdentBlock[31] = 250;
    set_ident_float(image, 28, 3.0f);
    set_ident_float(image, 90, 4.0f);
    const OnlineView view = poll();
    EXPECT_EQ(view.text("pnl_raw_filt_2"), "2,50  ");
    EXPECT_EQ(view.text("pnl_raw_avg"), "4,000000  ");
    EXPECT_EQ(view.text("pnl_speed_raw"), "3,000000  ");
}

// The order is sensor error, then temperature warning, then process indication, and at most one of
// the three labels shows. The first row sets all three conditions and expects the error alone. The
// status label goes with an error or a process indication but stays hidden under a temperature
// warning, although its kind and code words are filled in every row.
TEST_F(MultiSensorPollView, IndicationUnderEachSensorFirstMatchingRuleWins)
{
    struct Case {
        const char* name;
        bool working, temperature_warning, process;
        int process_option;
        int err, temp, proc, espec;
        const char* espec_text;
    } cases[] = {
        {"sensor error wins", false, true, true, 1, 1, 0, 0, 1, "E 0123"},
        {"temperature warning", true, true, true, 1, 0, 1, 0, 0, ""},
        {"process indication", true, false, true, 1, 0, 0, 1, 1, "E 0123"},
        {"process bit without the option", true, false, true, 0, 0, 0, 0, 0, ""},
        {"all well", true, false, false, 1, 0, 0, 0, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Sensor 2 is the second bit: 5 is binary 101, so sensors 1 and 3 keep working. The value
        // 2 in the next two words sets that same bit for the warning and the process indication.
        image.IdentBlock[5] = c.working ? 7 : 5;  // sensor 2
        image.IdentBlock[57] = c.temperature_warning ? 2 : 0;
        image.IdentBlock[61] = c.process ? 2 : 0;
        image.ParamBlock[param::display_process_indicator] = c.process_option;
        image.IdentBlock[67] = 3;
        image.IdentBlock[63] = 0x123;
        const OnlineView view = poll();
        EXPECT_EQ(visibility(view, "lbl_err_2"), c.err);
        EXPECT_EQ(visibility(view, "lbl_temp_2"), c.temp);
        EXPECT_EQ(visibility(view, "lbl_proc_2"), c.proc);
        EXPECT_EQ(visibility(view, "lbl_espec_2"), c.espec);
        EXPECT_EQ(view.text("lbl_espec_2"), c.espec_text);
        // The neighbours must stay hidden, which would fail if a bit or a word were taken for the
        // wrong sensor.
        for (const char* other : {"lbl_err_1", "lbl_temp_1", "lbl_proc_1", "lbl_espec_3"})
            EXPECT_EQ(visibility(view, other), 0) << other;
    }
}

// With sensor 1 in error its status label is shown for each kind, also for kind 0, where the text
// is empty. The expected text comes from the text function itself, already checked against literal
// strings above, with wide codes as firmware 635 uses them.
TEST_F(MultiSensorPollView, StatusKindsShowInTheStatusLabel)
{
    image.IdentBlock[5] = 6;  // sensor 1 in error
    image.IdentBlock[62] = 0xA1;
    for (int kind = 0; kind <= 9; ++kind) {
        image.IdentBlock[66] = kind;
        const OnlineView view = poll();
        EXPECT_TRUE(view.shown("lbl_espec_1"));
        EXPECT_EQ(view.text("lbl_espec_1"), sensor_status_text(kind, 0xA1, true)) << kind;
    }
}

// Being absent outranks being in error: all error bits say "not working" here, yet no indication
// may appear. The total, the average and the main value do not belong to one sensor's column and
// are still served.
TEST_F(MultiSensorPollView, AbsentSensorColumnIsEmptiedAndGreyed)
{
    image.CalibBlock[calib::sensors_in_use] = 0;
    image.IdentBlock[5] = 0;
    image.IdentBlock[33] = 100;
    const OnlineView view = poll();
    EXPECT_EQ(view.text("pnl_main"), "1,00  ");
    EXPECT_TRUE(view.find("pnl_total") && view.find("pnl_raw_avg") && view.find("pnl_ac"));
    for (const std::string i : {"1", "2", "3"}) {
        for (const std::string panel : {"pnl_raw_", "pnl_raw_filt_", "pnl_temp_", "pnl_noise_"}) {
            const ControlView* c = view.find(panel + i);
            // The text must be present and empty. A panel without a text would keep what it showed
            // before, so old readings would remain in the column of a sensor that is gone.
            ASSERT_TRUE(c && c->text) << panel << i;
            EXPECT_EQ(*c->text, "");
        }
        EXPECT_EQ(view.find("lbl_sens_" + i)->enabled, false);
        for (const std::string label : {"lbl_err_", "lbl_espec_", "lbl_proc_", "lbl_temp_"})
            EXPECT_EQ(visibility(view, (label + i).c_str()), 0) << label << i;
    }
}

// This sensor has words of its own instead of bits. State 1 means working, while 0 and 2 both give
// the error, which again wins over a process value. Its texts differ from those of the first
// three: kind 4 is empty here, and kind 3 with code 0x8001 reads "E 8001" under an error but "P
// 8001" under a process indication.
TEST_F(MultiSensorPollView, FourthSensor)
{
    struct Case {
        int state, process, kind;
        int err, proc, espec;
        const char* text;
    } cases[] = {
        {0, 0, 1, 1, 0, 1, "DISC"},      {2, 1, 2, 1, 0, 1, "ID"},      {0, 0, 3, 1, 0, 1, "E 8001"},
        {0, 0, 4, 1, 0, 1, ""},          {1, 5, 3, 0, 1, 1, "P 8001"},  {1, 0, 3, 0, 0, 0, ""},
    };
    image.CalibBlock[calib::current_in_correction] = 2;
    image.IdentBlock[148] = 1234;
    image.IdentBlock[149] = 4001;
    image.IdentBlock[65] = 0x8001;
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.state << "/" << c.process << "/" << c.kind);
        image.IdentBlock[147] = c.state;
        image.IdentBlock[158] = c.process;
        image.IdentBlock[69] = c.kind;
        const OnlineView view = poll();
        EXPECT_EQ(view.text("pnl_raw_4"), "12,34  ");
        EXPECT_EQ(view.text("pnl_temp_4"), "--- ");
        EXPECT_EQ(visibility(view, "lbl_err_4"), c.err);
        EXPECT_EQ(visibility(view, "lbl_proc_4"), c.proc);
        EXPECT_EQ(visibility(view, "lbl_espec_4"), c.espec);
        EXPECT_EQ(view.text("lbl_espec_4"), c.text);
    }
    // The calibration word still says 2, so the older firmware alone removes the column from the
    // poll, in step with the opening view, which hides it for 632 as well.
    image.set_firmware_version(632);
    EXPECT_EQ(poll().find("pnl_raw_4"), nullptr);
}

// Alarm type 3 brings the noise row. The calibration method chooses between two groups: 0 and 1
// show the flow row, 2 shows the calibrated values in its place, and the two are never visible
// together.
TEST(DensityVelocityOpenView, RowsByAlarmTypeAndCalibrationMethod)
{
    struct Case {
        int alarm_type, method;
        int noise, flow_row, calibrated;
    } cases[] = {{3, 0, 1, 1, 0}, {2, 1, 0, 1, 0}, {0, 2, 0, 0, 1}};
    for (const Case& c : cases) {
        DeviceImage image = unit(5, 635);
        image.ParamBlock[param::alarm_type] = c.alarm_type;
        image.CalibBlock[calib::brontis_calib_method] = c.method;
        const OnlineView view = brontis_open_view(image, Language::english, main_facts);
        for (const char* control : {"lbl_noise", "pnl_noise"}) EXPECT_EQ(visibility(view, control), c.noise);
        for (const char* control : {"lbl_volume", "pnl_raw_2", "pnl_q_2", "Label10"})
            EXPECT_EQ(visibility(view, control), c.flow_row) << control;
        for (const char* control : {"lbl_calib", "pnl_calib_1", "pnl_calib_3"})
            EXPECT_EQ(visibility(view, control), c.calibrated) << control;
        EXPECT_EQ(view.text("lbl_unit"), "[t/h]");
        EXPECT_EQ(view.text("lbl_unit_total"), "[t]");
        EXPECT_EQ(visibility(view, "lbl_temp_off"), 0);
        EXPECT_EQ(view.text("lbl_dens"), "Density");
        // The count is asserted before the first entry is read. Unlike the indications of the
        // other window, this pair does not share its left edge.
        ASSERT_EQ(view.shared_spots.size(), 1u);
        EXPECT_FALSE(view.shared_spots[0].same_left);
    }
}

// One working sensor, so the state word is 1 instead of a mask of three bits, and a factor of 150
// that is displayed as 1,50.
class DensityVelocityPollView : public ::testing::Test {
protected:
    DensityVelocityPollView()
    {
        image.IdentBlock[5] = 1;
        image.CalibBlock[calib::lumio_factor] = 150;
    }
    OnlineView poll() const { return brontis_poll_view(image, true, Language::english, ','); }

    DeviceImage image = unit(6, 635);
};

// The relative value is in hundredths and loses its last digit without rounding: 1234 gives 12,3,
// -1234 gives -12,3, and 9 gives 0,0 where rounding would give 0,1. The density is printed without
// decimals, 850.4 as 850, right-aligned in five places.
TEST_F(DensityVelocityPollView, ValuesAndFactors)
{
    struct Case {
        int relative;
        const char* text;
    } relative[] = {{1234, "12,3"}, {-1234, "-12,3"}, {9, "0,0"}};
    set_ident_float(image, 92, 850.4f);
    set_ident_float(image, 90, 2.5f);
    set_ident_float(image, 23, 7.0f);
    set_ident_float(image, 126, -1.25f);
    image.IdentBlock[75] = 88;
    image.IdentBlock[15] = 4001;
    // The factor is an unsigned word in thousandths: -15536 + 65536 = 50000, shown as 50,000.
    // Taken as signed it would come out negative.
    image.IdentBlock[97] = -15536;  // 0xC350
    image.IdentBlock[98] = 980;
    for (const auto& c : relative) {
        image.IdentBlock[100] = c.relative;
        EXPECT_EQ(poll().text("pnl_rel_d"), c.text);
    }
    const OnlineView view = poll();
    EXPECT_EQ(view.text("pnl_calib_1"), "  850 g/l ");
    EXPECT_EQ(view.text("pnl_calib_3"), "2,50 m/s ");
    EXPECT_EQ(view.text("pnl_raw_2"), "7,000000  ");
    EXPECT_EQ(view.text("pnl_q_2"), "88");
    EXPECT_EQ(view.text("pnl_temp"), "--- ");
    EXPECT_EQ(view.text("lbl_ke"), "ke   50,000");
    EXPECT_EQ(view.text("lbl_kd"), "kd   0,980");
    EXPECT_EQ(view.text("lbl_kx"), "kx   1,50");
    EXPECT_EQ(view.text("lbl_temp_off"), "-1,250000");

    // With this older firmware both factors come from the calibration block. The ident words still
    // hold 50000 and 980, so the new texts prove the change of source; -1 read as unsigned is
    // 65535, hence 65,535. The temperature offset is not part of the view at all.
    image.set_firmware_version(619);
    image.CalibBlock[calib::brontis_ke] = -1;
    image.CalibBlock[calib::brontis_kd] = 1000;
    const OnlineView old = poll();
    EXPECT_EQ(old.text("lbl_ke"), "ke   65,535");
    EXPECT_EQ(old.text("lbl_kd"), "kd   1,000");
    EXPECT_EQ(old.find("lbl_temp_off"), nullptr);
}

// A sensor error and a process indication bring up the same channel codes, and the error wins when
// both are set, as in the first row. A channel of kind 0 gives an empty text without its letter.
// Before firmware 6.20 the last two labels are emptied in an error, whereas with all well at 635
// they are not touched.
TEST_F(DensityVelocityPollView, IndicationsAndChannelStatusCodes)
{
    struct Case {
        const char* name;
        int firmware, state, process;
        bool kinds;
        int err, proc;
        std::vector<const char*> codes;  // S, D, V, Q, R, X; nullptr = left as it is
    } cases[] = {
        {"sensor error", 635, 0, 1, true, 1, 0, {"S:E 0011", "D:DISC", "", "Q:P 0014", "R:UT", "X:S 0016"}},
        {"sensor error, no kinds", 635, 0, 0, false, 1, 0, {"", "", "", "", "", ""}},
        {"process indication", 635, 1, 4, true, 0, 1, {"S:E 0011", "D:DISC", "", "Q:P 0014", "R:UT", "X:S 0016"}},
        {"before firmware 6.20", 619, 0, 0, true, 1, 0, {"S:E 0011", "D:DISC", "", "Q:P 0014", "", ""}},
        {"all well", 635, 1, 0, true, 0, 0, {"", "", "", "", nullptr, nullptr}},
    };
    const char* labels[] = {"lbl_err_s", "lbl_err_d", "lbl_err_v", "lbl_err_q", "lbl_err_r", "lbl_err_x"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        image.set_firmware_version(c.firmware);
        image.IdentBlock[5] = c.state;
        image.IdentBlock[61] = c.process;
        const int kinds[] = {3, 1, 0, 4};
        for (int k = 0; k < 4; ++k) {
            // The first four channels have their kinds at 66 to 69 and codes at 62 to 65; the
            // codes 0x11 to 0x14 differ so that a swapped channel shows in the text. The last two
            // channels use 120 and 121 for the kinds, 122 and 123 for the codes.
            image.IdentBlock[66 + k] = c.kinds ? kinds[k] : 0;
            image.IdentBlock[62 + k] = 0x11 + k;
        }
        image.IdentBlock[120] = c.kinds ? 5 : 0;
        image.IdentBlock[121] = c.kinds ? 9 : 0;
        image.IdentBlock[122] = 0x15;
        image.IdentBlock[123] = 0x16;
        const OnlineView view = poll();
        EXPECT_EQ(visibility(view, "lbl_err_1"), c.err);
        EXPECT_EQ(visibility(view, "lbl_err_p"), c.proc);
        for (int k = 0; k < 6; ++k) {
            const ControlView* label = view.find(labels[k]);
            // Left as it is means no text in the view; the label may still be listed for another
            // property, so its mere presence is accepted.
            if (c.codes[k] == nullptr) {
                EXPECT_TRUE(label == nullptr || !label->text) << labels[k];
            } else {
                ASSERT_TRUE(label && label->text) << labels[k];
                EXPECT_EQ(*label->text, c.codes[k]) << labels[k];
            }
        }
    }
}

}  // namespace
}  // namespace gnx
