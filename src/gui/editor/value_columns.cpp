#include "editor/value_columns.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QStackedWidget>
#include <QTabWidget>
#include <QWidget>
#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace gnx::gui {
namespace {

// A grid whose first column holds captions and whose second holds a value
// control in at least one shown row.
struct CaptionGrid {
    QGridLayout* grid = nullptr;
    int caption_width = 0;  // widest shown caption
    int indent = 0;         // from the page column's left edge to the grid's first column
    bool table = false;     // a row holds three or more value controls (a point table)
};

// The tab page that holds w (the widget a tab widget shows for one tab).
QWidget* page_of(QWidget* w)
{
    for (QWidget* p = w; p && p->parentWidget(); p = p->parentWidget()) {
        auto* stack = qobject_cast<QStackedWidget*>(p->parentWidget());
        if (stack && qobject_cast<QTabWidget*>(stack->parentWidget())) return p;
    }
    return nullptr;
}

bool hidden_below(const QWidget* w, const QWidget* page)
{
    for (const QWidget* p = w; p && p != page; p = p->parentWidget())
        if (p->isHidden()) return true;
    return false;
}

QWidget* widget_at(QGridLayout* grid, int row, int column)
{
    QLayoutItem* item = grid->itemAtPosition(row, column);
    return item ? item->widget() : nullptr;
}

// A table of points: some row holds three or more controls that are not labels.
bool is_table(QGridLayout* grid)
{
    for (int r = 0; r < grid->rowCount(); ++r) {
        int values = 0;
        for (int c = 0; c < grid->columnCount(); ++c) {
            QWidget* w = widget_at(grid, r, c);
            if (w && !qobject_cast<QLabel*>(w)) ++values;
        }
        if (values >= 3) return true;
    }
    return false;
}

// Widest shown caption of a caption grid, or -1 when the grid is no such grid.
int caption_width(QGridLayout* grid)
{
    int widest = -1;
    for (int r = 0; r < grid->rowCount(); ++r) {
        auto* caption = qobject_cast<QLabel*>(widget_at(grid, r, 0));
        QWidget* value = widget_at(grid, r, 1);
        if (!caption || !value || qobject_cast<QLabel*>(value)) continue;
        // A caption spanning into the value column is a heading.
        int row = 0, column = 0, rows = 0, columns = 0;
        grid->getItemPosition(grid->indexOf(caption), &row, &column, &rows, &columns);
        if (columns > 1) continue;
        widest = std::max(widest, caption->isHidden() ? 0 : caption->sizeHint().width());
    }
    return widest;
}

// Index of the item of layout that holds child (a widget or a nested layout).
int item_holding(QLayout* layout, const QObject* child)
{
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (item->widget() == child || item->layout() == child) return i;
    }
    return -1;
}

// The layout (below top) that directly holds child, and the path of layouts on the way.
bool find_path(QLayout* top, const QObject* child, std::vector<std::pair<QLayout*, int>>& path)
{
    const int i = item_holding(top, child);
    if (i >= 0) {
        path.emplace_back(top, i);
        return true;
    }
    for (int k = 0; k < top->count(); ++k) {
        QLayout* nested = top->itemAt(k)->layout();
        if (!nested) continue;
        path.emplace_back(top, k);
        if (find_path(nested, child, path)) return true;
        path.pop_back();
    }
    return false;
}

// Which column of the page the grid sits in (the items it passes in
// horizontal layouts and multi-column grids on its way up) and how far its
// first column is indented from that column's edge by margins and frames.
std::string column_key(QGridLayout* grid, QWidget* page, int& indent)
{
    std::string key;
    indent = grid->contentsMargins().left();
    const QObject* child = grid;
    for (QWidget* host = grid->parentWidget(); host; host = host->parentWidget()) {
        indent += host->contentsMargins().left();
        if (QLayout* layout = host->layout(); layout && child != layout) {
            std::vector<std::pair<QLayout*, int>> path;
            if (find_path(layout, child, path)) {
                indent += layout->contentsMargins().left();
                for (auto [l, index] : path) {
                    if (l != layout) indent += l->contentsMargins().left();
                    auto* box = qobject_cast<QBoxLayout*>(l);
                    const bool across = (box && (box->direction() == QBoxLayout::LeftToRight ||
                                                 box->direction() == QBoxLayout::RightToLeft)) ||
                                        qobject_cast<QGridLayout*>(l);
                    if (!across) continue;
                    int column = index;
                    if (auto* g = qobject_cast<QGridLayout*>(l)) {
                        int r = 0, rs = 0, cs = 0;
                        g->getItemPosition(index, &r, &column, &rs, &cs);
                    }
                    key += std::to_string(reinterpret_cast<quintptr>(l)) + ":" + std::to_string(column) + "/";
                    // Only a first column counts as the page's first column.
                    if (column != 0) key += "!";
                }
            }
        }
        if (host == page) break;
        child = host;
    }
    return key;
}

bool first_column(const std::string& key)
{
    return key.find('!') == std::string::npos;
}

}  // namespace

void align_value_columns(QWidget* pages)
{
    if (!pages) return;
    // Page -> column -> its caption grids.
    std::map<QWidget*, std::map<std::string, std::vector<CaptionGrid>>> found;
    for (QGridLayout* grid : pages->findChildren<QGridLayout*>()) {
        QWidget* host = grid->parentWidget();
        QWidget* page = host ? page_of(host) : nullptr;
        if (!page) continue;
        grid->setColumnMinimumWidth(0, 0);
        if (hidden_below(host, page)) continue;
        host->ensurePolished();
        const int width = caption_width(grid);
        if (width <= 0) continue;
        CaptionGrid g{grid, width, 0, is_table(grid)};
        const std::string key = column_key(grid, page, g.indent);
        found[page][key].push_back(g);
    }

    // Where each column's values start: behind its widest caption.
    auto start_of = [](const std::vector<CaptionGrid>& grids) {
        int x = 0;
        for (const CaptionGrid& g : grids) x = std::max(x, g.indent + g.caption_width);
        return x;
    };
    // Pages of one column of captions share where their values start; a page
    // of columns side by side (the sensors' status groups, the system page)
    // keeps its columns as they are, so that they stay alike.
    // A page made of a point table alone keeps its numbers next to its points.
    auto shares = [](const std::map<std::string, std::vector<CaptionGrid>>& columns) {
        if (columns.size() != 1 || !first_column(columns.begin()->first)) return false;
        const auto& grids = columns.begin()->second;
        return !std::all_of(grids.begin(), grids.end(), [](const CaptionGrid& g) { return g.table; });
    };
    int shared = 0;
    for (auto& [page, columns] : found)
        if (shares(columns) && start_of(columns.begin()->second) <= shared_caption_column_limit)
            shared = std::max(shared, start_of(columns.begin()->second));

    for (auto& [page, columns] : found) {
        for (auto& [key, grids] : columns) {
            int x = start_of(grids);
            if (shares(columns)) x = std::max(x, shared);
            for (const CaptionGrid& g : grids) g.grid->setColumnMinimumWidth(0, x - g.indent);
        }
    }
}

}  // namespace gnx::gui
