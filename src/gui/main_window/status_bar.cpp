#include "main_window/status_bar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>

namespace gnx::gui {

StatusMenu status_menu_at(int x, int w0, int w1, int w2)
{
    if (w0 + w1 < x && x < w0 + w1 + w2) return StatusMenu::language;
    if (w0 < x && x < w0 + w1) return StatusMenu::firmware;
    return StatusMenu::none;
}

StatusBar::StatusBar(QWidget* parent) : QWidget(parent)
{
    setObjectName("stb_stat");
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    for (int i = 0; i < 4; ++i) {
        auto* p = new QLabel(this);
        p->setObjectName(QString("stb_stat_%1").arg(i));
        p->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        p->setContentsMargins(4, 1, 4, 1);
        if (i < 3) {
            p->setFixedWidth(status_panel_widths[i]);
        } else {
            p->setMinimumWidth(status_panel_widths[i]);
        }
        if (i == 3) {
            warning_ = new QLabel(this);
            warning_->setObjectName("stb_stat_warning");
            warning_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
            warning_->setContentsMargins(4, 1, 4, 1);
            warning_->setAutoFillBackground(true);
            QPalette look = warning_->palette();
            look.setColor(QPalette::Window, QColor(Qt::red));
            look.setColor(QPalette::WindowText, QColor(Qt::white));
            warning_->setPalette(look);
            QFont bold = warning_->font();
            bold.setBold(true);
            warning_->setFont(bold);
            // Its own width when the window has room, narrower (the whole
            // text in its tool tip) before the window grows for it.
            warning_->setMinimumWidth(1);
            warning_->setVisible(false);
            row->addWidget(warning_);
        }
        row->addWidget(p, i == 3 ? 1 : 0);
        panels_[i] = p;
    }
    panels_[0]->setText(" Version 6.35");
}

void StatusBar::set_warning(const QString& text)
{
    if (warning_->text() == text) return;
    warning_->setText(text);
    warning_->setToolTip(text);
    warning_->setVisible(!text.isEmpty());
}

void StatusBar::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::RightButton) return;
    const QPoint local = event->position().toPoint();
    const StatusMenu menu =
        status_menu_at(local.x(), panels_[0]->width(), panels_[1]->width(), panels_[2]->width());
    if (menu != StatusMenu::none) emit menu_requested(menu, mapToGlobal(local));
}

}  // namespace gnx::gui
