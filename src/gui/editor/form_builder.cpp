/*
 * Turns the page tables into widgets. A cell's text is split into alternatives, each alternative
 * becomes a control whose type follows from its name, and the controls of a table are laid into a
 * grid, which a group box or a tab page then holds. Every control carries its cell name as object
 * name, by which the exit filter of the entry code recognises a field.
 */
#include "editor/form_builder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

#include "common/controls.h"
#include "form/form_state.h"
#include "model/selection_lists.h"
#include "editor/control_sizes.h"

namespace gnx::gui {
namespace {

QWidget* make_control(CellName c, QWidget* parent)
{
    const QString text = qs(c.text);
    QWidget* w = nullptr;
    switch (kind_of_cell(c.name)) {
    case ControlKind::edit: {
        auto* e = new QLineEdit(text, parent);
        e->setFixedWidth(edit_width(c.name));
        w = e;
        break;
    }
    case ControlKind::box: {
        auto* b = new QComboBox(parent);
        // The boxes start with the items for a default image and a point as separator; the one
        // image is shared by all calls.
        static const DeviceImage designed{};
        for (const std::string& item : selection_items(c.name, designed, '.')) b->addItem(qs(item));
        b->setMinimumWidth(combo_width(c.name));
        b->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        w = b;
        break;
    }
    case ControlKind::check: w = new QCheckBox(text, parent); break;
    case ControlKind::button: {
        auto* b = new QPushButton(text, parent);
        // In a dialog a push button is an auto-default one unless told otherwise, and Enter in a
        // field could then press it.
        b->setAutoDefault(false);
        // Capture buttons ("<-", "<--", "...") stay small beside their fields.
        if (c.text.size() <= 3) b->setFixedWidth(36);
        w = b;
        break;
    }
    case ControlKind::panel: {
        auto* p = new QLabel(text, parent);
        p->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        p->setMinimumWidth(panel_width(c.name));
        p->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        p->setTextInteractionFlags(Qt::TextSelectableByMouse);
        w = p;
        break;
    }
    case ControlKind::memo: {
        auto* m = new QPlainTextEdit(text, parent);
        m->setFont(QFont("DejaVu Sans Mono"));
        m->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        m->setMinimumSize(520, 300);
        w = m;
        break;
    }
    case ControlKind::bar: {
        auto* bar = new QProgressBar(parent);
        bar->setRange(0, bar_maximum(c.name));
        bar->setValue(0);
        // Shows the value itself instead of a percentage.
        bar->setFormat("%v");
        bar->setFixedWidth(160);
        w = bar;
        break;
    }
    // Kinds without a case of their own become plain labels.
    default: w = new QLabel(text, parent); break;
    }
    // Set in one place for all kinds, so no control leaves here unnamed.
    w->setObjectName(qs(c.name));
    return w;
}

}  // namespace

// For "txt_a|cmb_b" the bar is found at 5, txt_a is made, six characters are dropped and cmb_b is
// made in the same grid cell; no further bar ends the loop. Nothing is hidden here, so the
// alternatives lie on top of each other until their visibility is set. An empty cell makes nothing
// and returns null.
QWidget* make_cell(std::string_view cell, QWidget* parent, QGridLayout* grid, int row, int column)
{
    QWidget* first = nullptr;
    while (!cell.empty()) {
        const auto bar = cell.find('|');
        const std::string_view alternative = cell.substr(0, bar);
        QWidget* w = make_control(split_cell(alternative), parent);
        if (!first) first = w;
        // Without a grid the controls only get their parent, and the caller has to place them.
        if (grid) grid->addWidget(w, row, column, Qt::AlignLeft | Qt::AlignVCenter);
        if (bar == std::string_view::npos) break;
        cell.remove_prefix(bar + 1);
    }
    return first;
}

QGridLayout* make_grid(std::span<const FormRow> rows, QWidget* host)
{
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(4);
    int r = 0;
    for (const FormRow& row : rows) {
        for (int c = 0; c < max_cells; ++c) {
            if (!row.cells[c].empty()) make_cell(row.cells[c], host, grid, r, c);
        }
        // Counted for rows without cells too, so the grid row equals the index in the table.
        ++r;
    }
    // The column behind the last cell takes the spare width, which keeps the fields together on
    // the left.
    grid->setColumnStretch(max_cells, 1);
    // If host already has a layout, the returned grid belongs to no one until the caller adds it
    // somewhere; its controls are children of host all the same.
    if (!host->layout()) host->setLayout(grid);
    return grid;
}

QGroupBox* make_group(std::string_view name_caption, std::span<const FormRow> rows, QWidget* parent)
{
    const CellName c = split_cell(name_caption);
    auto* box = new QGroupBox(qs(c.text), parent);
    box->setObjectName(qs(c.name));
    make_grid(rows, box);
    return box;
}

QTabWidget* make_tabs(std::string_view name, QWidget* parent)
{
    auto* tabs = new QTabWidget(parent);
    tabs->setObjectName(qs(name));
    tabs->setUsesScrollButtons(true);
    return tabs;
}

// The widget is returned without a parent and must be handed on, for example to add_page; the box
// belongs to the widget.
QWidget* make_content(QBoxLayout** box)
{
    auto* content = new QWidget;
    auto* v = new QVBoxLayout(content);
    v->setContentsMargins(10, 10, 10, 10);
    v->setSpacing(10);
    *box = v;
    return content;
}

QWidget* add_rows_page(QTabWidget* editor, std::string_view name_caption, std::span<const FormRow> rows)
{
    QBoxLayout* box = nullptr;
    QWidget* content = make_content(&box);
    auto* part = new QWidget;
    make_grid(rows, part);
    box->addWidget(part);
    // The stretch takes the spare height, so the rows stay at the top.
    box->addStretch(1);
    return add_page(editor, name_caption, content, true);
}

QWidget* add_page(QTabWidget* tabs, std::string_view name_caption, QWidget* content, bool scrolls)
{
    const CellName c = split_cell(name_caption);
    QWidget* page = content;
    if (scrolls) {
        auto* area = new QScrollArea;
        area->setWidget(content);
        // Lets the content follow the area's size; otherwise it would keep its own.
        area->setWidgetResizable(true);
        area->setFrameShape(QFrame::NoFrame);
        page = area;
    }
    // The name goes on the widget the tab holds: for a scrolling page that is the scroll area,
    // which is also what is returned, not content.
    page->setObjectName(qs(c.name));
    tabs->addTab(page, qs(c.text));
    return page;
}

}  // namespace gnx::gui
