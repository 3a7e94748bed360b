// The form dump of the windows other than the main window: a window's
// description on disk follows it from showing through its polls to closing,
// and Qt's own dialogs are described without anything typed into a password
// field.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QInputDialog>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QTimer>

#include "common/form_dumper.h"
#include "core/files/temp_folder.h"
#include "support/online_fixture.h"

namespace gnx::test {
namespace {

QJsonObject read_dump(const std::string& path)
{
    QFile file(QString::fromStdString(path));
    // An absent file gives an empty object, and so does content that is no JSON object. Callers
    // then fail on a comparison instead of crashing.
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}

// The first entry of that name wins. A dump without a controls array gives an empty loop and so an
// empty object.
QJsonObject control(const QJsonObject& dump, const QString& name)
{
    for (const QJsonValue& v : dump["controls"].toArray())
        if (v.toObject()["name"] == name) return v.toObject();
    return {};
}

TEST(WindowDumps, OnlineWindowIsDescribedWhenShownAfterEachPollAndWhenClosed)
{
    OnlineFixture f({"--firmware", "635", "--sensor-type", "0"});
    ASSERT_TRUE(f.ok());
    // Has to exist before f.open(), since the first read below expects the file written on
    // showing.
    gui::FormDumper dumper(QString::fromStdString(f.folder.file("form.json")), nullptr);
    const std::string path = f.folder.file("form.TQTR_Online3.json");

    gui::OnlineWindowBase* w = f.open(Language::english);
    ASSERT_NE(w, nullptr);
    QJsonObject dump = read_dump(path);
    EXPECT_EQ(dump["window"], "TQTR_Online3");
    EXPECT_EQ(dump["title"], w->windowTitle());
    EXPECT_EQ(control(dump, "BitBtn1")["shown"], true);
    EXPECT_EQ(control(dump, "stb_status")["text"], "");
    // control() returns an empty object for an unknown name, so this checks that the control is
    // listed at all.
    EXPECT_FALSE(control(dump, "chk_datalogger").isEmpty());

    w->tick();
    // dump is a parsed copy and does not follow the file, so it is read again after the poll.
    dump = read_dump(path);
    EXPECT_EQ(control(dump, "stb_status")["text"], f.ui().text("stb_status"));
    // Without this the comparison above would also hold if both texts were still empty, as they
    // are before the first poll.
    EXPECT_FALSE(control(dump, "stb_status")["text"].toString().isEmpty());
    EXPECT_EQ(control(dump, "pnl_raw_1")["text"], f.ui().text("pnl_raw_1"));

    // A lost unit: the next poll's outcome is on disk at once.
    ASSERT_TRUE(f.control("fault silent"));
    const QString connected = f.ui().text("stb_status");
    w->tick();
    // Makes sure the text on screen changed; otherwise a stale file would pass the next
    // comparison.
    ASSERT_NE(f.ui().text("stb_status"), connected);
    EXPECT_EQ(control(read_dump(path), "stb_status")["text"], f.ui().text("stb_status"));

    w->close();
    ASSERT_FALSE(w->isVisible());
    EXPECT_EQ(control(read_dump(path), "BitBtn1")["shown"], false) << "written when it closed";
    EXPECT_FALSE(QFile::exists(QString::fromStdString(f.folder.file("form.json")))) << "no main window here";
}

TEST(WindowDumps, QtDialogIsDescribedByItsPromptAndATypedPasswordIsNeverWritten)
{
    ensure_gui_app();
    TempFolder folder;
    gui::FormDumper dumper(QString::fromStdString(folder.file("form.json")), nullptr);
    // getText blocks in its own event loop, so the typing has to come from a timer that fires
    // inside it. Ticks before the dialog is up find no modal QInputDialog and return.
    QTimer typist;
    QObject::connect(&typist, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
        if (!dialog) return;
        typist.stop();
        for (QLineEdit* edit : dialog->findChildren<QLineEdit*>()) {
            edit->setObjectName("txt_password");  // even a named field keeps its secret
            edit->setText("s3cret-code");
        }
        dialog->accept();
    });
    typist.start(5);
    bool ok = false;
    const QString typed =
        QInputDialog::getText(nullptr, "Service", "Passwort:", QLineEdit::Password, QString(), &ok);
    ASSERT_TRUE(ok);
    // Proves that the secret really went through the field; only then does its absence from the
    // files mean anything.
    ASSERT_EQ(typed, "s3cret-code");

    const QJsonObject dump = read_dump(folder.file("form.QInputDialog.json"));
    EXPECT_EQ(dump["text"], "Passwort:");
    EXPECT_EQ(control(dump, "txt_password")["masked"], true);
    // Searches each file in the folder, not just the one of the dialog.
    for (const std::string& name : folder.entries())
        EXPECT_EQ(bytes_of(folder.file(name)).find("s3cret"), std::string::npos) << name;
}

}  // namespace
}  // namespace gnx::test
