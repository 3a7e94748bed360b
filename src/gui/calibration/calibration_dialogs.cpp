/*
 * Gives the calibration dialogs their object names and makes them modal; two start with a German
 * title, which their language methods can replace from the caption tables.
 */
#include "calibration/calibration_dialogs.h"

#include "common/captions_apply.h"
#include "texts/captions.h"

namespace gnx::gui {

CalibOut::CalibOut(QWidget* parent) : QDialog(parent)
{
    setObjectName("TCalib_Out");
    setWindowTitle("Ausgang kalibrieren");
    setModal(true);
}

void CalibOut::apply_language_calib_out(int language)
{
    // The check comes before the cast: an index outside the language list leaves the present
    // captions standing instead of becoming an invalid Language.
    if (!valid_language_index(language)) return;
    apply_captions_to(this, calib_out_captions(static_cast<Language>(language)));
}

CalibFull::CalibFull(QWidget* parent) : QDialog(parent)
{
    setObjectName("TCalib_Full");
    setWindowTitle("Sensor kalibrieren");
    setModal(true);
}

void CalibFull::apply_language_calib_full(int language)
{
    if (!valid_language_index(language)) return;
    apply_captions_to(this, calib_full_captions(static_cast<Language>(language)));
}

CalibLumio::CalibLumio(QWidget* parent) : QDialog(parent)
{
    setObjectName("TCalib_Lumio");
    setModal(true);
}

}  // namespace gnx::gui
