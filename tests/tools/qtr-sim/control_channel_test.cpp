// The control FIFO: made when missing, read without blocking, lines put
// together across writes, opened again when its writers have gone, and never
// a reason to stop.
#include "control_channel.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace gnx::sim::test {
namespace {

namespace fs = std::filesystem;

// Each test gets its own directory and a closed channel; the two callbacks copy what the channel
// reports into lines and problems, so a test calls take_input() and then looks at the vectors.
class ControlChannelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id in the name keeps test processes that run at the same time out of each
        // other's FIFO.
        dir = fs::temp_directory_path() / ("qtr_sim_control_" + std::to_string(::getpid()));
        fs::create_directories(dir);
        path = (dir / "ctl").string();
        channel.on_line = [this](const std::string& line) { lines.push_back(line); };
        channel.on_problem = [this](const std::string& problem) { problems.push_back(problem); };
    }
    // This runs before the channel member is destroyed, so the FIFO may still be open here; POSIX
    // lets an open file lose its name.
    void TearDown() override { fs::remove_all(dir); }

    // Opens the FIFO for writing as a test or a shell would; fails when no
    // reader has it open.
    int open_writer() const { return ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC); }
    // The text must go in with one write, since a short write would shift the line boundaries a
    // test counts on. A failed assertion leaves only this helper, not the calling test.
    static void put(int fd, const std::string& text)
    {
        ASSERT_EQ(::write(fd, text.data(), text.size()), static_cast<ssize_t>(text.size()));
    }
    // Whether waiting on the channel would return at once.
    bool input_signalled() const
    {
        // The zero timeout makes poll a pure query. A hang-up is reported even though only POLLIN
        // is asked for, so a channel left on a FIFO whose writers have gone would count as
        // signalled too.
        pollfd p{channel.fd(), POLLIN, 0};
        return ::poll(&p, 1, 0) > 0;
    }

    fs::path dir;
    std::string path;
    ControlChannel channel;
    std::vector<std::string> lines;
    std::vector<std::string> problems;
};

TEST_F(ControlChannelTest, TakesLinesAcrossWritesAndOneWriterAfterAnother)
{
    std::string error;
    ASSERT_TRUE(channel.open(path, error)) << error;
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));

    channel.take_input();  // nobody has written: returns at once
    EXPECT_TRUE(lines.empty());

    const int first = open_writer();
    ASSERT_GE(first, 0);
    put(first, "fault sil");
    channel.take_input();
    EXPECT_TRUE(lines.empty()) << "half a line waits for the rest";
    // This ends the line begun by the first write and leaves "unset 1027" without a newline, so
    // two lines arrive now and the third stays held back.
    put(first, "ent\nset 1027 2\nunset 1027");
    channel.take_input();
    EXPECT_EQ(lines, (std::vector<std::string>{"fault silent", "set 1027 2"}));
    ::close(first);
    channel.take_input();
    EXPECT_EQ(lines.back(), "unset 1027") << "the last writer's unfinished line ends with it";
    EXPECT_FALSE(input_signalled()) << "after the writers have gone the channel waits quietly for the next";

    const int second = open_writer();
    ASSERT_GE(second, 0) << "the channel is open for the next writer";
    put(second, "fault none\n");
    ::close(second);
    channel.take_input();
    EXPECT_EQ(lines.back(), "fault none");
    // Four in all: "fault silent", "set 1027 2", "unset 1027" and "fault none", so nothing was
    // delivered twice when the writer changed.
    EXPECT_EQ(lines.size(), 4u);
    EXPECT_TRUE(problems.empty());
}

TEST_F(ControlChannelTest, OverlongLineIsReportedAndSkipped)
{
    std::string error;
    ASSERT_TRUE(channel.open(path, error)) << error;
    const int writer = open_writer();
    ASSERT_GE(writer, 0);
    // One byte over the limit and still no newline. The 3000 further bytes belong to the same
    // line, so the rest must be dropped up to its newline, with one problem reported instead of
    // one for each piece.
    put(writer, std::string(ControlChannel::max_line + 1, 'x'));
    put(writer, std::string(3000, 'y') + "\nfault none\n");
    ::close(writer);
    channel.take_input();
    EXPECT_EQ(lines, (std::vector<std::string>{"fault none"}));
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("longer than"), std::string::npos) << problems[0];
}

TEST_F(ControlChannelTest, ExistingFifoIsUsedAndAnythingElseRefused)
{
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    std::string error;
    EXPECT_TRUE(channel.open(path, error)) << error;

    const fs::path file = dir / "file";
    std::ofstream(file) << "keep me";
    // The last row fails because its parent directory "no" does not exist, so no FIFO can be
    // created there.
    const struct {
        std::string path;
        const char* reason;
    } refused[] = {
        {file.string(), "not a FIFO"},
        {dir.string(), "not a FIFO"},
        {(dir / "no" / "ctl").string(), "cannot make"},
    };
    for (const auto& c : refused) {
        ControlChannel other;
        error.clear();
        EXPECT_FALSE(other.open(c.path, error)) << c.path;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        EXPECT_EQ(other.fd(), -1);
    }
    // The refused file must keep its content: open() may neither truncate nor replace what it
    // finds at the path.
    std::ifstream in(file);
    std::string text;
    std::getline(in, text);
    EXPECT_EQ(text, "keep me");
}

}  // namespace
}  // namespace gnx::sim::test
