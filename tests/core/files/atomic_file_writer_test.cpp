/*
 * Checks that an atomic save either replaces the whole content or leaves the target and its folder
 * as they were, with an error text naming the path. The tests work on real files in a temporary
 * folder of their own: they put the old state there, call write_file_atomically, and compare
 * bytes, permission bits or folder entries, where a left-over temporary file would show up. The
 * disk that refuses a save is mounted in a forked child, which sends its findings to the parent
 * through a pipe and its verdict through the exit code.
 */
#include "files/atomic_file_writer.h"

#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "temp_folder.h"

namespace gnx {
namespace {

using test::bytes_of;
using test::put_bytes;
using test::TempFolder;

// Masks off the file type, leaving the permission, set-id and sticky bits. stat follows symbolic
// links, so a link yields its target's mode.
mode_t mode_of(const std::string& path)
{
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    return info.st_mode & 07777;
}

TEST(AtomicFileWriter, ReplacesTheContentAndKeepsThePermissionBits)
{
    TempFolder folder;
    const std::string path = folder.file("config.vae");
    // Longer than the new content, so that a write over it without truncation would leave a
    // visible tail.
    put_bytes(path, "old content that is longer than the new one");
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);

    // The length is given because the literal holds a null byte, at which a conversion without it
    // would stop: 3 + 1 + 5 + 1 = 10 bytes.
    EXPECT_EQ(write_file_atomically(path, std::string("new\0bytes\xff", 10)), std::nullopt);

