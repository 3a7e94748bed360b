// The program's own sources compile on Linux and on Windows unchanged: the
// system calls of each live in files named posix_* and win32_*, and no other
// source of the core, the windows or the program includes a system's own
// headers (POSIX, termios, signals, sockets, libcrypto, or <windows.h>).
// Checked on the include lines, as the layering test does.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace gnx {
namespace {

namespace fs = std::filesystem;

fs::path source_root()
{
    const char* source_dir = std::getenv("GNX_SOURCE_DIR");
    return source_dir && *source_dir ? fs::path(source_dir) : fs::path(__FILE__).parent_path() / "../..";
}

std::vector<std::string> system_includes(const fs::path& file)
{
    std::vector<std::string> found;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        const auto hash = line.find_first_not_of(" \t");
        if (hash == std::string::npos || line.compare(hash, 8, "#include") != 0) continue;
        const auto open = line.find('<', hash + 8);
        const auto close = open == std::string::npos ? open : line.find('>', open + 1);
        if (close != std::string::npos) found.push_back(line.substr(open + 1, close - open - 1));
    }
    return found;
}

bool starts_with(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }

bool posix_header(const std::string& h)
{
    static const char* const names[] = {"unistd.h", "fcntl.h", "termios.h", "poll.h",   "signal.h",
                                        "csignal",  "dirent.h", "pwd.h",   "grp.h",    "dlfcn.h",
                                        "pthread.h", "spawn.h", "netdb.h", "strings.h", "libgen.h"};
    for (const char* name : names)
        if (h == name) return true;
    static const char* const prefixes[] = {"sys/", "arpa/", "netinet/", "linux/", "openssl/"};
    for (const char* prefix : prefixes)
        if (starts_with(h, prefix)) return true;
    return false;
}

bool windows_header(const std::string& h)
{
    return h == "windows.h" || h == "winsock2.h" || h == "ws2tcpip.h" || h == "bcrypt.h" || h == "io.h";
}

TEST(SystemHeaders, OnlyPosixAndWin32FilesIncludeTheirSystemsHeaders)
{
    int checked = 0;
    for (const char* folder : {"src/core", "src/gui", "src/app"}) {
        const fs::path root = source_root() / folder;
        ASSERT_TRUE(fs::is_directory(root)) << root;
        for (const auto& entry : fs::recursive_directory_iterator(root)) {
            const auto ext = entry.path().extension();
            if (ext != ".h" && ext != ".cpp") continue;
            const std::string name = entry.path().filename().string();
            const bool posix_file = starts_with(name, "posix_");
            const bool win32_file = starts_with(name, "win32_");
            ++checked;
            for (const std::string& h : system_includes(entry.path())) {
                EXPECT_FALSE(posix_header(h) && !posix_file) << entry.path() << " includes <" << h << ">";
                EXPECT_FALSE(windows_header(h) && !win32_file) << entry.path() << " includes <" << h << ">";
            }
        }
    }
    EXPECT_GT(checked, 0);
}

}  // namespace
}  // namespace gnx
