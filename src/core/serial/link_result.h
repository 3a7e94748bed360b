#pragma once

namespace gnx {

// Outcome of one Modbus attempt. 1 is not used.
enum class LinkResult : int { link_ok = 0, link_timeout = 2, link_crc_error = 3 };

}  // namespace gnx
