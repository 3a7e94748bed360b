/*
 * Builds the left panel from the row tables in page_rows: connection boxes, transfer buttons and
 * the logger group, from top to bottom. Widgets carry object names, by which the main window later
 * finds and wires them.
 */
#include <QBoxLayout>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "editor/form_builder.h"
#include "editor/pages/pages.h"
#include "form/page_rows.h"

namespace gnx::gui {

// The panel is returned without a parent; the caller's layout takes ownership.
QWidget* build_left_panel()
{
    auto* panel = new QFrame;
    panel->setObjectName("Panel1");
    panel->setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
    auto* v = new QVBoxLayout(panel);
    v->setContentsMargins(8, 8, 8, 8);
    v->setSpacing(6);

    auto* conn = new QWidget;
    make_grid(page_rows::left_connection, conn)->setContentsMargins(0, 0, 0, 0);
    v->addWidget(conn);

    auto* buttons = new QWidget;
    auto* grid = make_grid(page_rows::left_transfer, buttons);
    grid->setContentsMargins(0, 6, 0, 6);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(max_cells, 0);
    // Buttons fill the panel's width.
    for (int i = 0; i < grid->count(); ++i) {
        // An empty alignment lets a widget fill its cell. Items that hold no widget are skipped.
        if (QWidget* w = grid->itemAt(i)->widget()) grid->setAlignment(w, Qt::Alignment());
    }
    // The recent configurations' drop-down button shares the Load button's
    // cell, so that the other rows keep the panel's whole width.
    if (auto* load = buttons->findChild<QPushButton*>("cmd_Load")) {
        // The position must be read before removeWidget, after which the grid no longer knows the
        // button.
        int row = 0, column = 0, rows = 0, columns = 0;
        grid->getItemPosition(grid->indexOf(load), &row, &column, &rows, &columns);
        auto* cell = new QWidget;
        auto* pair = new QHBoxLayout(cell);
        pair->setContentsMargins(0, 0, 0, 0);
        pair->setSpacing(4);
        grid->removeWidget(load);
        // The stretch gives Load whatever the fixed parts leave: in a cell 240 wide, 240 - 4 - 36
        // = 200.
        pair->addWidget(load, 1);
        auto* recent = new QPushButton;
        recent->setObjectName("cmd_recent");
        recent->setFixedWidth(36);
        pair->addWidget(recent);
        grid->addWidget(cell, row, column, rows, columns);
    }
    v->addWidget(buttons);

    v->addWidget(make_group(page_rows::logger_group, page_rows::left_logger));
    // Takes the spare height, keeping the groups together at the top.
    v->addStretch(1);
    return panel;
}

}  // namespace gnx::gui
