// The Win32 form of the atomic writer: the new content in place or the old
// file untouched, no temporary file left behind, and the refusals with the
// system's reason.
#include <windows.h>

#include <gtest/gtest.h>

#include "files/atomic_file_writer.h"
#include "temp_folder.h"

namespace gnx {
namespace {

using test::bytes_of;
using test::put_bytes;
using test::TempFolder;

// Writes twice to one path, first creating the file and then replacing it, and reads the raw bytes
// back each time.
TEST(Win32AtomicFileWriter, NewAndReplacedFilesHoldExactlyTheNewBytes)
{
    TempFolder folder;
    const std::string path = folder.file("config.vae");
    // The explicit length 9 keeps the bytes after the embedded NUL: five letters, NUL, CR, LF and
    // 0xff. A write that stopped at the NUL or translated line ends would change them.
    const std::string first("first\0\r\n\xff", 9);
    EXPECT_EQ(write_file_atomically(path, first), std::nullopt);
    EXPECT_EQ(bytes_of(path), first);

    // Longer than "new", so a write over the old bytes without truncation would leave a tail
    // behind.
    put_bytes(path, "old content that is longer than the new one");
    EXPECT_EQ(write_file_atomically(path, "new"), std::nullopt);
    EXPECT_EQ(bytes_of(path), "new");
    // A temporary file left by either write would appear here as a second entry.
    EXPECT_EQ(folder.entries(), std::set<std::string>{"config.vae"});
}

// Gives the path as UTF-8 bytes in a plain string; path::string() would go through the system's
// narrow encoding, which may lack some characters.
std::string utf8(const std::filesystem::path& p)
{
    const auto text = p.u8string();
    return std::string(text.begin(), text.end());
}

TEST(Win32AtomicFileWriter, BackslashPathsAndNamesBeyondLatin1AreWritten)
{
    TempFolder folder;
    const std::u8string name = u8"Prüfstand Öl ✓.vae";
    std::string path = utf8(folder.path()) + "\\" + std::string(name.begin(), name.end());
    EXPECT_EQ(write_file_atomically(path, "x"), std::nullopt);
    // Built from char8_t, so the library decodes it as UTF-8; a writer that read its bytes in
    // another encoding would have created a differently named file.
    const std::filesystem::path written = folder.path() / name;
    EXPECT_TRUE(std::filesystem::is_regular_file(written));
    EXPECT_EQ(std::filesystem::file_size(written), 1u);
}

TEST(Win32AtomicFileWriter, RefusalsNameThePathAndLeaveEverythingAsItWas)
{
    TempFolder folder;
    std::filesystem::create_directory(folder.path() / "sub");
    const std::string kept = folder.file("kept.vae");
    put_bytes(kept, "kept");

    struct Case {
        std::string path;
        const char* why;
    };
    const Case cases[] = {
        {folder.file("sub"), "a folder"},
        {folder.file("missing/config.vae"), "a folder that does not exist"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        const auto error = write_file_atomically(c.path, "new");
        ASSERT_TRUE(error.has_value());
        // rfind from position 0 matches only at the start, so the message must open with the path.
        EXPECT_EQ(error->rfind(c.path + ": ", 0), 0u) << *error;
        // The 2 stands for ": "; some reason has to follow it.
        EXPECT_GT(error->size(), c.path.size() + 2) << *error;
    }
    // A character device is written in place, never replaced, as on Linux.
    EXPECT_EQ(write_file_atomically("NUL", "new"), std::nullopt);
    EXPECT_EQ(bytes_of(kept), "kept");
    // Neither a temporary file, a "missing" folder nor a file called NUL may have appeared.
    EXPECT_EQ(folder.entries(), (std::set<std::string>{"kept.vae", "sub"}));
}

}  // namespace
}  // namespace gnx
