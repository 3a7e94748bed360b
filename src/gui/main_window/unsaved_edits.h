#pragma once
// Edits that would be lost with the program: the configuration the form
// holds (the image with every field and box taken in) against the one last
// read, loaded, saved or written. Calibration captures are edits too: they
// change the image only until the next write.
#include <functional>

#include "model/device_image.h"

namespace gnx::gui {

struct Editor;

// The image as committing the form would leave it; the session's image and
// the overwrite options stay as they are.
DeviceImage form_image(Editor& ed);
// The form's configuration is kept (after a read or a load, at start).
void keep_form_configuration(Editor& ed);
// Takes in the field being edited (as leaving it would), then tells whether
// the form's configuration differs from the kept one.
bool has_unsaved_edits(Editor& ed);

// After the image has been replaced from the unit or a file and presented:
// the calibration-change check compares with this calibration from now on,
// and the form's configuration is kept.
void keep_replaced_configuration(Editor& ed);

// Before values are replaced from the unit or a file: with unsaved edits,
// asks "discard and continue / go back". True when the values may be
// replaced: nothing to lose, or discarded. Going back changes nothing.
bool may_replace_edits(Editor& ed);

// Runs a read of the unit's configuration into the image; a read that fails
// part-way gives the image back as it was, so that it never holds values the
// form does not show. True when the read went through.
bool read_replacing(Editor& ed, const std::function<bool()>& read);

// Closing with unsaved edits asks "save / discard / cancel"; Save runs the
// save dialog. True when the window may close: nothing to lose, discarded,
// or saved.
bool may_close_with_edits(Editor& ed);

}  // namespace gnx::gui
