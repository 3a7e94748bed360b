/*
 * The constructor creates the folder or throws, so a test never runs without one, and the
 * destructor deletes it even when a test ends early. The helpers read and write raw bytes without
 * using the code under test.
 */
#pragma once
// A fresh folder under the system's temporary folder for one test, removed
// with everything in it at the end; with helpers to put and look at files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <set>
#include <string>

namespace gnx::test {

class TempFolder {
public:
    TempFolder()
    {
#ifdef _WIN32
        std::random_device random;
        for (int attempt = 0; attempt < 100 && path_.empty(); ++attempt) {
            const auto candidate = std::filesystem::temp_directory_path() / ("gnx-files-" + std::to_string(random()));
            // create_directory returns false when the name already exists, so an existing folder
            // is never taken over and later deleted; another random name is tried instead.
            if (std::filesystem::create_directory(candidate)) path_ = candidate;
        }
        if (path_.empty()) throw std::runtime_error("no temporary folder");
#else
        std::string pattern = (std::filesystem::temp_directory_path() / "gnx-files-XXXXXX").string();
        // mkdtemp replaces the XXXXXX inside the string it is given, so it needs a writable
        // buffer, which then holds the real path.
        if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
#endif
    }
    ~TempFolder()
    {
        // The error code form does not throw for file system errors; an exception leaving a
        // destructor would end the whole test program.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    // A copy would delete the folder while the other object still uses it.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::string file(const std::string& name) const { return (path_ / name).string(); }

    // Names of everything in the folder.
    std::set<std::string> entries() const
    {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(path_))
            names.insert(entry.path().filename().string());
        return names;
    }

private:
    std::filesystem::path path_;
};

inline void put_bytes(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // ASSERT_TRUE leaves only this function, so the calling test goes on after a failure here.
    ASSERT_TRUE(out.good()) << path;
}

inline std::string bytes_of(const std::string& path)
{
    // Binary mode keeps CR LF and 0x1A as they are on Windows. A file that cannot be opened gives
    // an empty string.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace gnx::test
