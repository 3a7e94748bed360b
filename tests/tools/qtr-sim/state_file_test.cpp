// The JSON reader and writer, and the unit's state file built on them.
#include "state_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "json.h"

namespace gnx::sim::test {
namespace {

namespace fs = std::filesystem;

TEST(Json, ParsesNestedValuesAndEscapes)
{
    std::string error;
    const auto v = parse_json(R"( {"a": [1, -2.5e2, true, false, null], "s": "x\"\\\n\u00e9\ud83d\ude00", "o": {}} )",
                              error);
    ASSERT_TRUE(v.has_value()) << error;
    const JsonValue* a = v->find("a");
    ASSERT_TRUE(a && a->type == JsonValue::Type::array && a->items.size() == 5);
    EXPECT_EQ(a->items[0].number, 1);
    EXPECT_EQ(a->items[1].number, -250);
    EXPECT_TRUE(a->items[2].boolean);
    EXPECT_EQ(a->items[4].type, JsonValue::Type::null);
    EXPECT_EQ(v->find("s")->text, "x\"\\\n\xC3\xA9\xF0\x9F\x98\x80");
    EXPECT_EQ(v->find("o")->type, JsonValue::Type::object);
    EXPECT_EQ(v->find("missing"), nullptr);
}

TEST(Json, RejectsDamagedTextWithAPosition)
{
    for (const char* bad : {"", "{", "[1,]", "[1 2]", "{\"a\" 1}", "{\"a\":}", "\"open", "01x", "-", "1.", "tru",
                            "[1] 2", "\"\\q\"", "\"tab\there\""}) {
        std::string error;
        EXPECT_FALSE(parse_json(bad, error).has_value()) << bad;
        EXPECT_NE(error.find("at byte"), std::string::npos) << bad;
    }
    std::string deep(100000, '[');
    std::string error;
    EXPECT_FALSE(parse_json(deep, error).has_value());
}

TEST(Json, WrittenTextReadsBackTheSame)
{
    JsonValue root = JsonValue::make_object();
    root.add("name", JsonValue::make_string("a \"b\"\n\x01"));
    JsonValue list = JsonValue::make_array();
    for (int i = 0; i < 40; ++i) list.items.push_back(JsonValue::make_number(i * 1.5));
    root.add("list", list);
    root.add("empty", JsonValue::make_array());
    std::string error;
    const auto back = parse_json(write_json(root), error);
    ASSERT_TRUE(back.has_value()) << error;
    EXPECT_EQ(back->find("name")->text, "a \"b\"\n\x01");
    ASSERT_EQ(back->find("list")->items.size(), 40u);
    EXPECT_EQ(back->find("list")->items[39].number, 58.5);
    EXPECT_TRUE(back->find("empty")->items.empty());
}

class StateFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir = fs::temp_directory_path() / ("qtr_sim_state_" + std::to_string(::getpid()));
        fs::create_directories(dir);
        path = (dir / "unit.json").string();
    }
    void TearDown() override { fs::remove_all(dir); }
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
    for (int r = 0; r < register_count; ++r) state.registers.set(r, static_cast<std::uint16_t>(r * 17 + 3));
    state.registers.set(3999, 65535);
    state.counters = {3, 1, 2, 5, 7, 1};
    std::string error;
    ASSERT_TRUE(save_state_file(path, state, error)) << error;
    EXPECT_FALSE(fs::exists(path + ".tmp"));

    UnitState back;
    ASSERT_EQ(load_state_file(path, back, error), StateLoad::loaded) << error;
    EXPECT_EQ(back.registers.words(), state.registers.words());
    EXPECT_EQ(back.counters, state.counters);
}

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
    JsonValue json = state_to_json(good);
    JsonValue& registers = json.members[2].value;
    registers.items[5].number = 70000;
    const std::string wrong_value = write_json(json);
    registers.items[5].number = 1.5;
    const std::string fraction = write_json(json);
    registers.items.pop_back();
    const std::string short_list = write_json(json);
    const std::string cases[] = {
        text.substr(0, text.size() / 2),
        "not json",
        wrong_value,
        fraction,
        short_list,
        R"({"format": "something else", "version": 1, "registers": []})",
        R"({"format": "qtr-sim state", "version": 2, "registers": []})",
    };
    for (const std::string& damaged : cases) {
        write_text(damaged);
        UnitState state;
        std::string why;
        EXPECT_EQ(load_state_file(path, state, why), StateLoad::failed) << damaged.substr(0, 60);
        EXPECT_NE(why.find(path), std::string::npos);
        EXPECT_EQ(read_text(), damaged);
    }
}

TEST_F(StateFileTest, NegativeCounterIsRefused)
{
    JsonValue json = state_to_json(UnitState{});
    for (auto& [name, value] : json.members)
        if (name == "counters") value.members[0].value.number = -1;
    std::string error;
    EXPECT_FALSE(state_from_json(json, error).has_value());
    EXPECT_NE(error.find("param_command_writes"), std::string::npos);
}

TEST_F(StateFileTest, SaveIntoMissingDirectoryReportsIt)
{
    std::string error;
    EXPECT_FALSE(save_state_file((dir / "no" / "such.json").string(), UnitState{}, error));
    EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace gnx::sim::test
