/*
 * Copies a live measurement into the float register pair that belongs to a reference code. The
 * caller supplies the clock, the registers and the live values, so nothing is kept here between
 * calls. The code list and the switch must stay in step: a code listed without a case would count
 * as known and yet store nothing.
 */
#include "reference_commands.h"

#include <algorithm>

#include "unit_codes.h"
#include "unit_registers.h"

namespace gnx::sim {
namespace {

constexpr int reference_codes[] = {reference_no_flow,  reference_flow,     reference_empty,
                                   reference_full,     reference_e2c_empty, reference_e2c_full,
                                   reference_manual_correction};

constexpr float empty_share_of_full = 0.05f;

}  // namespace

bool is_reference_code(int code)
{
    return std::find(std::begin(reference_codes), std::end(reference_codes), code) != std::end(reference_codes);
}

void take_reference(int code, RegisterSpace& regs, LiveValues& live, std::int64_t now_ms)
{
    switch (code) {
    case reference_no_flow: regs.set_float(reg::no_flow_raw, live.raw_flow_rate(regs, now_ms)); break;
    case reference_flow: regs.set_float(reg::flow_raw, live.raw_flow_rate(regs, now_ms)); break;
    // With a raw bulk density of 2000 the stored empty value is 2000 * 0.05 = 100.
    case reference_empty: regs.set_float(reg::empty_raw, live.raw_density(now_ms) * empty_share_of_full); break;
    case reference_full: regs.set_float(reg::full_raw, live.raw_density(now_ms)); break;
    case reference_e2c_empty:
    case reference_e2c_full: regs.set_float(reg::e2c_reference, live.e2c_value()); break;
    case reference_manual_correction: regs.set_float(reg::manual_correction_raw, live.raw_density(now_ms)); break;
    default: break;
    }
}

}  // namespace gnx::sim
