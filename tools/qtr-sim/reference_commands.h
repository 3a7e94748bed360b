#pragma once
// The reference commands written to register 1084 and what each stores:
//
//   2      No Flow       raw flow rate now       -> float 20/21
//   3      Flow          raw flow rate now       -> float 22/23
//   4      Empty         raw value of the empty state (5 % of the raw bulk density) -> float 16/17
//   5      Full          raw bulk density now    -> float 18/19
//   0x400  Ref. Empty    E2C value now           -> E2C reference, float 1111/1112
//   0x500  Ref. Full     E2C value now           -> E2C reference, float 1111/1112
//   0x600  Manual Corr.  raw bulk density now    -> float 24/25
//
// The code itself stays in 1084, so the last command can be read back.
#include <cstdint>

#include "live_values.h"
#include "register_space.h"

namespace gnx::sim {

bool is_reference_code(int code);

// Carries out a known code; live gives the values of the moment.
void take_reference(int code, RegisterSpace& regs, LiveValues& live, std::int64_t now_ms);

}  // namespace gnx::sim
