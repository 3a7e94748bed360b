/*
 * Reads disk files through Win32, either whole up to a size limit or as one piece from an offset,
 * and tells whether a path is absent. Both readers get their handle from open_disk_file and own it
 * from then on, with one CloseHandle at the end that every path after the open reaches. A read
 * that went through sets usable and a failed call sets error_text; an absent file leaves both as
 * constructed.
 */
#include <windows.h>

#include <cerrno>

#include "files/atomic_file_writer.h"
#include "files/small_file.h"
#include "files/win32_file_text.h"

namespace gnx {
namespace {

// Opens a file on a disk for reading: a pipe or a device could block.
// INVALID_HANDLE_VALUE for anything else; error_text is set for a folder or
// an I/O error, not for a file that is not there or not on a disk.
HANDLE open_disk_file(const std::string& path, std::optional<std::string>& error_text)
{
    const std::wstring wide = wide_path(path);
    // Folders are sorted out before the open, because CreateFileW without backup semantics refuses
    // them with a plain access error that would mislead the reader.
    const DWORD attributes = GetFileAttributesW(wide.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        error_text = system_error_text(path, EISDIR);
        return INVALID_HANDLE_VALUE;
    }
    // Sharing read, write and delete lets the open succeed while another program has the file
    // open, so the size may change between the query and the reads.
    const HANDLE h = CreateFileW(wide.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                 nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        if (!win32_not_found(error)) error_text = win32_error_text(path, error);
        return INVALID_HANDLE_VALUE;
    }
    if (GetFileType(h) == FILE_TYPE_DISK) return h;
    CloseHandle(h);
    return INVALID_HANDLE_VALUE;
}

}  // namespace

SmallFile read_small_file(const std::string& path, std::size_t max_size)
{
    SmallFile result;
    const HANDLE h = open_disk_file(path, result.error_text);
    if (h == INVALID_HANDLE_VALUE) return result;
    LARGE_INTEGER size{};
    // A file over the limit is no error: with max_size 100, one of 101 bytes is left unread, not
    // usable and without error_text.
    if (!GetFileSizeEx(h, &size)) {
        result.error_text = win32_error_text(path, GetLastError());
    } else if (static_cast<unsigned long long>(size.QuadPart) <= max_size) {
        char buffer[8192];
        for (;;) {
            DWORD got = 0;
            if (!ReadFile(h, buffer, sizeof buffer, &got, nullptr)) {
                result.error_text = win32_error_text(path, GetLastError());
                break;
            }
            // Only reaching the end of the file makes the result usable. After a failed read or
            // growth past max_size, bytes may hold a part that must not be used.
            if (got == 0) {
                result.usable = true;
                break;
            }
            result.bytes.append(buffer, got);
            if (result.bytes.size() > max_size) break;  // grew while being read
        }
    }
    CloseHandle(h);
    return result;
}

FilePiece read_file_piece(const std::string& path, std::uint64_t offset, std::size_t count)
{
    FilePiece result;
    const HANDLE h = open_disk_file(path, result.error_text);
    if (h == INVALID_HANDLE_VALUE) return result;
    LARGE_INTEGER size{};
    LARGE_INTEGER at{};
    at.QuadPart = static_cast<LONGLONG>(offset);
    if (!GetFileSizeEx(h, &size) || !SetFilePointerEx(h, at, nullptr, FILE_BEGIN)) {
        result.error_text = win32_error_text(path, GetLastError());
    } else {
        result.file_size = static_cast<std::uint64_t>(size.QuadPart);
        // Memory for the full count is taken before reading and cut back afterwards. An offset at
        // or past the end is valid and gives a usable, empty piece.
        result.bytes.resize(count);
        std::size_t have = 0;
        result.usable = true;
        while (have < count) {
            DWORD got = 0;
            // Chunks keep the cast to DWORD in range: a count of 100000 is read as 65536 and then
            // up to 34464 bytes.
            const DWORD want = static_cast<DWORD>(count - have > 65536 ? 65536 : count - have);
            if (!ReadFile(h, result.bytes.data() + have, want, &got, nullptr)) {
                result.error_text = win32_error_text(path, GetLastError());
                result.usable = false;
                break;
            }
            if (got == 0) break;
            have += got;
        }
        result.bytes.resize(have);
    }
    CloseHandle(h);
    return result;
}

// False does not promise a readable file: a failure that win32_not_found does not recognise also
// gives false.
bool file_missing(const std::string& path)
{
    if (GetFileAttributesW(wide_path(path).c_str()) != INVALID_FILE_ATTRIBUTES) return false;
    return win32_not_found(GetLastError());
}

}  // namespace gnx
