/*
 * Checks that the program's settings survive being turned into one line of fields separated by
 * '|', sealed with a checksum, written and read back. Single numbers out of range are clamped or
 * set to a default, whereas a damaged seal or an unreadable access code record discards the whole
 * line in favour of the defaults. An optional tenth field holds a salted hash of the access code
 * and is left out while the factory code applies. Most tests go through a temporary folder and a
 * recording user port, which must stay empty because reading bad settings shows the user no
 * message.
 */
#include "files/settings_file.h"

#include <gtest/gtest.h>

#include "files/access_code.h"

#include <filesystem>
#include <regex>

#include "files/sealed_file.h"
#include "support/recording_user_port.h"
#include "temp_folder.h"

namespace gnx {
namespace {

using test::bytes_of;
using test::put_bytes;
using test::RecordingUserPort;
using test::TempFolder;

// Number of entries in the list of log rates, passed to each read. The highest index accepted is
// therefore 8.
constexpr int log_rate_count = 9;

// Its text is "COM3|2|5|1||0|6||1|": port, baud, address, language, log file, log rate, sensor
// type, program file, parity. The two file names are unset and give the empty fields, and several
// tests below spell this line out.
ProgramSettings example_settings()
{
    ProgramSettings s;
    s.PortName = "COM3";
    s.BaudIndex = 2;
    s.SlaveAddress = 5;
    s.LanguageIndex = 1;
    s.LogRateIndex = 0;
    s.SensorType = 6;
    s.parity_index = 1;
    return s;
}

TEST(SettingsFile, ExampleSettingsGiveTheKnownFileByteForByte)
{
    TempFolder folder;
    RecordingUserPort user;
    const std::string path = folder.file(std::string(settings_file_name));
    ASSERT_TRUE(write_settings_file(path, example_settings(), user));

    EXPECT_EQ(settings_to_text(example_settings()), "COM3|2|5|1||0|6||1|");
    // 19 bytes, each XOR 0x4E58A35D, summed modulo 2^32: -795599522.
    EXPECT_EQ(bytes_of(path), "COM3|2|5|1||0|6||1|\x1a-795599522");
}

// Sets the fields that the example leaves empty or zero, so that a field lost or swapped on the
// way would show. Log rate 8 and parity 2 are the highest values that reading leaves unclamped.
TEST(SettingsFile, RoundTripKeepsEveryField)
{
    TempFolder folder;
    RecordingUserPort user;
    ProgramSettings s = example_settings();
    s.LogFileName = "/home/service/log";
    s.LogRateIndex = 8;
    s.ExecFileName = "/opt/tools/flash";
    s.parity_index = 2;
    s.SensorType = 12;
    const std::string path = folder.file("GNX_CONFIG.CFG");
    ASSERT_TRUE(write_settings_file(path, s, user));

    const ProgramSettings r = read_settings_file(path, user, log_rate_count);
    EXPECT_EQ(settings_to_text(r), settings_to_text(s));
    EXPECT_EQ(r.LogFileName, s.LogFileName);
    EXPECT_EQ(r.ExecFileName, s.ExecFileName);
    EXPECT_TRUE(user.shown.empty());
}

// Two rules meet here. Text that is no number, or does not fit 32 bits, gives the field's default,
// while a readable number out of range is mostly moved to the nearest limit.
TEST(SettingsFile, DefaultsAndClamps)
{
    struct Case {
        const char* what;
        std::string text;
        int baud, address, language, log_rate, sensor, parity;
    };
    // Baud 7 becomes 3 and address 300 becomes 255, but baud 99999999999 gives the default 1 and
    // not the limit 3. Language is the exception: 5 goes back to 0 instead of to the highest
    // index. Sensor type 11 is kept as it is.
    const Case cases[] = {
        {"empty text", "", 1, 1, 0, 0, 0, 0},
        {"empty number fields", "COM1|||||||||", 1, 1, 0, 0, 0, 0},
        {"not numbers", "COM1|x|y|z||r|s||p|", 1, 1, 0, 0, 0, 0},
        {"address 0", "COM1|1|0|0||0|0||0|", 1, 1, 0, 0, 0, 0},
        {"address 300", "COM1|1|300|0||0|0||0|", 1, 255, 0, 0, 0, 0},
        {"language 5", "COM1|1|1|5||0|0||0|", 1, 1, 0, 0, 0, 0},
        {"language -1", "COM1|1|1|-1||0|0||0|", 1, 1, 0, 0, 0, 0},
        {"baud 7", "COM1|7|1|2||0|0||0|", 3, 1, 2, 0, 0, 0},
        {"baud -2", "COM1|-2|1|0||0|0||0|", 0, 1, 0, 0, 0, 0},
        {"log rate past the list", "COM1|1|1|0||9|0||0|", 1, 1, 0, 8, 0, 0},
        {"log rate negative", "COM1|1|1|0||-3|0||0|", 1, 1, 0, 0, 0, 0},
        {"parity 3", "COM1|1|1|0||0|0||3|", 1, 1, 0, 0, 0, 2},
        {"parity -1", "COM1|1|1|0||0|0||-1|", 1, 1, 0, 0, 0, 0},
        {"sensor type kept", "COM1|0|17|1||4|11||1|", 0, 17, 1, 4, 11, 1},
        {"number out of 32-bit range", "COM1|99999999999|1|0||0|0||0|", 1, 1, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ProgramSettings s = settings_from_text(c.text, log_rate_count);
        EXPECT_EQ(s.BaudIndex, c.baud);
        EXPECT_EQ(s.SlaveAddress, c.address);
        EXPECT_EQ(s.LanguageIndex, c.language);
        EXPECT_EQ(s.LogRateIndex, c.log_rate);
        EXPECT_EQ(s.SensorType, c.sensor);
        EXPECT_EQ(s.parity_index, c.parity);
    }
}

TEST(SettingsFile, MissingOrDamagedFileGivesAllDefaults)
{
    TempFolder folder;
    const std::string damaged = folder.file("GNX_CONFIG.CFG");
    // The literal is split because a hex escape takes all hex digits that follow: "\x1a1" would be
    // read as one character too large for a byte.
    put_bytes(damaged, "COM3|2|5|1||0|6||1|\x1a" "1");
    const ProgramSettings defaults;
    for (const std::string& path : {damaged, folder.file("missing.cfg")}) {
        RecordingUserPort user;
        const ProgramSettings s = read_settings_file(path, user, log_rate_count);
        EXPECT_EQ(settings_to_text(s), settings_to_text(defaults)) << path;
        // The defaults written out, so that a change to them is noticed here: no port name, baud
        // index 1, address 1 and zero for the remaining numbers.
        EXPECT_EQ(settings_to_text(s), "|1|1|0||0|0||0|");
        EXPECT_TRUE(user.shown.empty());
    }
}

// A file that is there but not readable whole is told from a missing one.
TEST(SettingsFile, UnreadableFileIsToldFromAMissingOneAndKeptAsBad)
{
    TempFolder folder;
    const std::string path = folder.file("GNX_CONFIG.CFG");
    // Sealed by the program's own function, so its checksum is right and the cut-off case fails
    // for its missing end alone.
    const std::string whole = seal_text("COM3|2|5|1||0|6||1|");
    struct Case {
        std::string bytes;
        bool unreadable;
    };
    // The last row has a correct checksum and still counts as unreadable, because the tenth field
    // cannot be understood. A good seal alone is not enough.
    const Case cases[] = {
        {whole, false},
        {"COM3|2|5|1||0|6||1|\x1a" "1", true},                   // wrong checksum
        {whole.substr(0, 10), true},                             // cut off
        {"", true},                                              // empty
        {seal_text("COM3|2|5|1||0|6||1|sha256$00$00|"), true},  // access code not readable
    };
    RecordingUserPort user;
    // A missing file is the normal state before the first save, so it gives defaults without being
    // called unreadable.
    EXPECT_FALSE(read_settings_file_checked(folder.file("missing.cfg"), user, log_rate_count).unreadable);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        put_bytes(path, c.bytes);
        const SettingsFileRead read = read_settings_file_checked(path, user, log_rate_count);
        EXPECT_EQ(read.unreadable, c.unreadable);
        if (c.unreadable) {
            EXPECT_EQ(settings_to_text(read.settings), settings_to_text(ProgramSettings{}));
        }
    }
    EXPECT_TRUE(user.shown.empty());

    // The content does not matter to keep_unreadable_settings_file, which is given only the path;
    // the words just show which file ended up where.
    put_bytes(path, "first");
    KeptFile kept = keep_unreadable_settings_file(path);
    EXPECT_TRUE(kept.kept);
    EXPECT_FALSE(kept.replaced_older);
    // The file is moved, not copied: its old name must be free afterwards.
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_EQ(bytes_of(path + ".bad"), "first");
    put_bytes(path, "second");  // the newest is kept
    kept = keep_unreadable_settings_file(path);
    EXPECT_TRUE(kept.kept);
    EXPECT_TRUE(kept.replaced_older);
    EXPECT_EQ(bytes_of(path + ".bad"), "second");

    // Never over something that is not a file, and never a folder itself.
    std::filesystem::remove(path + ".bad");
    // With a folder standing where the copy should go, the move has to fail, name the ".bad" path
    // in its error and leave the settings file in place.
    std::filesystem::create_directory(path + ".bad");
    put_bytes(path, "third");
    kept = keep_unreadable_settings_file(path);
    EXPECT_FALSE(kept.kept);
    ASSERT_TRUE(kept.error_text);
    EXPECT_NE(kept.error_text->find(".bad"), std::string::npos);
    EXPECT_EQ(bytes_of(path), "third");
    std::filesystem::remove(path);
    std::filesystem::create_directory(path);
    EXPECT_FALSE(keep_unreadable_settings_file(path).kept);
    EXPECT_TRUE(std::filesystem::is_directory(path));
}

TEST(SettingsFile, PathsWithCharactersAboveLatin1SurviveSaveAndLoad)
{
    TempFolder folder;
    RecordingUserPort user;
    ProgramSettings s;
    // None of these characters exists in Latin-1, so a save that converted the text to one byte
    // per character would lose them.
    s.LogFileName = "/home/\xe6\x9d\xb1\xe4\xba\xac/Messung \xe2\x82\xac/log";  // Tokyo, euro sign
    s.ExecFileName = "/opt/\xf0\x9f\x94\xa7/tool";                               // four-byte character
    s.PortName = "/dev/ttyUSB0";
    const std::string path = folder.file("GNX_CONFIG.CFG");
    ASSERT_TRUE(write_settings_file(path, s, user));
    const ProgramSettings r = read_settings_file(path, user, log_rate_count);
    EXPECT_EQ(r.LogFileName, s.LogFileName);
    EXPECT_EQ(r.ExecFileName, s.ExecFileName);
    EXPECT_EQ(r.PortName, s.PortName);
}

// A serial device server's name: the colons, brackets, zone and slashes of
// an address keep their places in the file's fields.
TEST(SettingsFile, NetworkPortNamesSurviveSaveAndLoad)
{
    TempFolder folder;
    RecordingUserPort user;
    const std::string path = folder.file("GNX_CONFIG.CFG");
    // The names contain ':', '/', '[', ']' and '%', but no '|', the one printable character that
    // ends a field.
    for (const char* name : {"tcp://192.168.127.254:4001", "tcp://[fe80::1%eth0]:502", "tcp://nport-hall3.local:950"}) {
        SCOPED_TRACE(name);
        ProgramSettings s = example_settings();
        s.PortName = name;
        ASSERT_TRUE(write_settings_file(path, s, user));
        const ProgramSettings r = read_settings_file(path, user, log_rate_count);
        EXPECT_EQ(r.PortName, name);
        EXPECT_EQ(settings_to_text(r), settings_to_text(s));
    }
    EXPECT_TRUE(user.shown.empty());
}

TEST(SettingsFile, OneBytePerCharacterTextFromOlderFilesIsReadAsLatin1)
{
    // The byte 0xFC followed by 'l' is not valid UTF-8, which marks the text as one byte per
    // character. It is read as Latin-1 and becomes the two bytes C3 BC.
    const ProgramSettings s = settings_from_text("COM1|1|1|0|C:\\M\xfcller\\log||0||0|", log_rate_count);
    EXPECT_EQ(s.LogFileName, "C:\\M\xc3\xbcller\\log");
}

TEST(SettingsFile, TextFieldThatWouldBreakTheFieldsIsStoredEmpty)
{
    ProgramSettings s = example_settings();
    // Written as it is, this '|' would end the field early and push the log rate and all later
    // fields one place on. The 0x1A in the next name would look like the end of the sealed text.
    s.LogFileName = "/tmp/a|b";
    s.ExecFileName = "/tmp/\x1a";
    const ProgramSettings r = settings_from_text(settings_to_text(s), log_rate_count);
    EXPECT_EQ(r.LogFileName, "");
    EXPECT_EQ(r.ExecFileName, "");
    // Only the two offending names are lost; the other seven fields keep their values.
    EXPECT_EQ(settings_to_text(r), "COM3|2|5|1||0|6||1|");
}

TEST(AccessCode, FactoryCodeMatchesByDefaultAndIsNotWritten)
{
    const ProgramSettings s;
    EXPECT_TRUE(access_code_matches(s, "--83--"));
    // Near misses on both sides, one character short and one too many, show that the whole code is
    // compared and not just a beginning.
    for (const char* wrong : {"", "--83-", "--83---", "--84--", "83"}) EXPECT_FALSE(access_code_matches(s, wrong)) << wrong;
    EXPECT_EQ(settings_to_text(s).find("pbkdf2"), std::string::npos);
    // A line of nine fields carries no record, and that means the factory code applies.
    EXPECT_TRUE(access_code_matches(settings_from_text("COM3|2|5|1||0|6||1|", log_rate_count), "--83--"));

    // Set back to the factory code, the file is the nine fields again.
    ProgramSettings changed = example_settings();
    ASSERT_TRUE(set_access_code(changed, "Geheim-42"));
    // Choosing the factory code again must remove the record made one line above, not store a hash
    // of the factory code.
    ASSERT_TRUE(set_access_code(changed, "--83--"));
    EXPECT_EQ(settings_to_text(changed), "COM3|2|5|1||0|6||1|");
    EXPECT_TRUE(access_code_matches(changed, "--83--"));
}

TEST(AccessCode, ChangedCodeIsStoredOnlyAsSaltedHashAndMatchesAfterReload)
{
    TempFolder folder;
    RecordingUserPort user;
    ProgramSettings s = example_settings();
    s.LogFileName = "/home/service/log";
    ASSERT_TRUE(set_access_code(s, "Geheim-42"));
    EXPECT_TRUE(access_code_matches(s, "Geheim-42"));

    const std::string path = folder.file("GNX_CONFIG.CFG");
    ASSERT_TRUE(write_settings_file(path, s, user));
    const std::string file = bytes_of(path);
    EXPECT_EQ(file.find("Geheim"), std::string::npos);
    const std::string nine_fields = "COM3|2|5|1|/home/service/log|0|6||1|";
    // rfind with start position 0 can match only at the very beginning, so this tests for a
    // prefix.
    ASSERT_EQ(file.rfind(nine_fields, 0), 0u) << file;
    // What lies between the nine fields and the end marker. The difference of the two positions is
    // the length, and the closing '|' is included.
    const std::string tenth = file.substr(nine_fields.size(), file.find(SealedEndMarker) - nine_fields.size());
    // Scheme, count, salt and hash are separated by '$'. 32 hex digits are a salt of 16 bytes, and
    // 64 are the 32 bytes of a SHA-256 result.
    EXPECT_TRUE(std::regex_match(tenth, std::regex(R"(pbkdf2-sha256\$10000\$[0-9a-f]{32}\$[0-9a-f]{64}\|)"))) << tenth;

    const ProgramSettings r = read_settings_file(path, user, log_rate_count);
    EXPECT_EQ(settings_to_text(r), settings_to_text(s));
    EXPECT_TRUE(user.shown.empty());
    EXPECT_TRUE(access_code_matches(r, "Geheim-42"));
    // Includes a change of case, a trailing space and the factory code, which must stop working
    // once another code is set.
    for (const char* wrong : {"Geheim-43", "geheim-42", "Geheim-42 ", "Geheim-4", "", "--83--"})
        EXPECT_FALSE(access_code_matches(r, wrong)) << wrong;

    // The same code set twice gets a new salt, so the stored text differs.
    ProgramSettings again = s;
    ASSERT_TRUE(set_access_code(again, "Geheim-42"));
    EXPECT_NE(again.access_code_record, s.access_code_record);
    EXPECT_TRUE(access_code_matches(again, "Geheim-42"));
}

// Records made by another PBKDF2-HMAC-SHA256 implementation (Python's
// hashlib.pbkdf2_hmac): the scheme is the standard one, whatever count and
// salt length the record names.
TEST(AccessCode, RecordsOfTheStandardSchemeFromElsewhereAreChecked)
{
    struct Case {
        const char* record;
        const char* code;
    };
    // The second record differs from what the program writes, with a count of 1000 and a salt of
    // 32 bytes. Checking must take both from the record instead of assuming 10000 and 16.
    const Case cases[] = {
        {"pbkdf2-sha256$10000$0123456789abcdeffedcba9876543210$"
         "330890a6482e16bb7040baab968667c3a3ae0c4a5ca7129ed6825981d85ab255",
         "Geheim-42"},
        {"pbkdf2-sha256$1000$000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f$"
         "7edc96b6ef058364320e30bf9c4d148b4fde9245fdc80a8b2ea9a1c65db542e9",
         "Zugang-\xc3\x84\xc3\x96"},  // the code's UTF-8 bytes
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record);
        const ProgramSettings s =
            settings_from_text(std::string("COM3|2|5|1||0|6||1|") + c.record + "|", log_rate_count);
        // The record is kept word for word, so saving again does not alter it.
        EXPECT_EQ(s.access_code_record, c.record);
        EXPECT_EQ(s.PortName, "COM3");
        EXPECT_TRUE(access_code_matches(s, c.code));
        EXPECT_FALSE(access_code_matches(s, "--83--"));
    }
}

TEST(AccessCode, TenthFieldThatCannotBeReadGivesTheFactoryDefaults)
{
    const std::string salt = "0123456789abcdeffedcba9876543210";
    const std::string hash = "330890a6482e16bb7040baab968667c3a3ae0c4a5ca7129ed6825981d85ab255";
    const std::string good = "pbkdf2-sha256$10000$" + salt + "$" + hash + "|";
    struct Case {
        const char* what;
        std::string after_nine_fields;
    };
    // Each row breaks one rule of the good record. salt.substr(2) drops two hex digits and so one
    // byte, leaving 15, while hash.substr(1) + "g" keeps the length at 64 so that only the wrong
    // digit can be the cause.
    const Case cases[] = {
        {"salted SHA-256 digest of earlier versions",
         "sha256$9c1f5e7a3b20d846e1c07fa25b3d9e14$f127dcdbc13364a14ee69dd3985f5fa0bd1155341dc2bbe8a7b3c1f4542ead01|"},
        {"unknown scheme", "pbkdf2-sha512$10000$" + salt + "$" + hash + "|"},
        {"code in the clear", "Geheim-42|"},
        {"empty tenth field", "|"},
        {"count below 1000", "pbkdf2-sha256$999$" + salt + "$" + hash + "|"},
        {"count above 1000000", "pbkdf2-sha256$1000001$" + salt + "$" + hash + "|"},
        {"count past 32 bits", "pbkdf2-sha256$99999999999$" + salt + "$" + hash + "|"},
        {"count with a leading zero", "pbkdf2-sha256$010000$" + salt + "$" + hash + "|"},
        {"count with a sign", "pbkdf2-sha256$+10000$" + salt + "$" + hash + "|"},
        {"count missing", "pbkdf2-sha256$$" + salt + "$" + hash + "|"},
        {"salt shorter than 16 bytes", "pbkdf2-sha256$10000$" + salt.substr(2) + "$" + hash + "|"},
        {"salt of odd length", "pbkdf2-sha256$10000$" + salt + "0$" + hash + "|"},
        {"salt in capitals", "pbkdf2-sha256$10000$0123456789ABCDEFFEDCBA9876543210$" + hash + "|"},
        {"hash one byte short", "pbkdf2-sha256$10000$" + salt + "$" + hash.substr(2) + "|"},
        {"hash one byte long", "pbkdf2-sha256$10000$" + salt + "$" + hash + "00|"},
        {"hash not hex", "pbkdf2-sha256$10000$" + salt + "$" + hash.substr(1) + "g|"},
        {"hash missing", "pbkdf2-sha256$10000$" + salt + "|"},
        {"part added", "pbkdf2-sha256$10000$" + salt + "$" + hash + "$00|"},
        {"eleventh field", good + "x|"},
    };
    // The unbroken record has to work first; otherwise the refusals below could come from a
    // mistake in the shared salt or hash.
    ASSERT_TRUE(access_code_matches(settings_from_text("COM3|2|5|1||0|6||1|" + good, log_rate_count), "Geheim-42"));
    TempFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string text = "COM3|2|5|1||0|6||1|" + c.after_nine_fields;
        const std::string path = folder.file("GNX_CONFIG.CFG");
        put_bytes(path, seal_text(text));
        RecordingUserPort user;
        // Runs the same checks on the text read directly and on the sealed file, so both ways in
        // must treat a bad tenth field alike.
        for (const ProgramSettings& s : {settings_from_text(text, log_rate_count),
                                         read_settings_file(path, user, log_rate_count)}) {
            // Even the port name COM3 is dropped, although the first nine fields are readable: a
            // bad record makes the whole line count as unreadable.
            EXPECT_EQ(settings_to_text(s), "|1|1|0||0|0||0|");
            EXPECT_EQ(s.access_code_record, factory_access_code_record);
        }
        EXPECT_TRUE(user.shown.empty());
    }
}

}  // namespace
}  // namespace gnx
