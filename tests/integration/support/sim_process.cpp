#include "support/sim_process.h"
// Placeholder; the implementation follows with the simulated unit.
