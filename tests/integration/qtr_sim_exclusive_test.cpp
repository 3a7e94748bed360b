// The simulated unit's port behaves as a real port when its user ends: the
// exclusive mark goes with the last close, whether the user closed the port,
// exited without closing it or was killed. While the user lives the port
// stays its own.
#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "serial/posix_exclusive_open.h"
#include "support/sim_process.h"

namespace gnx::test {
namespace {

enum class End { closes, exits_holding_it, killed };

// A process that opens the port as GranexCfg does, says so on a pipe, then ends as told.
pid_t start_user(const std::string& path, End end, int ready_fd)
{
    const pid_t pid = ::fork();
    if (pid != 0) return pid;
    const ExclusiveOpen opened = open_exclusive(path);
    const char ok = opened.fd >= 0 ? 'y' : 'n';
    if (::write(ready_fd, &ok, 1) != 1) ::_exit(2);
    if (end == End::closes) {
        close_exclusive(opened.fd);
        ::_exit(0);
    }
    if (end == End::exits_holding_it) ::_exit(0);
    for (;;) ::pause();  // until killed
}

// Opens the port exclusively, waiting (bounded) for the unit to have seen the last close.
OpenError open_after_user(const std::string& path)
{
    OpenError error = OpenError::other;
    for (int attempt = 0; attempt < 500; ++attempt) {
        const ExclusiveOpen opened = open_exclusive(path);
        error = opened.error;
        if (opened.fd >= 0) {
            close_exclusive(opened.fd);
            return OpenError::none;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return error;
}

TEST(QtrSimExclusive, PortIsFreeAgainAfterItsUserEndsHoweverItEnds)
{
    struct Case {
        const char* what;
        End end;
    };
    const Case cases[] = {{"closes the port", End::closes},
                          {"exits without closing it", End::exits_holding_it},
                          {"is killed", End::killed}};
    SimProcess sim({});
    ASSERT_TRUE(sim.ok());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t user = start_user(sim.device_path(), c.end, ready[1]);
        ASSERT_GT(user, 0);
        char opened = 0;
        ASSERT_EQ(::read(ready[0], &opened, 1), 1);
        ::close(ready[0]);
        ::close(ready[1]);
        EXPECT_EQ(opened, 'y');
        if (c.end == End::killed) {
            EXPECT_EQ(open_exclusive(sim.device_path()).error, OpenError::busy) << "the port is its user's";
            ::kill(user, SIGKILL);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(user, &status, 0), user);
        EXPECT_EQ(open_after_user(sim.device_path()), OpenError::none);
    }
}

}  // namespace
}  // namespace gnx::test
