#pragma once
// Texts of the printout's preview and PDF output in German, English and
// French (the printer's own dialogs speak the system's language).
#include <string_view>

#include "texts/language.h"

namespace gnx {

struct PrintoutTexts {
    std::string_view save_pdf;        // the preview's action that writes a PDF file
    std::string_view pdf_file_desc;   // description of the file type in the save dialog
    std::string_view printer_failed;  // the print job could not be started
};

// German for a value outside the three languages.
PrintoutTexts printout_texts(Language language);

}  // namespace gnx
