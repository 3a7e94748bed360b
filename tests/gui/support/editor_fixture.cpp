/*
 * Builds a main window around a replaceable serial port and imitates user input by sending Qt
 * events and signals directly. The base class creates the application before any member, and the
 * session exists before the window that uses it. The input helpers return after the handlers have
 * run, so tests can check results at once.
 */
#include "support/editor_fixture.h"

#include <QApplication>

#include "support/recording_user_port.h"

namespace gnx::test {

std::unique_ptr<SerialPort> EditorFixture::port_or_silent(std::unique_ptr<SerialPort> port)
{
    return port ? std::move(port) : std::make_unique<SilentPort>();
}

EditorFixture::EditorFixture(const std::string& settings_file, std::unique_ptr<SerialPort> port)
    : session_(port_or_silent(std::move(port)), user)
{
    // Must come before the window is built, as its constructor reads the settings.
    if (!settings_file.empty()) put_bytes(settings_path(), settings_file);
    gui::MainWindowOptions options;
    options.settings_path = QString::fromStdString(settings_path());
    options.probe_ports = false;
    window_ = std::make_unique<gui::MainWindow>(session_, files, options);
}

void EditorFixture::type_and_leave(const char* field, const QString& text)
{
    QLineEdit* edit = ui().edit(field);
    edit->setText(text);
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(edit, &out);
}

void EditorFixture::pick(const char* box, int index)
{
    QComboBox* combo = ui().combo(box);
    combo->setCurrentIndex(index);
    // setCurrentIndex does not emit activated, which Qt keeps for user choices.
    emit combo->activated(index);
}

bool EditorFixture::key_reaches(const char* field, QChar key)
{
    QLineEdit* edit = ui().edit(field);
    const QString before = edit->text();
    edit->setCursorPosition(static_cast<int>(before.size()));
    // The key code is 0, so only the text identifies the character.
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(key));
    QApplication::sendEvent(edit, &press);
    return edit->text() != before;
}

}  // namespace gnx::test
