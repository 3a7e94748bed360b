#include "common/qt_user_port.h"

#include <QApplication>
#include <QMessageBox>
#include <cstdio>

#include "common/controls.h"

namespace gnx::gui {

QString QtUserPort::title() const
{
    return parent_ ? parent_->window()->windowTitle() : QApplication::applicationDisplayName();
}

void QtUserPort::show_error(std::string_view text)
{
    if (unattended_) {
        std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
        return;
    }
    QMessageBox::critical(parent_, title(), qs(text), QMessageBox::Ok);
}

void QtUserPort::show_info(std::string_view text)
{
    if (unattended_) {
        std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
        return;
    }
    QMessageBox::information(parent_, title(), qs(text), QMessageBox::Ok);
}

bool QtUserPort::confirm(std::string_view text)
{
    if (unattended_) {
        std::fprintf(stderr, "%.*s (declined)\n", static_cast<int>(text.size()), text.data());
        return false;
    }
    return QMessageBox::question(parent_, title(), qs(text), QMessageBox::Ok | QMessageBox::Cancel,
                                 QMessageBox::Cancel) == QMessageBox::Ok;
}

void QtUserPort::set_busy(bool busy)
{
    if (busy) {
        ++busy_depth_;
        QApplication::setOverrideCursor(Qt::WaitCursor);
    } else if (busy_depth_ > 0) {
        --busy_depth_;
        QApplication::restoreOverrideCursor();
    }
}

void QtUserPort::process_events() { QCoreApplication::processEvents(); }

}  // namespace gnx::gui
