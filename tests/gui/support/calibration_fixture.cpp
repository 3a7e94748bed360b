/*
 * Starts a simulator process, connects an editor window to its device over a real serial port and
 * puts the calibration dialogs behind the window's buttons. Tests should check ok() first, since
 * construction finishes even if the simulator or the port fails. After that, clicks in the window
 * cause requests, which the simulator writes to the trace file and requests() hands out in
 * portions.
 */
#include "support/calibration_fixture.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>

#include "integration/support/sim_control.h"
#include "integration/support/sim_process.h"
#include "integration/support/unit_session.h"
#include "serial/posix_serial_port.h"

namespace gnx::test {

CalibrationFixture::CalibrationFixture(std::vector<std::string> sim_options)
{
    fifo = folder.file("control");
    trace_path = folder.file("trace");
    sim_options.insert(sim_options.end(), {"--control", fifo, "--trace", trace_path});
    sim = std::make_unique<SimProcess>(sim_options);
    f = std::make_unique<EditorFixture>(std::string(), std::make_unique<PosixSerialPort>());
    // Without a running simulator there is no device to open; ok() then reports the failure.
    if (sim->ok()) {
        const QString device = QString::fromStdString(sim->device_path());
        f->window().fill_ports({device}, device);
        f->window().set_com();
    }
    out = std::make_unique<gui::CalibOut>(&f->window());
    full = std::make_unique<gui::CalibFull>(f->session(), &f->window());
    lumio = std::make_unique<gui::CalibLumio>(f->session(), &f->window());
    f->window().set_calibration_dialogs(out.get(), full.get(), lumio.get());
}

// The dialogs were built on the window and session, so they go before the fixture owning both. The
// simulator goes last, after the port using its device. The destructor is defined here because
// SimProcess is incomplete in the header.
CalibrationFixture::~CalibrationFixture()
{
    out.reset();
    full.reset();
    lumio.reset();
    f.reset();
    sim.reset();
}

bool CalibrationFixture::ok() const { return sim->ok() && f->session().PortOpen; }

bool CalibrationFixture::read_unit()
{
    f->ui().button("cmd_read")->click();
    // Discards the requests of the reading itself, so the next call returns only what the test
    // causes.
    requests();
    f->user.shown.clear();
    return f->image().ConfigPresent;
}

bool CalibrationFixture::control(const std::string& line) { return send_control(fifo, line); }

// Parses the whole trace again and skips what was handed out before: with seen_ at 12 and 15
// entries now, it returns entries 12 to 14.
std::vector<std::string> CalibrationFixture::requests()
{
    const std::vector<TracedRequest> all = parse_trace(bytes_of(trace_path));
    std::vector<std::string> fresh;
    for (std::size_t i = seen_; i < all.size(); ++i) fresh.push_back(describe(all[i]));
    seen_ = all.size();
    return fresh;
}

bool CalibrationFixture::click_with_dialog(const char* button, QDialog& dialog, const std::function<void()>& in_dialog)
{
    bool opened = false;
    // Armed before the click, because click() does not return while a modal dialog runs; the
    // dialog's own event loop fires the timer.
    QTimer::singleShot(0, &dialog, [&] {
        opened = dialog.isVisible();
        if (opened) in_dialog();
        // Whatever the test did, the dialog must not stay open.
        if (dialog.isVisible()) dialog.reject();
    });
    f->ui().button(button)->click();
    // If no dialog opened, the timer may still be pending; it runs here, while the locals it
    // captured by reference exist.
    QApplication::processEvents();
    return opened;
}

}  // namespace gnx::test
