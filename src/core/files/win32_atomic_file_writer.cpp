#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <random>

#include "files/atomic_file_writer.h"
#include "files/win32_file_text.h"

namespace gnx {
namespace {

namespace fs = std::filesystem;

// Folder ("." when there is none) and last name; '/' and '\' both end a
// folder.
std::pair<std::string, std::string> split_folder(const std::string& path)
{
    const auto slash = path.find_last_of("/\\");
    if (slash == std::string::npos) return {".", path};
    return {path.substr(0, slash + 1), path.substr(slash + 1)};
}

// Where the bytes really go: through a symbolic link to its target, so the
// link itself stays a link.
std::string resolved_target(const std::string& path)
{
    std::error_code ec;
    const fs::path p = fs::u8path(path);
    if (!fs::is_symlink(fs::symlink_status(p, ec))) return path;
    const auto real = fs::canonical(p, ec);
    if (ec) return path;
    const auto text = real.u8string();
    return std::string(text.begin(), text.end());
}

struct Handle {
    HANDLE h = INVALID_HANDLE_VALUE;
    ~Handle() { close(); }
    bool close()
    {
        const bool ok = h == INVALID_HANDLE_VALUE || CloseHandle(h) != 0;
        h = INVALID_HANDLE_VALUE;
        return ok;
    }
};

// What is at the target now: nothing, a file on a disk, or something that
// may not be replaced (its error text).
struct OldFile {
    bool exists = false;
    std::optional<std::string> refusal;
};

OldFile examine(const std::string& path, const std::string& target)
{
    const std::wstring wide = wide_path(target);
    const DWORD attributes = GetFileAttributesW(wide.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        const DWORD error = GetLastError();
        if (error == ERROR_FILE_NOT_FOUND) return {};
        return {false, win32_error_text(path, error)};
    }
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) return {true, system_error_text(path, EISDIR)};
    // Devices (COM1, NUL) answer to names in every folder: never replaced.
    Handle file;
    file.h = CreateFileW(wide.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                         OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file.h == INVALID_HANDLE_VALUE) return {true, win32_error_text(path, GetLastError())};
    if (GetFileType(file.h) != FILE_TYPE_DISK) return {true, path + ": not a regular file"};
    return {true, std::nullopt};
}

bool write_all(HANDLE h, std::string_view bytes)
{
    while (!bytes.empty()) {
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 30));
        DWORD written = 0;
        if (!WriteFile(h, bytes.data(), chunk, &written, nullptr) || written == 0) return false;
        bytes.remove_prefix(written);
    }
    return true;
}

}  // namespace

std::optional<std::string> write_file_atomically(const std::string& path, std::string_view bytes)
{
    const std::string target = resolved_target(path);
    const OldFile old = examine(path, target);
    if (old.refusal) return old.refusal;

    const auto [folder, name] = split_folder(target);
    if (name.empty()) return system_error_text(path, EISDIR);
    const std::string folder_prefix = folder == "." ? std::string() : folder;

    // ".<name>.XXXXXX" beside the target, created new so that nothing
    // already there is ever written to.
    std::random_device random;
    Handle temp;
    std::wstring temp_path;
    DWORD error = ERROR_FILE_EXISTS;
    for (int attempt = 0; attempt < 100 && error == ERROR_FILE_EXISTS; ++attempt) {
        char suffix[8];
        for (int i = 0; i < 6; ++i) suffix[i] = "abcdefghijklmnopqrstuvwxyz0123456789"[random() % 36];
        suffix[6] = '\0';
        temp_path = wide_path(folder_prefix + "." + name + "." + suffix);
        temp.h = CreateFileW(temp_path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        error = temp.h == INVALID_HANDLE_VALUE ? GetLastError() : ERROR_SUCCESS;
    }
    if (temp.h == INVALID_HANDLE_VALUE) return win32_error_text(path, error);

    const auto fail = [&](DWORD error_code) -> std::optional<std::string> {
        temp.close();
        DeleteFileW(temp_path.c_str());
        return win32_error_text(path, error_code);
    };
    if (!write_all(temp.h, bytes)) return fail(GetLastError());
    if (!FlushFileBuffers(temp.h)) return fail(GetLastError());
    if (!temp.close()) return fail(GetLastError());
    // The rename waits for the new name to be on the disk.
    if (!MoveFileExW(temp_path.c_str(), wide_path(target).c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return fail(GetLastError());
    return std::nullopt;
}

}  // namespace gnx
