// Every writer of the program against the outputs that must not be harmed:
// a FIFO (which would hold an open for ever), a folder, links to a FIFO and
// to devices, a device that fails its writes, and the writer's own input
// under another name. Each is refused with its reason or written in place,
// and stays what it was.
#include "files/output_file.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "files/append_file.h"
#include "files/atomic_file_writer.h"
#include "support/device_nodes.h"
#include "temp_folder.h"

namespace gnx {
namespace {

namespace fs = std::filesystem;
using test::bytes_of;
using test::put_bytes;
using test::TempFolder;

// One writer: writes "new" to path, with `input` as the file it read; the
// error text or nothing.
struct Writer {
    // Shown in the failure traces, but also compared with "append" in the tests to leave out the
    // input cases and to choose the expected content, so renaming that entry changes what is
    // tested.
    const char* name;
    // An empty optional means the write succeeded, so each table entry has to bring its writer's
    // own result into this shape.
    std::function<std::optional<std::string>(const std::string& path, const std::string& input)> write;
};

// The atomic writer and the output file are told which file was the input and can refuse to
// overwrite it. Append is given no input, so its entry drops the second argument.
const Writer writers[] = {
    {"atomic writer", [](const std::string& path, const std::string& input) {
         return write_file_atomically(path, "new", input);
     }},
    {"append", [](const std::string& path, const std::string&) {
         // The bool handed to the callback is ignored because the text is "new" in either case.
         return append_in_one_write(path, [](bool) { return std::string("new"); }).error;
     }},
    {"output file", [](const std::string& path, const std::string& input) -> std::optional<std::string> {
         // An error can come from three steps. A FIFO or folder is refused at opening, a full
         // device opens and then fails in write_all, and what shows up only at the end comes from
         // close. Leaving out one check would lose that reason.
         OutputFile out(path, OutputFile::Mode::replace, input);
         if (!out.is_open()) return out.error();
         if (auto error = out.write_all("new")) return error;
         return out.close();
     }},
};

// The folder every case starts from: the input file, a FIFO, a folder and
// the links.
struct Outputs {
    // The order of the steps counts: the hard link needs unit.vae to exist already, while a
    // symbolic link could be made before its target.
    Outputs()
    {
        fs::create_directory(folder.path() / "devices");
        nodes = test::device_nodes(folder.path() / "devices");
        put_bytes(folder.file("unit.vae"), "configuration");
        // EXPECT and not ASSERT, since ASSERT returns from the function it stands in and
        // GoogleTest does not allow that in a constructor.
        EXPECT_EQ(::mkfifo(folder.file("pipe").c_str(), 0600), 0);
        fs::create_directory(folder.path() / "folder");
        // A relative target is resolved from the folder that holds the link, so this reaches the
        // FIFO in the same test folder whatever the working directory is.
        fs::create_symlink("pipe", folder.path() / "link_to_pipe");
        fs::create_symlink(nodes.null, folder.path() / "link_to_null");
        fs::create_symlink(nodes.full, folder.path() / "link_to_full");
        fs::create_symlink("unit.vae", folder.path() / "link_to_input");
        // A hard link is a full second name of the same inode. Neither its path nor its type gives
        // it away, so a writer has to compare file identity to see that it is the input.
        fs::create_hard_link(folder.path() / "unit.vae", folder.path() / "hard_link.vae");
    }
    // What must stay as it was, whatever a writer did.
    void expect_untouched() const
    {
        EXPECT_EQ(bytes_of(folder.file("unit.vae")), "configuration");
        EXPECT_TRUE(fs::is_fifo(folder.path() / "pipe"));
        EXPECT_TRUE(fs::is_directory(folder.path() / "folder"));
        EXPECT_TRUE(fs::is_empty(folder.path() / "folder"));
        // is_symlink looks at the link itself, while is_fifo and is_character_file follow it. A
        // writer that renamed its new file over the link would be noticed here.
        for (const char* link : {"link_to_pipe", "link_to_null", "link_to_full", "link_to_input"})
            EXPECT_TRUE(fs::is_symlink(folder.path() / link)) << link;
        EXPECT_TRUE(fs::is_character_file(nodes.null));
        EXPECT_TRUE(fs::is_character_file(nodes.full));
    }
    // The device targets: "/dev/null" and "/dev/full" stand for these.
    std::string target(const std::string& name) const
    {
        if (name == "/dev/null") return nodes.null;
        if (name == "/dev/full") return nodes.full;
        // An empty name stays empty so that the writers meet an empty path. A name starting with a
        // dot is joined without being normalized, so "./unit.vae" keeps its "./" and is spelled
        // differently from the input path.
        if (name.empty() || name[0] == '.') return name.empty() ? name : (folder.path() / name).string();
        return folder.file(name);
    }
    // Declared before the nodes because members are destroyed in reverse order: the nodes go
    // first, then the folder they were set up in.
    TempFolder folder;
    test::DeviceNodes nodes;
};

TEST(OutputFile, EveryWriterRefusesWhatIsNotAFileWithItsReason)
{
    struct Case {
        const char* target;  // in the test folder, or absolute
        const char* reason;
        bool input_only;  // refused only by the writers that are told their input
    };
    const Case cases[] = {
        {"pipe", "Is a FIFO", false},
        {"link_to_pipe", "Is a FIFO", false},
        {"folder", "Is a directory", false},
        {"folder/", "Is a directory", false},
        {"/dev/full", "No space left on device", false},
        {"link_to_full", "No space left on device", false},
        {"unit.vae", "Is the input file", true},
        {"hard_link.vae", "Is the input file", true},
        {"link_to_input", "Is the input file", true},
        {"./unit.vae", "Is the input file", true},
        {"", "No such file or directory", false},
    };
    for (const Writer& writer : writers) {
        for (const Case& c : cases) {
            // Append cannot know its input, so for it "unit.vae" is an ordinary file to add to and
            // the expected refusal would not come.
            if (c.input_only && std::string(writer.name) == "append") continue;
            SCOPED_TRACE(std::string(writer.name) + " to " + c.target);
            // Built anew for each pair of writer and target, so damage done in one case cannot
            // spoil the next.
            Outputs outputs;
            if (outputs.nodes.full.empty()) GTEST_SKIP() << outputs.nodes.skip_reason;
            const std::string target = outputs.target(c.target);
            // The message shows an empty path as two quotation marks, giving "\"\": No such file
            // or directory" and not a line that starts with a colon.
            const std::string shown = target.empty() ? "\"\"" : target;
            // Compared again after the write: a temporary file left behind by a refused write
            // would appear as an extra entry.
            const auto before = outputs.folder.entries();

            const auto error = writer.write(target, outputs.folder.file("unit.vae"));

            ASSERT_TRUE(error.has_value());
            // The text names the path as the caller gave it, not what a link leads to:
            // link_to_pipe is reported under its own name.
            EXPECT_EQ(*error, shown + ": " + c.reason);
            EXPECT_EQ(outputs.folder.entries(), before);
            outputs.expect_untouched();
        }
    }
}

TEST(OutputFile, CharacterDevicesAreWrittenInPlaceAndFilesAsFiles)
{
    const char* targets[] = {"/dev/null", "link_to_null", "new.txt", "old.txt"};
    for (const Writer& writer : writers) {
        for (const char* name : targets) {
            SCOPED_TRACE(std::string(writer.name) + " to " + name);
            Outputs outputs;
            if (outputs.nodes.null.empty()) GTEST_SKIP() << outputs.nodes.skip_reason;
            put_bytes(outputs.folder.file("old.txt"), "old ");
            const std::string target = outputs.target(name);

            EXPECT_EQ(writer.write(target, outputs.folder.file("unit.vae")), std::nullopt);

            outputs.expect_untouched();
            // The first letter picks the check: 'n' is new.txt and 'o' is old.txt. "/dev/null" and
            // "link_to_null" match neither, as a null device gives nothing back to compare.
            if (name[0] == 'n') {
                EXPECT_EQ(bytes_of(target), "new");
            } else if (name[0] == 'o') {
                // old.txt starts as "old ", so append must give "old new" and the two replacing
                // writers just "new".
                EXPECT_EQ(bytes_of(target), std::string(writer.name) == "append" ? "old new" : "new");
            }
        }
    }
}

// Opening a FIFO for writing blocks until a reader comes, and none does here, so an examination
// that opened its target would hang this test.
TEST(OutputFile, TellsWhatIsThereWithoutOpeningIt)
{
    Outputs outputs;
    if (outputs.nodes.null.empty()) GTEST_SKIP() << outputs.nodes.skip_reason;
    const OutputTarget pipe = examine_output(outputs.folder.file("link_to_pipe"));
    EXPECT_TRUE(pipe.exists);
    EXPECT_FALSE(pipe.device);
    EXPECT_EQ(pipe.refusal, outputs.folder.file("link_to_pipe") + ": Is a FIFO");

    const OutputTarget null = examine_output(outputs.folder.file("link_to_null"));
    EXPECT_TRUE(null.exists);
    EXPECT_TRUE(null.device);
    EXPECT_EQ(null.refusal, std::nullopt);

    // A missing file is no reason to refuse, as a writer may create it. Naming an input as well
    // must not change that.
    const OutputTarget missing = examine_output(outputs.folder.file("missing.csv"), outputs.folder.file("unit.vae"));
    EXPECT_FALSE(missing.exists);
    EXPECT_EQ(missing.refusal, std::nullopt);

    // Another file is not the input, however alike.
    put_bytes(outputs.folder.file("copy.vae"), "configuration");
    EXPECT_EQ(examine_output(outputs.folder.file("copy.vae"), outputs.folder.file("unit.vae")).refusal, std::nullopt);
}

TEST(OutputFile, OpenedOutputIsBlockingAndCreatedOnlyWhenMissing)
{
    Outputs outputs;
    if (outputs.nodes.full.empty()) GTEST_SKIP() << outputs.nodes.skip_reason;
    OutputFile created(outputs.folder.file("trace.txt"), OutputFile::Mode::replace);
    ASSERT_TRUE(created.is_open()) << created.error().value_or("");
    EXPECT_TRUE(created.created());
    EXPECT_FALSE(created.device());
    // If fcntl failed it would return -1, which has the O_NONBLOCK bit set, so this check fails
    // then too.
    EXPECT_EQ(::fcntl(static_cast<int>(created.native_handle()), F_GETFL) & O_NONBLOCK, 0);
    EXPECT_EQ(created.write_all("line\n"), std::nullopt);
    EXPECT_EQ(created.close(), std::nullopt);

    OutputFile again(outputs.folder.file("trace.txt"), OutputFile::Mode::append);
    ASSERT_TRUE(again.is_open());
    EXPECT_FALSE(again.created());
    EXPECT_EQ(again.write_all("more\n"), std::nullopt);
    again.close();
    EXPECT_EQ(bytes_of(outputs.folder.file("trace.txt")), "line\nmore\n");

    // Opening a full device succeeds; the lack of space is reported only once a byte is written.
    OutputFile full(outputs.nodes.full, OutputFile::Mode::replace);
    ASSERT_TRUE(full.is_open());
    EXPECT_TRUE(full.device());
    EXPECT_EQ(full.write_all("x"), outputs.nodes.full + ": No space left on device");
}

}  // namespace
}  // namespace gnx
