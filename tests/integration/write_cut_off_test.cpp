// A write to the simulated unit cut off at one chosen request: the link's
// message, then which groups of the configuration the unit now holds, which
// in part and which not, and that writing again completes it. A group is
// written once its registers and the command register closing it (1003 for
// the parameters, 1004 for the calibration) went through. The unit's
// registers say the same, and the second write does complete it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "device/configuration_transfer.h"
#include "support/unit_session.h"
#include "texts/message_names.h"

namespace gnx::test {
namespace {

struct CutOff {
    const char* what;
    const char* fault;  // control line of the unit
    bool measurement;
    bool io;
    const char* groups;  // the report's lines between the lead and the advice; empty: no report
    int new_values;      // how many of 2000, 3000, 3191, 3189 hold the new value after the cut
};

const CutOff cut_offs[] = {
    {"identification unanswered: nothing reached the unit", "fault silent at 1000", true, true, "", 0},
    {"parameters without their command register", "fault silent at 1003 after 2", true, true,
     "Parameters: partly written\nMeasurement calibration: not written\nI/O calibration: not written", 1},
    {"second measurement range", "fault silent at 3191", true, true,
     "Parameters: written\nMeasurement calibration: partly written\nI/O calibration: not written", 2},
    // Every measurement register went through, but not 1004 that closes it.
    {"input/output calibration", "fault silent at 3189", true, true,
     "Parameters: written\nMeasurement calibration: partly written\nI/O calibration: not written", 3},
    {"calibration without its command register", "fault silent at 1004 after 2", false, true,
     "Parameters: written\nI/O calibration: partly written", 2},
    {"parameters only, second request", "fault silent at 2050", false, false, "Parameters: partly written", 1},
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
        ASSERT_TRUE(u.control(c.fault));

        DeviceContext ctx = u.ctx();
        EXPECT_FALSE(write_configuration(ctx, c.measurement, c.io));

        const std::string groups = c.groups;
        std::vector<std::string> expected{std::string(u.session.texts(MsgId::MsgLinkTimeout))};
        if (!groups.empty()) {
            expected.push_back(std::string(u.session.texts(MsgId::MsgWriteCutOff)) + "\n" + groups + "\n" +
                               std::string(u.session.texts(MsgId::MsgWriteAgain)));
        }
        EXPECT_EQ(u.user.errors(), expected);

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
        {Language::german, "Parameter: übertragen\nMesswertkalibrierung: teilweise übertragen"},
        {Language::french, "Paramètres: transmis\nCalibrage des mesures: transmis en partie"},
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
