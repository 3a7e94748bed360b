// The main window handles configuration files as a desktop program does:
// the recent list beside "Konfiguration laden" after Save and Load (a file
// gone is taken off with a note), the names the save and PDF dialogs
// propose, the file's name and the unsaved mark in the title, a .vae dropped
// onto the window, and a log file name typed into its field.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDate>
#include <QDropEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QTimer>
#include <QUrl>
#include <filesystem>

#include "main_window/recent_files.h"
#include "main_window/status_bar.h"
#include "main_window/window_title.h"
#include "files/recent_files.h"
#include "support/editor_fixture.h"

namespace gnx::test {
namespace {

QString path_in(EditorFixture& f, const char* name) { return QString::fromStdString(f.folder_.file(name)); }

void save_as(EditorFixture& f, const QString& path)
{
    f.files.answers << path;
    f.ui().button("cmd_save")->click();
}

void load(EditorFixture& f, const QString& path)
{
    f.files.answers << path;
    f.ui().button("cmd_Load")->click();
}

std::vector<std::string> stored_list(EditorFixture& f)
{
    return read_recent_files(f.folder_.file(std::string(recent_files_name)), f.user);
}

// The recent list's entries as the menu shows them when it opens.
QStringList menu_entries(EditorFixture& f)
{
    QMenu* menu = f.window().recent_files()->menu();
    emit menu->aboutToShow();
    QStringList entries;
    for (QAction* a : menu->actions()) entries << a->data().toString();
    return entries;
}

TEST(RecentConfigurations, SaveAndLoadPutTheFileFirstAndAGoneFileIsTakenOffWithANote)
{
    EditorFixture f;
    EXPECT_EQ(menu_entries(f), QStringList{QString()}) << "an empty list shows one greyed entry";
    const QString a = path_in(f, "a.vae");
    const QString b = path_in(f, "b.vae");
    save_as(f, a);
    save_as(f, b);
    EXPECT_EQ(stored_list(f), (std::vector<std::string>{b.toStdString(), a.toStdString()}));
    load(f, a);
    EXPECT_EQ(stored_list(f), (std::vector<std::string>{a.toStdString(), b.toStdString()}));
    EXPECT_EQ(menu_entries(f), (QStringList{a, b}));

    // Choosing an entry loads it as Load does.
    f.ui().edit("txt_tag")->setText("CHANGED");
    f.user.choices = {0};  // discard and go on
    f.window().recent_files()->menu()->actions().at(1)->trigger();
    EXPECT_EQ(f.user.questions().size(), 1u) << "the question before edits are replaced";
    EXPECT_EQ(stored_list(f).front(), b.toStdString());
    EXPECT_NE(f.ui().text("txt_tag"), "CHANGED");

    // A file gone is taken off when the menu opens, and the status bar names it.
    std::filesystem::remove(a.toStdString());
    EXPECT_EQ(menu_entries(f), QStringList{b});
    EXPECT_EQ(stored_list(f), std::vector<std::string>{b.toStdString()});
    EXPECT_TRUE(f.window().status_bar()->panel(3)->text().contains("a.vae"))
        << f.window().status_bar()->panel(3)->text().toStdString();
    EXPECT_TRUE(f.user.errors().empty());
}

TEST(RecentConfigurations, ListKeptForTheNextStartAndGoneFilesDroppedThen)
{
    TempFolder kept;
    RecordingUserPort user;
    const std::string here = kept.file("here.vae");
    put_bytes(here, "x");
    const std::string gone = kept.file("gone.vae");
    EditorFixture f;
    ASSERT_TRUE(write_recent_files(f.folder_.file(std::string(recent_files_name)), {gone, here}, user));
    // A second window on the same folder reads the list as a new start would.
    gui::MainWindowOptions options;
    options.settings_path = QString::fromStdString(f.settings_path());
    options.probe_ports = false;
    gui::MainWindow second(f.session(), f.files, options);
    EXPECT_EQ(second.recent_files()->list(), std::vector<std::string>{here});
    EXPECT_TRUE(second.status_bar()->panel(3)->text().contains("gone.vae"));
}

TEST(SaveDialogs, SaveProposesTheTagMadeSafeWithTheDate)
{
    EditorFixture f;
    f.ui().edit("txt_tag")->setText("Silo/7 N");
    f.files.answers << QString();  // cancelled
    f.ui().button("cmd_save")->click();
    const QString today = QDate::currentDate().toString("yyyy-MM-dd");
    ASSERT_EQ(f.files.proposed_names.size(), 1);
    EXPECT_EQ(f.files.proposed_names.front(), "Silo_7 N_" + today + ".vae");
}

TEST(WindowTitle, NamesTheFileAndMarksUnwrittenChangesAsTheCloseQuestionDoes)
{
    EditorFixture f;
    gui::MainWindow& w = f.window();
    EXPECT_TRUE(w.windowTitle().endsWith("[*]")) << w.windowTitle().toStdString();
    gui::show_unsaved_mark(f.ed());
    EXPECT_FALSE(w.isWindowModified());
    ASSERT_NE(w.unsaved_mark_timer(), nullptr);
    EXPECT_TRUE(w.unsaved_mark_timer()->isActive());

    f.type_and_leave("txt_mes_end", "123");
    gui::show_unsaved_mark(f.ed());
    EXPECT_TRUE(w.isWindowModified());
    save_as(f, path_in(f, "silo.vae"));
    EXPECT_FALSE(w.isWindowModified()) << "saved: nothing unwritten";
    EXPECT_TRUE(w.windowTitle().startsWith("silo.vae[*] - ")) << w.windowTitle().toStdString();

    // Typed but not taken in yet still counts, as at close.
    f.ui().edit("txt_tag")->setText("NEU");
    gui::show_unsaved_mark(f.ed());
    EXPECT_TRUE(w.isWindowModified());
    // The title follows the language and keeps the file.
    w.set_language(1);
    EXPECT_TRUE(w.windowTitle().startsWith("silo.vae[*] - "));
}

bool drop(EditorFixture& f, const QString& path)
{
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    const QPoint at(400, 300);
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&f.window(), &enter);
    QDropEvent dropped(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&f.window(), &dropped);
    QApplication::processEvents();
    return enter.isAccepted() && dropped.isAccepted();
}

TEST(FileDrop, ADroppedConfigurationIsLoadedAsLoadDoesAndOtherFilesAreRefused)
{
    EditorFixture f;
    f.ui().edit("txt_tag")->setText("DROPPED");
    const QString file = path_in(f, "dropped.vae");
    save_as(f, file);
    f.ui().edit("txt_tag")->setText("EDITED");
    f.type_and_leave("txt_tag", "EDITED");

    // Going back at the question keeps the edit.
    f.user.choices = {1};
    EXPECT_TRUE(drop(f, file));
    EXPECT_EQ(f.user.questions().size(), 1u);
    EXPECT_EQ(f.ui().text("txt_tag").trimmed(), "EDITED");
    // Discarding loads the file, named in the title and first in the list.
    f.user.choices = {0};
    EXPECT_TRUE(drop(f, file));
    EXPECT_EQ(f.ui().text("txt_tag").trimmed(), "DROPPED");
    EXPECT_TRUE(f.window().windowTitle().startsWith("dropped.vae[*]"));
    EXPECT_EQ(f.window().recent_files()->list().front(), file.toStdString());

    const QString text = path_in(f, "notes.txt");
    put_bytes(text.toStdString(), "x");
    EXPECT_FALSE(drop(f, text)) << "only a .vae is taken";
    EXPECT_FALSE(drop(f, path_in(f, "nowhere.vae")) && f.user.errors().empty())
        << "a file that is not there is told, as Load tells it";
}

TEST(LogFileField, TakesATypedName)
{
    EditorFixture f;
    QLineEdit* field = f.ui().edit("txt_file");
    EXPECT_FALSE(field->isReadOnly());
    f.type_and_leave("txt_file", "  /daten/silo7.csv ");
    EXPECT_EQ(f.ed().settings.LogFileName, "/daten/silo7.csv");
    EXPECT_EQ(field->toolTip(), "/daten/silo7.csv");
    f.window().form_close();
    const SettingsFileRead read = read_settings_file_checked(f.settings_path(), f.user, 9);
    EXPECT_EQ(read.settings.LogFileName, "/daten/silo7.csv");
}

}  // namespace
}  // namespace gnx::test
