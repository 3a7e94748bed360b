#pragma once
// Diagnostics for support, documentation and tests: a JSON description of
// every named control of a window, and pictures of the editor's pages.
#include <QString>

class QWidget;
class QTabWidget;

namespace gnx::gui {

// name, class, page, visible (own flag), shown (actually on screen), enabled,
// text or checked or index with items, tooltip, geometry (screen coordinates);
// a tab page also its tab's rectangle on the tab bar (tab_geometry). A
// password field's text is never part of it. A message box adds its text and
// buttons, an input dialog its prompt.
QByteArray form_description(QWidget* window);
bool write_form_description(QWidget* window, const QString& path);

// Renders every page and sub-page the tab widget shows (its tab visible) to
// DIR/NAME.png; returns the names written.
QStringList render_pages(QTabWidget* pages, const QString& dir);

}  // namespace gnx::gui
