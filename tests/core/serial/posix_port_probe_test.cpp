#include "serial/posix_port_probe.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>

#include "serial/posix_serial_port.h"
#include "support/pty_pair.h"

namespace gnx {

// GoogleTest finds this through argument-dependent lookup when a comparison fails, so it has to
// stay in gnx itself; inside the unnamed namespace below it would not be found.
[[maybe_unused]] static void PrintTo(const PortInfo& p, std::ostream* os)
{
    *os << p.path << " -> " << p.target << (p.available ? "" : " (held)");
}

namespace {

namespace fs = std::filesystem;
using test::PtyPair;

// A folder of its own with dev/, by-id/ and sim/ below it, holding links to
// pseudo-terminals in place of real devices.
class PortProbeTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Process id plus test name keeps tests running in parallel processes apart. The
        // remove_all after it clears what an aborted run with the same id may have left, since
        // creating a link over an existing one throws.
        root = fs::temp_directory_path() / ("gnx-probe-" + std::to_string(::getpid()) + "-" +
                                            testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        for (const char* sub : {"dev", "by-id", "sim"}) fs::create_directories(root / sub);
        roots = {(root / "dev").string(), (root / "by-id").string(), (root / "sim").string()};
    }
    void TearDown() override { fs::remove_all(root); }

    // A new pseudo-terminal linked as dir/name; returns the link's path.
    std::string link_new_pty(const std::string& dir, const std::string& name)
    {
        // The pair has to stay open for the whole test, because its slave path goes away with it.
        ptys.push_back(std::make_unique<PtyPair>());
        EXPECT_TRUE(ptys.back()->ok());
        return link(dir, name, ptys.back()->slave_path());
    }
    std::string link(const std::string& dir, const std::string& name, const std::string& target)
    {
        // The target need not exist, which is how the tests make dangling links.
        const auto path = root / dir / name;
        fs::create_symlink(target, path);
        return path.string();
    }

