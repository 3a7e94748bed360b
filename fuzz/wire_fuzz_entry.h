#pragma once
// One fuzz input as the unit's side of a few operations of the master. Used by
// the libFuzzer target and by the corpus replay test.
#include <cstddef>
#include <cstdint>

// Returns 0; aborts with a message on stderr when a property of the link
// does not hold for the input.
int wire_fuzz_one_input(const std::uint8_t* data, std::size_t size);
