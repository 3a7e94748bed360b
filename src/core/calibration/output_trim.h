#pragma once
// Trimming the 4 mA and 20 mA points of the unit's three analog outputs. The
// unit is put into output-calibration mode (register 1035), the output is
// driven with a raw converter setting, the user moves it until the output
// carries the wanted current, and the last setting the unit took becomes
// the trim in CalibBlock. Every setting goes out as a pair: the mode word,
// then the output's live register, so a unit that has left the mode in
// between is put back into it.
//
// A unit left in the mode drives a wrong current into the plant, so the
// switch-off is insisted on: a failed one is offered again, and when the
// user gives up the session switches the mode off at the next contact the
// unit answers, the main window keeps trying it every few seconds
// (LeftRunningWatch) and tries once more when the program closes.
#include <optional>

#include "unit/session.h"

namespace gnx {

struct TrimTarget {
    int trim_index;  // CalibBlock index of the trim (335..340)
    int live_index;  // IdentBlock index of the output's live register (36, 37, 73)
    int output = 0;  // the analog output 0..2
};

// The trim of output 0..2 at 4 mA or at 20 mA.
TrimTarget trim_target(bool twenty_ma, int output);

// A stored trim held to the converter's range 1..4095.
int clamp_trim(std::int32_t trim);

class OutputTrim {
public:
    OutputTrim(Session& session, TrimTarget target);

    // Identifies the unit for writing (its checks and question), then puts it
    // into output-calibration mode with the output at the stored trim, held
    // to 1..4095. False when the dialog must not open; identified() tells
    // whether finish() must still switch the mode off.
    bool begin();
    bool identified() const { return identified_; }

    // The position the dialog opens at (the stored trim, held to 1..4095).
    int start_position() const { return start_; }

    // The user moved to position: sends it unless the unit already holds it.
    // A call that comes while a pair is on the wire only notes the position;
    // the running call sends the newest one when its pair is done, so at most
    // one pair is in flight and the unit ends at the last position. False
    // when a mode write failed (the dialog ends without storing).
    bool request(int position);

    // The last setting the unit confirmed (pnl_raw).
    int acknowledged() const { return acknowledged_; }

    // Switches the mode off (after begin() identified the unit, unless the
    // program's closing has done so already), offering to try again while
    // the unit does not confirm it. With save, the trim
    // becomes the last setting the unit confirmed and the input/output
    // calibration is marked for the next write.
    void finish(bool save);

private:
    bool send_pair(int position);

    Session& session_;
    TrimTarget target_;
    bool identified_ = false;
    int start_ = 1;
    int acknowledged_ = 1;
    int wanted_ = 1;
    bool sending_ = false;
    bool mode_failed_ = false;
};

// Switch-off with three attempts and the question to try again; when the
// user declines, the session remembers the unit is still in the mode. The
// attempts show no message of their own: the question says what failed, so
// a line that failed a moment before is not reported twice.
// True when the unit confirmed it.
bool switch_output_mode_off(Session& session);

}  // namespace gnx
