#pragma once
// The two online windows: live values of the multi-sensor units and of the
// density/velocity sensor. Created once at start; modal when shown.
#include "online/brontis_online.h"
#include "online/qtr_online3.h"
