/*
 * Brings a shown editor window into each state a layout test wants to look at. show_layout() gives
 * the image a sensor type and firmware, then applies the layout; for_each_shown_page() afterwards
 * switches through the visible tabs and calls back for each view. The window must be shown first,
 * because inner tab widgets are picked by isVisible().
 */
#include "support/page_walk.h"

#include <QApplication>
#include <QTabWidget>
#include <utility>
#include <vector>

#include "editor/layout.h"
#include "editor/presentation.h"

namespace gnx::test {

void show_layout(EditorFixture& f, const LayoutUnit& u)
{
    f.image().set_sensor_type(u.type);
    f.image().set_firmware_version(u.firmware);
    gui::apply_layout(f.ed());
    gui::present_image(f.ed());
    gui::apply_layout(f.ed());
    f.window().resize(1366, 768);
    f.window().show();
}

void for_each_shown_page(EditorFixture& f, const std::function<void(QWidget* page, const std::string& where)>& visit)
{
    QTabWidget* pages = f.ui().tabs("pagecontrol1");
    for (int p = 0; p < pages->count(); ++p) {
        if (!pages->isTabVisible(p)) continue;
        pages->setCurrentIndex(p);
        QWidget* page = pages->widget(p);
        // Sub-pages (calibration, status) one after the other.
        std::vector<QTabWidget*> inner;
        for (QTabWidget* t : page->findChildren<QTabWidget*>())
            if (t->isVisible()) inner.push_back(t);
        // The null entry is the page itself, visited first with its inner tabs as they stand; two
        // visible sub-tabs therefore give three visits.
        std::vector<std::pair<QTabWidget*, int>> views{{nullptr, 0}};
        for (QTabWidget* t : inner)
            for (int s = 0; s < t->count(); ++s)
                if (t->isTabVisible(s)) views.push_back({t, s});
        for (const auto& [tabs, sub] : views) {
            if (tabs) tabs->setCurrentIndex(sub);
            QApplication::processEvents();
            const std::string where = "page " + pages->tabText(p).toStdString() +
                                      (tabs ? " / " + tabs->tabText(sub).toStdString() : std::string());
            visit(tabs ? tabs->widget(sub) : page, where);
        }
    }
}

}  // namespace gnx::test
