// The unit's state file: round trip, and files that must be refused.
#include "state_file.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace gnx::sim::test {
namespace {

namespace fs = std::filesystem;

// Gives each test a directory of its own that is removed afterwards, with helpers to plant and
// inspect the raw text of the file.
class StateFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps test programs that run at the same time from sharing a directory.
        dir = fs::temp_directory_path() / ("qtr_sim_state_" + std::to_string(::getpid()));
        fs::create_directories(dir);
        path = (dir / "unit.json").string();
    }
    void TearDown() override { fs::remove_all(dir); }
    // The temporary stream is closed at the end of the statement, so the text is on disk before a
    // load follows. Binary mode keeps line ends as they are, which the comparison of bytes needs.
    void write_text(const std::string& text) { std::ofstream(path, std::ios::binary) << text; }
    std::string read_text()
    {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }

    fs::path dir;
    std::string path;
};

TEST_F(StateFileTest, RoundTripKeepsEveryRegisterAndCounter)
{
    UnitState state;
    // The factor 17 is odd, so no two registers get the same 16-bit value and a shifted or swapped
    // register shows up. The product wraps from register 3855 on: 3855 * 17 + 3 = 65538 is stored
    // as 2.
    for (int r = 0; r < register_count; ++r) state.registers.set(r, static_cast<std::uint16_t>(r * 17 + 3));
    state.registers.set(3999, 65535);
    state.counters = {3, 1, 2, 5, 7, 1, 4};
    // Includes the first and the last register and the largest value, the ends of what a pin can
    // hold.
    state.pins = {{0, 1}, {1027, 2}, {1015, 4001}, {3999, 65535}};
    std::string error;
    ASSERT_TRUE(save_state_file(path, state, error)) << error;
    // A finished save must not leave its temporary file beside the real one.
    EXPECT_FALSE(fs::exists(path + ".tmp"));

    UnitState back;
    ASSERT_EQ(load_state_file(path, back, error), StateLoad::loaded) << error;
    EXPECT_EQ(back.registers.words(), state.registers.words());
    EXPECT_EQ(back.counters, state.counters);
    EXPECT_EQ(back.pins, state.pins);
}

// A missing file has its own result, apart from a damaged one, so that a caller can tell a first
// start from lost data.
TEST_F(StateFileTest, MissingFileIsNoError)
{
    UnitState state;
    std::string error;
    EXPECT_EQ(load_state_file(path, state, error), StateLoad::missing);
}

TEST_F(StateFileTest, DamagedFilesAreRefusedAndLeftAlone)
{
    UnitState good;
    std::string error;
    ASSERT_TRUE(save_state_file(path, good, error));
    const std::string text = read_text();
    nlohmann::ordered_json json = state_to_json(good);
    // A reference into the document, so the edits below add up. The short list therefore still has
    // 1.5 at register 5, yet the message must name "registers": the length is reported ahead of
    // the bad value.
    nlohmann::ordered_json& registers = json["registers"];
    registers[5] = 70000;
    const std::string wrong_value = json.dump(2);
    registers[5] = 1.5;
    const std::string fraction = json.dump(2);
    registers.erase(registers.size() - 1);
    const std::string short_list = json.dump(2);
    nlohmann::ordered_json pinned = state_to_json(good);
    // Replaces the whole "pins" member on each call, so one case's pins do not leak into the next.
    // A braced name and value pair becomes a JSON object; the case that needs an array asks for
    // one explicitly.
    const auto with_pins = [&](nlohmann::ordered_json pins) {
        pinned["pins"] = std::move(pins);
        return pinned.dump(2);
    };
    struct Case {
        std::string text;
        const char* reason;  // part of the message after the path
    };
    // Truncated text, broken syntax, the number 1e500 and 100000 open brackets must all end as an
    // ordinary error, without an exception or a crash from deep nesting. The other cases are valid
    // JSON with wrong content: values outside 0..65535, fractions, strings, unknown registers, or
    // a foreign format or version.
    const Case cases[] = {
        {text.substr(0, text.size() / 2), "at line"},
        {"not json", "at line 1, column 2"},
        {wrong_value, "register 5"},
        {fraction, "register 5"},
        {short_list, "\"registers\""},
        {with_pins(nlohmann::ordered_json::array({1027, 2})), "\"pins\" must be an object"},
        {with_pins({{"4000", 1}}), "pin \"4000\" is not a register"},
        {with_pins({{"ac", 1}}), "pin \"ac\" is not a register"},
        {with_pins({{"-1", 1}}), "pin \"-1\" is not a register"},
        {with_pins({{"1027", 70000}}), "pin \"1027\" is not a number"},
        {with_pins({{"1027", -1}}), "pin \"1027\" is not a number"},
        {with_pins({{"1027", "2"}}), "pin \"1027\" is not a number"},
        {R"({"format": "something else", "version": 1, "registers": []})", "\"format\""},
        {R"({"format": "qtr-sim state", "version": 2, "registers": []})", "version"},
        {R"({"format": "qtr-sim state", "version": 1, "registers": [1e500]})", "overflow"},
        {R"(["qtr-sim state", 1])", "not a state file"},
        {std::string(100000, '['), "at line"},
    };
    for (const Case& c : cases) {
        // Cut to 60 characters, since one of the texts is 100000 characters long.
        SCOPED_TRACE(c.text.substr(0, 60));
        write_text(c.text);
        UnitState state;
        std::string why;
        EXPECT_EQ(load_state_file(path, state, why), StateLoad::failed);
        EXPECT_NE(why.find(path + " is damaged"), std::string::npos) << why;
        EXPECT_NE(why.find(c.reason), std::string::npos) << why;
        // The refused file must be unchanged byte for byte, so that its contents can still be
        // examined or repaired.
        EXPECT_EQ(read_text(), c.text);
    }
}

