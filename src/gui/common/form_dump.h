#pragma once
// Diagnostics for support, documentation and tests: a JSON description of
// every named control of a window, and pictures of the editor's pages.
#include <QString>
#include <QStringList>
#include <optional>
#include <string>

class QWidget;
class QTabWidget;

namespace gnx::gui {

// name, class, page, visible (own flag), shown (actually on screen), enabled,
// text or checked or index with items, tooltip, geometry (screen coordinates);
// a tab page also its tab's rectangle on the tab bar (tab_geometry). A
// password field's text is never part of it. A message box adds its text and
// buttons, an input dialog its prompt.
QByteArray form_description(QWidget* window);
// Writes it through the atomic writer; the error text ("PATH: reason") when
// that fails.
std::optional<std::string> write_form_description(QWidget* window, const QString& path);

struct RenderedPages {
    QStringList written;               // the names, in order
    std::optional<std::string> error;  // "PATH: reason" of the output that failed
};

// Renders every page and sub-page the tab widget shows (its tab visible) to
// DIR/NAME.png (DIR made when missing), each picture through the atomic
// writer; stops at the first output that cannot be written.
RenderedPages render_pages(QTabWidget* pages, const QString& dir);

}  // namespace gnx::gui
