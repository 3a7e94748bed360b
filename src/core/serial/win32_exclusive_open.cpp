/*
 * Opens a COM port for exclusive use and turns Win32 failures into OpenError values.
 * open_exclusive builds the device path, opens it and then checks that the handle really is a
 * serial port before handing it over. A handle that is not null belongs to the caller, who gives
 * it back through close_exclusive.
 */
#include "serial/win32_exclusive_open.h"

#include <windows.h>

namespace gnx {
namespace {

struct Win32ErrorEntry {
    DWORD code;
    OpenError error;
};

// ERROR_ACCESS_DENIED is what a COM port held by another program gives (it
// was opened with share mode 0); ERROR_SHARING_VIOLATION the same from some
// drivers.
constexpr Win32ErrorEntry error_table[] = {
    {ERROR_FILE_NOT_FOUND, OpenError::not_found},   {ERROR_PATH_NOT_FOUND, OpenError::not_found},
    {ERROR_BAD_UNIT, OpenError::not_found},         {ERROR_DEV_NOT_EXIST, OpenError::not_found},
    {ERROR_INVALID_NAME, OpenError::not_found},     {ERROR_ACCESS_DENIED, OpenError::busy},
    {ERROR_SHARING_VIOLATION, OpenError::busy},     {ERROR_BUSY, OpenError::busy},
    {ERROR_INVALID_FUNCTION, OpenError::not_a_port}, {ERROR_NOT_SUPPORTED, OpenError::not_a_port},
};

std::wstring widen(const std::string& text)
{
    if (text.empty()) return {};
    // The first call only measures, the second fills the string. A conversion that fails gives an
    // empty string.
    const int n = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(n > 0 ? n : 0), L'\0');
    if (n > 0) MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), n);
    return wide;
}

}  // namespace

std::wstring com_device_path(const std::string& name)
{
    const std::wstring wide = widen(name);
    // rfind from position 0 can match only at the start, which makes it a prefix test.
    if (wide.rfind(L"\\\\.\\", 0) == 0 || wide.rfind(L"\\\\?\\", 0) == 0) return wide;
    return L"\\\\.\\" + wide;
}

OpenError open_error_from_win32(unsigned long error_code)
{
    for (const auto& entry : error_table)
        if (entry.code == error_code) return entry.error;
    return OpenError::other;
}

ExclusiveOpen open_exclusive(const std::string& name)
{
    if (name.empty()) return {nullptr, OpenError::empty_name};
    const HANDLE h = CreateFileW(com_device_path(name).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                 OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    // CreateFileW reports failure as INVALID_HANDLE_VALUE, which is not null; callers test for
    // null, so it must not get out of here.
    if (h == INVALID_HANDLE_VALUE) return {nullptr, open_error_from_win32(GetLastError())};

    // Anything else that opens under such a name (a file, a pipe) is no
    // serial port.
    DCB dcb{};
    dcb.DCBlength = sizeof dcb;
    // Being a character device is not enough, as a console is one too; the driver must also answer
    // a request for its line settings.
    if (GetFileType(h) != FILE_TYPE_CHAR || !GetCommState(h, &dcb)) {
        CloseHandle(h);
        return {nullptr, OpenError::not_a_port};
    }
    return {h, OpenError::none};
}

void close_exclusive(PortHandle handle)
{
    // Null is accepted, so the handle of a failed open can be passed in unchecked.
    if (handle != nullptr) CloseHandle(static_cast<HANDLE>(handle));
}

}  // namespace gnx
