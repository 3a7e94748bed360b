// Both online windows rendered in each language with their indications
// showing: every visible caption is as wide as its text needs and no two
// visible controls overlap. With GNX_ONLINE_SHOTS set the pictures are kept
// there (NAME_LANG.png) to be looked at.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QDateTime>
#include <cmath>
#include <QApplication>
#include <QDir>
#include <QLabel>

#include "online/trend_chart.h"
#include "support/layout_checks.h"
#include "support/online_fixture.h"

namespace gnx::test {
namespace {

struct ShotCase {
    const char* name;
    std::vector<std::string> sim;
    Language language;
    const char* lang;
    int trend_line = -1;     // the one line the trend shows; -1: all
    bool collapsed = false;  // the trend folded away
    bool lost = false;       // the unit stops answering at the last tick
};

void PrintTo(const ShotCase& c, std::ostream* os) { *os << c.name << "_" << c.lang; }

// Fourteen minutes of a value settling towards its last polled level, as
// the trend would have seen them.
void fill_trend(gui::OnlineWindowBase& w)
{
    gui::TrendChart& trend = w.trend();
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    constexpr int samples = 880;
    std::vector<double> level;
    for (int line = 0; line < trend.line_count(); ++line) level.push_back(line == 0 ? 550.0 : line == 1 ? 850.0 : 2.7);
    std::vector<double> v(level.size());
    for (int i = 0; i < samples; ++i) {
        for (std::size_t k = 0; k < level.size(); ++k)
            v[k] = level[k] * (1.0 - 0.25 * std::exp(-i / 150.0) + 0.004 * std::sin(i * 0.9 + static_cast<double>(k)));
        trend.add_sample(now - (samples - i) * 950, v);
    }
}

// Multi-sensor unit with four sensors, sensor 1 in error, a temperature
// warning on 2, a process indication on 3 and 4, A/C running.
const std::vector<std::string> multi = {"--firmware", "635", "--sensor-type", "0", "--set", "3005=7",  "--set",
                                        "3315=2",     "--set", "2042=2",        "--set", "1005=6", "--set", "1057=2",
                                        "--set",      "1061=4", "--set",        "2008=1", "--set", "1158=1", "--set",
                                        "1066=3",     "--set", "1062=0x1A2B",   "--set", "1027=4", "--set", "3191=1"};
// Density/velocity sensor in single-point calibration with a sensor error
// and status codes on every channel.
const std::vector<std::string> dens = {"--firmware", "635",   "--sensor-type", "6",      "--set", "3193=2",
                                       "--set",      "2028=3", "--set",        "1005=0", "--set", "1066=3",
                                       "--set",      "1062=0x12", "--set",     "1067=1", "--set", "1068=5",
                                       "--set",      "1069=9", "--set",        "1065=7", "--set", "1120=2",
                                       "--set",      "1121=6"};
// Density/velocity sensor with its flow-rate row.
const std::vector<std::string> dens_flow = {"--firmware", "635", "--sensor-type", "5"};

class Screenshot : public ::testing::TestWithParam<ShotCase> {};

TEST_P(Screenshot, CaptionsWholeAndNothingOverlaps)
{
    const ShotCase& c = GetParam();
    OnlineFixture f(c.sim);
    ASSERT_TRUE(f.ok());
    gui::OnlineWindowBase* w = f.open(c.language, f.folder.file("log.csv"));
    ASSERT_NE(w, nullptr);
    w->tick();
    fill_trend(*w);
    w->tick();
    ASSERT_TRUE(w->last_tick() && w->last_tick()->connected);
    if (c.lost) {
        ASSERT_TRUE(f.control("fault silent"));
        w->tick();
        ASSERT_FALSE(w->last_tick()->connected);
    }
    if (c.trend_line >= 0) w->trend().select_line(c.trend_line);
    if (c.collapsed) w->findChild<QCheckBox*>("chk_trend")->click();
    QApplication::processEvents();
    const QImage shot = w->grab().toImage();

    QString dir = qEnvironmentVariable("GNX_ONLINE_SHOTS");
    if (!dir.isEmpty()) {
        QDir().mkpath(dir);
        ASSERT_TRUE(shot.save(dir + "/" + c.name + "_" + c.lang + ".png"));
    }
    EXPECT_LE(w->width(), 1366);
    EXPECT_LE(w->height(), 740);

    expect_whole_and_apart(w, 21);  // the trend's insides are no leaves of their own
}

INSTANTIATE_TEST_SUITE_P(
    Windows, Screenshot,
    ::testing::Values(ShotCase{"TQTR_Online3", multi, Language::german, "de"},
                      ShotCase{"TQTR_Online3", multi, Language::english, "en"},
                      ShotCase{"TQTR_Online3", multi, Language::french, "fr"},
                      ShotCase{"TBrontis_Online", dens, Language::german, "de"},
                      ShotCase{"TBrontis_Online", dens, Language::french, "fr", 1},
                      ShotCase{"TBrontis_Online_flow", dens_flow, Language::english, "en", 2},
                      ShotCase{"TQTR_Online3_folded", multi, Language::english, "en", 0, true},
                      ShotCase{"TQTR_Online3_lost", multi, Language::german, "de", 0, true, true},
                      ShotCase{"TQTR_Online3_lost", multi, Language::english, "en", 0, false, true},
                      ShotCase{"TQTR_Online3_lost", multi, Language::french, "fr", 0, true, true},
                      ShotCase{"TBrontis_Online_lost", dens, Language::german, "de", 0, true, true},
                      ShotCase{"TBrontis_Online_lost", dens_flow, Language::english, "en", 0, true, true},
                      ShotCase{"TBrontis_Online_lost", dens, Language::french, "fr", 0, true, true}),
    [](const ::testing::TestParamInfo<ShotCase>& info) {
        return std::string(info.param.name) + "_" + info.param.lang;
    });

}  // namespace
}  // namespace gnx::test
