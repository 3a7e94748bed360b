#pragma once
// The open and save dialogs behind a small interface, so tests can answer
// them. Texts arrive from the message catalogue; the filter is built here in
// the "description (*.ext)" form the dialogs show.
#include <QString>

class QWidget;

namespace gnx::gui {

class FileChooser {
public:
    virtual ~FileChooser() = default;
    // Save dialog: the default extension is added to a name typed without
    // one. An existing file is replaced without a question. Empty: cancelled.
    virtual QString choose_save_path(const QString& file_name, const QString& initial_dir,
                                     const QString& description, const QString& title,
                                     const QString& extension) = 0;
    // Open dialog with the given filter ("description (*.ext)|*.ext"), to
    // which "All Files" is added. Empty: cancelled.
    virtual QString choose_open_path(const QString& file_name, const QString& initial_dir,
                                     const QString& filter, const QString& title) = 0;
    // Open dialog for a program to start: the programs (on Linux the files
    // with the executable bit, on Windows "*.exe") or all files. Empty:
    // cancelled. By default the open dialog with program_filter().
    virtual QString choose_program(const QString& initial_dir, const QString& description, const QString& title)
    {
        return choose_open_path({}, initial_dir, program_filter(description), title);
    }
    static QString program_filter(const QString& description);
};

// The filter of a save dialog: description + "(*.ext)|*.ext|All Files(*.*)|*.*".
QString save_filter(const QString& description, const QString& extension);
// The filter of an open dialog: the given filter, "|" when it is not empty, "All Files(*.*)|*.*".
QString open_filter(const QString& filter);
// A "desc|pattern|desc|pattern" filter in the form Qt's dialogs take ("desc;;desc").
QString qt_name_filters(const QString& pipe_filter);
// The name with the extension added when it has none.
QString with_default_extension(const QString& path, const QString& extension);

class QtFileChooser : public FileChooser {
public:
    explicit QtFileChooser(QWidget* parent = nullptr) : parent_(parent) {}
    void set_parent(QWidget* parent) { parent_ = parent; }
    QString choose_save_path(const QString& file_name, const QString& initial_dir, const QString& description,
                             const QString& title, const QString& extension) override;
    QString choose_open_path(const QString& file_name, const QString& initial_dir, const QString& filter,
                             const QString& title) override;
    QString choose_program(const QString& initial_dir, const QString& description, const QString& title) override;

private:
    QWidget* parent_;
};

}  // namespace gnx::gui
