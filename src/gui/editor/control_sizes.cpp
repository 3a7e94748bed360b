/*
 * Chooses a control's width from its name alone, by exact names and prefixes tested in order; the
 * first match returns and a name that matches nothing gets the default at the end.
 */
#include "editor/control_sizes.h"

namespace gnx::gui {

int edit_width(std::string_view name)
{
    if (name == "txt_file") return 170;
    if (name == "txt_tag" || name == "txt_file_exec") return 130;
    if (name.starts_with("txt_raw") || name.starts_with("txt_lumio_raw") || name == "txt_unit_factor" ||
        name == "txt_d100_raw" || name == "txt_dens_conv")
        return 110;
    if (name.starts_with("txt_s") || name.starts_with("txt_e2c") || name.starts_with("txt_e3c") || name.starts_with("txt_brontis_nr") ||
        name.starts_with("txt_brontis_rev") || name.starts_with("txt_htype") || name.starts_with("txt_maxt") ||
        name.starts_with("txt_errwd"))
        return 90;
    return 80;
}

int combo_width(std::string_view name)
{
    if (name == "cmb_com") return 120;
    if (name.starts_with("cmb_aout_fun") || name == "cmb_cin_corr" || name.starts_with("cmb_inp")) return 190;
    return 110;
}

int panel_width(std::string_view name)
{
    if (name.starts_with("pnl_lumio")) return 56;
    // The sensor status pages: as wide as the number fields below them.
    const bool sensor_panel = name.size() > 6 && name.starts_with("pnl_s") && name[5] >= '1' && name[5] <= '4' && name[6] == '_';
    // pnl_s1_x counts as a sensor panel: a digit 1 to 4 at index 5, then an underscore. pnl_s5_x
    // fails and gets 80. The size test comes first because it guards the access to index 6.
    if (sensor_panel || name.starts_with("pnl_brontis") || name.starts_with("pnl_e2c") || name.starts_with("pnl_e3c"))
        return 90;
    return 80;
}

}  // namespace gnx::gui