    EXPECT_EQ(bytes_of(path), std::string("new\0bytes\xff", 10));
    EXPECT_EQ(mode_of(path), 0640u);
    EXPECT_EQ(folder.entries(), std::set<std::string>{"config.vae"});
}

TEST(AtomicFileWriter, NewFileGetsTheUsualModeLessTheUmask)
{
    TempFolder folder;
    // The umask belongs to the whole process, so it is put back before the first assertion that
    // can leave the test. 0666 less 027 gives the 0640 expected below.
    const mode_t old_mask = ::umask(027);
    const auto error = write_file_atomically(folder.file("new.txt"), "x");
    ::umask(old_mask);
    ASSERT_EQ(error, std::nullopt);
    EXPECT_EQ(mode_of(folder.file("new.txt")), 0640u);
}

TEST(AtomicFileWriter, WritesThroughASymbolicLinkAndKeepsTheLink)
{
    TempFolder folder;
    std::filesystem::create_directory(folder.path() / "real");
    put_bytes(folder.file("real/settings.cfg"), "old");
    // A relative link target counts from the link's own folder, not from the working directory.
    std::filesystem::create_symlink("real/settings.cfg", folder.path() / "link.cfg");

    ASSERT_EQ(write_file_atomically(folder.file("link.cfg"), "new"), std::nullopt);

    EXPECT_TRUE(std::filesystem::is_symlink(folder.path() / "link.cfg"));
    EXPECT_EQ(bytes_of(folder.file("real/settings.cfg")), "new");
    EXPECT_EQ(folder.entries(), (std::set<std::string>{"link.cfg", "real"}));
}

TEST(AtomicFileWriter, TargetWithTheLongestPossibleNameIsReplaced)
{
    // The temporary name is built from the target's name and must still fit.
    TempFolder folder;
    // 255 bytes is the limit of one name on the usual Linux file systems; adding even one
    // character to it would fail.
    const std::string path = folder.file(std::string(255, 'n'));
    put_bytes(path, "old");
    ASSERT_EQ(write_file_atomically(path, "new"), std::nullopt);
    EXPECT_EQ(bytes_of(path), "new");
    EXPECT_EQ(folder.entries().size(), 1u);
}

// Each failure reports the path with the system's text, leaves whatever was
// at the target exactly as it was and leaves no temporary file behind.
TEST(AtomicFileWriter, FailedSaveLeavesEverythingAsItWas)
{
    struct Case {
        const char* what;
        const char* target;  // inside the test folder
        const char* system_text;
    };
    const Case cases[] = {
        {"folder does not exist", "missing/config.vae", "No such file or directory"},
        {"target is a folder", "a_folder", "Is a directory"},
        {"a folder in the path is a file", "old.vae/config.vae", "Not a directory"},
        {"target is a pipe", "a_pipe", "Is a FIFO"},
        {"target is a loop of symbolic links", "loop", "Too many levels of symbolic links"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        put_bytes(folder.file("old.vae"), "1|2|3|\x1a-12345");
        std::filesystem::create_directory(folder.path() / "a_folder");
        put_bytes(folder.file("a_folder/inside.txt"), "inside");
        // Nobody reads this pipe, so a blocking open for writing would hang the test rather than
        // fail.
        ASSERT_EQ(::mkfifo(folder.file("a_pipe").c_str(), 0600), 0);
        std::filesystem::create_symlink("loop_back", folder.path() / "loop");
        std::filesystem::create_symlink("loop", folder.path() / "loop_back");
        const auto before = folder.entries();

        const std::string target = folder.file(c.target);
        const auto error = write_file_atomically(target, "new content");

        ASSERT_TRUE(error.has_value());
        EXPECT_EQ(*error, target + ": " + c.system_text);
        EXPECT_EQ(folder.entries(), before);
        EXPECT_EQ(bytes_of(folder.file("old.vae")), "1|2|3|\x1a-12345");
        EXPECT_EQ(bytes_of(folder.file("a_folder/inside.txt")), "inside");
        // A rename over the pipe would have left a regular file here.
        EXPECT_TRUE(std::filesystem::is_fifo(folder.path() / "a_pipe"));
        EXPECT_TRUE(std::filesystem::is_symlink(folder.path() / "loop"));
    }
}

// A folder that refuses the save, made real with a small private file system
// in a child process: full, or mounted read-only (root ignores permission
// bits, so a read-only mount is the honest way to refuse it).
struct RefusingDisk {
    const char* what;
    bool read_only;
    int error_number;
};

// Exit codes of the child: 0 as expected, 77 cannot mount here.
int save_on(const RefusingDisk& disk, const std::string& mount_point, std::string& report)
{
    if (::unshare(CLONE_NEWNS) != 0) return 77;
    // Without private propagation the tmpfs could also appear in the parent's mount namespace.
    if (::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return 77;
    // 64 KiB hold the 8 KiB old file but not the 256 KiB new one, which brings on ENOSPC.
    if (::mount("tmpfs", mount_point.c_str(), "tmpfs", 0, "size=64k") != 0) return 77;

    const std::string path = mount_point + "/config.vae";
    const std::string old_content(8 * 1024, 'o');
    put_bytes(path, old_content);
    if (disk.read_only && ::mount(nullptr, mount_point.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0)
        return 77;
    const auto error = write_file_atomically(path, std::string(256 * 1024, 'n'));

    if (!error) report += "the save did not fail; ";
    else if (*error != path + ": " + std::strerror(disk.error_number)) report += "error text: " + *error + "; ";
    if (bytes_of(path) != old_content) report += "old content changed; ";
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(mount_point)) ++entries;
    if (entries != 1) report += "temporary file left behind; ";
    ::umount(mount_point.c_str());
    return report.empty() ? 0 : 1;
}

TEST(AtomicFileWriter, FullOrReadOnlyDiskLeavesTheOldFileAndNoTemporaryFile)
{
    const RefusingDisk disks[] = {{"full", false, ENOSPC}, {"read-only", true, EROFS}};
    for (const auto& disk : disks) {
        SCOPED_TRACE(disk.what);
        TempFolder folder;
        std::filesystem::create_directory(folder.path() / "small_disk");
        int report_pipe[2];
        ASSERT_EQ(::pipe(report_pipe), 0);

        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // The child leaves by _exit, so neither the TempFolder destructor nor the exit handlers
        // run in it and the folder stays for the parent to remove.
        if (child == 0) {
            ::close(report_pipe[0]);
            std::string report;
            const int code = save_on(disk, folder.file("small_disk"), report);
            [[maybe_unused]] const auto sent = ::write(report_pipe[1], report.data(), report.size());
            ::_exit(code);
        }
        ::close(report_pipe[1]);
        std::string report;
        char buffer[256];
        // read returns 0 only when no write end is open, hence the parent's close above; the
        // child's end closes with its exit.
        for (ssize_t got; (got = ::read(report_pipe[0], buffer, sizeof buffer)) > 0;) report.append(buffer, got);
        ::close(report_pipe[0]);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        // Skipping returns from the test at once, so a remaining disk is not tried either.
        if (WEXITSTATUS(status) == 77) GTEST_SKIP() << "no private tmpfs mount possible here (needs root)";
        EXPECT_EQ(WEXITSTATUS(status), 0) << report;
    }
}

}  // namespace
}  // namespace gnx
