#pragma once
// One fuzz input through every reader of the configuration and settings
// files. Used by the libFuzzer target and by the corpus replay test.
#include <cstddef>
#include <cstdint>

// Returns 0; aborts with a message on stderr when a property of the readers
// does not hold for the input.
int files_fuzz_one_input(const std::uint8_t* data, std::size_t size);
