#pragma once
// Time the frames of a transaction need on the wire: 11 bits per character
// (start, 8 data, parity, stop).
#include <vector>

namespace gnx::bench {

struct Transfer {
    bool write;  // function 16, else function 3
    int start;
    int count;
};

double wire_ms(const Transfer& t, int baud);
double wire_ms(const std::vector<Transfer>& ts, int baud);
// The silence of 3.5 characters (1.75 ms above 19200 baud) the line keeps
// before each request, over all the transfers.
double silences_ms(const std::vector<Transfer>& ts, int baud);

// The requests of a whole configuration read (firmware 6.33 and later) and
// of a write of every group with both calibration groups.
std::vector<Transfer> configuration_read_transfers();
std::vector<Transfer> configuration_write_transfers();

}  // namespace gnx::bench
