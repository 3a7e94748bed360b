/*
 * Pins down the text of the log: how often a record is due, the name of the day file, the header
 * line and the records under it. Device state is built straight into a DeviceImage, without a port
 * or a file, so an expected string follows from the words a test sets and from the fixed time.
 * Header and record come from separate functions that have to agree on the number of columns, and
 * the later tests hold one against the other. A record draws on the image and on an OnlineView
 * made from that image, so the tests finish the image before they build the view.
 */
#include "online/logger_record.h"

#include <gtest/gtest.h>

#include <bit>
#include <optional>
#include <string>
#include <vector>

namespace gnx {
namespace {

constexpr LogTime jan31{2024, 1, 31, 13, 45, 10, 123};

// The image keeps a 32-bit value as a pair of words from index i on, so a float goes in by its bit
// pattern and not by its value: 1.5f is stored as 0x3FC00000, where a plain cast would store 1.
void set_ident_float(DeviceImage& image, int i, float f)
{
    image.set_ident_pair32(i, static_cast<std::int32_t>(std::bit_cast<std::uint32_t>(f)));
}

// Starts from the undisturbed state, so that a test only has to set what it is about.
DeviceImage unit(int sensor_type, int firmware)
{
    DeviceImage image;
    image.set_sensor_type(sensor_type);
    image.set_firmware_version(firmware);
    // One bit per sensor, sensor 1 lowest: 7 is all three, 5 leaves out sensor 2.
    image.CalibBlock[calib::sensors_in_use] = 7;
    // A set bit means the sensor is not in error. With 7 the error column reads "././."; clearing
    // a bit brings up that sensor's status text.
    image.IdentBlock[5] = 7;
    return image;
}

// The header line without its identification field and line end.
std::string header_columns(const DeviceImage& image, Language language)
{
    // The + 1 keeps the ';' before the field, which is why the expected strings below get a ';' at
    // their end. If the field were missing, npos + 1 would wrap to 0 and the result would be
    // empty, so the comparison fails instead of passing by chance.
    const std::string header = log_header(image, language, std::nullopt, '.');
    return header.substr(0, header.find(";FW:") + 1);
}

// The logger counts ticks and not seconds, so the real rate is only close to the one the item
// names.
TEST(LogRates, EveryRateWritesAboutAsManyRecordsAsItsItemSays)
{
    // Records per hour at 0.95 s a tick.
    const double per_hour[] = {3600, 1200, 600, 300, 60, 20, 10, 5, 1};
    // Has to hold before the loop, which indexes both the items and the nine nominal rates.
    ASSERT_EQ(log_rate_items().size(), 9u);
    for (int i = 0; i < log_rate_count; ++i) {
        // Index 6, for example: 360 ticks take 342 s, which gives 10.5 records an hour against the
        // nominal 10. The ratio of 1.053 lies just inside the tolerance of 0.06; an interval much
        // further off its nominal value fails.
        const double records = 3600.0 / (log_interval_ticks(i) * 0.95);
        EXPECT_NEAR(records / per_hour[i], 1.0, 0.06) << log_rate_items()[static_cast<std::size_t>(i)];
    }
    EXPECT_EQ(log_interval_ticks(6), 360);
    EXPECT_EQ(log_interval_ticks(7), 720);
    // An index outside the list goes to the nearest end, not to a default: -3 becomes the fastest
    // rate, 9 the slowest.
    EXPECT_EQ(clamp_log_rate_index(-3), 0);
    EXPECT_EQ(clamp_log_rate_index(9), 8);
    EXPECT_EQ(log_rate_items().front(), "1/s");
    EXPECT_EQ(log_rate_items().back(), "1 /Std");
}

// Only a dot after the last path separator starts an extension, and both '/' and '\' count as
// separators. The dots in "/var/data.d/run" and "./run" therefore stay where they are and the date
// goes to the end, while of "run.x.csv" only the last part is split off. A dot at the very end
// still counts as an extension, an empty one.
TEST(LogDayFileName, DateGoesBeforeTheExtensionOfTheFileName)
{
    struct Case {
        const char* base;
        const char* day_file;
    } cases[] = {
        {"/logs/line4.csv", "/logs/line4_240131.csv"},
        {"/logs/run", "/logs/run_240131"},
        {"run.csv", "run_240131.csv"},
        {"/var/data.d/run", "/var/data.d/run_240131"},
        {"/var/data.d/run.x.csv", "/var/data.d/run.x_240131.csv"},
        {"./run", "./run_240131"},
        {"../logs/run.txt", "../logs/run_240131.txt"},
        {"D:\\logs\\line4.csv", "D:\\logs\\line4_240131.csv"},
        {"D:\\logs.old\\run", "D:\\logs.old\\run_240131"},
        {"/logs/run.", "/logs/run_240131."},
    };
    for (const Case& c : cases) EXPECT_EQ(log_day_file_name(c.base, jan31), c.day_file) << c.base;
    // Year, month and day take two digits each, so 2009 is written as "09" with its leading zero.
    EXPECT_EQ(log_day_file_name("/logs/run.csv", {2009, 12, 5, 0, 0, 0, 0}), "/logs/run_091205.csv");
}

// The columns depend on the sensor type and, for some types, on the firmware. Only the leading
// names are translated: German has its own, and French takes the English ones except for
// "Température".
TEST(LogHeader, ColumnsBySensorTypeAndLanguage)
{
    // The lists a to d begin with ';' because they follow the error column. The lists e to g have
    // no error column before them and begin with a name.
    const std::string a = ";S1_RC;S1_RU;S1_CV;S1_Q;S1_E_S_Amp;S2_RC;S2_RU;S2_CV;S2_Q;S2_E_S_Amp;S3_RC;S3_RU;S3_CV;"
                          "S3_Q;S3_E_S_Amp";
    const std::string b = ";S1_R;S1_A;S1_S;S2_R;S2_A;S2_S;S3_R;S3_A;S3_S";
    const std::string c = ";S1_VM;S1_VC;S1_Q;S1_E_S;S1_A_B_Amp;S2_VM;S2_VC;S2_Q;S2_E_S;S2_A_B_Amp;S3_VM;S3_VC;S3_Q;"
                          "S3_E_S;S3_A_B_Amp";
    const std::string d = ";S1_Q;S1_QQ;S1_D;S1_QD;S1_VM;S1_VC;S1_QV;S1_TR;S1_EQ_ED_N;S1_EV_S;S1_A_B_Amp";
    const std::string e = "S1_Raw;S1_Noise;S1_E_S_Amp;S2_Raw;S2_Noise;S2_E_S_Amp;S3_Raw;S3_Noise;S3_E_S_Amp";
    const std::string f = "S1_Raw;S1_E_S_Amp;S2_Raw;S2_E_S_Amp;S3_Raw;S3_E_S_Amp";
    const std::string g = "S1_Raw;S2_Raw;S3_Raw";
    const std::string de = "Datum;Uhrzeit;I-in[mA];Korrektur-In;Korrektur-Out;Messwert;";
    const std::string en = "Date;Time;I-in[mA];Corrction-In;Correction-Out;Measured value;";
    // Types with a firmware limit are listed on both sides of it. Type 6 gains a last column from
    // 634 on. Types 8 and 11 go opposite ways: type 8 has the long list at 632 and below but not
    // at 633, type 11 has it at 633 but not at 632.
    struct Case {
        int type;
        int firmware;
        std::string german;
        std::string english;
        std::string french;
    } cases[] = {
        {0, 635, "Total;Fehler" + a, "Total;Error" + a, "Total;Error" + a},
        {7, 635, "Total;Fehler" + a, "Total;Error" + a, "Total;Error" + a},
        {1, 635, "Total;Fehler" + b, "Total;Error" + b, "Total;Error" + b},
        {2, 635, "Fehler" + b, "Error" + b, "Error" + b},
        {3, 635, "Fehler" + c, "Error" + c, "Error" + c},
        {4, 635, "Fehler;S1:S2" + a, "Error;S1:S2" + a, "Error;S1:S2" + a},
        {5, 635, "Total;Fehler" + d, "Total;Error" + d, "Total;Error" + d},
        {6, 633, "Total;Fehler" + d, "Total;Error" + d, "Total;Error" + d},
        {6, 634, "Total;Fehler" + d + ";Korr. Temp.", "Total;Error" + d + ";Korr. Temp.",
         "Total;Error" + d + ";Korr. Temp."},
        {10, 635, f, f, f},
        {12, 635, "Total;Fehler" + c, "Total;Error" + c, "Total;Error" + c},
        {8, 629, "Temperatur;" + e, "Temperature;" + e, "Température;" + e},
        {8, 633, g, g, g},
        {11, 633, "Temperatur;" + e, "Temperature;" + e, "Température;" + e},
        {11, 632, g, g, g},
        {9, 635, g, g, g},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(::testing::Message() << "type " << k.type << " firmware " << k.firmware);
        const DeviceImage image = unit(k.type, k.firmware);
        EXPECT_EQ(header_columns(image, Language::german), de + k.german + ";");
        EXPECT_EQ(header_columns(image, Language::english), en + k.english + ";");
        EXPECT_EQ(header_columns(image, Language::french), en + k.french + ";");
    }
}

// A unit's revision register holds any two bytes; those that would end the
// header line or add a column to it must not reach the file as they are.
TEST(LogHeader, RevisionBytesNeitherEndTheLineNorSplitTheField)
{
    // Each word holds two characters, high byte first: 0x0D0A is CR and LF, 0x3B41 is ';' and 'A',
    // 0x0A00 is LF and a zero byte.
    DeviceImage image = unit(12, 634);
    image.IdentBlock[58] = 0x0D0A;
    image.IdentBlock[59] = 0x3B41;
    image.IdentBlock[60] = 0x0A00;
    const std::string ident = log_ident_text(image, std::nullopt, '.');
    // Each of the three separating bytes turns into '?', one for one, while 'A' and the zero byte
    // pass through. The zero byte is appended as a string of its own because a literal passed as a
    // C string would end there. The backslash in "?\?" keeps the characters from being read as a
    // trigraph.
    EXPECT_NE(ident.find("/Rev-S1:?\?/Rev-S2:?A/Rev-S3:?" + std::string(1, '\0')), std::string::npos) << ident;

    const std::string header = log_header(image, Language::english, std::nullopt, '.');
    // The first CR or LF of the header has to be the one that closes it, two characters from the
    // end.
    EXPECT_EQ(header.find_first_of("\r\n"), header.size() - 2);
    EXPECT_EQ(count_separators(header), count_separators(log_header(unit(12, 634), Language::english, std::nullopt, '.')));
}

// Runs through the whole identification field: plain numbers, versions with two decimals, signed
// 32-bit serial numbers and two-character revisions.
TEST(LogHeader, IdentificationField)
{
    DeviceImage image = unit(12, 634);
    image.IdentBlock[6] = 31;
    image.IdentBlock[7] = 32;
    image.IdentBlock[8] = 33;
    // Versions are hundredths: 612 becomes 6.12, 5 is filled up to 0.05, and -1 has to keep its
    // sign although its whole part is 0, giving -0.01.
    image.IdentBlock[18] = 612;
    image.IdentBlock[19] = 5;
    image.IdentBlock[20] = -1;
    image.set_ident_pair32(42, 123456);
    image.set_ident_pair32(44, -2);
    image.set_ident_pair32(46, 0);
    // 0x4130 reads as "A0". The byte 0xE9 in the next word comes out as 'é', and a word of 0 gives
    // two zero bytes that stay in the text.
    image.IdentBlock[58] = 0x4130;
    image.IdentBlock[59] = 0x42E9;
    image.IdentBlock[60] = 0;
    image.ParamBlock[param::display_multiplier] = 3;
    const std::string expected = std::string("FW:6.34/FWT-S1:31/FWT-S2:32/FWT-S3:33/FWVer-S1:6.12/FWVer-S2:0.05/"
                                             "FWVer-S3:-0.01/Nr-S1:123456/Nr-S2:-2/Nr-S3:0/Rev-S1:A0/Rev-S2:B\u00e9/") +
                                 "Rev-S3:" + std::string(2, '\0');
    EXPECT_EQ(log_ident_text(image, std::nullopt, '.'), expected);
    EXPECT_EQ(display_factor_text(image), "x10E3");
    // The factor is passed in by the caller and goes last; with nullopt the field is left out
    // together with its '/'.
    EXPECT_EQ(log_ident_text(image, display_factor_text(image), '.'), expected + "/Dsp-fact.:x10E3");
    // The sensors' firmware versions take the decimal separator; the unit's firmware keeps its '.'.
    EXPECT_EQ(log_ident_text(image, std::nullopt, ','),
              std::string("FW:6.34/FWT-S1:31/FWT-S2:32/FWT-S3:33/FWVer-S1:6,12/FWVer-S2:0,05/FWVer-S3:-0,01/"
                          "Nr-S1:123456/Nr-S2:-2/Nr-S3:0/Rev-S1:A0/Rev-S2:B\u00e9/") +
                  "Rev-S3:" + std::string(2, '\0'));
    // The header has to pass its separator on to the identification field.
    EXPECT_NE(log_header(image, Language::german, std::nullopt, ',').find("/FWVer-S1:6,12/"), std::string::npos);

    // The factor needs both the firmware and the sensor type: type 12 has it at 634 but not at
    // 633, and type 0 has none even at 635.
    image.set_firmware_version(633);
    EXPECT_EQ(display_factor_text(image), std::nullopt);
    image.set_firmware_version(635);
    image.set_sensor_type(0);
    EXPECT_EQ(display_factor_text(image), std::nullopt);
}

// The three numbers after the time are hundredths: word 95, then 125, then 96. An empty field
// keeps its ';', so the later columns do not move.
TEST(LogRecord, LineStartConnectedAndNot)
{
    DeviceImage image = unit(0, 633);
    image.IdentBlock[95] = 1234;
    image.IdentBlock[125] = -50;
    image.IdentBlock[96] = 100;
    EXPECT_EQ(log_line_start(jan31, &image, ','), "31.01.2024;13:45:10.123;12,34;-0,50;1,00;");
    // Below firmware 633 the second number is left blank although word 125 still holds -50.
    image.set_firmware_version(632);
    EXPECT_EQ(log_line_start(jan31, &image, '.'), "31.01.2024;13:45:10.123;12.34;;1.00;");
    // Without an image the three numbers are all empty. Day, month and time parts are padded with
    // zeros, the milliseconds to three digits.
    EXPECT_EQ(log_line_start({2024, 2, 3, 4, 5, 6, 7}, nullptr, ','), "03.02.2024;04:05:06.007;;;;");
    EXPECT_EQ(log_empty_record(jan31), "31.01.2024;13:45:10.123;;;;");
}

// The column is taken from the status texts in the view, one part per sensor with '/' between
// them, and '.' stands for a sensor without a message.
TEST(LogRecord, ErrorColumnFromTheShownStatusTexts)
{
    DeviceImage image = unit(0, 635);
    image.IdentBlock[5] = 5;  // sensor 2 in error
    // State 3 shows the error code, four hex digits from word 63.
    image.IdentBlock[67] = 3;
    image.IdentBlock[63] = 0x0123;
    EXPECT_EQ(error_column(online3_poll_view(image, true, Language::english, ','), OnlineWindow::multi_sensor),
              ";./E 0123/.");
    // With the top bit set, the code must still print as four digits, without an extended sign.
    image.IdentBlock[63] = 0x8123;
    EXPECT_EQ(error_column(online3_poll_view(image, true, Language::english, ','), OnlineWindow::multi_sensor),
              ";./E 8123/.");

    DeviceImage density = unit(5, 635);
    // All bits are clear here, but the text depends on the state words as well: 1 in word 66 gives
    // "DISC", 3 in word 68 gives the code from word 64. The middle part stays '.'.
    density.IdentBlock[5] = 0;
    density.IdentBlock[66] = 1;
    density.IdentBlock[68] = 3;
    density.IdentBlock[64] = 0x42;
    EXPECT_EQ(error_column(brontis_poll_view(density, true, Language::english, ','), OnlineWindow::density_velocity),
              ";S:DISC/./V:E 0042");
}

// Every record of every family has exactly the header's count of ';' once padded.
TEST(LogRecord, PaddedToTheHeaderForEveryFamily)
{
    // `fitted` is the sensor bit mask. Absent sensors must leave empty fields behind and not
    // shorten the record, so the list includes masks with gaps and with no sensor at all.
    struct Case {
        int type, firmware, fitted;
    } cases[] = {{0, 635, 7}, {0, 635, 0}, {7, 635, 2}, {1, 635, 7}, {2, 635, 1}, {3, 635, 7}, {3, 635, 0},
                 {4, 635, 7}, {4, 635, 5}, {5, 635, 7}, {6, 634, 7}, {6, 633, 7}, {8, 632, 7}, {8, 632, 0},
                 {8, 633, 7}, {9, 635, 2}, {10, 635, 7}, {10, 635, 0}, {11, 635, 7}, {12, 635, 7}, {13, 635, 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "type " << c.type << " firmware " << c.firmware << " fitted " << c.fitted);
        DeviceImage image = unit(c.type, c.firmware);
        image.CalibBlock[calib::sensors_in_use] = c.fitted;
        for (const Language language : {Language::german, Language::english, Language::french}) {
            const std::string header = log_header(image, language, std::nullopt, '.');
            const OnlineView view = online_poll_view(online_window_for(c.type), image, true, language, ',');
            const std::string full = log_full_record(image, view, jan31, ',');
            // A full record ends with its last value. The header goes on with ';' and the
            // identification field, hence the difference of one.
            EXPECT_EQ(count_separators(full) + 1, count_separators(header)) << full;
            const std::string padded = pad_record(full, header);
            EXPECT_EQ(count_separators(padded), count_separators(header));
            // Padding adds that last ';' with nothing after it, and the line end.
            EXPECT_EQ(padded.substr(padded.size() - 3), ";\r\n");
            const std::string empty = pad_record(log_empty_record(jan31), header);
            EXPECT_EQ(count_separators(empty), count_separators(header));
            // The ';' between date and time is already in the literal, so one less than the
            // header's count follows.
            EXPECT_EQ(empty, "31.01.2024;13:45:10.123" + std::string(count_separators(header) - 1, ';') + "\r\n");
        }
    }
}

// Checks which word lands in which column. Most words are given a value that hints at their index,
// so a mix-up shows in the failing text.
TEST(LogRecord, FieldsOfEachFamily)
{
    // Every case: measured value 12,34, total 1000,00, no sensor in error,
    // raw values 1, 2, 3 and the averaged raw value 0.5; the rest per case.
    struct Case {
        const char* name;
        int type, firmware, fitted;
        // The hex fields join several words, and not in index order. In the first case sensor 1
        // gives 0x000C000900700073 from the words 12, 9, 112 and 115, sensor 3 the same from 14,
        // 11, 114 and 117.
        std::vector<std::pair<int, int>> words;
        std::vector<std::pair<int, float>> floats;
        // An absent sensor shows as a run of ';'. For type 4, the averaged raw value is blank as
        // well when sensor 2 is missing.
        std::string after_start;  // the record after its line start
    } cases[] = {
        {"multi-sensor, sensor 2 absent", 0, 635, 5,
         {{9, 9}, {11, 0xB}, {12, 0xC}, {14, 0xE}, {106, 60}, {108, 80}, {109, 90}, {111, 110},
          {112, 0x70}, {114, 0x72}, {115, 0x73}, {117, 0x75}},
         {{100, 1.5f}, {104, 3.5f}},
         "12,34;1000,00;././.;1,000000;1,500000;90;60;0x000C000900700073;;;;;"
         ";3,000000;3,500000;110;80;0x000E000B00720075"},
        {"Huxel with sensor 2", 4, 635, 3,
         {{9, 9}, {10, 0xA}, {12, 0xC}, {13, 0xD}, {106, 60}, {107, 70}, {109, 90}, {110, 100},
          {112, 0x70}, {113, 0x71}, {115, 0x73}, {116, 0x74}},
         {{100, 1.5f}, {102, 2.5f}},
         "12,34;././.;0,500000;1,000000;1,500000;90;60;0x000C000900700073"
         ";2,000000;2,500000;100;70;0x000D000A00710074;;;;;"},
        {"Huxel without sensor 2", 4, 635, 1,
         {{9, 9}, {12, 0xC}, {106, 60}, {109, 90}, {112, 0x70}, {115, 0x73}},
         {{100, 1.5f}},
         "12,34;././.;;1,000000;1,500000;90;60;0x000C000900700073;;;;;;;;;;"},
        {"Pelvar", 1, 635, 1, {{9, 9}}, {{106, 6.5f}}, "12,34;1000,00;././.;1,000000;6,500000;0x0009;;;;;;"},
        {"Corvin", 2, 635, 2, {{10, 0xA}}, {{108, 7.5f}}, "12,34;././.;;;;2,000000;7,500000;0x000A;;;"},
        {"Ravlo", 3, 635, 2,
         {{10, 0xA}, {13, 0xD}, {106, 106}, {107, 107}, {108, 0x6C}, {109, 0x6D}, {110, 0x6E}, {111, 0x6F}},
         {},
         "12,34;././.;;;;;;2,000000;1,06;107;0x000D000A;0x006C006D006E006F;;;;;"},
        {"ZelvoP", 12, 635, 1,
         {{9, 9}, {12, 0xC}, {100, 150}, {101, 101}, {102, 0x66}, {103, 0x67}, {104, 0x68}, {105, 0x69}},
         {},
         "12,34;1000,00;././.;1,000000;1,50;101;0x000C0009;0x0066006700680069;;;;;;;;;;"},
        {"Quenta2, sensor 1 absent", 10, 635, 6,
         {{10, 0xA}, {11, 0xB}, {13, 0xD}, {14, 0xE}, {110, 0x6E}, {111, 0x6F}},
         {},
         "12,34;;;2  ;0x000A000D006E;3  ;0x000B000E006F"},
        {"Quenta3 with temperature", 8, 632, 1,
         {{9, 9}, {12, 0xC}, {99, 99}, {101, 101}, {109, 0x6D}},
         {},
         "12,34;9,9;1  ;101  ;0x0009000C006D;;;;;;"},
        {"Quenta without temperature", 9, 635, 3, {}, {}, "12,34;1  ;2  ;"},
        {"Delmar from 6.34", 6, 634, 0,
         {{9, 9}, {12, 0xC}, {13, 0xD}, {14, 0xE}, {74, 74}, {75, 75}, {76, 76}, {101, 0x65}, {102, 0x66},
          {103, 0x67}, {104, 0x68}, {105, 105}, {116, 0x74}, {117, 0x75}, {118, 0x76}, {119, 0x77}},
         {{126, -1.25f}},
         "12,34;1000,00;././.;2,000000;75;1,000000;74;3,000000;1,05;76;23,5;0x000E000C0065;0x000D0009"
         ";0x0066006700680074007500760077;-1,250000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DeviceImage image = unit(c.type, c.firmware);
        image.CalibBlock[calib::sensors_in_use] = c.fitted;
        // Two decimals turn 1234 into 12,34 and the total of 100000 into 1000,00.
        image.ParamBlock[param::decimal_point] = 2;
        image.IdentBlock[33] = 1234;
        image.set_ident_pair32(49, 100000);
        image.IdentBlock[15] = 235;
        // The raw values of sensors 1 to 3 lie in the word pairs from 21, 23 and 25 on.
        for (int i = 0; i < 3; ++i) set_ident_float(image, 21 + 2 * i, static_cast<float>(i + 1));
        set_ident_float(image, 28, 0.5f);
        for (const auto& [index, value] : c.floats) set_ident_float(image, index, value);
        // A case's own words go in last, so they win over the shared values above.
        for (const auto& [index, value] : c.words) image.IdentBlock[index] = value;
        const OnlineView view = online_poll_view(online_window_for(c.type), image, true, Language::english, ',');
        const std::string record = log_full_record(image, view, jan31, ',');
        const std::string start = log_line_start(jan31, &image, ',');
        // Must stop the test on failure: if the record were shorter than its start, the substr
        // below would throw.
        ASSERT_EQ(record.substr(0, start.size()), start);
        EXPECT_EQ(record.substr(start.size()), c.after_start);
    }
}

}  // namespace
}  // namespace gnx
