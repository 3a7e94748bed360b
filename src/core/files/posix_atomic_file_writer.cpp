#include "files/atomic_file_writer.h"
#include "files/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>

namespace gnx {
namespace {

// Longest name of one folder entry.
constexpr std::size_t name_max = NAME_MAX;

// Splits a path into its folder ("." when it has none) and its last name.
std::pair<std::string, std::string> split_folder(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return {".", path};
    if (slash == 0) return {"/", path.substr(1)};
    return {path.substr(0, slash), path.substr(slash + 1)};
}

// The process's umask, read without changing it; the usual 022 where the
// system does not tell.
mode_t current_umask()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("Umask:", 0) == 0) return static_cast<mode_t>(std::strtoul(line.c_str() + 6, nullptr, 8));
    }
    return 022;
}

// Where the bytes really go: through a symbolic link to its target, so the
// link itself stays a link.
std::string resolved_target(const std::string& path)
{
    struct stat link_info {};
    if (::lstat(path.c_str(), &link_info) != 0 || !S_ISLNK(link_info.st_mode)) return path;
    std::unique_ptr<char, decltype(&std::free)> real(::realpath(path.c_str(), nullptr), &std::free);
    return real ? std::string(real.get()) : path;
}

bool write_all(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

void sync_folder(const std::string& folder)
{
    // The new name is in place already; a folder that cannot be flushed
    // (some file systems refuse) does not make the save a failure.
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

std::optional<std::string> write_file_atomically(const std::string& path, std::string_view bytes, const std::string& input)
{
    const OutputTarget output = examine_output(path, input);
    if (output.refusal) return output.refusal;
    if (output.device) return write_output_in_place(path, bytes);
    const std::string target = resolved_target(path);

    struct stat old_info {};
    const bool old_exists = ::stat(target.c_str(), &old_info) == 0;
    // Nothing there is the one failure a save goes past; a loop of symbolic
    // links or a folder that may not be searched is reported, and the name
    // keeps what it was.
    if (!old_exists && errno != ENOENT) return system_error_text(path, errno);
    if (old_exists && !S_ISREG(old_info.st_mode)) return path + ": Not a regular file";

    const auto [folder, name] = split_folder(target);
    if (name.empty()) return system_error_text(path, EISDIR);
    // "." + name + ".XXXXXX" must still be one valid folder entry.
    const std::string temp_name = "." + name.substr(0, name_max - 8) + ".XXXXXX";
    std::string temp_path = (folder == "/" ? "/" : folder + "/") + temp_name;

    const int fd = ::mkostemp(temp_path.data(), O_CLOEXEC);
    if (fd < 0) return system_error_text(path, errno);

    const auto fail = [&](int error_number) -> std::optional<std::string> {
        if (fd >= 0) ::close(fd);
        ::unlink(temp_path.c_str());
        return system_error_text(path, error_number);
    };

    if (!write_all(fd, bytes)) return fail(errno);
    if (old_exists) {
        // Keep owner and mode of the file being replaced; changing the owner
        // needs privileges we may not have, and is then left as it is.
        [[maybe_unused]] const int owner_kept = ::fchown(fd, old_info.st_uid, old_info.st_gid);
        if (::fchmod(fd, old_info.st_mode & 07777) != 0) return fail(errno);
    } else if (::fchmod(fd, 0666 & ~current_umask()) != 0) {
        return fail(errno);
    }
    if (::fsync(fd) != 0) return fail(errno);
    if (::close(fd) != 0) {
        const int error_number = errno;
        ::unlink(temp_path.c_str());
        return system_error_text(path, error_number);
    }
    // What the name holds now is what the rename replaces: looked at again,
    // so that a FIFO or a device put there meanwhile is not replaced.
    if (const OutputTarget now = examine_output(path, input); now.refusal || now.device) {
        ::unlink(temp_path.c_str());
        return now.refusal.value_or(path + ": Not a regular file");
    }
    if (::rename(temp_path.c_str(), target.c_str()) != 0) {
        const int error_number = errno;
        ::unlink(temp_path.c_str());
        return system_error_text(path, error_number);
    }
    sync_folder(folder);
    return std::nullopt;
}

}  // namespace gnx