    fs::path root;
    ProbeRoots roots;
    std::vector<std::unique_ptr<PtyPair>> ptys;
};

TEST_F(PortProbeTest, SimulatedUnitLinksToPseudoTerminalsAreListedInNaturalOrder)
{
    // Created as 10, 2 and unnumbered, the reverse of the expected order, so a probe that kept
    // creation order would fail. That is also why the expected indexes run 2, 1, 0.
    const auto sim10 = link_new_pty("sim", "qtr-sim10");
    const auto sim2 = link_new_pty("sim", "qtr-sim2");
    const auto sim = link_new_pty("sim", "qtr-sim");
    link_new_pty("sim", "other-pty");  // not the simulator's name
    std::ofstream(root / "sim" / "plain") << "x";
    link("sim", "qtr-sim-file", (root / "sim" / "plain").string());  // not a terminal
    link("sim", "qtr-sim-dangling", (root / "sim" / "gone").string());

    const auto ports = probe_ports({}, roots);
    const std::vector<PortInfo> expected = {
        {sim, ptys[2]->slave_path(), true},
        {sim2, ptys[1]->slave_path(), true},
        {sim10, ptys[0]->slave_path(), true},
    };
    EXPECT_EQ(ports, expected);
}

TEST_F(PortProbeTest, ListsAtMostFiftyPorts)
{
    for (int i = 0; i < max_probed_ports + 5; ++i) link_new_pty("sim", "qtr-sim" + std::to_string(i));
    const auto ports = probe_ports({}, roots);
    EXPECT_EQ(ports.size(), static_cast<std::size_t>(max_probed_ports));
}

TEST_F(PortProbeTest, DeviceReachedByIdAndDirectlyIsListedOnceByItsLink)
{
    const auto usb10 = link_new_pty("dev", "ttyUSB10");
    const auto usb2 = link_new_pty("dev", "ttyUSB2");
    link_new_pty("dev", "ttyUSB0");
    // Points at the pair behind ttyUSB0, the third one created. The expected list therefore has
    // by_id with ptys[2] and no entry for ttyUSB0.
    const auto by_id = link("by-id", "usb-FTDI_FT232R_A10K3QZ1-if00-port0", ptys[2]->slave_path());
    const auto acm = link_new_pty("dev", "ttyACM0");
    link_new_pty("dev", "ttyUSB");       // no number: not a device node of that family
    link_new_pty("dev", "ttyUSB1.bak");  // neither
    link("dev", "ttyUSB7", (root / "dev" / "unplugged").string());

    const auto ports = probe_ports({}, roots);
    const std::vector<PortInfo> expected = {
        {by_id, ptys[2]->slave_path(), true},
        {acm, ptys[3]->slave_path(), true},
        {usb2, ptys[1]->slave_path(), true},
        {usb10, ptys[0]->slave_path(), true},
    };
    EXPECT_EQ(ports, expected);
}

TEST_F(PortProbeTest, PortHeldByAnotherProgramIsListedUnavailable)
{
    const auto sim = link_new_pty("sim", "qtr-sim");
    PosixSerialPort holder;
    // The holder opens the slave path while the probe arrives through the link, so the hold must
    // be noticed on the device and not on the name.
    ASSERT_TRUE(holder.open({ptys[0]->slave_path(), 9600, std::nullopt}));

    EXPECT_EQ(probe_ports({}, roots), (std::vector<PortInfo>{{sim, ptys[0]->slave_path(), false}}));
    EXPECT_TRUE(holder.is_open());

    holder.release();
    EXPECT_EQ(probe_ports({}, roots), (std::vector<PortInfo>{{sim, ptys[0]->slave_path(), true}}));
}

TEST_F(PortProbeTest, ExtraCandidatesAreListedAndDeduplicated)
{
    link_new_pty("sim", "qtr-sim");
    PtyPair plain;
    ASSERT_TRUE(plain.ok());
    const std::string missing = "/dev/ttyUSB-gone-4711";

    // Named paths are listed as named, also in place of the simulator's link
    // to the same device; a repeated or empty name adds nothing.
    const auto ports = probe_ports({"", missing, plain.slave_path(), ptys[0]->slave_path(), missing}, roots);
    std::vector<PortInfo> expected = {
        {plain.slave_path(), plain.slave_path(), true},
        {ptys[0]->slave_path(), ptys[0]->slave_path(), true},
        {missing, missing, false},
    };
    // Pseudo-terminal numbers are handed out at run time, so the order of the two slave paths is
    // not known beforehand and the list is sorted by the probe's own rule.
    std::sort(expected.begin(), expected.end(), [](const auto& x, const auto& y) { return natural_less(x.path, y.path); });
    EXPECT_EQ(ports, expected);
}

// In a folder every user may write to, as /tmp is, another user's link to
// that user's simulated unit is not the user's port; in a folder of the
// user's own every link counts. Links of another owner need root to make.
TEST_F(PortProbeTest, SharedFolderListsOnlyTheUsersOwnLinksToPseudoTerminals)
{
    const auto own = link_new_pty("sim", "qtr-sim1");
    const auto foreign = link_new_pty("sim", "qtr-sim2");
    std::ofstream(root / "sim" / "plain") << "x";
    link("sim", "qtr-sim3", (root / "sim" / "plain").string());  // own, but no terminal
    const bool root_user = ::geteuid() == 0;
    if (root_user) {
        ASSERT_EQ(::lchown(foreign.c_str(), 65534, 65534), 0);
    }

    fs::permissions(root / "sim", fs::perms::all | fs::perms::sticky_bit);
    std::vector<PortInfo> expected = {{own, ptys[0]->slave_path(), true}};
    if (!root_user) expected.push_back({foreign, ptys[1]->slave_path(), true});
    EXPECT_EQ(probe_ports({}, roots), expected);

    fs::permissions(root / "sim", fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                      fs::perms::others_read | fs::perms::others_exec);
    EXPECT_EQ(probe_ports({}, roots),
              (std::vector<PortInfo>{{own, ptys[0]->slave_path(), true}, {foreign, ptys[1]->slave_path(), true}}));
    if (!root_user) GTEST_SKIP() << "a link of another owner needs root";
}

TEST(NaturalOrder, DigitRunsCompareByValue)
{
    struct Case {
        const char* a;
        const char* b;
    };
    // a comes before b
    const Case cases[] = {
        {"/dev/ttyUSB2", "/dev/ttyUSB10"},
        {"/dev/ttyS9", "/dev/ttyS10"},
        {"/dev/ttyACM0", "/dev/ttyS0"},
        {"/dev/ttyUSB", "/dev/ttyUSB0"},
        {"qtr-sim", "qtr-sim1"},
        {"a2b10", "a10b2"},
        {"ttyS01", "ttyS1"},  // equal by value, still in a fixed order
    };
    // Both directions are checked because a sort needs a strict order. For a2b10 and a10b2 the
    // first digit run decides, 2 before 10, and the later 10 against 2 no longer counts.
    for (const auto& c : cases) {
        EXPECT_TRUE(natural_less(c.a, c.b)) << c.a << " < " << c.b;
        EXPECT_FALSE(natural_less(c.b, c.a)) << c.b << " < " << c.a;
    }
    EXPECT_FALSE(natural_less("ttyUSB3", "ttyUSB3"));
}

}  // namespace
}  // namespace gnx
