/*
 * Starts the simulated unit in its own process, connects the session to it and builds both online
 * windows on that one session and logger. open() reads the unit's configuration over the link and
 * chooses the window from the result. Tests then steer the unit through the control FIFO and read
 * its requests from the trace file, both in the temporary folder.
 */
#include "support/online_fixture.h"

#include <QApplication>

#include "online/online_poll.h"
#include "integration/support/sim_control.h"
#include "integration/support/sim_process.h"
#include "serial/posix_serial_port.h"

namespace gnx::test {

// The comma expression creates the application before the session and the windows.
OnlineFixture::OnlineFixture(std::vector<std::string> sim_options)
    : session((ensure_gui_app(), std::make_unique<PosixSerialPort>()), user)
{
    fifo = folder.file("control");
    trace_path = folder.file("trace");
    sim_options.insert(sim_options.end(), {"--control", fifo, "--trace", trace_path});
    sim = std::make_unique<SimProcess>(sim_options);
    if (sim->ok()) {
        session.connection = {sim->device_path(), 9600, 1, Parity::even};
        session.set_com();
    }
    online3 = std::make_unique<gui::QtrOnline3>(session, logger);
    brontis = std::make_unique<gui::BrontisOnline>(session, logger);
}

OnlineFixture::~OnlineFixture()
{
    // The windows go first, since they use the session, and the port is closed while the simulator
    // still runs. Left to the members' reverse order, the simulator would go before the session.
    online3.reset();
    brontis.reset();
    session.port().close();
    sim.reset();
}

bool OnlineFixture::ok() const { return sim->ok() && session.PortOpen; }

MainWindowFacts OnlineFixture::facts(bool log_file_chosen) { return {"[t/h]", "t", "m3", log_file_chosen}; }

gui::OnlineWindowBase* OnlineFixture::open(Language language, const std::string& log_base, int rate_index)
{
    session.texts.set_language(language);
    DeviceContext ctx = session.device();
    const std::optional<OnlineWindow> kind = read_for_online(ctx);
    if (!kind) return nullptr;
    // The casts give both branches the one pointer type that the conditional needs.
    window_ = *kind == OnlineWindow::density_velocity ? static_cast<gui::OnlineWindowBase*>(brontis.get())
                                                       : static_cast<gui::OnlineWindowBase*>(online3.get());
    OnlineTickSettings settings;
    settings.language = language;
    settings.decimal_separator = '.';
    settings.log = {log_base, rate_index};
    window_->prepare(facts(!log_base.empty()), settings);
    window_->show();
    QApplication::processEvents();
    return window_;
}

bool OnlineFixture::control(const std::string& line) { return send_control(fifo, line); }

std::string OnlineFixture::trace() const { return bytes_of(trace_path); }

std::string OnlineFixture::text(const char* control) { return ui().text(control).toStdString(); }

}  // namespace gnx::test
