#include <windows.h>

#include "files/append_file.h"
#include "files/output_file.h"
#include "files/win32_file_text.h"

namespace gnx {

AppendResult append_in_one_write(const std::string& path, const std::function<std::string(bool created)>& bytes_for)
{
    AppendResult result;
    const std::wstring wide = wide_path(path);
    const DWORD share = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
    // Opened as every output is: a pipe or a folder at the name is refused.
    OutputFile out(path, OutputFile::Mode::append);
    if (!out.is_open()) {
        result.error = out.error();
        return result;
    }
    result.created = out.created();
    const HANDLE h = reinterpret_cast<HANDLE>(out.native_handle());
    const std::string bytes = bytes_for(result.created);

    LARGE_INTEGER old_size{};
    const bool size_known = GetFileSizeEx(h, &old_size) != 0;
    DWORD written = 0;
    const BOOL ok = WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    if (!ok || written != bytes.size()) {
        // A short write means the disk is full; the part written is taken back
        // so that the file ends with the last whole record.
        const DWORD error = ok ? static_cast<DWORD>(ERROR_DISK_FULL) : GetLastError();
        if (written > 0 && size_known && !out.device()) {
            // Cutting back needs write access beyond appending.
            const HANDLE cut = CreateFileW(wide.c_str(), GENERIC_WRITE, share, nullptr, OPEN_EXISTING,
                                           FILE_ATTRIBUTE_NORMAL, nullptr);
            if (cut != INVALID_HANDLE_VALUE) {
                if (SetFilePointerEx(cut, old_size, nullptr, FILE_BEGIN)) SetEndOfFile(cut);
                CloseHandle(cut);
            }
        }
        out.close();
        if (result.created) DeleteFileW(wide.c_str());
        result.error = win32_error_text(path, error);
        return result;
    }
    result.error = out.close();
    return result;
}

}  // namespace gnx
