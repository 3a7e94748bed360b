#include "unit/configuration_transfer.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "unit/register_fit.h"
#include "model/value_text.h"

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

// The groups a request belongs to, as bits; a request may close more than
// one (1004 closes both calibration groups).
enum GroupBit : unsigned { group_parameters = 1u, group_measurement = 2u, group_io = 4u };

constexpr std::pair<WriteGroup, GroupBit> group_bits[] = {
    {WriteGroup::parameters, group_parameters},
    {WriteGroup::measurement, group_measurement},
    {WriteGroup::io, group_io},
};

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

// The registers of the requests whose values would not reach the unit as
// they are (the command registers get 1).
std::vector<RegisterMisfit> misfits_of(const std::vector<WriteRequest>& requests)
{
    std::vector<RegisterMisfit> misfits;
    for (const WriteRequest& r : requests)
        if (!r.command) find_misfits(r.address, {r.values, static_cast<std::size_t>(r.count)}, misfits);
    return misfits;
}

// How far one request got.
enum class Fate { confirmed, unconfirmed, not_sent };

// A group's state from the fates of its requests: an unconfirmed request
// may have been taken, a request never sent was not.
GroupState group_state(unsigned group, const std::vector<WriteRequest>& requests, const std::vector<Fate>& fates)
{
    std::size_t total = 0, confirmed = 0, unconfirmed = 0;
    for (std::size_t i = 0; i < requests.size(); ++i) {
        if ((requests[i].groups & group) == 0u) continue;
        ++total;
        if (fates[i] == Fate::confirmed) ++confirmed;
        if (fates[i] == Fate::unconfirmed) ++unconfirmed;
    }
    if (confirmed == total) return GroupState::written;
    if (unconfirmed > 0) return GroupState::possibly_written;
    if (confirmed > 0) return GroupState::partly_written;
    return GroupState::not_written;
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

WriteOutcome write_configuration(DeviceContext& ctx, bool measurement, bool io, const StopRequest& stop)
{
    WriteOutcome outcome;
    const std::vector<WriteRequest> requests = write_requests(ctx.image, measurement, io);
    // A value the register cannot hold would arrive with its upper bits
    // cut off; nothing goes to the unit then, not even the identification.
    if (const auto misfits = misfits_of(requests); !misfits.empty()) {
        ctx.user.show_error(misfit_text(MsgId::MsgWriteValuesDoNotFit, misfits, ctx.texts));
        return outcome;
    }
    if (!identify_for_write(ctx)) return outcome;
    outcome.end = WriteOutcome::End::written;
    std::vector<Fate> fates(requests.size(), Fate::not_sent);
    for (std::size_t i = 0; i < requests.size(); ++i) {
        if (stop && stop()) {
            outcome.end = WriteOutcome::End::stopped;
            break;
        }
        const WriteRequest& r = requests[i];
        if (r.command) *r.values = 1;
        const std::uint64_t sent_before = ctx.master.requests_sent();
        if (ctx.master.write_registers_retry(r.address, r.count, r.values)) {
            fates[i] = Fate::confirmed;
            continue;
        }
        // An attempt that left the port may have been carried out even though
        // its reply was damaged or never came.
        fates[i] = ctx.master.requests_sent() != sent_before ? Fate::unconfirmed : Fate::not_sent;
        outcome.end = WriteOutcome::End::cut_off;
        break;
    }
    for (const auto& [group, bit] : group_bits) {
        const bool chosen = std::any_of(requests.begin(), requests.end(),
                                        [bit = bit](const WriteRequest& r) { return (r.groups & bit) != 0u; });
        if (chosen) outcome.groups.emplace_back(group, group_state(bit, requests, fates));
    }
    // The link has told its own failure; the unit may now hold part of the
    // new configuration, and the person must know which part.
    if (outcome.end != WriteOutcome::End::written) ctx.user.show_error(write_outcome_text(outcome, ctx.texts));
    return outcome;
}

bool write_configuration(DeviceContext& ctx, bool measurement, bool io)
{
    return write_configuration(ctx, measurement, io, StopRequest{}).end == WriteOutcome::End::written;
}

std::string write_outcome_text(const WriteOutcome& outcome, const Catalogue& texts)
{
    const auto group_name = [](WriteGroup group) {
        switch (group) {
        case WriteGroup::parameters: return MsgId::WriteGroupParameters;
        case WriteGroup::measurement: return MsgId::WriteGroupMeasurement;
        case WriteGroup::io: return MsgId::WriteGroupIo;
        }
        return MsgId::WriteGroupParameters;
    };
    const auto state_text = [](GroupState state) {
        switch (state) {
        case GroupState::written: return MsgId::WriteGroupWritten;
        case GroupState::partly_written: return MsgId::WriteGroupPartly;
        case GroupState::possibly_written: return MsgId::WriteGroupPossibly;
        case GroupState::not_written: return MsgId::WriteGroupNotWritten;
        }
        return MsgId::WriteGroupNotWritten;
    };
    std::string text(texts(outcome.end == WriteOutcome::End::stopped ? MsgId::MsgWriteStopped : MsgId::MsgWriteCutOff));
    for (const auto& [group, state] : outcome.groups) {
        text += "\n";
        text += texts(group_name(group));
        text += ": ";
        text += texts(state_text(state));
    }
    text += "\n";
    text += texts(MsgId::MsgWriteAgain);
    return text;
}

void accept_read_configuration(DeviceImage& image)
{
    image.take_calib_shadow();
    image.ParamBlock[param::init_screen] = 0;
}

}  // namespace gnx
