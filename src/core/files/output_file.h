#pragma once
// Where the program's outputs may go, and opening one so that nothing can
// block or be harmed: the one check every writer makes, one form per system.
//
// An output is seen through its symbolic links. A regular file, or nothing
// yet, is written as a file. A character device (/dev/null, a terminal,
// /dev/stdout while it is one) is written in place, never replaced; its
// failures are the device's own (/dev/full: "No space left on device").
// Anything else is refused with the reason: a folder, a FIFO (a pipe, named
// or not), a block device, a socket. An output that is the writer's input
// file, under any of its names (a hard link, a symbolic link, another
// spelling of the path), is refused too.
// Nothing here opens a FIFO, so a pipe without a reader cannot hang a writer.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace gnx {

struct OutputTarget {
    bool exists = false;                 // something is at the path now
    bool device = false;                 // a character device: written in place
    std::optional<std::string> refusal;  // "<path>: <reason>" when it may not be written
};

// Looks at path without opening it. `input` (empty for none) is the file the
// writer reads from.
OutputTarget examine_output(const std::string& path, const std::string& input = {});

// An output opened for writing: without blocking, checked again once open
// (the type of what was opened, not of what the name showed a moment
// before), then switched to blocking writes. A missing file is created
// (0666 less the umask); an existing regular file is emptied first unless
// it is opened for appending.
class OutputFile {
public:
    enum class Mode { replace, append };

    OutputFile() = default;
    OutputFile(const std::string& path, Mode mode, const std::string& input = {});
    ~OutputFile();
    OutputFile(OutputFile&& other) noexcept;
    OutputFile& operator=(OutputFile&& other) noexcept;
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    bool is_open() const { return handle_ != closed_handle; }
    // Why it is not open: "<path>: <reason>".
    const std::optional<std::string>& error() const { return error_; }
    bool created() const { return created_; }  // the file did not exist before
    bool device() const { return device_; }
    const std::string& path() const { return path_; }

    // Writes all bytes; the error text ("<path>: <reason>") when that fails.
    std::optional<std::string> write_all(std::string_view bytes);
    // Closes it; the error text when the system reports one at the close.
    std::optional<std::string> close();

    // The system's handle (a file descriptor, or a HANDLE), for the writers
    // that need more than write_all (the data logger's append).
    std::intptr_t native_handle() const { return handle_; }

    static constexpr std::intptr_t closed_handle = -1;

private:
    std::intptr_t handle_ = closed_handle;
    std::string path_;
    std::optional<std::string> error_;
    bool created_ = false;
    bool device_ = false;
};

// Writes bytes into a character device where it stands (the atomic
// writer's way for /dev/null and the like).
std::optional<std::string> write_output_in_place(const std::string& path, std::string_view bytes);

}  // namespace gnx
