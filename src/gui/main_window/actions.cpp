/*
 * Moves whole configurations between the unit, files and the form, with the editor's image as the
 * meeting point. Reading or loading replaces the image and then rebuilds the form from it; writing
 * or saving first commits the form into the image. Each success also renews the kept configuration
 * in ed.kept, the baseline for counting changes. Transfers with the unit run under Busy, which
 * must be released before the closing message. Saving, loading and comparing also move the
 * process's current folder to that of the chosen file.
 */
#include "main_window/actions.h"

#include <QCheckBox>
#include <QDate>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "form/config_changes.h"
#include "unit/configuration_transfer.h"
#include "files/config_compare.h"
#include "files/config_file.h"
#include "files/default_table_text.h"
#include "files/recent_files.h"
#include "files/sealed_file.h"
#include "editor/editor.h"
#include "editor/entry.h"
#include "editor/layout.h"
#include "editor/presentation.h"
#include "main_window/unsaved_edits.h"
#include "reports/window_protocol.h"

namespace gnx::gui {
namespace {

QString message(Editor& ed, MsgId id) { return qs(ed.session.texts(id)); }

// The hourglass for a transfer; released before the closing message.
class Busy {
public:
    // Sets transfer_active, which lets the main window's request observer show the blocks being
    // transferred.
    explicit Busy(Editor& ed) : ed_(ed)
    {
        ed_.user().set_busy(true);
        ed_.transfer_active = true;
    }
    ~Busy() { release(); }
    void release()
    {
        // Makes a second release harmless: the handlers release early on the normal path, and the
        // destructor covers every early return.
        if (!on_) return;
        on_ = false;
        ed_.transfer_active = false;
        ed_.user().set_busy(false);
        // Called after the flag and the hourglass are cleared, so the callback already sees the
        // transfer as ended.
        if (ed_.transfer_done) ed_.transfer_done();
    }

private:
    Editor& ed_;
    bool on_ = true;
};

// Makes the chosen file's folder the current one, so the next dialog opens there.
bool enter_folder(Editor& ed, const QString& path)
{
    const QString folder = QFileInfo(path).absolutePath();
    std::error_code error;
    // The error_code overload reports a missing or forbidden folder here instead of throwing. The
    // current folder belongs to the whole process, so relative paths used later resolve against
    // the new one.
    std::filesystem::current_path(std::filesystem::path(folder.toStdWString()), error);
    if (!error) return true;
    ed.user().show_error(folder.toStdString() + ": " + error.message());
    return false;
}

// The file now holds the form's configuration: named in the title, first in the recent list.
void file_kept(Editor& ed, const QString& absolute)
{
    // Set before the callback, which redraws the window title from the editor's state.
    ed.config_file = absolute;
    if (ed.file_kept) ed.file_kept(absolute);
}

// The save dialog's name: the tag (as the form holds it) and today's date.
QString proposed_save_name(Editor& ed)
{
    const QDate today = QDate::currentDate();
    return QString::fromStdString(
        proposed_configuration_name(ed.ui.text("txt_tag").toStdString(), today.year(), today.month(), today.day()));
}

void memo_lines(Editor& ed, const std::vector<std::string>& lines)
{
    // The cast result is used unchecked, so mem_default must remain a QPlainTextEdit.
    auto* memo = qobject_cast<QPlainTextEdit*>(ed.ui.widget("mem_default"));
    memo->clear();
    for (const std::string& line : lines) memo->appendPlainText(qs(line));
}

// The question before a write, with the number of values it changes against
// the configuration last kept.
std::string write_confirmation(Editor& ed)
{
    const DeviceImage& image = ed.image();
    // The three overwrite boxes take part in the count, so they must be up to date before this
    // runs.
    const int changes = changes_written(changed_values(ed.kept.kept_like(image), image),
                                        ed.ui.check("chk_ovr_calib")->isChecked(),
                                        ed.ui.check("chk_ovr_iocal")->isChecked(), ed.ui.check("chk_ovr_baud")->isChecked());
    std::string count(ed.session.texts(MsgId::MsgWriteChangesCount));
    // The text in each language must contain %1, otherwise replace throws on the failed find. With
    // 3 changes, the two characters %1 become 3.
    count.replace(count.find("%1"), 2, std::to_string(changes));
    return std::string(ed.session.texts(MsgId::MsgOverwriteConfirm)) + "\n\n" + count;
}

}  // namespace

void cmd_readClick(Editor& ed)
{
    // Asked before Busy starts, so a refusal touches neither the unit nor the image.
    if (!may_replace_edits(ed)) return;
    Busy busy(ed);
    DeviceContext ctx = ed.session.device();
    // A failed read ends here without a closing message, and the Busy destructor takes the
    // hourglass away.
    if (!read_replacing(ed, [&ctx] { return read_configuration(ctx); })) return;
    ed.image().take_calib_shadow();
    apply_layout(ed);
    ed.image().ParamBlock[param::init_screen] = 0;
    // The box is cleared together with the parameter above, so that a later commit of the form
    // does not bring an old tick back.
    ed.ui.check("chk_init_scr")->setChecked(false);
    present_image(ed);
    keep_replaced_configuration(ed);
    busy.release();
    ed.user().show_info(ed.session.texts(MsgId::MsgConfigRead));
}

void cmd_writeClick(Editor& ed)
{
    // The form must be committed before the question, because the number of changes is counted
    // from the image.
    commit_form(ed);
    sync_overwrite_boxes(ed);
    if (!ed.user().confirm(write_confirmation(ed))) return;
    Busy busy(ed);
    DeviceImage& image = ed.image();
    // Stored in the image before the transfer, whereas the other two choices are passed as
    // arguments.
    image.overwrite.baud_address = ed.ui.check("chk_ovr_baud")->isChecked();
    DeviceContext ctx = ed.session.device();
    const bool measurement = ed.ui.check("chk_ovr_calib")->isChecked();
    const bool io = ed.ui.check("chk_ovr_iocal")->isChecked();
    const bool ok = write_configuration(ctx, measurement, io);
    // Only a successful write moves the baseline, and it is told which calibration parts were
    // included. After a failure the changes still count as unwritten.
    if (ok) ed.kept.keep_written(image, measurement, io);
    // Runs after a failure too, so the change marks are worked out again either way.
    ed.note_changes_due();
    busy.release();
    if (ok) ed.user().show_info(ed.session.texts(MsgId::MsgConfigWritten));
}

void save_configuration(Editor& ed)
{
    const QString start = QDir::currentPath();
    commit_form(ed);
    sync_overwrite_boxes(ed);
    const QString path = ed.files.choose_save_path(proposed_save_name(ed), start, message(ed, MsgId::ConfigFileDesc),
                                                   message(ed, MsgId::SaveConfigTitle), "vae");
    // Cancelling leaves the form's values committed to the image, but the kept configuration, the
    // title and the recent list stay as they were.
    if (path.isEmpty()) return;
    // The protocol goes first; a failure there has been shown and the save goes on.
    const QString absolute = QFileInfo(path).absoluteFilePath();
    write_protocol_for(ed, absolute.toStdString());
    if (!enter_folder(ed, path)) return;
    if (save_configuration_file(ed.image(), path.toStdString(), ed.user(), ed.session.texts)) {
        // The baseline is renewed before file_kept, whose callback refreshes the unsaved mark by
        // comparing against it.
        ed.kept.keep(ed.image());
        file_kept(ed, absolute);
        ed.note_changes_due();
    }
}

// Returns true only when the image was replaced. A file that fails to load, a refused question or
// a folder that cannot be entered each return false with the image unchanged.
bool load_configuration_from(Editor& ed, const QString& path)
{
    // The file is read into a copy first: one that cannot be loaded is told
    // at once, and nothing is asked of edits it would not replace.
    DeviceImage loaded = ed.image();
    if (!load_configuration_file(loaded, QFileInfo(path).absoluteFilePath().toStdString(), ed.user(), ed.session.texts)) {
        return false;
    }
    if (!may_replace_edits(ed)) return false;
    if (!enter_folder(ed, path)) return false;
    // The first change to the editor's data; every step that can fail lies before it.
    ed.image() = loaded;
    apply_layout(ed);
    present_image(ed);
    keep_replaced_configuration(ed);
    file_kept(ed, QFileInfo(path).absoluteFilePath());
    return true;
}

void load_configuration(Editor& ed)
{
    const QString path = ed.files.choose_open_path("", QDir::currentPath(), message(ed, MsgId::ConfigFileFilter),
                                                   message(ed, MsgId::LoadConfigTitle));
    if (path.isEmpty()) return;
    load_configuration_from(ed, path);
}

void compare_configuration(Editor& ed)
{
    const QString path = ed.files.choose_open_path("", QDir::currentPath(), message(ed, MsgId::ConfigFileFilter),
                                                   message(ed, MsgId::LoadConfigTitle));
    if (path.isEmpty() || !enter_folder(ed, path)) return;
    const std::string body = read_sealed_file(QFileInfo(path).absoluteFilePath().toStdString(), ed.user());
    // An empty body counts as a damaged file. The memo is not cleared then and keeps its earlier
    // lines.
    if (body.empty()) {
        ed.user().show_error(ed.session.texts(MsgId::MsgFileDamaged));
        return;
    }
    memo_lines(ed, compare_configuration_lines(ed.image(), body));
}

void cmd_default_calClick(Editor& ed)
{
    // The sensor mode comes from the box as it stands, so a choice not yet committed already
    // selects the table.
    memo_lines(ed, calib_default_text(ed.image(), ed.ui.text("cmb_sens_mode").toStdString(), ed.sep()));
}

void cmd_def_paramClick(Editor& ed)
{
    memo_lines(ed, param_default_text(ed.image(), ed.ui.text("cmb_sens_mode").toStdString(), ed.sep()));
}

}  // namespace gnx::gui
