// granexcfg-cli builds every report in the core and never asks for the
// access code: its binary names neither a Qt library nor the cryptographic
// library among the shared libraries it needs (the dynamic section's
// DT_NEEDED entries, read from the ELF file itself), so that it starts in
// about a millisecond.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/sim_process.h"

namespace gnx::test {
namespace {

template <class T>
T at(const std::string& bytes, std::size_t offset)
{
    T value{};
    if (offset + sizeof(T) <= bytes.size()) std::memcpy(&value, bytes.data() + offset, sizeof(T));
    return value;
}

// The DT_NEEDED names of a 64-bit little-endian ELF file.
std::vector<std::string> needed_libraries(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    const std::string elf{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (elf.size() < 64 || elf.compare(0, 4, "\x7F" "ELF") != 0 || elf[4] != 2 || elf[5] != 1) return {};
    const auto sections = at<std::uint64_t>(elf, 0x28);
    const auto entry_size = at<std::uint16_t>(elf, 0x3A);
    const auto count = at<std::uint16_t>(elf, 0x3C);
    std::vector<std::string> names;
    for (std::uint16_t s = 0; s < count; ++s) {
        const std::size_t header = sections + std::size_t{s} * entry_size;
        if (at<std::uint32_t>(elf, header + 4) != 6) continue;  // SHT_DYNAMIC
        const auto offset = at<std::uint64_t>(elf, header + 0x18);
        const auto size = at<std::uint64_t>(elf, header + 0x20);
        const std::size_t strings_header = sections + std::size_t{at<std::uint32_t>(elf, header + 0x28)} * entry_size;
        const auto strings = at<std::uint64_t>(elf, strings_header + 0x18);
        for (std::uint64_t e = offset; e + 16 <= offset + size; e += 16) {
            const auto tag = at<std::int64_t>(elf, e);
            if (tag == 0) break;  // DT_NULL
            if (tag != 1) continue;  // DT_NEEDED
            const std::size_t name = strings + at<std::uint64_t>(elf, e + 8);
            if (name < elf.size()) names.emplace_back(elf.c_str() + name);
        }
    }
    return names;
}

TEST(CliLibraries, TheToolNeedsNeitherQtNorCryptography)
{
    const std::vector<std::string> needed = needed_libraries(bin_path("granexcfg-cli"));
    ASSERT_FALSE(needed.empty());  // the C library at least: the section was read
    bool c_library = false;
    for (const std::string& name : needed) {
        EXPECT_NE(name.rfind("libQt", 0), 0u) << name;
        EXPECT_NE(name.rfind("libcrypto", 0), 0u) << name;
        c_library |= name.rfind("libc.so", 0) == 0;
    }
    EXPECT_TRUE(c_library);
    // The window, built from the same core, does need Qt: the reading finds it.
    bool qt = false;
    for (const std::string& name : needed_libraries(bin_path("granexcfg"))) qt |= name.rfind("libQt", 0) == 0;
    EXPECT_TRUE(qt);
}

}  // namespace
}  // namespace gnx::test
