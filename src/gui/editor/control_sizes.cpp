#include "editor/control_sizes.h"

namespace gnx::gui {
namespace {
bool starts(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }
}  // namespace

int edit_width(std::string_view name)
{
    if (name == "txt_file") return 170;
    if (name == "txt_tag" || name == "txt_file_exec") return 130;
    if (starts(name, "txt_raw") || starts(name, "txt_lumio_raw") || name == "txt_unit_factor" ||
        name == "txt_d100_raw" || name == "txt_dens_conv")
        return 110;
    if (starts(name, "txt_s") || starts(name, "txt_e2c") || starts(name, "txt_e3c") || starts(name, "txt_brontis_nr") ||
        starts(name, "txt_brontis_rev") || starts(name, "txt_htype") || starts(name, "txt_maxt") ||
        starts(name, "txt_errwd"))
        return 90;
    return 80;
}

int combo_width(std::string_view name)
{
    if (name == "cmb_com") return 120;
    if (starts(name, "cmb_aout_fun") || name == "cmb_cin_corr" || starts(name, "cmb_inp")) return 190;
    return 110;
}

int panel_width(std::string_view name)
{
    if (starts(name, "pnl_lumio")) return 56;
    return 80;
}

int bar_maximum(std::string_view name)
{
    if (starts(name, "pgb_cin")) return 1024;
    if (starts(name, "pgb_aout")) return 4095;
    return 100;
}

}  // namespace gnx::gui
