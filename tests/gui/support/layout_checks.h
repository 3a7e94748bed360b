#pragma once
// What a look at a window checks: every visible caption as wide and high as
// its text needs, and no two visible controls on top of each other.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLabel>
#include <QWidget>
#include <string>
#include <vector>

namespace gnx::test {

// "TQTR_Online3/rows/lbl_err_1/": where a control sits, for messages.
inline std::string path_of(const QWidget* w)
{
    std::string p;
    for (; w; w = w->parentWidget()) p = w->objectName().toStdString() + "/" + p;
    return p;
}

// Checks the visible labels and buttons of window that have no children of
// their own (at least min_leaves of them).
inline void expect_whole_and_apart(QWidget* window, std::size_t min_leaves)
{
    std::vector<QWidget*> leaves;
    for (QWidget* x : window->findChildren<QWidget*>()) {
        if (!x->isVisibleTo(window) || !x->findChildren<QWidget*>().isEmpty()) continue;
        if (qobject_cast<QLabel*>(x) || qobject_cast<QAbstractButton*>(x)) leaves.push_back(x);
    }
    ASSERT_GE(leaves.size(), min_leaves);
    for (QWidget* x : leaves) {
        QSize need = x->sizeHint();
        if (auto* b = qobject_cast<QAbstractButton*>(x); b && b->minimumWidth() == b->maximumWidth())
            need.setWidth(b->fontMetrics().horizontalAdvance(b->text()) + 12);  // a small fixed button
        EXPECT_GE(x->width(), need.width()) << path_of(x) << " cut: " << x->property("text").toString().toStdString();
        EXPECT_GE(x->height(), std::min(need.height(), x->maximumHeight())) << path_of(x);
    }
    for (std::size_t i = 0; i < leaves.size(); ++i) {
        const QRect a(leaves[i]->mapTo(window, QPoint(0, 0)), leaves[i]->size());
        for (std::size_t j = i + 1; j < leaves.size(); ++j) {
            const QRect b(leaves[j]->mapTo(window, QPoint(0, 0)), leaves[j]->size());
            EXPECT_FALSE(a.intersects(b)) << path_of(leaves[i]) << " overlaps " << path_of(leaves[j]);
        }
    }
}

}  // namespace gnx::test
