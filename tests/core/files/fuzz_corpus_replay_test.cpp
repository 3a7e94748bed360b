// Replays every seed of the fuzz corpora through their fuzz entries on each
// normal test run: the files corpus, whose seeds must be what their names say:
// "valid_*" files pass the envelope check, "damaged_*" files do not. The
// valid seeds were written with FileCheckKey; they stop passing if the key
// is ever changed, which would orphan every file written so far.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

// The entries are compiled into this test as they are into the fuzz targets.
#include "../../../fuzz/files_fuzz_entry.cpp"
#include "../../../fuzz/wire_fuzz_entry.cpp"
#include "../../../fuzz/wire_fuzz_script.cpp"
#include "temp_folder.h"

namespace gnx {
namespace {

std::filesystem::path corpus_folder(const char* target = "files")
{
    const char* source_dir = std::getenv("GNX_SOURCE_DIR");
    const std::filesystem::path root = source_dir && *source_dir
                                           ? std::filesystem::path(source_dir)
                                           : std::filesystem::path(__FILE__).parent_path() / "../../..";
    return root / "fuzz" / "corpus" / target;
}

std::vector<std::filesystem::path> corpus_files(const char* target = "files")
{
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(corpus_folder(target)))
        if (entry.is_regular_file()) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

TEST(FilesFuzzCorpus, EverySeedRunsThroughTheFuzzEntry)
{
    const auto files = corpus_files();
    ASSERT_FALSE(files.empty()) << corpus_folder();
    for (const auto& file : files) {
        SCOPED_TRACE(file.filename().string());
        const std::string bytes = test::bytes_of(file.string());
        EXPECT_EQ(files_fuzz_one_input(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), 0);

        const std::string name = file.filename().string();
        if (name.rfind("valid_", 0) == 0) EXPECT_TRUE(unseal_text(bytes).has_value());
        else if (name.rfind("damaged_", 0) == 0) EXPECT_FALSE(unseal_text(bytes).has_value());
        else ADD_FAILURE() << "seed names start with valid_ or damaged_";
    }
}

TEST(WireFuzzCorpus, EverySeedRunsThroughTheWireEntry)
{
    const auto files = corpus_files("wire");
    ASSERT_FALSE(files.empty()) << corpus_folder("wire");
    for (const auto& file : files) {
        SCOPED_TRACE(file.filename().string());
        const std::string bytes = test::bytes_of(file.string());
        EXPECT_EQ(wire_fuzz_one_input(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), 0);
    }
}

TEST(FilesFuzzCorpus, SettingsSeedsReadAsWritten)
{
    SilentUserPort user;
    const ProgramSettings example =
        read_settings_file((corpus_folder() / "valid_settings_example.cfg").string(), user, 9);
    EXPECT_EQ(settings_to_text(example), "COM3|2|5|1||0|6||1|");

    const ProgramSettings coded =
        read_settings_file((corpus_folder() / "valid_settings_access_code.cfg").string(), user, 9);
    EXPECT_TRUE(access_code_matches(coded, "Geheim-42"));
    EXPECT_EQ(coded.LogFileName, "/home/\xe6\x9d\xb1\xe4\xba\xac/log");
    EXPECT_EQ(coded.SlaveAddress, 247);

    // The same settings with the code as the salted SHA-256 digest that
    // earlier versions wrote: a tenth field that is no longer read.
    const ProgramSettings old_digest =
        read_settings_file((corpus_folder() / "valid_settings_sha256_digest.cfg").string(), user, 9);
    EXPECT_EQ(settings_to_text(old_digest), settings_to_text(ProgramSettings{}));
    EXPECT_TRUE(access_code_matches(old_digest, "--83--"));
    EXPECT_FALSE(access_code_matches(old_digest, "Geheim-42"));
}

}  // namespace
}  // namespace gnx
