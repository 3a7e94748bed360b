#pragma once
// Walks every editor page and sub-page a layout shows, making each the
// current one in turn on a shown main window.
#include <QWidget>
#include <functional>
#include <ostream>
#include <string>

#include "support/editor_fixture.h"

namespace gnx::test {

struct LayoutUnit {
    int type;
    int firmware;
};

inline void PrintTo(const LayoutUnit& u, std::ostream* os) { *os << "type " << u.type << " at " << u.firmware; }

// Lays the window out for the unit at 1366 x 768 and shows it.
void show_layout(EditorFixture& f, const LayoutUnit& u);

// Calls visit(page, where) for every shown top-level page without sub-pages
// and for every shown sub-page; where names the page's and sub-page's tabs.
void for_each_shown_page(EditorFixture& f, const std::function<void(QWidget* page, const std::string& where)>& visit);

}  // namespace gnx::test
