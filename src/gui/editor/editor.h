#pragma once
// What the editor's operations work on: the session (image, link, settings,
// catalogue), the main window's controls by name, the person at the screen
// and the file dialogs. The layout, presentation, entry and language
// routines are free functions over this.
#include <QString>
#include <functional>
#include <memory>

#include "common/controls.h"
#include "common/file_chooser.h"
#include "editor/form_widgets.h"
#include "form/form_state.h"
#include "form/kept_configuration.h"
#include "unit/session.h"
#include "files/settings_file.h"

namespace gnx::gui {

// Titles of the active language, kept for the protocol and the printout.
struct TitleTexts {
    QString application;
    QString ProtocolTitle;
    QString ProtocolHeader;
    QString main_caption;  // the main window's, after the file's name
};

struct Editor {
    Session& session;
    Controls& ui;
    FileChooser& files;

    // LanguageIndex as chosen; values outside 0..2 leave the texts alone.
    int LanguageIndex = 0;
    // Program settings kept between runs (log file, external program,
    // access code); the connection part lives in the session and the boxes.
    ProgramSettings settings;
    TitleTexts titles;
    // The layout's parity step re-opens the port through the window.
    std::function<void()> set_com;
    // Told when a transfer with the unit has ended, before its message.
    std::function<void()> transfer_done;
    // A Read or Write is running: the status bar names the blocks on the wire
    // (the online windows' polls are not announced).
    bool transfer_active = false;
    // The last service refresh read the speed sensor's block (types 3, 12).
    bool speed_block_read = false;
    // The configuration last read, loaded, saved or written, in the form's
    // terms: closing asks before edits beyond it are lost.
    KeptConfiguration kept;
    // The configuration file last saved or loaded (absolute; empty: none),
    // named in the window title and proposed by the PDF dialog.
    QString config_file;
    // Told with the file's absolute path after a save or a load went through.
    std::function<void(const QString&)> file_kept;
    // Told when the kept configuration, the layout or the language has
    // changed: the marks of changed fields are drawn again.
    std::function<void()> changes_due;
    // The window's controls as data: read from the widgets before the core
    // lays out, presents or takes an entry, applied to them after.
    FormState form;
    // The widgets bound to the form's entries (editor/form_widgets.h).
    std::shared_ptr<FormBinding> binding = std::make_shared<FormBinding>();

    DeviceImage& image() { return session.image; }
    UserPort& user() { return session.user(); }
    char sep() const { return session.DecimalSeparator; }
    void note_changes_due() const
    {
        if (changes_due) changes_due();
    }
};

}  // namespace gnx::gui
