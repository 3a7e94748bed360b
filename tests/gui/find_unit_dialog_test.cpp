// "Gerät suchen" against the simulated unit at an address, baud rate and
// parity of its own: the unit chosen sets the connection panel and the port
// is opened with it; a search cancelled half-way leaves the panel and the
// port as they were; the dialog with units found in each language, captions
// whole and apart (with GNX_FIND_SHOTS set the pictures are kept there).
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

#include "model/register_names.h"
#include "link/find_unit_dialog.h"
#include "serial/posix_serial_port.h"
#include "support/editor_fixture.h"
#include "support/layout_checks.h"
#include "support/sim_process.h"

namespace gnx::test {
namespace {

// Runs step on the open search dialog every few milliseconds while the
// button's handler runs (the search lets the events run between requests).
void click_with_dialog(EditorFixture& f, const char* button, const std::function<void(gui::FindUnitDialog&)>& step)
{
    // The click() below returns when the button's handler does, and that handler holds the dialog
    // open, so nothing after the click could operate it. The timer fires inside the handler
    // whenever events are let through. A step therefore has to close the dialog in the end, or the
    // click does not come back.
    QTimer driver;
    driver.setInterval(5);
    QObject::connect(&driver, &QTimer::timeout, [&] {
        // Looked up again at each tick, as the dialog may not exist yet or may already be closed.
        auto* d = f.window().findChild<gui::FindUnitDialog*>();
        if (d && d->isVisible()) step(*d);
    });
    driver.start();
    f.ui().button(button)->click();
    driver.stop();
}

std::unique_ptr<EditorFixture> window_on(const std::string& port, int address_index)
{
    auto f = std::make_unique<EditorFixture>(std::string(), std::make_unique<PosixSerialPort>());
    f->window().fill_ports({QString::fromStdString(port)}, QString::fromStdString(port));
    // List positions count from 0 and addresses from 1, so index 16 is address 17. Chosen before
    // set_com, which opens the port with what the panel holds.
    f->ui().combo("cmb_addr")->setCurrentIndex(address_index);
    f->window().set_com();
    return f;
}

TEST(FindUnitDialog, TheUnitChosenSetsThePanelAndThePortOpensWithIt)
{
    SimProcess sim({"--address", "17", "--baud", "38400", "--parity", "odd"});
    ASSERT_TRUE(sim.ok());
    auto f = window_on(sim.device_path(), 16);  // address 17 kept, so it is asked first
    // The port is open although the panel's 9600 baud does not match the unit's 38400: opening it
    // needs no answer from the unit.
    ASSERT_TRUE(f->session().PortOpen);
    ASSERT_EQ(f->ui().combo("cmb_baud")->currentText(), "9600");

    click_with_dialog(*f, "cmd_find_unit", [](gui::FindUnitDialog& d) {
        // Ticks before the first find do nothing. The click is what ends the dialog and lets the
        // button's handler return.
        if (!d.units().empty()) d.findChild<QPushButton*>("cmd_find_use")->click();
    });

    EXPECT_EQ(f->ui().combo("cmb_com")->currentText().toStdString(), sim.device_path());
    EXPECT_EQ(f->ui().combo("cmb_addr")->currentText(), "17");
    EXPECT_EQ(f->ui().combo("cmb_baud")->currentText(), "38400");
    EXPECT_EQ(f->ui().combo("cmb_loc_parity")->currentIndex(), 1);
    const ConnectionSettings& c = f->session().connection;
    EXPECT_EQ(c.SlaveAddress, 17);
    EXPECT_EQ(c.BaudRate, 38400);
    EXPECT_EQ(c.parity, Parity::odd);
    ASSERT_TRUE(f->session().PortOpen);
    // Zeroed so that a failed read cannot pass for the expected 555. The request goes through the
    // session's own master, which shows that the port really works with the found settings and
    // that more than the panel was updated.
    std::int32_t ident[2] = {};
    EXPECT_EQ(f->session().master().read_registers(ident_base, 2, ident), LinkResult::link_ok);
    EXPECT_EQ(ident[0], 555);
    EXPECT_TRUE(f->user.errors().empty());
}

TEST(FindUnitDialog, CancelStopsTheSearchAndLeavesThePanelAndPortAsTheyWere)
{
    SimProcess sim({"--address", "200"});
    ASSERT_TRUE(sim.ok());
    auto f = window_on(sim.device_path(), 0);
    ASSERT_TRUE(f->session().PortOpen);
    QString during;
    QString after;
    int value_at_cancel = -1;
    // The same button has two uses: the first click stops the search, the second closes the
    // dialog. A filled during marks that the first has happened. Waiting for a bar value of 5
    // makes sure the search is well under way when it is stopped.
    click_with_dialog(*f, "cmd_find_unit", [&](gui::FindUnitDialog& d) {
        auto* cancel = d.findChild<QPushButton*>("cmd_find_cancel");
        auto* bar = d.findChild<QProgressBar*>("pgb_find");
        if (d.searching() && during.isEmpty() && bar->value() >= 5) {
            during = cancel->text();
            // Taken before the click, so that any further progress after the cancel shows as a
            // difference.
            value_at_cancel = bar->value();
            cancel->click();
        } else if (!d.searching() && !during.isEmpty()) {
            after = d.findChild<QLabel*>("lbl_find_position")->text();
            EXPECT_EQ(bar->value(), value_at_cancel) << "no request after the one under way";
            cancel->click();
        }
    });
    EXPECT_EQ(during, "Suche abbrechen");
    EXPECT_TRUE(after.startsWith("Suche angehalten. Gefundene Geräte: 0")) << after.toStdString();
    EXPECT_EQ(f->ui().combo("cmb_addr")->currentText(), "1");
    EXPECT_EQ(f->ui().combo("cmb_baud")->currentText(), "9600");
    EXPECT_EQ(f->session().connection.SlaveAddress, 1);
    EXPECT_TRUE(f->session().PortOpen) << "opened again as it was";
}

struct ShotCase {
    Language language;
    // Ends up in the picture names and as the test's name suffix, so it has to be unique and free
    // of spaces and punctuation.
    const char* lang;
    const char* title;
    const char* odd;
};

class FindUnitShot : public ::testing::TestWithParam<ShotCase> {};

TEST_P(FindUnitShot, UnitsFoundCaptionsWholeAndApart)
{
    // This test builds a widget without an EditorFixture, and Qt needs the application object to
    // exist before that.
    ensure_gui_app();
    const ShotCase& c = GetParam();
    SimProcess first({"--firmware", "634", "--sensor-type", "6"});
    SimProcess second({"--address", "5", "--baud", "19200", "--parity", "odd", "--firmware", "635", "--sensor-type",
                       "3"});
    ASSERT_TRUE(first.ok() && second.ok());
    PosixSerialPort port;
    const Catalogue texts(c.language);
    ScanRequest request;
    // The third port is expected in the skipped label and not as a row. The address range 1 to 5
    // just spans both units.
    request.ports = {first.device_path(), second.device_path(), "/dev/ttyUSB97"};
    request.first_address = 1;
    request.last_address = 5;
    request.saved_address = 5;
    request.saved_line = LineSetting{19200, Parity::odd};
    gui::FindUnitDialog dialog(port, texts, request);
    dialog.show();
    dialog.search();
    QApplication::processEvents();

    EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8(c.title));
    auto* table = dialog.findChild<QTableWidget*>("grd_find_units");
    // item() gives null for a row that is not there, so the count has to hold before the cells are
    // read.
    ASSERT_EQ(table->rowCount(), 2);
    EXPECT_EQ(table->item(0, 1)->text(), "1");
    EXPECT_EQ(table->item(0, 6)->text(), "6 Delmar");
    EXPECT_EQ(table->item(1, 1)->text(), "5");
    EXPECT_EQ(table->item(1, 2)->text(), "19200 Baud");
    EXPECT_EQ(table->item(1, 3)->text(), QString::fromUtf8(c.odd));
    EXPECT_EQ(table->item(1, 4)->text(), "QTR 500");
    EXPECT_EQ(table->item(1, 5)->text(), "6.35");
    EXPECT_TRUE(dialog.findChild<QLabel*>("lbl_find_skipped")->text().contains("/dev/ttyUSB97"));
    EXPECT_LE(dialog.width(), 1366);
    expect_whole_and_apart(&dialog, 6);
    const QString dir = qEnvironmentVariable("GNX_FIND_SHOTS");
    if (!dir.isEmpty()) {
        QDir().mkpath(dir);
        ASSERT_TRUE(dialog.grab().save(dir + "/find_unit_" + c.lang + ".png"));
    }
}

TEST_P(FindUnitShot, ThePanelsButtonIsWholeBesideTheConnectionBoxes)
{
    const ShotCase& c = GetParam();
    EditorFixture f;
    f.window().set_language(static_cast<int>(c.language));
    f.window().show();
    // Lets the shown window finish its layout; measuring earlier could compare geometry that is
    // not settled yet.
    QApplication::processEvents();
    QWidget* panel = f.ui().widget("Panel1");
    auto* button = f.ui().button("cmd_find_unit");
    EXPECT_EQ(button->text(), QString::fromUtf8(c.title) + "...");
    EXPECT_TRUE(button->isEnabled());
    expect_whole_and_apart(panel, 10);
    const QString dir = qEnvironmentVariable("GNX_FIND_SHOTS");
    if (!dir.isEmpty()) {
        ASSERT_TRUE(panel->grab().save(dir + "/panel_" + c.lang + ".png"));
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, FindUnitShot,
                         ::testing::Values(ShotCase{Language::german, "de", "Gerät suchen", "ungerade"},
                                           ShotCase{Language::english, "en", "Find unit", "odd"},
                                           ShotCase{Language::french, "fr", "Rechercher l´appareil", "impaire"}),
                         [](const auto& info) { return std::string(info.param.lang); });

}  // namespace
}  // namespace gnx::test
