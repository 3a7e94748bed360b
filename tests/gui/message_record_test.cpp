// The record of the message boxes a person saw (--dump-form's
// PATH.messages.jsonl): each box shown through the program's user port, by
// catalogue key in whatever language, its text and the button that closed it.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMessageBox>
#include <QTextLayout>
#include <QTimer>
#include <memory>

#include "common/form_dumper.h"
#include "common/controls.h"
#include "common/qt_user_port.h"
#include "core/files/temp_folder.h"
#include "support/gui_app.h"
#include "texts/message_names.h"

namespace gnx::test {
namespace {

// Clicks the given button of the next message box once it is open.
void click_when_shown(QMessageBox::StandardButton which)
{
    // A message box blocks its caller, so the click is arranged beforehand. The timer runs inside
    // the box's own event loop and looks for it every 5 ms. It has no parent and deletes itself
    // once it has found a box.
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [timer, which] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        // Stopped before the click, so this timer can never answer the box that follows.
        timer->stop();
        timer->deleteLater();
        box->button(which)->click();
    });
    timer->start(5);
}

// Parses one JSON object per line. The newline at the end of the file leaves an empty last piece,
// which is skipped; a file that cannot be opened gives no lines.
std::vector<QJsonObject> lines_of(const QString& path)
{
    QFile file(path);
    std::vector<QJsonObject> lines;
    if (!file.open(QIODevice::ReadOnly)) return lines;
    for (const QByteArray& line : file.readAll().split('\n'))
        if (!line.isEmpty()) lines.push_back(QJsonDocument::fromJson(line).object());
    return lines;
}

QString text_of(MsgId id, Language language) { return gui::qs(message_text(id, language)); }

TEST(MessageRecord, EachBoxIsRecordedWithItsKeyTextAndClosingButton)
{
    ensure_gui_app();
    TempFolder folder;
    // No window is given, so the path serves only as the base for the names of the message record
    // and the box's dump.
    gui::FormDumper dumper(QString::fromStdString(folder.file("form.json")), nullptr);
    gui::QtUserPort user;
    // The callback holds a reference to dumper, which is declared before user and so outlives it.
    user.set_message_record([&](const QString& text, const QString& button) { dumper.record_message(text, button); });

    click_when_shown(QMessageBox::Ok);
    user.show_error(message_text(MsgId::MsgLinkTimeout, Language::german));
    click_when_shown(QMessageBox::Cancel);
    EXPECT_FALSE(user.confirm(message_text(MsgId::MsgTotalResetConfirm, Language::english)));
    click_when_shown(QMessageBox::Ok);
    EXPECT_TRUE(user.confirm(message_text(MsgId::MsgOverwriteConfirm, Language::french)));
    // A message followed by its values is named by the message it begins with.
    const std::string range = std::string(message_text(MsgId::MsgRangeLead, Language::english)) + "1 and 5.";
    click_when_shown(QMessageBox::Ok);
    user.show_info(range);
    click_when_shown(QMessageBox::Ok);
    // A text that matches no catalogue entry is still recorded, with a null key.
    user.show_info("Port /dev/ttyUSB0");

    const std::vector<QJsonObject> lines = lines_of(dumper.messages_path());
    // An assertion, since the loop below indexes the five expected entries by the number of lines
    // read.
    ASSERT_EQ(lines.size(), 5u);
    struct Expected {
        QJsonValue key;
        QString text;
        QString button;
    };
    // In the order the boxes were shown. The first three use a different language each, yet their
    // keys are the plain catalogue names.
    const Expected expected[] = {
        {"MsgLinkTimeout", text_of(MsgId::MsgLinkTimeout, Language::german), "OK"},
        {"MsgTotalResetConfirm", text_of(MsgId::MsgTotalResetConfirm, Language::english), "Cancel"},
        {"MsgOverwriteConfirm", text_of(MsgId::MsgOverwriteConfirm, Language::french), "OK"},
        {"MsgRangeLead", QString::fromStdString(range), "OK"},
        {QJsonValue::Null, "Port /dev/ttyUSB0", "OK"},
    };
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i]["key"], expected[i].key) << i;
        EXPECT_EQ(lines[i]["text"], expected[i].text) << i;
        EXPECT_EQ(lines[i]["button"], expected[i].button) << i;
    }

    // The box itself is described as the other windows are, when it closed.
    QFile box(QString::fromStdString(folder.file("form.QMessageBox.json")));
    ASSERT_TRUE(box.open(QIODevice::ReadOnly));
    const QJsonObject dump = QJsonDocument::fromJson(box.readAll()).object();
    // All five boxes share this file name, so it holds the last one shown.
    EXPECT_EQ(dump["text"], "Port /dev/ttyUSB0");
    EXPECT_EQ(dump["class"], "QMessageBox");
}

// The French texts write the apostrophe as an acute accent. A wrapped box
// must never begin a line with it ("à l" / "´appareil"): the box's own label
// is laid out at a range of widths and no line may start with the accent.
TEST(MessageRecord, AFrenchBoxNeverBreaksAWordAtItsApostrophe)
{
    ensure_gui_app();
    gui::QtUserPort user;
    QString shown;
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [timer, &shown] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        timer->stop();
        timer->deleteLater();
        shown = box->text();
        box->button(QMessageBox::Ok)->click();
    });
    timer->start(5);
    const std::string text(message_text(MsgId::MsgLinkTimeout, Language::french));
    ASSERT_NE(text.find("l\u00B4appareil"), std::string::npos);
    user.show_error(text);
    ASSERT_FALSE(shown.isEmpty());
    const QFont font = QApplication::font("QMessageBox");
    for (int width = 60; width <= 400; width += 3) {
        QTextLayout layout(shown, font);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            EXPECT_NE(shown.at(line.textStart()), QChar(0x00B4)) << "a line starts with the accent at width " << width;
        }
        layout.endLayout();
    }
}

// Walks the enumeration by number, which needs the entries to run from 0 without gaps and count to
// stay last. A new message without a name fails here with its number.
TEST(MessageRecord, EveryCatalogueEntryHasItsName)
{
    for (int i = 0; i < static_cast<int>(MsgId::count); ++i)
        EXPECT_FALSE(message_name(static_cast<MsgId>(i)).empty()) << "entry " << i << " has no name";
    EXPECT_EQ(message_name(MsgId::MsgLinkTimeout), "MsgLinkTimeout");
}

// The folder "missing" does not exist, so every write fails. Two messages and a box that opens and
// closes give several chances to complain, but one report is allowed.
TEST(MessageRecord, FilesThatCannotBeWrittenAreReportedOnceAndChangeNothingElse)
{
    ensure_gui_app();
    TempFolder folder;
    gui::FormDumper dumper(QString::fromStdString(folder.file("missing/form.json")), nullptr);
    QMessageBox box;
    box.setObjectName("TProbe");
    testing::internal::CaptureStderr();
    dumper.record_message("first", "OK");
    dumper.record_message("second", "OK");
    box.show();
    box.hide();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("cannot write"), std::string::npos);
    // The first and last occurrence are the same, so the text appears exactly once.
    EXPECT_EQ(err.find("cannot write"), err.rfind("cannot write")) << err;
    // The dumper must not create the missing folder or write elsewhere in this one.
    EXPECT_TRUE(folder.entries().empty());
}

}  // namespace
}  // namespace gnx::test
