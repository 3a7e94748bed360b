#pragma once
// The simulated unit's request trace (--trace) as tests read it: one request
// a line, "read START COUNT" or "write START COUNT = V1 V2 ...".
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

namespace gnx::test {

struct TracedRequest {
    std::string verb;  // "read" or "write"
    int start = 0;
    int count = 0;
    std::vector<std::uint16_t> values;  // a write's words, first register first

    // "read START COUNT" or "write START COUNT", without the values.
    std::string head() const { return verb + " " + std::to_string(start) + " " + std::to_string(count); }
};

// The requests of a trace in order; a line that is not a request ends the list.
inline std::vector<TracedRequest> parse_trace(const std::string& text)
{
    std::vector<TracedRequest> requests;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        TracedRequest r;
        if (!(words >> r.verb >> r.start >> r.count) || (r.verb != "read" && r.verb != "write")) break;
        std::string equals;
        if (words >> equals) {
            if (equals != "=") break;
            unsigned value = 0;
            while (words >> value) r.values.push_back(static_cast<std::uint16_t>(value));
        }
        requests.push_back(std::move(r));
    }
    return requests;
}

// The heads of a trace's requests, one a line: what a trace said before it
// carried the written values.
inline std::string trace_heads(const std::string& text)
{
    std::string heads;
    for (const TracedRequest& r : parse_trace(text)) heads += r.head() + "\n";
    return heads;
}

// The requests a strict unit (--strict) did not answer because they came
// sooner than the line's silence after the last byte: its "ignored N: ..." lines.
inline int ignored_requests(const std::string& text)
{
    int ignored = 0;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line))
        if (line.rfind("ignored ", 0) == 0) ++ignored;
    return ignored;
}

}  // namespace gnx::test