// What counts is the value, not the JSON number type: 7.0 is accepted as 7, while 1.5 is refused
// in the test above. A counter that is absent reads as 0, and the largest 32-bit signed counter
// must survive.
TEST_F(StateFileTest, WholeNumbersAreReadHoweverTheyAreWritten)
{
    nlohmann::ordered_json json = state_to_json(UnitState{});
    json["registers"][0] = 65535;
    json["registers"][1] = 7.0;
    json["counters"]["total_resets"] = 2147483647;
    json["counters"].erase("capture_starts");
    json["pins"]["1027"] = 2.0;
    std::string error;
    const auto state = state_from_json(json, error);
    ASSERT_TRUE(state.has_value()) << error;
    EXPECT_EQ(state->pins, (PinnedRegisters{{1027, 2}}));
    EXPECT_EQ(state->registers.get(0), 65535);
    EXPECT_EQ(state->registers.get(1), 7);
    EXPECT_EQ(state->counters.total_resets, 2147483647);
    EXPECT_EQ(state->counters.capture_starts, 0);
}

// A file written before confirmations were counted loads with none; the
// count is written from then on.
TEST_F(StateFileTest, ConfirmationCounterIsKeptAndMayBeMissing)
{
    nlohmann::ordered_json old_file = state_to_json(UnitState{});
    // Takes out just this one counter and gives its neighbour a value, to show that the gap does
    // not disturb the others.
    old_file["counters"].erase("reference_confirmations");
    old_file["counters"]["reference_commands"] = 3;
    write_text(old_file.dump(2));
    UnitState state;
    std::string error;
    ASSERT_EQ(load_state_file(path, state, error), StateLoad::loaded) << error;
    EXPECT_EQ(state.counters.reference_commands, 3);
    EXPECT_EQ(state.counters.reference_confirmations, 0);

    state.counters.reference_confirmations = 2;
    ASSERT_TRUE(save_state_file(path, state, error)) << error;
    // Checks the text itself, as a round trip alone would also pass if the counter were stored
    // under another name.
    EXPECT_NE(read_text().find("\"reference_confirmations\": 2"), std::string::npos);
    UnitState back;
    ASSERT_EQ(load_state_file(path, back, error), StateLoad::loaded) << error;
    EXPECT_EQ(back.counters, state.counters);
}

// Pins are optional in a file: leaving the member out means that none are set, not that the file
// is damaged.
TEST_F(StateFileTest, FileWithoutPinsHasNone)
{
    nlohmann::ordered_json json = state_to_json(UnitState{});
    json.erase("pins");
    std::string error;
    const auto state = state_from_json(json, error);
    ASSERT_TRUE(state.has_value()) << error;
    EXPECT_TRUE(state->pins.empty());
}

TEST_F(StateFileTest, WrittenFileKeepsTheDocumentedMemberOrder)
{
    std::string error;
    UnitState state;
    // Given out of order on purpose; the file must list 1027 before 1158.
    state.pins = {{1158, 1}, {1027, 2}};
    ASSERT_TRUE(save_state_file(path, state, error)) << error;
    const std::string text = read_text();
    const auto format = text.find("\"format\": \"qtr-sim state\"");
    const auto version = text.find("\"version\": 1");
    const auto registers = text.find("\"registers\": [");
    const auto counters = text.find("\"counters\": {");
    const auto pins = text.find("\"pins\": {");
    // A failed find() returns the largest possible position, which would satisfy a "less than"
    // check on its right side. With "pins" known to be present, the chain below fails if an
    // earlier member is missing.
    ASSERT_NE(counters, std::string::npos) << text.substr(0, 200);
    ASSERT_NE(pins, std::string::npos) << text.substr(text.size() - 200);
    EXPECT_LT(format, version);
    EXPECT_LT(version, registers);
    EXPECT_LT(registers, counters);
    EXPECT_LT(counters, pins);
    EXPECT_LT(text.find("\"1027\": 2"), text.find("\"1158\": 1")) << "ascending register order";
    EXPECT_EQ(text.back(), '\n');
}

// The error has to name the counter, so that someone editing the file by hand can find it.
TEST_F(StateFileTest, NegativeCounterIsRefused)
{
    nlohmann::ordered_json json = state_to_json(UnitState{});
    json["counters"]["param_command_writes"] = -1;
    std::string error;
    EXPECT_FALSE(state_from_json(json, error).has_value());
    EXPECT_NE(error.find("param_command_writes"), std::string::npos);
}

TEST_F(StateFileTest, SaveIntoMissingDirectoryReportsIt)
{
    std::string error;
    // Saving does not create directories: "no" does not exist, so the save fails and must say why.
    EXPECT_FALSE(save_state_file((dir / "no" / "such.json").string(), UnitState{}, error));
    EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace gnx::sim::test
