#pragma once
// Exception replies of a Modbus unit (address, function | 0x80, code, CRC):
// the names of the common codes, and the message a failed transfer ends
// with when the unit answered its last attempt with one.
#include <cstdint>
#include <optional>
#include <string>

#include "texts/messages.h"

namespace gnx {

inline constexpr std::uint8_t exception_bit = 0x80;

// The catalogue's name of an exception code (1 illegal function, 2 illegal
// data address, 3 illegal data value, 4 device failure, 6 device busy; a
// Modbus TCP gateway's 10 path unavailable, 11 target device failed to
// respond); nothing for another code.
std::optional<MsgId> exception_name(int code);

// "The unit refused the request (Modbus exception 2: illegal data address).
// Function aborted." in the catalogue's language; a code without a name is
// given by its number alone; a gateway's 10 and 11 say that the gateway did
// not get the request through.
std::string exception_message(int code, const Catalogue& texts);

}  // namespace gnx
