#pragma once
// Outputs no writer may harm, made one per case for the tests of each
// writer: a FIFO, a link to one, a folder, the device that fails every
// write (/dev/full, or root's copy of it: support/device_nodes.h) and a
// link to it, a full disk and a read-only one. The
// disks are small tmpfs mounts in a mount namespace of the test's own,
// which the programs it starts share; they need root (root ignores
// permission bits, so a read-only mount is the honest read-only folder).
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "core/files/temp_folder.h"
#include "support/device_nodes.h"

namespace gnx::test {

struct OutputTargetCase {
    const char* what;
    const char* reason;  // the system's words after "PATH: "
};

inline const std::vector<OutputTargetCase>& output_target_cases()
{
    static const std::vector<OutputTargetCase> cases = {
        {"FIFO", "Is a FIFO"},
        {"link to a FIFO", "Is a FIFO"},
        {"directory", "Is a directory"},
        {"/dev/full", "No space left on device"},
        {"link to /dev/full", "No space left on device"},
        {"full disk", "No space left on device"},
        {"read-only disk", "Read-only file system"},
    };
    return cases;
}

class OutputTargets {
public:
    OutputTargets()
    {
        std::filesystem::create_directory(folder_.path() / "devices");
        nodes_ = device_nodes(folder_.path() / "devices");
        disks_ = ::unshare(CLONE_NEWNS) == 0 && ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
        for (const char* disk : {"full", "read-only"}) {
            const auto point = folder_.path() / disk;
            std::filesystem::create_directory(point);
            disks_ = disks_ && ::mount("tmpfs", point.c_str(), "tmpfs", 0, "size=64k") == 0;
            if (disks_) mounted_.push_back(point.string());
        }
        if (!disks_) return;
        // Filled to the last block.
        std::ofstream filler(folder_.path() / "full" / "filler", std::ios::binary);
        const std::string block(4096, 'f');
        for (int i = 0; i < 64 && filler.write(block.data(), block.size()); ++i) {
        }
        filler.close();
        disks_ = ::mount(nullptr, mounted_.back().c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    }
    ~OutputTargets()
    {
        for (const std::string& point : mounted_) ::umount(point.c_str());
    }
    OutputTargets(const OutputTargets&) = delete;
    OutputTargets& operator=(const OutputTargets&) = delete;

    // The character devices to write in place.
    const DeviceNodes& nodes() const { return nodes_; }

    // Why the disk cases cannot be made here (empty when they can).
    std::string skip_reason(const OutputTargetCase& c) const
    {
        if (std::string(c.what).find("/dev/full") != std::string::npos) return nodes_.skip_reason;
        if (disks_ || std::string(c.what).find("disk") == std::string::npos) return {};
        return "no private tmpfs mount possible here (needs root)";
    }

    // The folder a case's output lies in: its own folder, or the disk.
    std::filesystem::path folder_of(const OutputTargetCase& c, int index) const
    {
        const std::string what = c.what;
        if (what == "full disk") return folder_.path() / "full";
        if (what == "read-only disk") return folder_.path() / "read-only";
        const auto folder = folder_.path() / ("case" + std::to_string(index));
        std::filesystem::create_directories(folder);
        return folder;
    }

    // Makes the case's output named name; its path.
    std::string make(const OutputTargetCase& c, int index, const std::string& name) const
    {
        const std::string what = c.what;
        if (what == "/dev/full") return nodes_.full;
        const auto path = folder_of(c, index) / name;
        if (what == "FIFO") ::mkfifo(path.c_str(), 0600);
        if (what == "link to a FIFO") {
            ::mkfifo((path.string() + ".fifo").c_str(), 0600);
            std::filesystem::create_symlink(path.filename().string() + ".fifo", path);
        }
        if (what == "directory") std::filesystem::create_directory(path);
        if (what == "link to /dev/full") std::filesystem::create_symlink(nodes_.full, path);
        return path.string();
    }

    // What about the case's output is no longer as it was made; empty when
    // nothing. On the full disk a file that could be made (a trace) may
    // stay, the filler and the folder's other entries must.
    std::string changed(const OutputTargetCase& c, int index, const std::string& path) const
    {
        namespace fs = std::filesystem;
        const std::string what = c.what;
        const fs::path p(path);
        std::error_code ec;
        if (what == "FIFO" && !fs::is_fifo(fs::symlink_status(p, ec))) return "no longer a FIFO";
        if (what == "link to a FIFO" && (!fs::is_symlink(fs::symlink_status(p, ec)) || !fs::is_fifo(p, ec)))
            return "no longer a link to a FIFO";
        if (what == "directory" && (!fs::is_directory(p, ec) || !fs::is_empty(p, ec))) return "folder changed";
        if (!nodes_.full.empty() && !fs::is_character_file(nodes_.full, ec)) return "/dev/full replaced";
        if (what == "link to /dev/full" && !fs::is_symlink(fs::symlink_status(p, ec))) return "link replaced";
        if (what == "full disk" || what == "read-only disk") {
            std::set<std::string> left;
            for (const auto& entry : fs::directory_iterator(folder_of(c, index))) left.insert(entry.path().filename().string());
            if (what == "full disk" && !left.count("filler")) return "filler gone";
            for (const std::string& name : left) {
                if (name[0] == '.') return "temporary file " + name + " left";
                if (what == "read-only disk") return name + " on the read-only disk";
            }
        }
        if (what != "full disk" && what != "read-only disk") {
            // Nothing else in the case's folder.
            for (const auto& entry : fs::directory_iterator(folder_of(c, index))) {
                const std::string name = entry.path().filename().string();
                if (name != p.filename().string() && name != p.filename().string() + ".fifo") return name + " written";
            }
        }
        return {};
    }

private:
    TempFolder folder_;
    DeviceNodes nodes_;
    std::vector<std::string> mounted_;
    bool disks_ = false;
};

}  // namespace gnx::test
