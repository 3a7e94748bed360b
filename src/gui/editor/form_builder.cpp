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
#include "model/selection_lists.h"
#include "editor/control_sizes.h"

namespace gnx::gui {
namespace {

QWidget* make_control(CellName c, QWidget* parent)
{
    const QString text = qs(c.text);
    QWidget* w = nullptr;
    if (c.name.starts_with("txt_")) {
        auto* e = new QLineEdit(text, parent);
        e->setFixedWidth(edit_width(c.name));
        w = e;
    } else if (c.name.starts_with("cmb_")) {
        auto* b = new QComboBox(parent);
        static const DeviceImage designed{};
        for (const std::string& item : selection_items(c.name, designed, '.')) b->addItem(qs(item));
        b->setMinimumWidth(combo_width(c.name));
        b->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        w = b;
    } else if (c.name.starts_with("chk_")) {
        w = new QCheckBox(text, parent);
    } else if (c.name.starts_with("cmd_") || c.name.starts_with("Button") || c.name.starts_with("BitBtn")) {
        auto* b = new QPushButton(text, parent);
        b->setAutoDefault(false);
        // Capture buttons ("<-", "<--", "...") stay small beside their fields.
        if (c.text.size() <= 3) b->setFixedWidth(36);
        w = b;
    } else if (c.name.starts_with("pnl_")) {
        auto* p = new QLabel(text, parent);
        p->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        p->setMinimumWidth(panel_width(c.name));
        p->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        p->setTextInteractionFlags(Qt::TextSelectableByMouse);
        w = p;
    } else if (c.name.starts_with("mem_")) {
        auto* m = new QPlainTextEdit(text, parent);
        m->setFont(QFont("DejaVu Sans Mono"));
        m->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        m->setMinimumSize(520, 300);
        w = m;
    } else if (c.name.starts_with("pgb_")) {
        auto* bar = new QProgressBar(parent);
        bar->setRange(0, bar_maximum(c.name));
        bar->setValue(0);
        bar->setFormat("%v");
        bar->setFixedWidth(160);
        w = bar;
    } else {
        w = new QLabel(text, parent);
    }
    w->setObjectName(qs(c.name));
    return w;
}

}  // namespace

std::string numbered(std::string_view pattern, int k)
{
    const std::string number = std::to_string(k);
    std::string out;
    for (char ch : pattern) {
        if (ch == '#') {
            out += number;
        } else {
            out += ch;
        }
    }
    return out;
}

void Rows::add(std::initializer_list<std::string_view> cells, int k)
{
    FormRow row;
    int c = 0;
    for (std::string_view cell : cells) {
        if (c == max_cells) break;
        strings_.push_back(numbered(cell, k));
        row.cells[c++] = strings_.back();
    }
    rows_.push_back(row);
}

CellName split_cell(std::string_view alternative)
{
    const auto colon = alternative.find(':');
    if (colon == std::string_view::npos) return {alternative, {}};
    return {alternative.substr(0, colon), alternative.substr(colon + 1)};
}

QWidget* make_cell(std::string_view cell, QWidget* parent, QGridLayout* grid, int row, int column)
{
    QWidget* first = nullptr;
    while (!cell.empty()) {
        const auto bar = cell.find('|');
        const std::string_view alternative = cell.substr(0, bar);
        QWidget* w = make_control(split_cell(alternative), parent);
        if (!first) first = w;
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
        ++r;
    }
    grid->setColumnStretch(max_cells, 1);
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
        area->setWidgetResizable(true);
        area->setFrameShape(QFrame::NoFrame);
        page = area;
    }
    page->setObjectName(qs(c.name));
    tabs->addTab(page, qs(c.text));
    return page;
}

}  // namespace gnx::gui
