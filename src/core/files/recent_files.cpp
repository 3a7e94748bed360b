/*
 * Converts the list of recent paths to the body of a sealed file and back, and builds the proposed
 * save name. Parsing, writing and adding share one path test, so a path that would break the line
 * format or the envelope is passed over. Reading hands the sealed file's verified body to the
 * parser; writing seals the joined lines and passes on the writer's result.
 */
#include "files/recent_files.h"

#include <algorithm>
#include <cstdio>

#include "files/sealed_file.h"

namespace gnx {
namespace {

constexpr char line_end = '\n';

bool storable(std::string_view path)
{
    return !path.empty() && path.find(line_end) == std::string_view::npos &&
           path.find(SealedEndMarker) == std::string_view::npos && path.find('\r') == std::string_view::npos;
}

}  // namespace

std::vector<std::string> recent_files_from_text(std::string_view text)
{
    std::vector<std::string> list;
    while (!text.empty() && list.size() < recent_files_max) {
        const auto at = text.find(line_end);
        const std::string line(text.substr(0, at));
        // Without a final line end the rest is the last line. It is consumed by size, because npos
        // + 1 wraps to 0 and the loop would never end.
        text.remove_prefix(at == std::string_view::npos ? text.size() : at + 1);
        if (storable(line) && std::find(list.begin(), list.end(), line) == list.end()) list.push_back(line);
    }
    return list;
}

std::string recent_files_to_text(const std::vector<std::string>& list)
{
    std::string text;
    for (const std::string& path : list) {
        if (!storable(path)) continue;
        text += path;
        text += line_end;
    }
    return text;
}

void add_recent_file(std::vector<std::string>& list, const std::string& path)
{
    if (!storable(path)) return;
    // Adding C to A, B, C gives C, A, B: a path already listed pushes no other out.
    list.erase(std::remove(list.begin(), list.end(), path), list.end());
    list.insert(list.begin(), path);
    if (list.size() > recent_files_max) list.resize(recent_files_max);
}

std::vector<std::string> read_recent_files(const std::string& path, UserPort& user)
{
    if (sealed_file_missing(path)) return {};
    return recent_files_from_text(read_sealed_file(path, user));
}

bool write_recent_files(const std::string& path, const std::vector<std::string>& list, UserPort& user)
{
    return write_sealed_file(path, recent_files_to_text(list), user);
}

std::string proposed_configuration_name(std::string_view tag, int year, int month, int day)
{
    std::string safe;
    for (const char c : tag) {
        // Where char is signed, a UTF-8 byte above 0x7F is negative and would pass for a control
        // character without this cast.
        const auto u = static_cast<unsigned char>(c);
        const bool refused = u < 0x20 || u == 0x7F || std::string_view("/\\:*?\"<>|").find(c) != std::string_view::npos;
        safe += refused ? '_' : c;
    }
    // The tag " .A/B " with 2030, 3, 5 gives "A_B_2030-03-05.vae".
    const auto first = safe.find_first_not_of(" .");
    safe = first == std::string::npos ? std::string() : safe.substr(first);
    while (!safe.empty() && safe.back() == ' ') safe.pop_back();
    char date[16];
    std::snprintf(date, sizeof date, "%04d-%02d-%02d", year, month, day);
    return (safe.empty() ? std::string() : safe + "_") + date + ".vae";
}

}  // namespace gnx
