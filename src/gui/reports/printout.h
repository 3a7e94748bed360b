#pragma once
// The printout of the configuration: the protocol's lines on a fixed-pitch
// page, printed through the print dialog, seen in a preview, or saved as a
// PDF file.
#include <QString>

#include "reports/printout_text.h"

class QPagedPaintDevice;
class QWidget;

namespace gnx::gui {

struct Editor;

// Draws the printout on a device whose page is set up. Positions are laid
// out in 1/600 inch and scaled to the device; lines below the page go on
// the next page. False when painting could not start.
bool draw_printout(QPagedPaintDevice& device, const PrintoutText& text);

// The printout of what the editor shows now.
PrintoutText window_printout(const Editor& ed);

// Renders the printout to a PDF file through the atomic writer; false after
// the reason has been shown.
bool save_printout_pdf(Editor& ed, const QString& path);

// The print button: takes the fields into the image, then shows the
// preview, from which the page is printed (with the print dialog) or saved
// as PDF.
void cmd_printClick(Editor& ed, QWidget* parent);

}  // namespace gnx::gui
