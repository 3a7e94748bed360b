// Qt's own texts (file dialogs, standard buttons) follow the program's
// language from the start and through the language menu; the message boxes
// keep the "OK" and "Cancel" the program has always shown.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include "common/qt_user_port.h"
#include "files/sealed_file.h"
#include "support/editor_fixture.h"

namespace gnx::test {
namespace {

struct DialogTexts {
    QString cancel;
    QString look_in;
};

// The texts of a file dialog opened now, as the program opens them (Qt's own dialog).
DialogTexts file_dialog_texts()
{
    QFileDialog dialog;
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    auto* buttons = dialog.findChild<QDialogButtonBox*>();
    auto* look_in = dialog.findChild<QLabel*>("lookInLabel");
    return {buttons && buttons->button(QDialogButtonBox::Cancel) ? buttons->button(QDialogButtonBox::Cancel)->text() : QString(),
            look_in ? look_in->text() : QString()};
}

struct LanguageCase {
    int language;
    const char* cancel;
    const char* look_in;
};

const LanguageCase languages[] = {{0, "&Abbrechen", "Suchen in:"}, {1, "&Cancel", "Look in:"}, {2, "&Annuler", "Voir dans :"}};

TEST(QtTranslations, FileDialogsSpeakTheSavedLanguageFromTheStart)
{
    for (const LanguageCase& c : languages) {
        EditorFixture f(seal_text("|1|1|" + std::to_string(c.language) + "||0|0||0|"));
        const DialogTexts texts = file_dialog_texts();
        EXPECT_EQ(QString(texts.cancel).remove('&'), QString(c.cancel).remove('&')) << c.language;
        EXPECT_EQ(texts.look_in, c.look_in) << c.language;
    }
}

TEST(QtTranslations, FileDialogsFollowTheLanguageMenu)
{
    EditorFixture f;
    for (int language : {2, 1, 0, 2}) {
        const LanguageCase& c = languages[language];
        f.window().set_language(language);
        EXPECT_EQ(file_dialog_texts().look_in, c.look_in) << language;
    }
}

TEST(QtTranslations, MessageBoxesKeepOkAndCancel)
{
    EditorFixture f;
    f.window().set_language(0);
    gui::QtUserPort user;
    QStringList seen;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_TRUE(box);
        for (QAbstractButton* b : box->buttons()) seen << b->text();
        box->button(QMessageBox::Cancel)->click();
    });
    EXPECT_FALSE(user.confirm("Trotzdem fortfahren ?"));
    seen.sort();
    EXPECT_EQ(seen, (QStringList{"Cancel", "OK"}));
}

}  // namespace
}  // namespace gnx::test
