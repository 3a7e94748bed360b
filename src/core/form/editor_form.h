#pragma once
// The editor's form state as the main window holds it, without a window:
// started as the window starts (designed pages, the start-up's hidden and
// locked controls, the default configuration laid out and presented), then
// a configuration shown as Load shows it, and the firmware menu's choice.
// The protocol and the printout of a file are built from this form exactly
// as from the window. The left panel's port, address, baud-rate and rate
// boxes are the window's own and stay empty here.
#include <string>

#include "form/form_state.h"
#include "model/device_image.h"
#include "texts/captions.h"

namespace gnx {

struct EditorSettings {
    int language = 0;     // 0 German, 1 English, 2 French; the window's saved language at start
    char sep = '.';       // the decimal separator of the system's locale
    int sensor_type = 0;  // the saved sensor type the window starts with
    int parity_index = 0; // the saved local parity (0 Even, 1 Odd, 2 None)
};

// The firmware the window assumes until a unit is read or the menu is used.
inline constexpr int window_firmware_version = 635;
// The firmware menu's versions (x 100).
inline constexpr int firmware_menu_versions[] = {600, 611, 612, 614, 620, 630, 632, 633, 634, 635};
bool in_firmware_menu(int version);

// The window after its start: image is the session's image, made the
// default configuration of the window's firmware.
FormState start_editor_form(DeviceImage& image, const EditorSettings& settings);

// image holds the configuration just loaded: laid out and presented in the
// language as Load does.
void show_loaded_configuration(FormState& form, DeviceImage& image, int language, char sep);

// The firmware menu: the version set, laid out and presented again.
void choose_firmware(FormState& form, DeviceImage& image, int version, int language, char sep);

// Laid out and presented again, as after a change of layout (the
// language's texts included).
void show_again(FormState& form, DeviceImage& image, int language, char sep);

// The titles of the language for the image (the protocol's header among them).
WindowTitles editor_titles(const DeviceImage& image, int language);

}  // namespace gnx
