#pragma once
// Identification of the unit and the transfer of a whole configuration
// between the unit and the register image: the parameter block 2000..2086
// and the calibration block 3000..3340, written in the chosen groups and each
// group followed by its command register (1003, 1004).
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "unit/device_context.h"

namespace gnx {

inline constexpr int max_read_registers = 125;
inline constexpr int max_write_registers = 123;
// Configuration blocks are read and written in requests of this size.
inline constexpr int config_request_registers = 123;
inline constexpr int min_firmware_read = 600;
inline constexpr int min_firmware_write = 610;
inline constexpr int firmware_ident_ext = 633;

// Reads 1000..1124 (and 1125..1158 from firmware 6.33) and refuses a unit
// that is not compatible or too old for reading.
bool identify_for_read(DeviceContext& ctx);
// Reads 1000..1008, refuses a unit that is not compatible or too old for
// writing, and asks before writing to a unit whose sensor does not match
// the configured sensor type.
bool identify_for_write(DeviceContext& ctx);
// "Device software version: 6.35", or empty while no version is known.
std::string fw_version_text(const DeviceImage& image, const Catalogue& texts);

// Identifies the unit and reads the parameter and calibration blocks in
// requests of at most 123 registers. Sets ConfigPresent on success.
bool read_configuration(DeviceContext& ctx);

// Write a range of block indexes in requests of at most 123 registers.
bool write_param_range(DeviceContext& ctx, int first, int last);
bool write_calib_range(DeviceContext& ctx, int first, int last);

// The groups of a configuration write, each closed by its command register
// (1003 the parameters, 1004 both calibration groups).
enum class WriteGroup { parameters, measurement, io };

// What a write left of one group in the unit.
enum class GroupState {
    written,           // every request of it confirmed, its command register too
    partly_written,    // some requests confirmed, the others never sent
    possibly_written,  // a request went out and the unit did not confirm it: it may have taken it
    not_written,       // nothing of it was sent
};

struct WriteOutcome {
    enum class End {
        written,  // every request confirmed
        refused,  // nothing sent: the identification failed or was declined, or a value does not fit
        cut_off,  // a request failed on the link
        stopped,  // a stop request came between two requests
    };
    End end = End::refused;
    // The chosen groups in the order they are written; empty when refused.
    std::vector<std::pair<WriteGroup, GroupState>> groups;
};

// Asked before each request of a write; true ends the write there.
using StopRequest = std::function<bool()>;

// Checks that every value to be sent fits its register (otherwise names the
// registers and sends nothing), identifies the unit, writes the parameters
// (without the unit's own baud rate and address unless
// image.overwrite.baud_address) and register 1003, then the chosen
// calibration groups and register 1004. A write cut off or stopped once it
// had begun shows, after the link's own message, what it left of each group
// in the unit and that writing again completes it.
WriteOutcome write_configuration(DeviceContext& ctx, bool measurement, bool io, const StopRequest& stop);
// The same without a stop request; true when everything was written.
bool write_configuration(DeviceContext& ctx, bool measurement, bool io);

// The text shown for a write cut off or stopped: the lead, one line a
// chosen group ("Parameters: written"), and that writing again completes it.
std::string write_outcome_text(const WriteOutcome& outcome, const Catalogue& texts);

// What the Read button does after reading: new calibration shadow and the
// "Init Screen" request cleared.
void accept_read_configuration(DeviceImage& image);

}  // namespace gnx
