/*
 * Cuts a line at blanks into views that copy nothing, so the words are valid only as long as the
 * characters behind the line.
 */
#pragma once
// Splitting a line of text into its blank-separated words.
#include <string_view>
#include <vector>

namespace gnx::sim {

inline bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

inline std::vector<std::string_view> words_of(std::string_view line)
{
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && is_blank(line[i])) ++i;
        const std::size_t start = i;
        while (i < line.size() && !is_blank(line[i])) ++i;
        // After trailing blanks start is at the line's end, which would otherwise add an empty
        // word.
        if (i > start) words.push_back(line.substr(start, i - start));
    }
    return words;
}

}  // namespace gnx::sim
