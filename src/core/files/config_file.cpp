/*
 * Converts the two register blocks of an image to the text body of a configuration file and back,
 * and adds saving and loading with messages to the user. Writing and parsing walk the registers
 * through the same template, so the field order is defined in one place. Loading parses into a
 * separate ConfigValues and checks it there before the first change to the image.
 */
#include "files/config_file.h"

#include <filesystem>
#include <vector>

#include "unit/register_fit.h"
#include "files/decimal_field.h"
#include "files/sealed_file.h"

namespace gnx {
namespace {

// Calls visit(value) for the 428 cells in file order.
template <typename Param, typename Calib, typename Visit>
void for_each_in_file_order(Param& param, Calib& calib, Visit visit)
{
    // This order is the file format: counted from 0, field 85 is CalibBlock 0 and field 426 is
    // ParamBlock 85. Reordering the loops would put the values of existing files into other
    // registers.
    for (int i = 0; i < config_leading_params; ++i) visit(param[i]);
    for (int i = 0; i < calib::count; ++i) visit(calib[i]);
    for (int i = config_leading_params; i < param::count; ++i) visit(param[i]);
}

}  // namespace

std::string config_to_text(const DeviceImage& image)
{
    std::string body;
    body.reserve(config_value_count * 7);
    for_each_in_file_order(image.ParamBlock, image.CalibBlock, [&](std::int32_t value) {
        body += std::to_string(value);
        body += FieldSeparator;
    });
    return body;
}

ConfigValues parse_config_values(std::string_view body)
{
    ConfigValues values;
    for_each_in_file_order(values.param, values.calib, [&](std::int32_t& value) {
        // next_field moves body, this function's own view, past the field it returns, so the
        // visits must run in file order.
        value = parse_decimal_int32(next_field(body)).value_or(0);
    });
    return values;
}

void config_from_text(DeviceImage& image, std::string_view body)
{
    const ConfigValues values = parse_config_values(body);
    for (int i = 0; i < param::count; ++i) image.ParamBlock[i] = values.param[i];
    for (int i = 0; i < calib::count; ++i) image.CalibBlock[i] = values.calib[i];
}

bool save_configuration_file(const DeviceImage& image, const std::string& path, UserPort& user,
                             const Catalogue& catalogue)
{
    if (write_sealed_file(path, config_to_text(image), user)) return true;
    user.show_error(catalogue(MsgId::MsgSaveFailed));
    return false;
}

bool load_configuration_file(DeviceImage& image, const std::string& path, UserPort& user,
                             const Catalogue& catalogue)
{
    const std::string body = read_sealed_file(path, user);
    // An empty body means the read failed; parsing it would give 428 zeros.
    if (body.empty()) {
        user.show_error(catalogue(MsgId::MsgFileDamaged));
        return false;
    }
    // A value its register cannot hold would reach the unit cut to 16 bits.
    const ConfigValues values = parse_config_values(body);
    std::vector<RegisterMisfit> misfits;
    // Both blocks are checked before reporting, so one message covers the misfits of both.
    find_misfits(param_base, values.param, misfits);
    find_misfits(calib_base, values.calib, misfits);
    if (!misfits.empty()) {
        user.show_error(misfit_text(MsgId::MsgFileValuesDoNotFit, misfits, catalogue));
        return false;
    }
    image.ConfigPresent = true;
    for (int i = 0; i < param::count; ++i) image.ParamBlock[i] = values.param[i];
    for (int i = 0; i < calib::count; ++i) image.CalibBlock[i] = values.calib[i];
    // Taken after the copy, so that the shadow comes from the loaded CalibBlock and not the
    // previous one.
    image.take_calib_shadow();
    return true;
}

std::string protocol_path_for(const std::string& config_path)
{
    return std::filesystem::path(config_path).replace_extension(".csv").string();
}

}  // namespace gnx
