/*
 * These tests pin down the sealed file format: a body, the end marker 0x1A, then the body's
 * checksum as a signed decimal number. The checksum and the field splitter are tried alone first,
 * then whole files go through write_sealed_file and read_sealed_file in a temporary folder.
 * RecordingUserPort collects what the user would see, so the tests can separate quiet results from
 * reported ones: missing or damaged content reads as empty without a message, while a system error
 * is shown.
 */
#include "files/sealed_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/recording_user_port.h"
#include "temp_folder.h"

namespace gnx {
namespace {

using test::bytes_of;
using test::put_bytes;
using test::RecordingUserPort;
using test::TempFolder;

// With the key 0x4E58A35D, '1' adds 0x31 ^ 0x4E58A35D = 0x4E58A36C to the sum. The expected values
// are computed unsigned and cast at the end, as a signed sum could overflow.
TEST(SealedChecksum, SumsBytesXorKeyWrappingToSigned)
{
    EXPECT_EQ(sealed_checksum(""), 0);
    EXPECT_EQ(sealed_checksum("1"), static_cast<std::int32_t>(0x31u ^ FileCheckKey));
    // Bytes above 0x7F are zero-extended, not sign-extended.
    EXPECT_EQ(sealed_checksum("\xff"), static_cast<std::int32_t>(0xFFu ^ FileCheckKey));
    // Wraps modulo 2^32: 3 x 0x4E58A3xx exceeds 2^32 and reads negative.
    const std::uint32_t three = 3u * (0x7Cu ^ FileCheckKey);
    // '|' is 0x7C, which gives 0x4E58A321 per byte. Three of them make 0xEB09E963, whose top bit
    // is set, so the signed result is negative.
    EXPECT_EQ(sealed_checksum("|||"), static_cast<std::int32_t>(three));
    EXPECT_LT(sealed_checksum("|||"), 0);
}

TEST(NextField, SplitsAtTheSeparatorAndTakesTheRestAtTheEnd)
{
    std::string_view running = "a||bc|tail";
    std::vector<std::string> fields;
    // next_field shortens the view it is given, so repeated calls walk through the text. Four
    // calls use it up; the two extra ones show that reading past the end gives empty fields, just
    // as an empty field between two separators does.
    for (int i = 0; i < 6; ++i) fields.push_back(next_field(running));
    EXPECT_EQ(fields, (std::vector<std::string>{"a", "", "bc", "tail", "", ""}));
    EXPECT_TRUE(running.empty());
}

TEST(SealedFile, RoundTripKeepsEveryByte)
{
    TempFolder folder;
    RecordingUserPort user;
    std::string body;
    // 0x1A is left out because the writer refuses a body that holds the end marker. The other 255
    // values include NUL, CR and LF, which a text-mode or C-string path would alter or cut.
    for (int c = 0; c < 256; ++c)
        if (c != 0x1A) body += static_cast<char>(c);
    const std::string path = folder.file("all_bytes.cfg");

    ASSERT_TRUE(write_sealed_file(path, body, user));
    EXPECT_EQ(bytes_of(path), body + '\x1a' + std::to_string(sealed_checksum(body)));
    EXPECT_EQ(read_sealed_file(path, user), body);
    EXPECT_TRUE(user.shown.empty());
}

// Every way a file can be damaged reads as empty, without a message.
TEST(SealedFile, DamagedFilesReadAsEmpty)
{
    const std::string body = "1|-2|30|";
    const std::string good = seal_text(body);
    const std::string sum = std::to_string(sealed_checksum(body));
    struct Case {
        const char* what;
        std::string content;
    };
    // Each row breaks one rule of the format. The literals are split after "\x1a" because a hex
    // escape takes in every hex digit that follows. The trailer must be exactly what the writer
    // produces, so even a blank, a plus sign or a line break around the right number is refused,
    // and 2147483648 is one above the largest signed 32-bit value.
    const Case cases[] = {
        {"changed digit", "1|-3|30|\x1a" + sum},
        {"trailing line break", good + "\n"},
        {"trailing CR LF", good + "\r\n"},
        {"trailing blank", good + " "},
        {"leading blank in trailer", body + "\x1a " + sum},
        {"plus sign in trailer", body + "\x1a+" + sum},
        {"empty body", "\x1a" "0"},
        {"missing marker", body + sum},
        {"nothing after marker", body + "\x1a"},
        {"trailer not a number", body + "\x1a" "abc"},
        {"trailer in hexadecimal", body + "\x1a" "0x10"},
        {"trailer above 32 bits", body + "\x1a" "2147483648"},
        {"trailer below 32 bits", body + "\x1a" "-2147483649"},
        {"second marker", good + "\x1a" + sum},
        {"empty file", ""},
    };
    TempFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecordingUserPort user;
        // The same file is overwritten for each case, while the user port is new, so a message can
        // be traced to its case.
        const std::string path = folder.file("damaged.vae");
        put_bytes(path, c.content);
        EXPECT_EQ(read_sealed_file(path, user), "");
        EXPECT_TRUE(user.shown.empty());
    }
    // The undamaged file must still read back; without this check a reader that returned nothing
    // at all would pass the loop above.
    RecordingUserPort user;
    put_bytes(folder.file("good.vae"), good);
    EXPECT_EQ(read_sealed_file(folder.file("good.vae"), user), body);
}

TEST(SealedFile, MissingFileReadsEmptyWithoutMessage)
{
    TempFolder folder;
    RecordingUserPort user;
    EXPECT_EQ(read_sealed_file(folder.file("nothing.vae"), user), "");
    // Here the parent folder is missing too, which counts as a missing file and not as an error.
    EXPECT_EQ(read_sealed_file(folder.file("nothing/deeper.vae"), user), "");
    EXPECT_TRUE(user.shown.empty());
}

TEST(SealedFile, UnreadableFileShowsTheSystemText)
{
    TempFolder folder;
    RecordingUserPort user;
    // Opening the folder itself as a file fails for a reason other than absence, so the result is
    // empty and a message appears as well.
    EXPECT_EQ(read_sealed_file(folder.path().string(), user), "");
#ifdef _WIN32
    // Symbolic links take a privilege on Windows: the folder is the case there.
    EXPECT_EQ(user.errors(), (std::vector<std::string>{folder.path().string() + ": Is a directory"}));
#else
    // The two links point at each other, so following either one never reaches a file.
    std::filesystem::create_symlink("back.vae", folder.path() / "loop.vae");
    std::filesystem::create_symlink("loop.vae", folder.path() / "back.vae");
    EXPECT_EQ(read_sealed_file(folder.file("loop.vae"), user), "");
    // The port keeps its messages across both reads, so the folder's error is expected first and
    // the loop's second.
    EXPECT_EQ(user.errors(), (std::vector<std::string>{folder.path().string() + ": Is a directory",
                                                       folder.file("loop.vae") + ": Too many levels of symbolic links"}));
#endif
}

// Only a name with nothing behind it is missing; whatever else keeps a path
// from being looked at is left for the read to report, and nothing throws.
TEST(SealedFile, MissingMeansNothingIsThere)
{
    TempFolder folder;
    put_bytes(folder.file("old.vae"), "1|\x1a");
#ifndef _WIN32  // symbolic links take a privilege on Windows
    std::filesystem::create_symlink("back.vae", folder.path() / "loop.vae");
    std::filesystem::create_symlink("loop.vae", folder.path() / "back.vae");
    std::filesystem::create_symlink("gone.vae", folder.path() / "dangling.vae");
#endif
    // A path that leads through the regular file old.vae counts as missing, as does a link whose
    // target is gone. The empty name stands for the folder itself, which exists, and a link loop
    // is not missing because the lookup fails before it can tell.
    const std::pair<const char*, bool> cases[] = {
        {"nothing.vae", true},  {"old.vae/deeper.vae", true}, {"old.vae", false}, {"", false},
#ifndef _WIN32
        {"dangling.vae", true}, {"loop.vae", false},          {"loop.vae/x", false},
#endif
    };
    for (const auto& [name, missing] : cases) {
        EXPECT_EQ(sealed_file_missing(folder.file(name)), missing) << name;
    }
}

TEST(SealedFile, FailedWriteShowsTheSystemTextAndReportsFailure)
{
    TempFolder folder;
    RecordingUserPort user;
    // The writer does not create parent folders, so the missing one makes the write fail.
    const std::string path = folder.file("missing/x.cfg");
    EXPECT_FALSE(write_sealed_file(path, "a|", user));
    EXPECT_EQ(user.errors(), std::vector<std::string>{path + ": No such file or directory"});
}

TEST(SealedFile, BodyHoldingTheEndMarkerIsRefusedAndOldFileKept)
{
    // Such a file would fail its own check when read back.
    TempFolder folder;
    RecordingUserPort user;
    const std::string path = folder.file("s.cfg");
    ASSERT_TRUE(write_sealed_file(path, "old|", user));
    // The literal is split because 'b' is a hex digit and would become part of the escape.
    EXPECT_FALSE(write_sealed_file(path, "a\x1a" "b|", user));
    EXPECT_EQ(user.errors().size(), 1u);
    // Reading through the seal shows that the old file is still complete, not just present.
    EXPECT_EQ(read_sealed_file(path, user), "old|");
}

}  // namespace
}  // namespace gnx
