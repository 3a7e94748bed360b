// A unit that keeps the serial line's timing (qtr-sim --strict) takes a
// request only after 3.5 characters of silence since the last byte on the
// line. A whole configuration read and write goes through at every baud
// rate with each request answered the first time: none ignored, none
// repeated, no message.
#include <gtest/gtest.h>

#include "core/files/temp_folder.h"
#include "unit/configuration_transfer.h"
#include "model/default_config.h"
#include "unit/session.h"
#include "serial/posix_serial_port.h"
#include "serial/traffic_ring.h"
#include "support/recording_user_port.h"
#include "support/sim_process.h"
#include "support/sim_trace.h"

namespace gnx::test {
namespace {

TEST(LineSilence, StrictUnitAnswersAWholeReadAndWriteWithoutARetry)
{
    const struct {
        int baud;
        bool pace;
    } cases[] = {{4800, false}, {9600, false}, {19200, false}, {38400, false}, {38400, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.baud) + (c.pace ? " paced" : ""));
        TempFolder folder;
        const std::string trace = folder.file("trace");
        std::vector<std::string> options = {"--baud", std::to_string(c.baud), "--firmware", "635", "--trace", trace};
        if (c.pace) options.push_back("--pace");
        SimProcess sim(options, SimTiming::strict);
        ASSERT_TRUE(sim.ok());
        RecordingUserPort user;
        Session session(std::make_unique<PosixSerialPort>(), user);
        session.connection = {sim.device_path(), c.baud, 1, Parity::even};
        ASSERT_TRUE(session.set_com());
        TrafficRing traffic{1024};
        session.master().set_traffic(&traffic);

        DeviceContext ctx = session.device();
        EXPECT_TRUE(read_configuration(ctx));
        fill_default_configuration(session.image);
        EXPECT_TRUE(write_configuration(ctx, true, true));
        EXPECT_TRUE(user.errors().empty());

        const std::string text = bytes_of(trace);
        EXPECT_EQ(ignored_requests(text), 0) << text;
        const std::vector<TracedRequest> requests = parse_trace(text);
        std::size_t lines = 0;
        for (char ch : text) lines += ch == '\n';
        EXPECT_EQ(requests.size(), lines) << text;
        EXPECT_GE(requests.size(), 15u);
        // A retry sends the same request again.
        for (std::size_t k = 1; k < requests.size(); ++k)
            EXPECT_FALSE(requests[k].head() == requests[k - 1].head() && requests[k].values == requests[k - 1].values)
                << "repeated: " << requests[k].head();
    }
}

}  // namespace
}  // namespace gnx::test
