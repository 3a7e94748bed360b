// Every editor page, for every sensor type and firmware, shows its numbered
// items in the order of their menu numbers: a later number sits below an
// earlier one or in a column to its right, never above it in the same
// column; and the rows of one group follow each other without empty gaps.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRegularExpression>
#include <algorithm>
#include <vector>

#include "support/editor_fixture.h"
#include "support/page_walk.h"

namespace gnx::test {
namespace {

struct Numbered {
    std::vector<int> number;  // 7.2.4 -> {7, 2, 4}
    QString text;
    QRect at;  // in the page's coordinates
};

// "7.2.4 Strömungsrichtung", "8.3.5.Kontrast" -> {7, 2, 4}, {8, 3, 5}; none for other texts.
std::vector<int> menu_number(const QString& text)
{
    static const QRegularExpression head(QStringLiteral("^\\s*(\\d+(?:\\.\\d+)+)\\.?(?:\\s|[^\\d.]|$)"));
    static const QRegularExpression letter(QStringLiteral("\\p{L}"));
    const QRegularExpressionMatch m = head.match(text);
    std::vector<int> number;
    if (!m.hasMatch() || !text.contains(letter)) return number;  // a value such as "0.01" is no caption
    for (const QString& part : m.captured(1).split('.')) number.push_back(part.toInt());
    return number;
}

std::vector<Numbered> shown_numbered(QWidget* page)
{
    std::vector<Numbered> out;
    for (QWidget* w : page->findChildren<QWidget*>()) {
        if (!w->isVisible()) continue;
        QString text;
        if (auto* label = qobject_cast<QLabel*>(w)) text = label->text();
        if (auto* box = qobject_cast<QGroupBox*>(w)) text = box->title();
        if (auto* button = qobject_cast<QAbstractButton*>(w)) text = button->text();
        std::vector<int> number = menu_number(text);
        if (number.empty()) continue;
        // A group's caption is its title line, above its rows.
        const QSize size = qobject_cast<QGroupBox*>(w) ? QSize(w->width(), w->fontMetrics().height()) : w->size();
        out.push_back({std::move(number), text, QRect(w->mapTo(page, QPoint(0, 0)), size)});
    }
    std::sort(out.begin(), out.end(), [](const Numbered& a, const Numbered& b) { return a.number < b.number; });
    return out;
}

// Rows of a grid whose cells are all hidden must not leave a gap: the shown
// rows keep the grid's own pitch.
void expect_no_row_gaps(QWidget* page, const std::string& where)
{
    for (QGridLayout* grid : page->findChildren<QGridLayout*>()) {
        if (!grid->parentWidget() || !grid->parentWidget()->isVisible()) continue;
        // Alternatives share a cell: every item of the grid counts.
        std::vector<QRect> by_row(static_cast<std::size_t>(grid->rowCount()));
        for (int i = 0; i < grid->count(); ++i) {
            QWidget* w = grid->itemAt(i)->widget();
            if (!w || !w->isVisible()) continue;
            int row = 0, column = 0, rows = 0, columns = 0;
            grid->getItemPosition(i, &row, &column, &rows, &columns);
            by_row[static_cast<std::size_t>(row)] = by_row[static_cast<std::size_t>(row)].united(w->geometry());
        }
        std::vector<QRect> rows;
        for (const QRect& row : by_row)
            if (!row.isNull()) rows.push_back(row);
        for (std::size_t k = 1; k < rows.size(); ++k) {
            const int gap = rows[k].top() - rows[k - 1].bottom();
            EXPECT_LE(gap, 2 * grid->verticalSpacing() + 4)
                << where << ": a gap of " << gap << " px above the row at y " << rows[k].top() << " in "
                << grid->parentWidget()->objectName().toStdString();
        }
    }
}

void expect_in_order(QWidget* page, const std::string& where)
{
    const std::vector<Numbered> items = shown_numbered(page);
    for (std::size_t k = 1; k < items.size(); ++k) {
        const Numbered& a = items[k - 1];
        const Numbered& b = items[k];
        const bool below = b.at.top() >= a.at.top() + a.at.height() / 2;
        const bool column_right = b.at.left() >= a.at.right();
        EXPECT_TRUE(below || column_right) << where << ": \"" << b.text.toStdString() << "\" stands above \""
                                           << a.text.toStdString() << "\"";
    }
}

using Unit = LayoutUnit;

class CaptionOrder : public ::testing::TestWithParam<Unit> {};

TEST_P(CaptionOrder, NumberedItemsFollowTheirMenuNumbersOnEveryPage)
{
    const Unit u = GetParam();
    EditorFixture f;
    show_layout(f, u);
    for_each_shown_page(f, [&](QWidget* shown, const std::string& page) {
        const std::string where = "type " + std::to_string(u.type) + " at " + std::to_string(u.firmware) + ", " + page;
        expect_in_order(shown, where);
        expect_no_row_gaps(shown, where);
    });
}

std::vector<Unit> every_layout()
{
    std::vector<Unit> units;
    for (int type = 0; type <= 15; ++type)
        for (int firmware : {614, 632, 633, 635}) units.push_back({type, firmware});
    return units;
}

INSTANTIATE_TEST_SUITE_P(EveryLayout, CaptionOrder, ::testing::ValuesIn(every_layout()),
                         [](const auto& info) {
                             return "type" + std::to_string(info.param.type) + "_fw" + std::to_string(info.param.firmware);
                         });

}  // namespace
}  // namespace gnx::test
