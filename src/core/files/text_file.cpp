/*
 * Saves UTF-8 text as ISO 8859-1 through the atomic writer and shows the user any error it
 * returns.
 */
#include "files/text_file.h"

#include "files/atomic_file_writer.h"
#include "files/latin1_text.h"

namespace gnx {

bool write_text_file(const std::string& path, std::string_view utf8_text, UserPort& user)
{
    if (const auto error = write_file_atomically(path, utf8_to_latin1(utf8_text))) {
        user.show_error(*error);
        return false;
    }
    return true;
}

}  // namespace gnx
