/*
 * Opens an output for appending or replacing once what stands at the path is found writable.
 * examine_output looks without changing anything; the constructor calls it first, then repeats the
 * check on the handle it opened, because the name may have come to mean something else in between.
 * A failed open leaves the object closed with the reason in error_, which write_all returns. The
 * object owns its handle: a move passes it on, and close or the destructor releases it.
 */
#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <utility>

#include "files/atomic_file_writer.h"
#include "files/output_file.h"
#include "files/win32_file_text.h"

namespace gnx {
namespace {

// Write sharing is needed by append_in_one_write, which opens the file a second time to cut back a
// short write.
constexpr DWORD share_all = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

HANDLE as_handle(std::intptr_t h) { return reinterpret_cast<HANDLE>(h); }

// Why what the handle is open on may not be written, if it may not.
std::optional<std::string> refusal_for(const std::string& path, HANDLE h, const std::string& input)
{
    const DWORD type = GetFileType(h);
    if (type == FILE_TYPE_PIPE) return path + ": Is a FIFO";
    if (type == FILE_TYPE_CHAR) return std::nullopt;
    if (type != FILE_TYPE_DISK) return path + ": Not a regular file";
    if (input.empty()) return std::nullopt;
    BY_HANDLE_FILE_INFORMATION out_info{};
    if (!GetFileInformationByHandle(h, &out_info)) return std::nullopt;
    const HANDLE in = CreateFileW(wide_path(input).c_str(), 0, share_all, nullptr, OPEN_EXISTING,
                                  FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (in == INVALID_HANDLE_VALUE) return std::nullopt;
    BY_HANDLE_FILE_INFORMATION in_info{};
    // Volume serial and file index identify the file itself, so another spelling of the path or a
    // hard link to the input is recognized too. The input stays open during the comparison, which
    // keeps its index valid.
    const bool same = GetFileInformationByHandle(in, &in_info) &&
                      in_info.dwVolumeSerialNumber == out_info.dwVolumeSerialNumber &&
                      in_info.nFileIndexHigh == out_info.nFileIndexHigh && in_info.nFileIndexLow == out_info.nFileIndexLow;
    CloseHandle(in);
    if (same) return path + ": Is the input file";
    return std::nullopt;
}

}  // namespace

OutputTarget examine_output(const std::string& path, const std::string& input)
{
    OutputTarget target;
    if (path.empty()) {
        target.refusal = system_error_text(path, ENOENT);
        return target;
    }
    const std::wstring wide = wide_path(path);
    const DWORD attributes = GetFileAttributesW(wide.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        const DWORD error = GetLastError();
        // Nothing at the path is no refusal, as the output can still be created; any other error
        // is one.
        if (!win32_not_found(error)) target.refusal = win32_error_text(path, error);
        return target;
    }
    target.exists = true;
    // Caught by attribute, since CreateFileW without FILE_FLAG_BACKUP_SEMANTICS fails on a folder
    // and would report denied access instead.
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) {
        target.refusal = system_error_text(path, EISDIR);
        return target;
    }
    // Opened without access rights, which never waits on a pipe's server.
    const HANDLE h = CreateFileW(wide.c_str(), 0, share_all, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        target.refusal = win32_error_text(path, GetLastError());
        return target;
    }
    target.device = GetFileType(h) == FILE_TYPE_CHAR;
    target.refusal = refusal_for(path, h, input);
    CloseHandle(h);
    return target;
}

OutputFile::OutputFile(const std::string& path, Mode mode, const std::string& input) : path_(path)
{
    const OutputTarget target = examine_output(path, input);
    if (target.refusal) {
        error_ = target.refusal;
        return;
    }
    const std::wstring wide = wide_path(path);
    // FILE_APPEND_DATA alone: every write goes to the end of the file, as
    // O_APPEND does. Readers (a spreadsheet watching the file) may share it.
    const DWORD access = mode == Mode::append ? (FILE_APPEND_DATA | SYNCHRONIZE) : GENERIC_WRITE;
    // CREATE_NEW tells for certain whether this call made the file, which decides below if it may
    // be deleted on a refusal.
    HANDLE h = CreateFileW(wide.c_str(), access, share_all, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    created_ = h != INVALID_HANDLE_VALUE;
    if (h == INVALID_HANDLE_VALUE && GetLastError() == ERROR_FILE_EXISTS)
        h = CreateFileW(wide.c_str(), access, share_all, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        error_ = win32_error_text(path, GetLastError());
        return;
    }
    std::optional<std::string> refusal = refusal_for(path, h, input);
    device_ = GetFileType(h) == FILE_TYPE_CHAR;
    // The old content is cut only after the refusal check, with the handle still at offset 0.
    // Opening with CREATE_ALWAYS would empty the input file before it could be recognized.
    if (!refusal && mode == Mode::replace && !created_ && !device_ && !SetEndOfFile(h))
        refusal = win32_error_text(path, GetLastError());
    if (refusal) {
        CloseHandle(h);
        if (created_) DeleteFileW(wide.c_str());
        created_ = false;
        device_ = false;
        error_ = std::move(refusal);
        return;
    }
    handle_ = reinterpret_cast<std::intptr_t>(h);
}

OutputFile::~OutputFile()
{
    // A failed close goes unreported here; a caller that needs to know calls close() first.
    if (is_open()) CloseHandle(as_handle(handle_));
}

// The source is left closed, so its destructor does not close the handle a second time.
OutputFile::OutputFile(OutputFile&& other) noexcept
    : handle_(std::exchange(other.handle_, closed_handle)),
      path_(std::move(other.path_)),
      error_(std::move(other.error_)),
      created_(other.created_),
      device_(other.device_)
{
}

OutputFile& OutputFile::operator=(OutputFile&& other) noexcept
{
    // Self-assignment would otherwise close the handle it is about to keep.
    if (this != &other) {
        if (is_open()) CloseHandle(as_handle(handle_));
        handle_ = std::exchange(other.handle_, closed_handle);
        path_ = std::move(other.path_);
        error_ = std::move(other.error_);
        created_ = other.created_;
        device_ = other.device_;
    }
    return *this;
}

std::optional<std::string> OutputFile::write_all(std::string_view bytes)
{
    if (!is_open()) return error_.value_or(win32_error_text(path_, ERROR_INVALID_HANDLE));
    while (!bytes.empty()) {
        // WriteFile counts in 32 bits, and 4 GiB cast directly would be 0. With full writes, 2.5
        // GiB goes out as 1, 1 and 0.5 GiB.
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 30));
        DWORD written = 0;
        if (!WriteFile(as_handle(handle_), bytes.data(), chunk, &written, nullptr))
            return win32_error_text(path_, GetLastError());
        // A success that wrote nothing would repeat this loop forever.
        if (written == 0) return win32_error_text(path_, ERROR_DISK_FULL);
        bytes.remove_prefix(written);
    }
    return std::nullopt;
}

std::optional<std::string> OutputFile::close()
{
    if (!is_open()) return std::nullopt;
    // Marked closed before the call, so the destructor does not retry a close that failed.
    const HANDLE h = as_handle(std::exchange(handle_, closed_handle));
    if (!CloseHandle(h)) return win32_error_text(path_, GetLastError());
    return std::nullopt;
}

}  // namespace gnx
