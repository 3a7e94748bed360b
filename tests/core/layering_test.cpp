// The core's layers point down: the link (serial/) knows nothing of the
// device image or of files, the device operations and the online part
// write no files, and no part of the core uses Qt. Checked on the include
// lines of the sources, following the core's own headers to the end, so a
// dependency that comes in through another header counts as well.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace gnx {
namespace {

namespace fs = std::filesystem;

fs::path core_folder()
{
    const char* source_dir = std::getenv("GNX_SOURCE_DIR");
    const fs::path root =
        source_dir && *source_dir ? fs::path(source_dir) : fs::path(__FILE__).parent_path() / "../..";
    return root / "src" / "core";
}

struct Includes {
    std::vector<std::string> local;   // "model/device_image.h", relative to src/core
    std::vector<std::string> system;  // "fstream"
};

Includes includes_of(const fs::path& file)
{
    Includes found;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        const auto hash = line.find_first_not_of(" \t");
        if (hash == std::string::npos || line.compare(hash, 8, "#include") != 0) continue;
        const auto open = line.find_first_of("\"<", hash + 8);
        if (open == std::string::npos) continue;
        const char close = line[open] == '"' ? '"' : '>';
        const auto end = line.find(close, open + 1);
        if (end == std::string::npos) continue;
        (close == '"' ? found.local : found.system).push_back(line.substr(open + 1, end - open - 1));
    }
    return found;
}

// Every core header a source reaches, directly or through other core headers.
std::set<std::string> reached_headers(const fs::path& source)
{
    std::set<std::string> reached;
    std::vector<std::string> pending = includes_of(source).local;
    while (!pending.empty()) {
        const std::string header = pending.back();
        pending.pop_back();
        if (!reached.insert(header).second) continue;
        const fs::path path = core_folder() / header;
        if (!fs::exists(path)) continue;
        for (const std::string& next : includes_of(path).local) pending.push_back(next);
    }
    return reached;
}

std::vector<fs::path> sources_in(const std::string& folder)
{
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(core_folder() / folder))
        if (entry.path().extension() == ".h" || entry.path().extension() == ".cpp") files.push_back(entry.path());
    return files;
}

bool starts_with(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }

TEST(CoreLayers, NoSourceReachesALayerAboveItOrFileOutput)
{
    struct Rule {
        const char* folder;
        std::vector<std::string> forbidden_headers;  // core header prefixes, followed through headers
        std::vector<std::string> forbidden_system;   // system headers included directly
    };
    const std::vector<std::string> no_disk = {"fstream", "filesystem", "fcntl.h", "unistd.h"};
    const Rule rules[] = {
        // The link knows registers only as words.
        {"serial", {"model/", "unit/", "form/", "online/", "calibration/", "reports/", "files/"}, {}},
        // The register model is data and value texts: no link (but the
        // link's word form), no operations.
        {"model", {"serial/clock", "serial/crc", "serial/modbus", "serial/port", "serial/posix", "serial/win32", "serial/tcp",
                   "serial/traffic", "serial/mbap", "unit/", "form/", "online/", "calibration/", "reports/", "files/"}, no_disk},
        // Unit operations talk to the unit and return data; they write no files.
        {"unit", {"form/", "online/", "reports/", "files/"}, no_disk},
        // The form is the editor's logic over the image: no link, no disk.
        {"form", {"serial/clock", "serial/crc", "serial/modbus", "serial/port", "serial/posix", "serial/win32", "serial/tcp",
                  "serial/traffic", "serial/mbap", "unit/", "online/", "files/"}, no_disk},
        // The online poll, its views, the tick and the logger's records and
        // state: the day files are written through the appender alone.
        {"online", {"form/", "calibration/", "reports/", "files/"}, no_disk},
        {"calibration", {"form/", "reports/", "files/"}, no_disk},
        // The protocol and printout text is built from the editor's facts alone.
        {"reports", {"serial/", "unit/", "online/", "calibration/", "files/"}, no_disk},
    };
    for (const Rule& rule : rules) {
        const auto files = sources_in(rule.folder);
        ASSERT_FALSE(files.empty()) << core_folder() / rule.folder;
        for (const fs::path& file : files) {
            SCOPED_TRACE(file.string());
            for (const std::string& header : reached_headers(file))
                for (const std::string& prefix : rule.forbidden_headers)
                    EXPECT_FALSE(starts_with(header, prefix)) << "reaches " << header;
            for (const std::string& header : includes_of(file).system)
                for (const std::string& name : rule.forbidden_system)
                    EXPECT_NE(header, name) << "includes <" << header << ">";
        }
    }
}

TEST(CoreLayers, NoCoreSourceIncludesQt)
{
    const auto files = sources_in(".");
    ASSERT_FALSE(files.empty());
    for (const fs::path& file : files)
        for (const std::string& header : includes_of(file).system)
            EXPECT_FALSE(starts_with(header, "Q") || starts_with(header, "qt")) << file << " includes <" << header << ">";
}

}  // namespace
}  // namespace gnx
