/*
 * Checks how UTF-8 text becomes one byte per character for text files, and how such a file is
 * written. A table of conversions covers characters that fit Latin-1, those with a near form,
 * those that become '?' and bytes that are not valid UTF-8. The file tests then pass text through
 * the same conversion, replace an older file and look at the error shown when the target is a
 * folder.
 */
#include "files/text_file.h"

#include <gtest/gtest.h>

#include "files/latin1_text.h"
#include "support/recording_user_port.h"
#include "temp_folder.h"

namespace gnx {
namespace {

using test::bytes_of;
using test::put_bytes;
using test::RecordingUserPort;
using test::TempFolder;

struct Conversion {
    const char* what;
    std::string utf8;
    std::string latin1;
    // Counts just the characters that became '?'. One given its nearest form is not counted, so an
    // apostrophe, a euro sign and a dash in a row give 1.
    std::size_t replaced;
};

// Literals are split where a hex digit follows an escape, as in "\x9f" "e", since the 'e' would
// otherwise join the escape. The NUL row gives its length because a plain literal would stop at
// the zero byte.
const Conversion conversions[] = {
    {"ASCII", "Addr; +1\r\n", "Addr; +1\r\n", 0},
    {"two-byte Latin-1", "Gr\xc3\xbc\xc3\x9f" "e \xc2\xb0" "C", "Gr\xfc\xdf" "e \xb0" "C", 0},
    {"last Latin-1 character", "\xc3\xbf", "\xff", 0},
    {"first character above Latin-1", "\xc4\x80", "?", 1},
    {"euro sign", "\xe2\x82\xac" "5", "?5", 1},
    // Typographic characters: their nearest Latin-1 form, not '?'.
    {"apostrophe as the French captions write it", "5.3 Dur\xc3\xa9" "e  de l\xe2\x80\x99impulsion",
     "5.3 Dur\xe9" "e  de l\xb4impulsion", 0},
    {"single quotation marks", "\xe2\x80\x98" "a\xe2\x80\x99", "`a\xb4", 0},
    {"double quotation marks", "\xe2\x80\x9c" "a\xe2\x80\x9d \xe2\x80\x9e" "b", "\"a\" \"b", 0},
    {"dashes and the minus sign", "4\xe2\x80\x93" "20 mA \xe2\x80\x94 \xe2\x88\x92" "1", "4-20 mA - -1", 0},
    {"ellipsis", "Read\xe2\x80\xa6", "Read...", 0},
    {"narrow no-break and thin spaces", "1\xe2\x80\xaf" "000\xe2\x80\x89" "h", "1\xa0" "000 h", 0},
    {"nearest forms and a question mark", "\xe2\x80\x99\xe2\x82\xac\xe2\x80\x93", "\xb4?-", 1},
    {"four-byte character", "a\xf0\x9f\x98\x80" "b", "a?b", 1},
    {"lone Latin-1 byte passes through", "M\xfcller", "M\xfcller", 0},
    {"overlong form passes through", "\xc0\xaf", "\xc0\xaf", 0},
    {"surrogate passes through", "\xed\xa0\x80", "\xed\xa0\x80", 0},
    {"cut sequence at the end", "x\xe2\x82", "x\xe2\x82", 0},
    {"NUL byte kept", std::string("a\0b", 3), std::string("a\0b", 3), 0},
};

TEST(Latin1Text, OneBytePerCharacterAndQuestionMarkAboveLatin1)
{
    for (const Conversion& c : conversions) {
        SCOPED_TRACE(c.what);
        // No row expects 99, so a conversion that left the count unset would fail even where 0 is
        // expected.
        std::size_t replaced = 99;
        EXPECT_EQ(utf8_to_latin1(c.utf8, &replaced), c.latin1);
        EXPECT_EQ(replaced, c.replaced);
    }
}

TEST(Latin1Text, EveryByteSurvivesTheWayThroughUtf8)
{
    std::string all;
    // The counter is an int because an unsigned char would wrap from 255 to 0 and never end the
    // loop.
    for (int c = 0; c < 256; ++c) all += static_cast<char>(c);
    const std::string utf8 = latin1_to_utf8(all);
    EXPECT_TRUE(is_valid_utf8(utf8));
    EXPECT_EQ(utf8_to_latin1(utf8), all);
    EXPECT_FALSE(is_valid_utf8("M\xfcller"));
}

TEST(TextFile, WritesTheConvertedBytesWithoutTrailer)
{
    TempFolder folder;
    RecordingUserPort user;
    const std::string path = folder.file("protocol.csv");
    // Longer than the new text, so leftover bytes would show if the old content were not fully
    // replaced.
    put_bytes(path, "an older and longer protocol file");
    ASSERT_TRUE(write_text_file(path, "Gr\xc3\xbc\xc3\x9f" "e;\xe2\x82\xac\r\n", user));
    EXPECT_EQ(bytes_of(path), "Gr\xfc\xdf" "e;?\r\n");
    EXPECT_TRUE(user.shown.empty());
}

TEST(TextFile, FailedWriteShowsTheSystemTextAndKeepsTheOldFile)
{
    TempFolder folder;
    RecordingUserPort user;
    // A folder under the file's name makes the write fail without depending on access rights,
    // which would not stop a test run as root.
    std::filesystem::create_directory(folder.path() / "sensor_dump.txt");
    const std::string path = folder.file("sensor_dump.txt");
    EXPECT_FALSE(write_text_file(path, "dump", user));
    // Compares the whole list, so a second message for the same failure would be noticed too.
    EXPECT_EQ(user.errors(), std::vector<std::string>{path + ": Is a directory"});
    EXPECT_TRUE(std::filesystem::is_directory(path));
}

}  // namespace
}  // namespace gnx
