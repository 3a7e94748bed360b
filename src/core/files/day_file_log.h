#pragma once
// The data logger's day files: the records the logger builds
// (online/logger_record.h) appended to the semicolon-separated file of the
// day, base name + "_yymmdd" + extension. A file created here starts with
// the header line; a run that continues a file of the same day is set off by
// an empty line, followed by its own header when the last header in the file
// is another one (or the file holds none), so that every record stands under
// the header of its columns. The bytes are ISO 8859-1.
//
// Each record is appended with one open, one write() and one close, so a
// record reaches the file as one whole line or not at all; a failed append
// leaves every earlier record as it was and reports the system's error text.
#include <optional>
#include <string>
#include <string_view>

#include "online/data_logger.h"

namespace gnx {

// The last header line in the day file at path (its bytes as they stand,
// without the line end); empty when the file holds none or cannot be read.
// A header line is one that starts as the header of one of the languages
// does; the file is read backwards from its end, a piece at a time.
std::optional<std::string> last_log_header(const std::string& path);

// Appends the logger's records to the day files; keeps whether a new file
// still owes its header.
class DayFileLog final : public LogAppender {
public:
    std::optional<std::string> append(const std::string& base_name, const LogTime& time, std::string_view header,
                                      std::string_view record, bool run_start) override;
    bool header_pending() const { return header_pending_; }

private:
    bool header_pending_ = false;
};

}  // namespace gnx
