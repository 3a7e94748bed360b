#include "device/configuration_transfer.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "device/value_text.h"

namespace gnx {
namespace {

bool refuse(DeviceContext& ctx, MsgId message)
{
    ctx.user.show_error(ctx.texts(message));
    return false;
}

// Reads count registers of a block from first on, in requests of at most 123.
bool read_block(DeviceContext& ctx, RegisterBlock& block, int base, int count)
{
    for (int first = 0; first < count; first += config_request_registers) {
        const int n = std::min(count - first, config_request_registers);
        if (!ctx.master.read_registers_retry(base + first, n, &block[first])) return false;
    }
    return true;
}

bool write_range(DeviceContext& ctx, const RegisterBlock& block, int base, int first, int last)
{
    while (first <= last) {
        const int n = std::min(last - first + 1, config_request_registers);
        if (!ctx.master.write_registers_retry(base + first, n, &block[first])) return false;
        first += n;
    }
    return true;
}

// The groups a write covers; a request may close more than one (1004 closes
// both calibration groups).
enum WriteGroup : unsigned { group_parameters = 1u, group_measurement = 2u, group_io = 4u };

struct WriteRequest {
    unsigned groups;
    int address;
    int count;
    std::int32_t* values;
    bool command;  // a command register: 1 is put into the image before it is sent
};

// Appends the requests of a block range, at most 123 registers each.
void add_range(std::vector<WriteRequest>& out, unsigned groups, RegisterBlock& block, int base, int first,
               int last)
{
    while (first <= last) {
        const int n = std::min(last - first + 1, config_request_registers);
        out.push_back({groups, base + first, n, &block[first], false});
        first += n;
    }
}

// Every request of a write in the order the unit expects them: the
// parameters and 1003, then the chosen calibration groups and 1004.
std::vector<WriteRequest> write_requests(DeviceImage& image, bool measurement, bool io)
{
    std::vector<WriteRequest> out;
    if (image.overwrite.baud_address) {
        add_range(out, group_parameters, image.ParamBlock, param_base, 0, param::count - 1);
    } else {
        add_range(out, group_parameters, image.ParamBlock, param_base, 0, param::serial_settings - 1);
        add_range(out, group_parameters, image.ParamBlock, param_base, param::device_address + 1, param::count - 1);
    }
    out.push_back({group_parameters, ident_base + ident::param_command, 1, &image.IdentBlock[ident::param_command],
                   true});
    if (measurement) {
        add_range(out, group_measurement, image.CalibBlock, calib_base, calib::measurement_first,
                  calib::measurement_last);
        add_range(out, group_measurement, image.CalibBlock, calib_base, calib::measurement2_first,
                  calib::measurement2_last);
    }
    if (io) {
        add_range(out, group_io, image.CalibBlock, calib_base, calib::io_first, calib::io_last);
        add_range(out, group_io, image.CalibBlock, calib_base, calib::io2_first, calib::io2_last);
    }
    const unsigned calibration = (measurement ? group_measurement : 0u) | (io ? group_io : 0u);
    if (calibration != 0u) {
        out.push_back({calibration, ident_base + ident::calib_command, 1, &image.IdentBlock[ident::calib_command],
                       true});
    }
    return out;
}

// What a write cut off after `done` of its requests left in the unit: one
// line a group it was to write (written: all its requests and its command
// register went through), and that writing again completes it.
std::string write_cut_off_text(const std::vector<WriteRequest>& requests, std::size_t done, const Catalogue& texts)
{
    constexpr std::pair<WriteGroup, MsgId> groups[] = {{group_parameters, MsgId::WriteGroupParameters},
                                                       {group_measurement, MsgId::WriteGroupMeasurement},
                                                       {group_io, MsgId::WriteGroupIo}};
    std::string text(texts(MsgId::MsgWriteCutOff));
    for (const auto& [group, name] : groups) {
        std::size_t total = 0, through = 0;
        for (std::size_t i = 0; i < requests.size(); ++i) {
            if ((requests[i].groups & group) == 0u) continue;
            ++total;
            if (i < done) ++through;
        }
        if (total == 0) continue;  // not chosen: the unit keeps its own
        const MsgId state = through == total ? MsgId::WriteGroupWritten
                            : through > 0    ? MsgId::WriteGroupPartly
                                             : MsgId::WriteGroupNotWritten;
        text += "\n";
        text += texts(name);
        text += ": ";
        text += texts(state);
    }
    text += "\n";
    text += texts(MsgId::MsgWriteAgain);
    return text;
}

// The connected sensor must report the firmware type of the configured sensor type.
bool sensor_matches(const DeviceImage& image)
{
    const int code = image.sensor_type();
    const int expected = sensor_firmware_type(code);
    if (expected < 0) return true;  // unknown codes pass unchecked
    const int input = sensor_check_input(code, image.CalibBlock[calib::sensors_in_use]);
    return image.IdentBlock[ident::sensor_ok + input] == expected;
}

}  // namespace

bool identify_for_read(DeviceContext& ctx)
{
    DeviceImage& image = ctx.image;
    if (!ctx.master.read_registers_retry(ident_base, ident::read_count, &image.IdentBlock[0])) return false;
    if (image.IdentBlock[ident::family_code] != compatible_family_code) return refuse(ctx, MsgId::MsgNotCompatible);
    if (image.firmware_version() < min_firmware_read) return refuse(ctx, MsgId::MsgFirmwareUnsupported);
    if (image.firmware_version() >= firmware_ident_ext &&
        !ctx.master.read_registers_retry(ident_base + ident::ext_first, ident::ext_count,
                                         &image.IdentBlock[ident::ext_first]))
        return false;
    image.CalibReadCount = calib::count;
    return true;
}

bool identify_for_write(DeviceContext& ctx)
{
    DeviceImage& image = ctx.image;
    if (!ctx.master.read_registers_retry(ident_base, ident::write_check_count, &image.IdentBlock[0])) return false;
    if (image.IdentBlock[ident::family_code] != compatible_family_code) return refuse(ctx, MsgId::MsgNotCompatible);
    if (image.firmware_version() < min_firmware_write) return refuse(ctx, MsgId::MsgFirmwareUnsupported);
    if (!sensor_matches(image) && !ctx.user.confirm(ctx.texts(MsgId::MsgSensorTypeMismatch))) return false;
    image.CalibReadCount = calib::count;
    return true;
}

std::string fw_version_text(const DeviceImage& image, const Catalogue& texts)
{
    if (image.firmware_version() <= 0) return {};
    return std::string(texts(MsgId::MsgDeviceSwVersion)) + fmt_fixed_point(image.firmware_version(), 2);
}

bool read_configuration(DeviceContext& ctx)
{
    if (!identify_for_read(ctx)) return false;
    if (!read_block(ctx, ctx.image.ParamBlock, param_base, param::count)) return false;
    if (!read_block(ctx, ctx.image.CalibBlock, calib_base, ctx.image.CalibReadCount)) return false;
    ctx.image.ConfigPresent = true;
    return true;
}

bool write_param_range(DeviceContext& ctx, int first, int last)
{
    return write_range(ctx, ctx.image.ParamBlock, param_base, first, last);
}

bool write_calib_range(DeviceContext& ctx, int first, int last)
{
    return write_range(ctx, ctx.image.CalibBlock, calib_base, first, last);
}

bool write_configuration(DeviceContext& ctx, bool measurement, bool io)
{
    if (!identify_for_write(ctx)) return false;
    const std::vector<WriteRequest> requests = write_requests(ctx.image, measurement, io);
    std::size_t done = 0;
    for (const WriteRequest& r : requests) {
        if (r.command) *r.values = 1;
        if (!ctx.master.write_registers_retry(r.address, r.count, r.values)) break;
        ++done;
    }
    if (done == requests.size()) return true;
    // The link has told its own failure; the unit now holds part of the new
    // configuration, and the person must know which part.
    if (done > 0) ctx.user.show_error(write_cut_off_text(requests, done, ctx.texts));
    return false;
}

void accept_read_configuration(DeviceImage& image)
{
    image.take_calib_shadow();
    image.ParamBlock[param::init_screen] = 0;
}

}  // namespace gnx
