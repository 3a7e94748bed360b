/*
 * Converts paths between UTF-8 and UTF-16 and turns Win32 error codes into messages of the form
 * "<path>: <text>". Both conversions call the system twice, once for the length and once to fill a
 * string of that size. An error code is looked up in a table of errno equivalents first; only a
 * code outside it gets the system's own message, which comes as UTF-16 and goes back through
 * narrow_path.
 */
#include "files/win32_file_text.h"

#include <windows.h>

#include <cerrno>
#include <system_error>

namespace gnx {

std::wstring wide_path(const std::string& path)
{
    // The conversion call fails for a length of zero, so an empty path is answered here.
    if (path.empty()) return {};
    // The length is given explicitly, so n counts no terminating null and the result is exactly as
    // long as the text. A failed call gives 0 and so an empty string.
    const int n = MultiByteToWideChar(CP_UTF8, 0, path.data(), static_cast<int>(path.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(n > 0 ? n : 0), L'\0');
    if (n > 0) MultiByteToWideChar(CP_UTF8, 0, path.data(), static_cast<int>(path.size()), wide.data(), n);
    return wide;
}

std::string narrow_path(const std::wstring& path)
{
    if (path.empty()) return {};
    const int n = WideCharToMultiByte(CP_UTF8, 0, path.data(), static_cast<int>(path.size()), nullptr, 0, nullptr,
                                      nullptr);
    std::string narrow(static_cast<std::size_t>(n > 0 ? n : 0), '\0');
    if (n > 0)
        WideCharToMultiByte(CP_UTF8, 0, path.data(), static_cast<int>(path.size()), narrow.data(), n, nullptr,
                            nullptr);
    return narrow;
}

namespace {

struct ErrnoOfWin32 {
    DWORD code;
    int error_number;
};

// The common failures get the same words as on Linux, so messages and
// scripts that look for them read alike on both systems.
constexpr ErrnoOfWin32 errno_table[] = {
    {ERROR_FILE_NOT_FOUND, ENOENT}, {ERROR_PATH_NOT_FOUND, ENOENT},  {ERROR_BAD_NETPATH, ENOENT},
    {ERROR_ACCESS_DENIED, EACCES},  {ERROR_WRITE_PROTECT, EROFS},    {ERROR_DISK_FULL, ENOSPC},
    {ERROR_HANDLE_DISK_FULL, ENOSPC}, {ERROR_FILE_EXISTS, EEXIST},   {ERROR_ALREADY_EXISTS, EEXIST},
    {ERROR_DIRECTORY, ENOTDIR},     {ERROR_SHARING_VIOLATION, EBUSY}, {ERROR_LOCK_VIOLATION, EBUSY},
    {ERROR_FILENAME_EXCED_RANGE, ENAMETOOLONG},
};

}  // namespace

std::string win32_error_text(const std::string& path, unsigned long error_code)
{
    for (const auto& entry : errno_table)
        if (entry.code == error_code) return path + ": " + std::generic_category().message(entry.error_number);
    wchar_t* buffer = nullptr;
    // With ALLOCATE_BUFFER the system allocates the text and stores its address in buffer, hence
    // the cast; LocalFree must release it. IGNORE_INSERTS leaves placeholders such as %1 alone, as
    // no arguments are passed.
    const DWORD n = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                       FORMAT_MESSAGE_IGNORE_INSERTS,
                                   nullptr, error_code, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    std::wstring text = n > 0 && buffer != nullptr ? std::wstring(buffer, n) : std::wstring();
    if (buffer != nullptr) LocalFree(buffer);
    // System messages usually end in a full stop and a line break; "Text.\r\n" becomes "Text",
    // like the errno texts.
    while (!text.empty() && (text.back() == L'\n' || text.back() == L'\r' || text.back() == L' ' ||
                             text.back() == L'.'))
        text.pop_back();
    if (text.empty()) text = L"system error " + std::to_wstring(error_code);
    return path + ": " + narrow_path(text);
}

// A missing folder, a malformed name and an unreachable network path count as nothing there too; a
// denied access does not.
bool win32_not_found(unsigned long error_code)
{
    return error_code == ERROR_FILE_NOT_FOUND || error_code == ERROR_PATH_NOT_FOUND ||
           error_code == ERROR_INVALID_NAME || error_code == ERROR_BAD_NETPATH;
}

}  // namespace gnx
