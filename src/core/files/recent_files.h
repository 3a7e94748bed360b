#pragma once
// The configurations last saved or loaded, newest first, for the main
// window's "recent files" list. They are kept in a companion file beside the
// program-settings file, "GNX_RECENT.CFG", in the same sealed envelope: the
// settings file stays the nine (or ten) fields every version of the program
// reads. The body is one path per line, each closed by '\n'.
#include <string>
#include <string_view>
#include <vector>

#include "user_port.h"

namespace gnx {

inline constexpr std::string_view recent_files_name = "GNX_RECENT.CFG";
inline constexpr std::size_t recent_files_max = 8;

// The list from a body: empty lines and repeats left out, at most eight.
std::vector<std::string> recent_files_from_text(std::string_view text);
// The body of a list; a path that cannot be stored (holding a line end or
// the envelope's end marker) is left out.
std::string recent_files_to_text(const std::vector<std::string>& list);
// Puts path first, taking out an older entry of the same path, and drops
// what falls beyond eight.
void add_recent_file(std::vector<std::string>& list, const std::string& path);

// Missing or damaged file: an empty list (an I/O error is shown through user).
std::vector<std::string> read_recent_files(const std::string& path, UserPort& user);
// Through the atomic writer; false, with the error shown, on failure.
bool write_recent_files(const std::string& path, const std::vector<std::string>& list, UserPort& user);

// The name the save dialog proposes for a configuration: the tag made safe
// for a file name (path separators, control characters and the characters
// Windows refuses become '_'; blanks around it and leading dots go), an
// underscore and the date as YYYY-MM-DD, then ".vae". Without a tag, only
// the date.
std::string proposed_configuration_name(std::string_view tag, int year, int month, int day);

}  // namespace gnx
