#pragma once
// A main window on the offscreen platform, with a port that opens only when
// told to, a recording user port, scripted file dialogs and its own settings
// file in a fresh folder.
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QString>
#include <memory>

#include "core/files/temp_folder.h"
#include "unit/session.h"
#include "main_window/main_window.h"
#include "support/gui_app.h"
#include "support/recording_user_port.h"
#include "support/scripted_file_chooser.h"

namespace gnx::test {

// A serial port with no device behind it: opens when `opens` is set (and a
// name is given), never answers.
class SilentPort : public SerialPort {
public:
    bool opens = false;
    bool open(const PortSettings& s) override
    {
        open_ = opens && !s.name.empty();
        return open_;
    }
    OpenError last_open_error() const override { return open_ ? OpenError::none : OpenError::busy; }
    bool reopen() override { return open_; }
    void release() override { open_ = false; }
    void close() override { open_ = false; }
    bool is_open() const override { return open_; }
    bool purge() override { return open_; }
    bool write(const std::uint8_t*, std::size_t) override { return open_; }
    int read(std::uint8_t*, std::size_t) override { return 0; }
    int get_byte() override { return -1; }
    int rx_count() override { return open_ ? 0 : -1; }
    int tx_room() override { return open_ ? static_cast<int>(queue_size) : -1; }
    bool wait_readable(int) override { return false; }

private:
    bool open_ = false;
};

struct AppFirst {
    AppFirst() { ensure_gui_app(); }
};

class EditorFixture : AppFirst {
public:
    // The settings file's bytes to start from (empty: no settings file).
    explicit EditorFixture(const std::string& settings_file = {}, std::unique_ptr<SerialPort> port = nullptr);

    gui::MainWindow& window() { return *window_; }
    gui::Editor& ed() { return window_->editor(); }
    const gui::Controls& ui() { return window_->controls(); }
    DeviceImage& image() { return session_.image; }
    Session& session() { return session_; }
    std::string settings_path() const { return folder_.file("GNX_CONFIG.CFG"); }

    // The user leaves a field after typing text into it.
    void type_and_leave(const char* field, const QString& text);
    // The user picks an item of a box (its click handler runs).
    void pick(const char* box, int index);
    // A key press reaching a field; true when the field took the character.
    bool key_reaches(const char* field, QChar key);

    TempFolder folder_;
    RecordingUserPort user;
    ScriptedFileChooser files;

private:
    static std::unique_ptr<SerialPort> port_or_silent(std::unique_ptr<SerialPort> port);
    Session session_;
    std::unique_ptr<gui::MainWindow> window_;
};

}  // namespace gnx::test
