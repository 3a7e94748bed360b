/*
 * Stands in for the file dialogs: each request is recorded in the lists and takes the next
 * scripted answer, or an empty string once the script has run out.
 */
#include "support/scripted_file_chooser.h"

namespace gnx::test {

QString ScriptedFileChooser::choose_save_path(const QString& file_name, const QString&, const QString& description,
                                              const QString& title, const QString& extension)
{
    titles << title;
    proposed_names << file_name;
    filters << gui::save_filter(description, extension);
    const QString answer = answers.isEmpty() ? QString() : answers.takeFirst();
    // Only save answers get the default extension, so a script may answer "unit" and end up with
    // "unit.vae".
    return gui::with_default_extension(answer, extension);
}

QString ScriptedFileChooser::choose_open_path(const QString&, const QString&, const QString& filter, const QString& title)
{
    titles << title;
    filters << gui::open_filter(filter);
    return answers.isEmpty() ? QString() : answers.takeFirst();
}

}  // namespace gnx::test
