// A write to the simulated unit cut off at one chosen request: the link's
// message, then what the unit may now hold of each group, and that writing
// again completes it. A group is written once its registers and the command
// register closing it (1003 for the parameters, 1004 for the calibration)
// were confirmed; possibly written when a request of it went out and the
// unit did not confirm it (a damaged reply or none: the unit may have
// carried it out); partly written when some were confirmed and the rest
// never left the port; not written when nothing of it was sent. The unit's
// registers say the same, and the second write does complete it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "unit/configuration_transfer.h"
#include "support/unit_session.h"
#include "texts/message_names.h"

namespace gnx::test {
namespace {

struct CutOff {
    const char* what;
    const char* fault;  // control line of the unit; "vanish at REG": the unit is gone before the request for REG
    bool measurement;
    bool io;
    MsgId link;          // the link's message
    const char* groups;  // the report's lines between the lead and the advice; empty: no report
    int new_values;      // how many of 2000, 3000, 3191, 3189 hold the new value after the cut
};

constexpr MsgId timeout = MsgId::MsgLinkTimeout;
constexpr MsgId crc = MsgId::MsgLinkCrc;

const CutOff cut_offs[] = {
    {"identification unanswered: nothing reached the unit", "fault silent at 1000", true, true, timeout, "", 0},
    // The unit carries out every attempt and damages every reply.
    {"every reply of the first parameter request damaged", "fault crc at 2000", true, true, crc,
     "Parameters: possibly written (not confirmed)\nMeasurement calibration: not written\n"
     "I/O calibration: not written",
     1},
    {"first parameter request unanswered", "fault silent at 2000", true, true, timeout,
     "Parameters: possibly written (not confirmed)\nMeasurement calibration: not written\n"
     "I/O calibration: not written",
     0},
    {"parameters without their command register", "fault silent at 1003 after 2", true, true, timeout,
     "Parameters: possibly written (not confirmed)\nMeasurement calibration: not written\n"
     "I/O calibration: not written",
     1},
    // Block 3000 taken, its replies too slow to be complete in time.
    {"reply to block 3000 late", "fault trickle at 3000", true, true, timeout,
     "Parameters: written\nMeasurement calibration: possibly written (not confirmed)\n"
     "I/O calibration: not written",
     2},
    // Block 3000 confirmed, then the unit is gone: nothing more leaves the port.
    {"unit gone after block 3000", "vanish at 3123", true, true, timeout,
     "Parameters: written\nMeasurement calibration: partly written\nI/O calibration: not written", 2},
    {"second measurement range", "fault silent at 3191", true, true, timeout,
     "Parameters: written\nMeasurement calibration: possibly written (not confirmed)\n"
     "I/O calibration: not written",
     2},
    // Every measurement register went through, but not 1004 that closes it.
    {"input/output calibration", "fault silent at 3189", true, true, timeout,
     "Parameters: written\nMeasurement calibration: partly written\n"
     "I/O calibration: possibly written (not confirmed)",
     3},
    {"calibration without its command register", "fault silent at 1004 after 2", false, true, timeout,
     "Parameters: written\nI/O calibration: possibly written (not confirmed)", 2},
    {"parameters only, second request", "fault silent at 2050", false, false, timeout,
     "Parameters: possibly written (not confirmed)", 1},
};

constexpr int watched[] = {2000, 3000, 3191, 3189};
// The four watched registers take 100 + their position; the simulated
// unit's defaults hold none of these.
int new_value(int k) { return 100 + k; }

void mark_new_values(DeviceImage& image)
{
    image.ParamBlock[0] = new_value(0);
    image.CalibBlock[0] = new_value(1);
    image.CalibBlock[191] = new_value(2);
    image.CalibBlock[189] = new_value(3);
}

// Arms the cut-off: a control line for the unit, or the unit made to
// vanish the moment the master begins the request for a register.
bool arm(UnitSession& u, const std::string& fault)
{
    const std::string vanish = "vanish at ";
    if (fault.rfind(vanish, 0) != 0) return u.control(fault);
    const int address = std::stoi(fault.substr(vanish.size()));
    u.session.master().set_request_observer([&u, address, gone = false](int function, int start, int) mutable {
        if (gone || function != 16 || start != address) return;
        gone = true;
        u.vanish();
    });
    return true;
}

TEST(WriteCutOff, ReportSaysWhatTheUnitHoldsAndWritingAgainCompletesIt)
{
    for (const CutOff& c : cut_offs) {
        SCOPED_TRACE(c.what);
        UnitSession u;
        ASSERT_TRUE(u.ok());
        u.session.texts.set_language(Language::english);
        {
            DeviceContext ctx = u.ctx();
            ASSERT_TRUE(read_configuration(ctx));
        }
        mark_new_values(u.session.image);
        ASSERT_TRUE(arm(u, c.fault));

        DeviceContext ctx = u.ctx();
        EXPECT_FALSE(write_configuration(ctx, c.measurement, c.io));

        const std::string groups = c.groups;
        std::vector<std::string> expected{std::string(u.session.texts(c.link))};
        if (!groups.empty()) {
            expected.push_back(std::string(u.session.texts(MsgId::MsgWriteCutOff)) + "\n" + groups + "\n" +
                               std::string(u.session.texts(MsgId::MsgWriteAgain)));
        }
        EXPECT_EQ(u.user.errors(), expected);
        // A unit that is gone cannot be asked what it holds, nor written again.
        if (std::string(c.fault).rfind("vanish", 0) == 0) continue;

        ASSERT_TRUE(u.control("fault none"));
        int now_new = 0;
        for (int k = 0; k < 4; ++k) now_new += u.unit_register(watched[k]) == new_value(k) ? 1 : 0;
        EXPECT_EQ(now_new, c.new_values);

        u.user.shown.clear();
        EXPECT_TRUE(write_configuration(ctx, c.measurement, c.io));
        EXPECT_TRUE(u.user.errors().empty());
        EXPECT_EQ(u.unit_register(2000), new_value(0));
        if (c.measurement) {
            EXPECT_EQ(u.unit_register(3191), new_value(2));
        }
        if (c.io) {
            EXPECT_EQ(u.unit_register(3189), new_value(3));
        }
    }
}

// The report in the other languages: the same lines, each in the language
// of the window, and found again by its catalogue key.
TEST(WriteCutOff, ReportIsInTheActiveLanguage)
{
    const std::pair<Language, const char*> languages[] = {
        {Language::german,
         "Parameter: übertragen\nMesswertkalibrierung: möglicherweise übertragen (nicht bestätigt)"},
        {Language::french, "Paramètres: transmis\nCalibrage des mesures: peut-être transmis (non confirmé)"},
    };
    for (const auto& [language, groups] : languages) {
        UnitSession u;
        ASSERT_TRUE(u.ok());
        u.session.texts.set_language(language);
        {
            DeviceContext ctx = u.ctx();
            ASSERT_TRUE(read_configuration(ctx));
        }
        ASSERT_TRUE(u.control("fault silent at 3191"));
        DeviceContext ctx = u.ctx();
        EXPECT_FALSE(write_configuration(ctx, true, false));
        const auto errors = u.user.errors();
        ASSERT_EQ(errors.size(), 2u);
        EXPECT_EQ(find_message(errors[1]), MsgId::MsgWriteCutOff);
        EXPECT_EQ(errors[1], std::string(u.session.texts(MsgId::MsgWriteCutOff)) + "\n" + groups + "\n" +
                                 std::string(u.session.texts(MsgId::MsgWriteAgain)));
    }
}

}  // namespace
}  // namespace gnx::test
