#pragma once
// SIGTERM, SIGINT and SIGHUP (a desktop logging out, kill, Ctrl+C, the
// terminal closed; on Windows the console's Ctrl+C, Ctrl+Break, close,
// log-off and shut-down events) as a Qt signal in the event loop, so the program ends as
// closing its window does instead of dying where it stands. The handler only
// writes the signal's number into a pipe this object owns; a socket notifier
// reads it. One object at a time; its end restores the default actions.
#include <QObject>

class QSocketNotifier;

namespace gnx::gui {

class StopSignals : public QObject {
    Q_OBJECT
public:
    explicit StopSignals(QObject* parent = nullptr);
    ~StopSignals() override;
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    // The pipe and the handlers are in place.
    bool ok() const { return installed_; }

signals:
    void stop_requested(int signal);

private:
    void take();

    int read_fd_ = -1;
    int write_fd_ = -1;
    QSocketNotifier* notifier_ = nullptr;
    bool installed_ = false;
};

}  // namespace gnx::gui
