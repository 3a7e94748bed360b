// The Windows form of the output check: a folder refused with its reason, the
// writer's input refused under another spelling of its path, the NUL device
// written in place.
#include "files/output_file.h"

#include <gtest/gtest.h>

#include <string>

#include "files/append_file.h"
#include "files/atomic_file_writer.h"
#include "temp_folder.h"

namespace gnx {
namespace {

using test::bytes_of;
using test::put_bytes;
using test::TempFolder;

TEST(Win32OutputFile, FolderAndInputAreRefusedAndNulIsWrittenInPlace)
{
    TempFolder folder;
    std::filesystem::create_directory(folder.path() / "sub");
    const std::string input = folder.file("unit.vae");
    put_bytes(input, "configuration");

    EXPECT_EQ(write_file_atomically(folder.file("sub"), "new"), folder.file("sub") + ": Is a directory");
    const std::string other_spelling = (folder.path() / "sub" / ".." / "unit.vae").string();
    EXPECT_EQ(write_file_atomically(other_spelling, "new", input), other_spelling + ": Is the input file");
    EXPECT_EQ(bytes_of(input), "configuration");

    const OutputTarget nul = examine_output("NUL");
    EXPECT_TRUE(nul.device);
    EXPECT_EQ(nul.refusal, std::nullopt);
    EXPECT_EQ(append_in_one_write("NUL", [](bool) { return std::string("line"); }).error, std::nullopt);

    OutputFile out(folder.file("trace.txt"), OutputFile::Mode::replace);
    ASSERT_TRUE(out.is_open()) << out.error().value_or("");
    EXPECT_TRUE(out.created());
    EXPECT_EQ(out.write_all("line\n"), std::nullopt);
    EXPECT_EQ(out.close(), std::nullopt);
    EXPECT_EQ(bytes_of(folder.file("trace.txt")), "line\n");
}

}  // namespace
}  // namespace gnx
