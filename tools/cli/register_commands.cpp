/*
 * Reads or writes ranges of raw registers through the session's Modbus master. The arguments are
 * checked in full before the first request, so a malformed command sends nothing. Longer ranges go
 * out in ascending blocks, and the first block that fails ends the command with exit_unit. A read
 * prints only once all its blocks have arrived, while a failed write may leave earlier blocks
 * already sent.
 */
#include <algorithm>
#include <charconv>
#include <iostream>
#include <vector>

#include "commands.h"
#include "unit/configuration_transfer.h"

namespace gnx::cli {
namespace {

// Accepts only a whole decimal text within lo..hi: "12x" stops short of the end and fails, as does
// "+5". out may be changed even on false, as with -5 against a lower limit of 0.
bool parse_number(const std::string& text, long lo, long hi, long& out)
{
    const auto* end = text.data() + text.size();
    const auto r = std::from_chars(text.data(), end, out);
    return !text.empty() && r.ec == std::errc() && r.ptr == end && out >= lo && out <= hi;
}

}  // namespace

int run_registers(Session& session, const Options& options)
{
    const auto& a = options.arguments;
    long start = 0;
    if (a.size() < 2 || !parse_number(a[1], 0, 65535, start))
        return usage_error("registers read START COUNT | registers write START VALUE...");
    if (a[0] == "read") {
        long count = 0;
        // The upper limit keeps the last register at 65535 or below: from 65530, counts 1 to 6
        // pass.
        if (a.size() != 3 || !parse_number(a[2], 1, 65536 - start, count)) return usage_error("registers read START COUNT");
        std::vector<std::int32_t> values(static_cast<std::size_t>(count));
        for (long first = 0; first < count; first += max_read_registers) {
            const int n = static_cast<int>(std::min<long>(count - first, max_read_registers));
            if (!session.master().read_registers_retry(static_cast<int>(start + first), n, &values[first]))
                return exit_unit;
        }
        for (long k = 0; k < count; ++k) std::cout << start + k << ' ' << values[k] << '\n';
        return exit_ok;
    }
    if (a[0] == "write") {
        if (a.size() < 3) return usage_error("registers write START VALUE...");
        std::vector<std::int32_t> values;
        for (std::size_t k = 2; k < a.size(); ++k) {
            long v = 0;
            // Covers signed and unsigned notation; in 16 bits, -1 and 65535 are the same pattern.
            if (!parse_number(a[k], -32768, 65535, v)) return usage_error("a register value is -32768..65535: " + a[k]);
            values.push_back(static_cast<std::int32_t>(v));
        }
        // Two values from 65534 give 65536 and pass; a third is refused.
        if (start + static_cast<long>(values.size()) > 65536) return usage_error("registers beyond 65535");
        for (std::size_t first = 0; first < values.size(); first += max_write_registers) {
            const int n = static_cast<int>(std::min<std::size_t>(values.size() - first, max_write_registers));
            if (!session.master().write_registers_retry(static_cast<int>(start + first), n, &values[first]))
                return exit_unit;
        }
        return exit_ok;
    }
    return usage_error("registers read|write");
}

}  // namespace gnx::cli
