// libFuzzer target for the configuration and settings file readers.
#include <cstddef>
#include <cstdint>

#include "files_fuzz_entry.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return files_fuzz_one_input(data, size);
}
