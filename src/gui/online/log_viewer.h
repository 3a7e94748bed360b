#pragma once
// "Datenlogger-Datei ansehen": the data logger's day files as curves over
// time. The files are read by the core's day-file reader; the columns, by
// their header names, are chosen from a list; each run of records is a
// segment of its own (an empty record or a field without a number also
// breaks the line). Zoom, pan, cursor and PNG export are the shared
// ScopeChartView's. The status line counts files, records, runs and the
// damaged lines passed over, and names files that could not be read.
#include <QStringList>
#include <QWidget>
#include <optional>

#include "files/day_file_reader.h"
#include "texts/language.h"

class QLabel;
class QListWidget;
class QPushButton;

namespace gnx::gui {

class ScopeChartView;

class LogViewer : public QWidget {
public:
    LogViewer(Language language, char decimal_separator, QWidget* parent = nullptr);
    ~LogViewer() override;

    // Reads the files (replacing what was shown) and plots the chosen
    // columns, or the measured value when none is chosen yet.
    void open_files(const QStringList& paths);
    // Shows exactly these columns; the names not found are returned.
    QStringList choose_columns(const QStringList& names);
    QStringList chosen_columns() const;
    QStringList column_names() const;

    QString status_text() const;
    const DayFileData& data() const { return data_; }
    ScopeChartView* chart() const { return chart_; }
    // The plot as shown to a PNG file; the error text on failure.
    std::optional<QString> export_png(const QString& path);

private:
    void plot();
    void update_status();
    void ask_files();
    void ask_png();

    Language language_;
    char decimal_separator_;
    DayFileData data_;
    QStringList paths_;
    QListWidget* columns_ = nullptr;
    ScopeChartView* chart_ = nullptr;
    QLabel* status_ = nullptr;
    QPushButton* open_ = nullptr;
    QPushButton* reset_ = nullptr;
    QPushButton* png_ = nullptr;
    bool filling_ = false;
};

// The viewer as its own window (deleted when closed), opened from the main window.
LogViewer* show_log_viewer(QWidget* parent, Language language, char decimal_separator, const QStringList& paths);

}  // namespace gnx::gui

namespace gnx::gui {

// granexcfg --view-log FILE... [--export-png OUT.png] [--columns A,B]
struct LogViewerRun {
    QStringList files;
    QString png;  // empty: the window, until it is closed
    QStringList columns;
    Language language = Language::german;
    char decimal_separator = '.';
};
// With a PNG: renders the plot at 1366x768, writes it and returns 0, or
// names the reason on stderr and returns 1 (no file readable, a column not
// in the files, the picture not written). Without: shows the window and runs
// the event loop.
int run_log_viewer(const LogViewerRun& run);
// The decimal separator of the system's locale, as the logger writes it.
char locale_decimal_separator();

}  // namespace gnx::gui
