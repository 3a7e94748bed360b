#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <random>

#include "files/atomic_file_writer.h"
#include "files/output_file.h"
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

std::optional<std::string> write_file_atomically(const std::string& path, std::string_view bytes, const std::string& input)
{
    // Devices (COM1, NUL) answer to names in every folder: never replaced,
    // but NUL and a console may be written in place.
    const OutputTarget output = examine_output(path, input);
    if (output.refusal) return output.refusal;
    if (output.device) return write_output_in_place(path, bytes);
    const std::string target = resolved_target(path);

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
    // What the name holds now is what the rename replaces: looked at again.
    if (const OutputTarget now = examine_output(path, input); now.refusal || now.device) {
        DeleteFileW(temp_path.c_str());
        return now.refusal.value_or(path + ": Not a regular file");
    }
    // The rename waits for the new name to be on the disk.
    if (!MoveFileExW(temp_path.c_str(), wide_path(target).c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return fail(GetLastError());
    return std::nullopt;
}

}  // namespace gnx
