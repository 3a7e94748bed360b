/*
 * Runs one output through opening, writing and closing, and hands back the first error text that
 * comes up.
 */
#include "files/output_file.h"

namespace gnx {

std::optional<std::string> write_output_in_place(const std::string& path, std::string_view bytes)
{
    OutputFile out(path, OutputFile::Mode::replace);
    if (!out.is_open()) return out.error();
    if (auto error = out.write_all(bytes)) return error;
    return out.close();
}

}  // namespace gnx
