// libFuzzer target for the master's side of the serial line: arbitrary
// replies, at arbitrary times, to every request kind the program makes.
#include <cstddef>
#include <cstdint>

#include "wire_fuzz_entry.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return wire_fuzz_one_input(data, size);
}
