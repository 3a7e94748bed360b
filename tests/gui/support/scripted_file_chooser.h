#pragma once
// Answers the file dialogs from a script and records what they were asked.
#include <QString>
#include <QStringList>

#include "common/file_chooser.h"

namespace gnx::test {

class ScriptedFileChooser : public gui::FileChooser {
public:
    QString choose_save_path(const QString& file_name, const QString& initial_dir, const QString& description,
                             const QString& title, const QString& extension) override;
    QString choose_open_path(const QString& file_name, const QString& initial_dir, const QString& filter,
                             const QString& title) override;

    QStringList answers;  // taken in turn; empty answers cancel
    QStringList titles;   // of the dialogs asked
    QStringList filters;  // as the dialogs would show them
    QStringList proposed_names;  // the names the save dialogs proposed
};

}  // namespace gnx::test
