#include "common/qt_user_port.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QMetaEnum>
#include <QPushButton>
#include <algorithm>
#include <vector>
#include <cstdio>

#include "common/controls.h"

namespace gnx::gui {
namespace {

QString button_name(QMessageBox::StandardButton button)
{
    switch (button) {
    case QMessageBox::Ok: return QStringLiteral("OK");
    case QMessageBox::Cancel: return QStringLiteral("Cancel");
    case QMessageBox::NoButton: return {};
    // Other buttons are named by their enumerator in Qt's meta-object, for example "Yes" for
    // QMessageBox::Yes.
    default: {
        const QMetaObject& box = QMessageBox::staticMetaObject;
        const QMetaEnum buttons = box.enumerator(box.indexOfEnumerator("StandardButtons"));
        return QString::fromLatin1(buttons.valueToKey(button));
    }
    }
}

// The French texts write the apostrophe as an acute accent ("l´appareil").
// Line breaking allows a break before that character, so a wrapped box could
// show "l" at a line's end and "´appareil" on the next; a word joiner before
// it keeps the word whole. Only the shown text changes: the recorded and
// returned texts stay the catalogue's.
QString box_text(QString text)
{
    return text.replace(QChar(0x00B4), QStringLiteral("\u2060\u00B4"));
}

// A message box whose buttons keep the texts "OK" and "Cancel" the program
// has always shown, whatever language Qt's own texts are in.
QMessageBox::StandardButton run_box(QWidget* parent, QMessageBox::Icon icon, const QString& title, const QString& text,
                                    QMessageBox::StandardButtons buttons, QMessageBox::StandardButton preset)
{
    QMessageBox box(icon, title, box_text(text), buttons, parent);
    box.setDefaultButton(preset);
    if (QAbstractButton* ok = box.button(QMessageBox::Ok)) ok->setText(QStringLiteral("OK"));
    if (QAbstractButton* cancel = box.button(QMessageBox::Cancel)) cancel->setText(QStringLiteral("Cancel"));
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

}  // namespace

QString QtUserPort::title() const
{
    // parent_ turns null when its widget is destroyed; the application's name then serves as the
    // title.
    return parent_ ? parent_->window()->windowTitle() : QApplication::applicationDisplayName();
}

void QtUserPort::show_error(std::string_view text)
{
    if (unattended_) {
        // A string_view need not end in a zero byte, so its length is passed as the precision.
        std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
        return;
    }
    const auto closed_by = run_box(parent_, QMessageBox::Critical, title(), qs(text), QMessageBox::Ok, QMessageBox::Ok);
    if (record_) record_(qs(text), button_name(closed_by));
}

void QtUserPort::show_info(std::string_view text)
{
    if (unattended_) {
        std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
        return;
    }
    const auto closed_by = run_box(parent_, QMessageBox::Information, title(), qs(text), QMessageBox::Ok, QMessageBox::Ok);
    if (record_) record_(qs(text), button_name(closed_by));
}

bool QtUserPort::confirm(std::string_view text)
{
    if (unattended_) {
        std::fprintf(stderr, "%.*s (declined)\n", static_cast<int>(text.size()), text.data());
        return false;
    }
    // Cancel is the default button, so a hasty Enter declines.
    const auto closed_by = run_box(parent_, QMessageBox::Question, title(), qs(text), QMessageBox::Ok | QMessageBox::Cancel,
                                   QMessageBox::Cancel);
    if (record_) record_(qs(text), button_name(closed_by));
    return closed_by == QMessageBox::Ok;
}

int QtUserPort::choose(std::string_view text, std::span<const std::string_view> answers)
{
    const int way_back = static_cast<int>(answers.size()) - 1;
    if (unattended_ || answers.empty()) {
        std::fprintf(stderr, "%.*s (declined)\n", static_cast<int>(text.size()), text.data());
        return way_back;
    }
    QMessageBox box(QMessageBox::Question, title(), box_text(qs(text)), QMessageBox::NoButton, parent_);
    std::vector<QPushButton*> buttons;
    // The first answer goes ahead, the last goes back, those between leave
    // something behind (discard); the box places them as the platform does.
    // Of two answers the first leaves something behind, so Enter goes back.
    const bool give_up_or_back = answers.size() == 2;
    for (std::string_view answer : answers) {
        const std::size_t k = buttons.size();
        const auto role = k + 1 == answers.size()       ? QMessageBox::RejectRole
                          : k == 0 && !give_up_or_back ? QMessageBox::AcceptRole
                                                       : QMessageBox::DestructiveRole;
        buttons.push_back(box.addButton(qs(answer), role));
    }
    box.setDefaultButton(give_up_or_back ? buttons.back() : buttons.front());
    box.setEscapeButton(buttons.back());
    box.exec();
    const auto chosen = std::find(buttons.begin(), buttons.end(), box.clickedButton());
    const int index = chosen == buttons.end() ? way_back : static_cast<int>(chosen - buttons.begin());
    if (record_) record_(qs(text), qs(answers[static_cast<std::size_t>(index)]));
    return index;
}

void QtUserPort::set_busy(bool busy)
{
    if (busy) {
        // Qt stacks override cursors, so each true needs its own false: after two calls with true,
        // the second false ends the wait cursor. The depth keeps a surplus false from removing a
        // cursor that was not set here.
        ++busy_depth_;
        QApplication::setOverrideCursor(Qt::WaitCursor);
    } else if (busy_depth_ > 0) {
        --busy_depth_;
        QApplication::restoreOverrideCursor();
    }
}

void QtUserPort::process_events() { QCoreApplication::processEvents(); }

}  // namespace gnx::gui
