/*
 * Carries out reads and writes on a register space that the live values and analog outputs also
 * work on. A read brings both up to the clock's time and then lays the pinned values over the copy
 * it returns. A write is checked in full, then stored, then its command registers act, and last
 * the outputs are told of it. Commands work from the stored registers, which pins never change.
 */
#include "unit_model.h"

#include "reference_commands.h"
#include "unit_codes.h"
#include "unit_registers.h"

namespace gnx::sim {
namespace {

// The end is exclusive: start 631 with count 3 covers 631..633 but not 634.
bool covers(int start, std::size_t count, int address)
{
    return address >= start && address < start + static_cast<int>(count);
}

}  // namespace

// The unit keeps a reference to the clock, which must outlive it.
UnitModel::UnitModel(const UnitIdentity& identity, const Clock& clock)
    : identity_(identity), clock_(clock), live_(clock.now_ms()), outputs_(clock.now_ms())
{
    fill_fresh_unit(regs_, identity_);
    refresh();
}

// Pins are left as they are.
void UnitModel::restore(const RegisterSpace& regs, const UnitCounters& counters)
{
    regs_ = regs;
    counters_ = counters;
    stamp_identity(regs_, identity_);
    // Any register may have changed, so the whole space is reported to the outputs as written,
    // before the refresh.
    outputs_.note_write(0, register_count, clock_.now_ms());
    refresh();
}

void UnitModel::refresh()
{
    // One time for both, so that live values and outputs agree.
    const std::int64_t now = clock_.now_ms();
    live_.refresh(regs_, now);
    outputs_.refresh(regs_, now);
}

AccessResult UnitModel::read(int start, int count, std::vector<std::uint16_t>& out)
{
    // The count is judged before the address: 126 registers from 3990 give exception 03, not 02.
    if (count < 1 || count > max_read_count) return exception_illegal_value;
    if (!RegisterSpace::in_range(start, count)) return exception_illegal_address;
    refresh();
    out.assign(regs_.words().begin() + start, regs_.words().begin() + start + count);
    // Starts at the first pin at or after start. With start 1020, count 10 and pins at 1027 and
    // 1147, the first goes to out[7] and the second ends the loop.
    for (auto it = pins_.lower_bound(start); it != pins_.end() && it->first < start + count; ++it)
        out[static_cast<std::size_t>(it->first - start)] = it->second;
    return access_ok;
}

void UnitModel::pin(int address, std::uint16_t value)
{
    if (RegisterSpace::in_range(address, 1)) pins_[address] = value;
}

void UnitModel::unpin(int address) { pins_.erase(address); }

AccessResult UnitModel::write(int start, const std::vector<std::uint16_t>& values)
{
    const int count = static_cast<int>(values.size());
    if (count < 1 || count > max_write_count) return exception_illegal_value;
    if (!RegisterSpace::in_range(start, count)) return exception_illegal_address;
    // The refusals all come before the first set, so a refused write changes no register and no
    // counter.
    if (covers(start, values.size(), reg::address_command) && !address_command_valid(start, values))
        return exception_illegal_value;
    if (!reference_code_valid(start, values)) return exception_illegal_value;
    // Brings the registers up to the present while they still hold their old contents, before the
    // new values go in.
    refresh();
    for (int i = 0; i < count; ++i) regs_.set(start + i, values[static_cast<std::size_t>(i)]);
    run_commands(start, values);
    outputs_.note_write(start, count, clock_.now_ms());
    outputs_.refresh(regs_, clock_.now_ms());
    return access_ok;
}

bool UnitModel::reference_code_valid(int start, const std::vector<std::uint16_t>& values)
{
    if (!covers(start, values.size(), reg::reference_command)) return true;
    return is_reference_code(values[static_cast<std::size_t>(reg::reference_command - start)]);
}

// The address command is taken only in one write with both guard words in
// front of it and a plausible address.
bool UnitModel::address_command_valid(int start, const std::vector<std::uint16_t>& values) const
{
    // A write that starts after the first guard word lacks it, and at() would index below zero.
    // The caller has already made sure that the command register is covered.
    if (start > reg::address_guard) return false;
    const auto at = [&](int address) { return values[static_cast<std::size_t>(address - start)]; };
    const std::uint16_t command = at(reg::address_command);
    // Address 5 arrives as 5 x 256 + 10 = 1290: the shift gives 5 and the low byte 10.
    const int address = command >> 8;
    return at(reg::address_guard) == address_guard_first && at(reg::address_guard + 1) == address_guard_second &&
           (command & 0xFF) == address_command_tag && address >= 1 && address <= max_sensor_address;
}

void UnitModel::run_commands(int start, const std::vector<std::uint16_t>& values)
{
    const auto has = [&](int address) { return covers(start, values.size(), address); };
    const std::int64_t now = clock_.now_ms();

    // A command register can still hold its code from an earlier write, so has() lets it act only
    // when this write covers it.
    const auto commanded = [&](int address) { return has(address) && regs_.get(address) == config_write_command; };
    if (commanded(reg::param_command)) ++counters_.param_command_writes;
    if (commanded(reg::calib_command)) ++counters_.calib_command_writes;
    if (has(reg::param_command) && regs_.get(reg::param_command) == reference_confirm)
        ++counters_.reference_confirmations;
    if (has(reg::address_command)) {
        regs_.set(reg::speed_address, regs_.get(reg::address_command) >> 8);
        ++counters_.address_commands;
    }
    if (has(reg::total_reset) && regs_.get(reg::total_reset) == total_reset_code) {
        live_.reset_total(regs_);
        ++counters_.total_resets;
    }
    if (has(reg::capture_run)) {
        if (regs_.get_signed(reg::capture_run) == capture_start) {
            // The sensor is taken from the stored registers, so it may come with this write or an
            // earlier one.
            live_.start_capture(regs_, now, regs_.get_signed(reg::capture_sensor));
            ++counters_.capture_starts;
        } else {
            // Any value other than 1 stops the capture.
            live_.stop_capture(regs_, now);
        }
    }
    if (has(reg::reference_command)) {
        // write has already refused unknown codes, so only accepted commands are counted.
        ++counters_.reference_commands;
        take_reference(regs_.get(reg::reference_command), regs_, live_, now);
    }
}

}  // namespace gnx::sim
