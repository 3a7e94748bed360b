#include "files/day_file_log.h"

#include <algorithm>
#include <cstdint>

#include "files/append_file.h"
#include "files/latin1_text.h"
#include "files/small_file.h"

namespace gnx {
namespace {

constexpr const char* line_end = "\r\n";

}  // namespace

std::optional<std::string> last_log_header(const std::string& path)
{
    // Pieces from the end; `tail` holds the current piece and the start of
    // the piece after it up to its first line end, so that a line across
    // two pieces is found whole. A line longer than any header is not kept.
    constexpr std::size_t piece_size = 64 * 1024;
    constexpr std::size_t longest_kept_line = 64 * 1024;
    std::uint64_t end = read_file_piece(path, 0, 0).file_size;
    std::string tail;
    while (end > 0) {
        const std::size_t count = static_cast<std::size_t>(std::min<std::uint64_t>(piece_size, end));
        const FilePiece piece = read_file_piece(path, end - count, count);
        if (!piece.usable || piece.bytes.size() != count) return std::nullopt;
        end -= count;
        tail = piece.bytes + tail;
        // The lines that start here, last first (the first byte starts one
        // only at the start of the file).
        std::size_t line_end_at = tail.size();
        for (std::size_t at = tail.size(); at-- > 0;) {
            const bool starts_line = at == 0 ? end == 0 : tail[at - 1] == '\n';
            if (!starts_line) continue;
            std::string_view line = std::string_view(tail).substr(at, line_end_at - at);
            line_end_at = at;
            while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
            if (is_log_header_line(line)) return std::string(line);
        }
        // Keep the first (possibly partial) line for the next piece.
        const std::size_t first_end = tail.find('\n');
        tail.resize(first_end == std::string::npos ? tail.size() : first_end + 1);
        if (tail.size() > longest_kept_line) tail.clear();
    }
    return std::nullopt;
}

std::optional<std::string> DayFileLog::append(const std::string& base_name, const LogTime& time,
                                              std::string_view header, std::string_view record, bool run_start)
{
    const std::string path = log_day_file_name(base_name, time);
    bool with_header = false;
    bool run_separator = false;
    const auto appended = append_in_one_write(path, [&](bool created) {
        if (created) header_pending_ = true;
        // Header (for a new file) or the empty line before a new run, then
        // the header when the file's last one is another, and the record:
        // one buffer, one write.
        with_header = header_pending_;
        run_separator = !with_header && run_start;
        const std::string header_bytes = utf8_to_latin1(header);
        if (run_separator) {
            const std::string_view wanted = std::string_view(header_bytes).substr(0, header_bytes.find_first_of("\r\n"));
            with_header = last_log_header(path) != wanted;
        }
        std::string line;
        if (run_separator) line += line_end;
        return (with_header ? line + header_bytes : line) + utf8_to_latin1(pad_record(std::string(record), header));
    });
    if (appended.error) return appended.error;
    if (with_header) header_pending_ = false;
    return std::nullopt;
}

}  // namespace gnx
