// granexcfg-cli find against the simulated unit at an address, baud rate and
// parity of its own: a line for the unit found, in the language asked for,
// exit status 0; none in the range, 1; a port that cannot be opened named
// with its reason; a bad range is a usage error.
#include <gtest/gtest.h>

#include <fstream>

#include "core/files/temp_folder.h"
#include "support/sim_process.h"

namespace gnx {
namespace {

test::CommandResult find(const std::vector<std::string>& args)
{
    std::vector<std::string> argv{test::bin_path("granexcfg-cli")};
    argv.insert(argv.end(), args.begin(), args.end());
    return test::run_command(argv);
}

TEST(CliFind, ReportsTheUnitsFoundAndExitsByWhetherThereWereAny)
{
    test::SimProcess sim({"--address", "17", "--baud", "38400", "--parity", "odd", "--firmware", "634"});
    ASSERT_TRUE(sim.ok());
    const std::string port = sim.device_path();
    struct Case {
        const char* what;
        std::vector<std::string> args;
        int status;
        std::string out;
        std::string err;
    };
    const Case cases[] = {
        {"found, English",
         {"--port", port, "find", "--addresses", "16-18"},
         0,
         port + "  Address 17  38400 Baud  Parity odd  QTR 500  Firmware 6.34  Sensor type 0 Granex\n",
         "Search finished. Units found: 1\n"},
        {"found, German",
         {"--port", port, "--lang", "de", "find", "--addresses", "17-17"},
         0,
         port + "  Adresse 17  38400 Baud  Parität ungerade  QTR 500  Firmware 6.34  Sensortyp 0 Granex\n",
         "Suche beendet. Gefundene Geräte: 1\n"},
        {"none in the range", {"--port", port, "find", "--addresses", "1-2"}, 1, "", "Search finished. Units found: 0\n"},
        {"port missing",
         {"--port", "/nonexistent/ttyUSB7", "--lang", "fr", "find", "--addresses", "1-1"},
         1,
         "",
         "Ignorée : /nonexistent/ttyUSB7: Interface introuvable.\nRecherche terminée. Appareils trouvés : 0\n"},
    };
    for (const Case& c : cases) {
        const test::CommandResult r = find(c.args);
        EXPECT_EQ(r.status, c.status) << c.what << "\n" << r.err;
        EXPECT_EQ(r.out, c.out) << c.what;
        EXPECT_EQ(r.err, c.err) << c.what;
    }
}

TEST(CliFind, TraceHasEveryRequestOfTheSearch)
{
    test::TempFolder folder;
    const std::string trace_path = folder.file("trace.txt");
    test::SimProcess sim({"--address", "2"});
    ASSERT_TRUE(sim.ok());
    const test::CommandResult r =
        find({"--port", sim.device_path(), "--trace", trace_path, "find", "--addresses", "1-2"});
    ASSERT_EQ(r.status, 0) << r.err;
    std::ifstream in(trace_path);
    std::vector<std::string> sent;
    std::vector<std::string> received;
    for (std::string line; std::getline(in, line);) {
        if (line.find("  ->  ") != std::string::npos) sent.push_back(line);
        if (line.find("  <-  ") != std::string::npos) received.push_back(line);
    }
    // Address 1 at the twelve line settings, then address 2 at 9600 baud
    // even: its identification and sensor type; no more for address 2.
    ASSERT_EQ(sent.size(), 14u);
    for (std::size_t k = 0; k < 12; ++k) EXPECT_NE(sent[k].find("  01 03 03 E8 00 02 "), std::string::npos) << sent[k];
    EXPECT_NE(sent[12].find("  02 03 03 E8 00 02 "), std::string::npos) << sent[12];
    EXPECT_NE(sent[13].find("  02 03 0C 78 00 01 "), std::string::npos) << sent[13];
    ASSERT_EQ(received.size(), 2u);
    EXPECT_NE(received[0].find("  02 03 04 02 2B 02 7B "), std::string::npos) << received[0];
}

TEST(CliFind, ABadAddressRangeIsAUsageError)
{
    for (const char* range : {"0-5", "5-3", "7", "1-248", "a-b", ""}) {
        const test::CommandResult r = find({"--port", "/nonexistent/tty", "find", "--addresses", range});
        EXPECT_EQ(r.status, 2) << range;
        EXPECT_NE(r.err.find("--addresses must be FIRST-LAST within 1-247"), std::string::npos) << range;
    }
}

}  // namespace
}  // namespace gnx
