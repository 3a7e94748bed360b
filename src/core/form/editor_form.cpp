/*
 * Brings the form and the image into step at start, after a load, on a firmware choice and on a
 * repeat display. Each of these lays the form out from the image first and then presents it; only
 * the start also builds the form and fills the image with defaults. Nothing is kept between calls,
 * so language and separator come in each time.
 */
#include "form/editor_form.h"

#include <algorithm>

#include "form/designed_form.h"
#include "form/form_language.h"
#include "form/form_layout.h"
#include "form/form_presentation.h"
#include "model/default_config.h"
#include "model/selection_lists.h"

namespace gnx {
namespace {

void present(FormState& form, DeviceImage& image, int language, char sep)
{
    // Texts and values are both drawn from the image, so it is prepared before either.
    prepare_presentation(image);
    apply_language_texts(form, language, image);
    present_values(form, image, language, sep);
}

}  // namespace

bool in_firmware_menu(int version)
{
    return std::find(std::begin(firmware_menu_versions), std::end(firmware_menu_versions), version) !=
           std::end(firmware_menu_versions);
}

FormState start_editor_form(DeviceImage& image, const EditorSettings& settings)
{
    FormState form = designed_form();
    form.set_items("cmb_decp", decimal_point_items(settings.sep));
    // German goes in first whatever the settings say; the closing present() puts the chosen
    // language over it.
    apply_language_texts(form, 0, image);
    image.ConfigPresent = false;
    image.set_firmware_version(window_firmware_version);
    for (const char* hidden : {"TabSheet4", "tab_exp_temp", "lbl_dsp_mult", "cmd_ref_empty", "cmd_ref_full", "cmd_man_comp",
                               "lbl_unit_altemp", "cmd_set_addr_1", "cmd_set_addr_2", "cmd_set_addr_3"})
        form.show(hidden, false);
    for (const char* locked : {"cmd_write", "chk_ovr_calib", "chk_ovr_iocal", "chk_ovr_baud", "txt_brontis_kc",
                               "txt_brontis_kd", "txt_fix_speed", "txt_dens_conv"})
        form.enable(locked, false);
    fill_default_configuration(image);
    form.set_items("cmb_loc_parity", {"Even", "Odd", "None"});
    // Set after the defaults are filled in, so that the saved type stands when the form is laid
    // out.
    image.set_sensor_type(settings.sensor_type);
    // A saved index out of range is pulled to the nearest item: 7 becomes 2 (None), -1 becomes 0
    // (Even).
    form.set_index("cmb_loc_parity", std::clamp(settings.parity_index, 0, 2));
    // The port is set up (none is open here), then the pages are laid out
    // and the default configuration presented.
    lay_out(form, image, LayoutInputs{});
    present(form, image, settings.language, settings.sep);
    return form;
}

void show_loaded_configuration(FormState& form, DeviceImage& image, int language, char sep)
{
    lay_out(form, image, LayoutInputs{});
    present(form, image, language, sep);
}

void choose_firmware(FormState& form, DeviceImage& image, int version, int language, char sep)
{
    // The layout reads the version from the image, so it is set first.
    image.set_firmware_version(version);
    show_again(form, image, language, sep);
}

void show_again(FormState& form, DeviceImage& image, int language, char sep)
{
    lay_out(form, image, LayoutInputs{});
    present(form, image, language, sep);
}

WindowTitles editor_titles(const DeviceImage& image, int language)
{
    // An unknown language falls back to German, which keeps the cast within the enum.
    const Language lang = valid_language_index(language) ? static_cast<Language>(language) : Language::german;
    return window_titles(lang, image.sensor_type(), image.firmware_version());
}

}  // namespace gnx
