// The values of an editor page start at one x in each column of the page,
// whether their rows sit in a group box or not, and the pages of one column
// share that x where their captions allow, in every language and layout.
#include <gtest/gtest.h>

#include <QGridLayout>
#include <QLabel>
#include <QTabWidget>
#include <algorithm>
#include <map>
#include <set>
#include <vector>

#include "editor/value_columns.h"
#include "support/editor_fixture.h"
#include "support/page_walk.h"

namespace gnx::test {
namespace {

struct CaptionRow {
    QString caption;
    int caption_x;
    int value_x;
    bool in_table;  // its grid has a row of three or more value controls (a point table)
};

bool point_table(QGridLayout* grid)
{
    for (int r = 0; r < grid->rowCount(); ++r) {
        int values = 0;
        for (int c = 0; c < grid->columnCount(); ++c) {
            QLayoutItem* item = grid->itemAtPosition(r, c);
            if (item && item->widget() && !qobject_cast<QLabel*>(item->widget())) ++values;
        }
        if (values >= 3) return true;
    }
    return false;
}

// A sub-page of the page (a calibration or status tab) is a page of its own.
bool on_sub_page(const QWidget* w, const QWidget* page)
{
    for (const QWidget* p = w; p && p != page; p = p->parentWidget())
        if (qobject_cast<const QTabWidget*>(p)) return true;
    return false;
}

std::vector<CaptionRow> caption_rows(QWidget* page)
{
    std::vector<CaptionRow> rows;
    for (QGridLayout* grid : page->findChildren<QGridLayout*>()) {
        const bool table = point_table(grid);
        for (int r = 0; r < grid->rowCount(); ++r) {
            QLayoutItem* left = grid->itemAtPosition(r, 0);
            QLayoutItem* right = grid->itemAtPosition(r, 1);
            auto* caption = left ? qobject_cast<QLabel*>(left->widget()) : nullptr;
            QWidget* value = right ? right->widget() : nullptr;
            if (!caption || !value || qobject_cast<QLabel*>(value)) continue;
            if (!caption->isVisible() || !value->isVisible() || on_sub_page(caption, page)) continue;
            int row = 0, column = 0, span_rows = 0, span_columns = 0;
            grid->getItemPosition(grid->indexOf(caption), &row, &column, &span_rows, &span_columns);
            if (span_columns > 1) continue;
            rows.push_back({caption->text(), caption->mapTo(page, QPoint(0, 0)).x(), value->mapTo(page, QPoint(0, 0)).x(), table});
        }
    }
    return rows;
}

// The page's columns, left to right: rows whose captions start within a
// group box's indent of each other.
std::vector<std::vector<CaptionRow>> page_columns(std::vector<CaptionRow> rows)
{
    std::sort(rows.begin(), rows.end(), [](const CaptionRow& a, const CaptionRow& b) { return a.caption_x < b.caption_x; });
    std::vector<std::vector<CaptionRow>> columns;
    for (const CaptionRow& row : rows) {
        if (columns.empty() || row.caption_x - columns.back().front().caption_x > 40) columns.emplace_back();
        columns.back().push_back(row);
    }
    return columns;
}

struct Case {
    LayoutUnit unit;
    int language;
};

void PrintTo(const Case& c, std::ostream* os)
{
    *os << "type " << c.unit.type << " at " << c.unit.firmware << ", language " << c.language;
}

class ValueColumns : public ::testing::TestWithParam<Case> {};

TEST_P(ValueColumns, ValuesOfAPageColumnStartAtOneXAndOneColumnPagesShareIt)
{
    const Case c = GetParam();
    EditorFixture f;
    show_layout(f, c.unit);
    f.window().set_language(c.language);

    // Value x of each page made of one column whose captions allow sharing.
    std::map<int, std::vector<std::string>> shared_x;
    for_each_shown_page(f, [&](QWidget* page, const std::string& where) {
        const auto columns = page_columns(caption_rows(page));
        for (const auto& column : columns) {
            for (const CaptionRow& row : column)
                EXPECT_EQ(row.value_x, column.front().value_x)
                    << where << ": the value of \"" << row.caption.toStdString() << "\" starts at x " << row.value_x
                    << ", the one of \"" << column.front().caption.toStdString() << "\" at " << column.front().value_x;
        }
        // A page of a point table alone keeps its numbers beside its points.
        const bool table_only = !columns.empty() && std::all_of(columns.front().begin(), columns.front().end(),
                                                                [](const CaptionRow& r) { return r.in_table; });
        if (columns.size() == 1 && !table_only && columns.front().front().value_x <= gui::shared_caption_column_limit + 8)
            shared_x[columns.front().front().value_x].push_back(where);
    });
    if (shared_x.size() > 1) {
        std::string pages;
        for (const auto& [x, names] : shared_x) pages += "\n  x " + std::to_string(x) + ": " + names.front();
        ADD_FAILURE() << "pages of one column start their values at different places:" << pages;
    }
}

std::vector<Case> cases()
{
    std::vector<Case> out;
    for (int type = 0; type <= 15; ++type) {
        for (int language : {0, 1, 2}) out.push_back({{type, 635}, language});
        out.push_back({{type, 614}, 0});
    }
    return out;
}

INSTANTIATE_TEST_SUITE_P(EveryType, ValueColumns, ::testing::ValuesIn(cases()), [](const auto& info) {
    return "type" + std::to_string(info.param.unit.type) + "_fw" + std::to_string(info.param.unit.firmware) + "_lang" +
           std::to_string(info.param.language);
});

}  // namespace
}  // namespace gnx::test
