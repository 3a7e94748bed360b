/*
 * Picks the printout's preview and PDF texts with the language's number as row index.
 */
#include "texts/printout_texts.h"

namespace gnx {
namespace {

// Rows follow the numeric order of Language; changing one order alone mixes up the languages.
constexpr PrintoutTexts texts[] = {
    {"Als PDF speichern...", "PDF-Dokument", "Der Druckauftrag konnte nicht gestartet werden:"},
    {"Save as PDF...", "PDF document", "The print job could not be started:"},
    {"Enregistrer en PDF...", "Document PDF", "L'impression n'a pas pu être lancée :"},
};

}  // namespace

PrintoutTexts printout_texts(Language language)
{
    const int i = static_cast<int>(language);
    return i >= 0 && i < 3 ? texts[i] : texts[0];
}

}  // namespace gnx
