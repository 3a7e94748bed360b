/*
 * Connects the editor's calibration buttons to the procedures behind them. A click on a capture,
 * multi-point or trim button names its subject for the dialog, starts the procedure on the unit,
 * runs the dialog modally and then brings the editor up to date from the image. Reference,
 * current-input and 100% buttons have no dialog and redraw only if their command reports a result
 * that calls for it. Dialog pointers may be null, in which case the dialog step is left out.
 */
#include "calibration/calibration_actions.h"

#include <QPushButton>

#include "calibration/calibration_dialogs.h"
#include "calibration/lumio_run.h"
#include "calibration/output_trim.h"
#include "calibration/point_capture.h"
#include "calibration/reference_commands.h"
#include "common/placement.h"
#include "editor/editor.h"
#include "editor/entry.h"
#include "editor/form_builder.h"
#include "editor/presentation.h"

namespace gnx::gui {
namespace {

struct CaptureButtons {
    const char* pattern;  // '#' = point 1..5
    CapturePage page;
};
// Each pattern stands for five buttons: "cmd_cal_2_#" covers "cmd_cal_2_1" to "cmd_cal_2_5". The
// page decides both which point is captured and how the subject is worded.
constexpr CaptureButtons capture_buttons[] = {
    {"cmd_cal_1_#", CapturePage::sensor1},         {"cmd_cal_2_#", CapturePage::sensor2},
    {"cmd_cal_3_#", CapturePage::sensor3},         {"cmd_cal_#", CapturePage::common},
    {"cmd_cal_exp_d_#", CapturePage::expert_density}, {"cmd_cal_exp_v_#", CapturePage::expert_velocity},
};
constexpr const char* reference_buttons[] = {"cmd_brontis_min", "cmd_brontis_flow", "cmd_brontis_empty",
                                             "cmd_brontis_full", "cmd_tessel_full",  "cmd_ref_empty",
                                             "cmd_ref_full",     "cmd_man_comp"};

// After every procedure: the calibration-change check and the overwrite
// boxes as the image has them.
void after_procedure(Editor& ed)
{
    ed.image().check_calib_changed();
    sync_overwrite_boxes(ed);
}

// Redraws the form as well as the overwrite boxes, but does not run the calibration-change check
// that after_procedure does.
void refresh(Editor& ed)
{
    present_image(ed);
    sync_overwrite_boxes(ed);
}

QString text(Editor& ed, MsgId id) { return qs(ed.session.texts(id)); }

QString capture_subject(Editor& ed, CapturePage page, int tag)
{
    // Tags count from 0 and the texts from 1: tag 2 on the sensor2 page fills in sensor 2 and
    // point 3. Each arg call replaces the lowest-numbered placeholder left, so the sensor has to
    // come before the point.
    const int point = tag + 1;
    switch (page) {
    case CapturePage::sensor1: return text(ed, MsgId::CalibSubjectSensorPoint).arg(1).arg(point);
    case CapturePage::sensor2: return text(ed, MsgId::CalibSubjectSensorPoint).arg(2).arg(point);
    case CapturePage::sensor3: return text(ed, MsgId::CalibSubjectSensorPoint).arg(3).arg(point);
    case CapturePage::common: return text(ed, MsgId::CalibSubjectAllSensorsPoint).arg(point);
    case CapturePage::expert_density: return text(ed, MsgId::CalibSubjectDensityPoint).arg(point);
    case CapturePage::expert_velocity: return text(ed, MsgId::CalibSubjectVelocityPoint).arg(point);
    }
    // Reached only by a value outside the listed pages; show_subject hides its line for an empty
    // text.
    return {};
}

void capture_clicked(Editor& ed, CalibFull* dialog, CapturePage page, int tag, QWidget* button)
{
    const CapturePoint point = capture_point(page, tag, ed.image());
    DeviceContext ctx = ed.session.device();
    // Set before run, because the dialog's prepare shows the subject and places the window by it.
    if (dialog) dialog->set_subject(subject_at(capture_subject(ed, page, tag), button));
    // A point without a command needs no start on the unit and opens the dialog at once. Otherwise
    // a failed start_capture keeps the dialog closed, and without a dialog the command is still
    // sent.
    if ((!point.command || start_capture(ctx, point)) && dialog &&
        dialog->run(point, ed.LanguageIndex) == QDialog::Accepted)
        present_image(ed);
    // Also runs after a failed start or an abort, not just after Save.
    after_procedure(ed);
}

void lumio_clicked(Editor& ed, CalibLumio* dialog, int point, QWidget* button)
{
    DeviceContext ctx = ed.session.device();
    if (dialog) dialog->set_subject(subject_at(text(ed, MsgId::CalibSubjectMultiPoint).arg(point + 1), button));
    if (start_lumio_run(ctx)) {
        // Its stop was confirmed: a run left going before has ended, and this one is in charge.
        ed.session.capture_left_running = false;
        // The result is not needed here: Save has already stored the point inside the dialog, and
        // the run on the unit must be stopped after an abort too.
        if (dialog) dialog->run(point);
        // Not confirmed: the main window keeps trying the stop.
        ed.session.capture_left_running = !stop_lumio_run(ctx);
        present_image(ed);  // also marks the qualities below the limit
    }
    after_procedure(ed);
}

void trim_clicked(Editor& ed, CalibOut* dialog, bool twenty_ma, int output, QWidget* button)
{
    // Entries in the form are committed before the trim is set up and the modal dialog opens.
    commit_form(ed);
    if (dialog)
        dialog->set_subject(subject_at(text(ed, MsgId::CalibSubjectOutput).arg(output + 1).arg(twenty_ma ? 20 : 4), button));
    OutputTrim trim(ed.session, trim_target(twenty_ma, output));
    // Stays false if begin fails, there is no dialog or the user aborts. finish is called in each
    // of these cases, so the trim is always told whether to keep the setting.
    bool save = false;
    // The dialog holds only a pointer to this local trim and drops it in done, before run returns.
    if (trim.begin() && dialog) save = dialog->run(trim, ed.LanguageIndex) == QDialog::Accepted;
    trim.finish(save);
    if (save) refresh(ed);
}

void reference_clicked(Editor& ed, const char* button)
{
    DeviceContext ctx = ed.session.device();
    // Any result other than nothing redraws the form.
    if (send_reference_command(ctx, reference_code(button)) != ReferenceResult::nothing) refresh(ed);
}

}  // namespace

// The handlers keep a pointer to the editor and copies of the dialog pointers, so the editor and
// dialogs must outlive the connections, while the CalibrationDialogs struct itself need not. Qt
// drops the connections when context is destroyed. Calling this twice would run each action twice
// per click.
void connect_calibration_buttons(Editor& ed, const CalibrationDialogs& dialogs, QObject* context)
{
    const auto on = [&](const std::string& name, auto action) {
        QObject::connect(ed.ui.button(name), &QPushButton::clicked, context, action);
    };
    Editor* e = &ed;
    for (const CaptureButtons& b : capture_buttons) {
        for (int k = 1; k <= 5; ++k) {
            const CapturePage page = b.page;
            // Passed along so that the dialog can be placed beside the row of the button clicked.
            QWidget* button = ed.ui.button(numbered(b.pattern, k));
            // Button numbers run from 1 and the handlers take indexes from 0, hence k - 1:
            // "cmd_cal_exp_d_4" captures with tag 3.
            on(numbered(b.pattern, k),
               [e, full = dialogs.full, page, k, button] { capture_clicked(*e, full, page, k - 1, button); });
        }
    }
    for (int k = 1; k <= 5; ++k)
        on(numbered("cmd_lumio_#", k), [e, lumio = dialogs.lumio, k, button = ed.ui.button(numbered("cmd_lumio_#", k))] {
            lumio_clicked(*e, lumio, k - 1, button);
        });
    // Three outputs with two buttons each; the flag tells the 20 mA end from the 4 mA end.
    for (int k = 1; k <= 3; ++k) {
        QWidget* four = ed.ui.button(numbered("cmd_calib_4ma_#", k));
        QWidget* twenty = ed.ui.button(numbered("cmd_calib_20ma_#", k));
        on(numbered("cmd_calib_4ma_#", k), [e, out = dialogs.out, k, four] { trim_clicked(*e, out, false, k - 1, four); });
        on(numbered("cmd_calib_20ma_#", k), [e, out = dialogs.out, k, twenty] { trim_clicked(*e, out, true, k - 1, twenty); });
    }
    // Capturing the bare pointer is enough, as the names are string literals and live as long as
    // the program.
    for (const char* b : reference_buttons) on(b, [e, b] { reference_clicked(*e, b); });
    // The second argument selects the end being calibrated: 0 for this button, 1 for
    // "cmd_cin_cal20".
    on("cmd_cin_cal4", [e] {
        DeviceContext ctx = e->session.device();
        if (calibrate_current_input(ctx, 0)) refresh(*e);
    });
    on("cmd_cin_cal20", [e] {
        DeviceContext ctx = e->session.device();
        if (calibrate_current_input(ctx, 1)) refresh(*e);
    });
    on("cmd_cal_d100", [e] {
        DeviceContext ctx = e->session.device();
        if (capture_density_100(ctx)) refresh(*e);
    });
    // Works on the image alone, without a device context, and redraws unconditionally.
    on("cmd_reset_ac", [e] {
        reset_autocal_factor(e->image());
        present_image(*e);
    });
}

}  // namespace gnx::gui
