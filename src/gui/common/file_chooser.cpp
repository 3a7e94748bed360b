#include "common/file_chooser.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QScreen>
#include <QSplitter>
#include <QTreeView>
#include <QStringList>

namespace gnx::gui {

QString save_filter(const QString& description, const QString& extension)
{
    return description + "(*." + extension + ")|*." + extension + "|All Files(*.*)|*.*";
}

QString open_filter(const QString& filter)
{
    return filter + (filter.isEmpty() ? "" : "|") + "All Files(*.*)|*.*";
}

QString qt_name_filters(const QString& pipe_filter)
{
    // "desc|pattern|desc|pattern": Qt shows the description and takes the
    // patterns from the parentheses, so the description alone is enough when
    // it carries them; otherwise the pattern is appended.
    const QStringList parts = pipe_filter.split('|');
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString& desc = parts[i];
        const QString pattern = QString(parts[i + 1]).replace(';', ' ');
        filters << (desc.contains('(') ? desc : desc + " (" + pattern + ")");
    }
    return filters.join(";;");
}

QString with_default_extension(const QString& path, const QString& extension)
{
    if (path.isEmpty() || extension.isEmpty()) return path;
    return QFileInfo(path).suffix().isEmpty() ? path + "." + extension : path;
}

namespace {

// Wide and high enough for the name, size, type and date columns of the
// detail view, within the screen.
void fit_file_dialog(QFileDialog& dialog)
{
    QSize size(900, 540);
    if (const QScreen* screen = dialog.screen()) size = size.boundedTo(screen->availableGeometry().size() * 0.9);
    dialog.resize(size.expandedTo(dialog.minimumSizeHint()));
    // Qt's own dialog: the size, type and date columns as wide as their
    // contents, the name takes the rest; the places beside them readable.
    if (auto* view = dialog.findChild<QTreeView*>(QStringLiteral("treeView"))) {
        QHeaderView* header = view->header();
        header->setStretchLastSection(false);
        header->setSectionResizeMode(QHeaderView::ResizeToContents);
        header->setSectionResizeMode(0, QHeaderView::Stretch);
    }
    if (auto* splitter = dialog.findChild<QSplitter*>(QStringLiteral("splitter")))
        splitter->setSizes({size.width() / 5, size.width() - size.width() / 5});
}

}  // namespace

QString QtFileChooser::choose_save_path(const QString& file_name, const QString& initial_dir,
                                        const QString& description, const QString& title, const QString& extension)
{
    QFileDialog dialog(parent_, title, QDir(initial_dir).filePath(file_name), qt_name_filters(save_filter(description, extension)));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(extension);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    fit_file_dialog(dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return with_default_extension(dialog.selectedFiles().first(), extension);
}

QString QtFileChooser::choose_open_path(const QString& file_name, const QString& initial_dir, const QString& filter,
                                        const QString& title)
{
    QFileDialog dialog(parent_, title, QDir(initial_dir).filePath(file_name), qt_name_filters(open_filter(filter)));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    fit_file_dialog(dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().first();
}

QString FileChooser::program_filter(const QString& description)
{
#ifdef Q_OS_WIN
    return description + " (*.exe)|*.exe";
#else
    // Programs here carry no extension: the dialog lists the files marked
    // executable under this entry.
    return description + " (*)|*";
#endif
}

QString QtFileChooser::choose_program(const QString& initial_dir, const QString& description, const QString& title)
{
    const QString programs = qt_name_filters(program_filter(description));
    QFileDialog dialog(parent_, title, initial_dir, qt_name_filters(open_filter(program_filter(description))));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
#ifndef Q_OS_WIN
    // Both entries match every name; the first shows only executable files.
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    const auto list = [&dialog, programs](const QString& chosen) {
        const QDir::Filters all = QDir::AllDirs | QDir::Files | QDir::NoDot;
        dialog.setFilter(chosen == programs ? all | QDir::Executable : all);
    };
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, list);
    list(programs);
#endif
    fit_file_dialog(dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().first();
}

}  // namespace gnx::gui
