#pragma once
// The service tab's external program: "..." chooses it, "Starten" runs it
// with the serial port released, so that the program can use the port.
#include <QString>
#include <QStringList>

namespace gnx::gui {

struct Editor;

struct ProgramRun {
    bool started = false;
    QString error;  // why it did not start
};

// Starts file itself (no shell; params as separate arguments) with dir as
// its working directory (empty: the file's own folder). With wait, returns
// when the program has ended; meanwhile the windows repaint but take no
// input (clicks and keys are dropped, not kept for later).
ProgramRun run_program(const QString& file, const QStringList& params, const QString& dir, bool wait);

// "...": chooses the program (ExecFileName, shown in txt_file_exec).
void cmd_open_execClick(Editor& ed);
// "Starten": checks the chosen file, releases the port, runs the program
// until it ends and opens the port again.
void cmd_execClick(Editor& ed);

}  // namespace gnx::gui
