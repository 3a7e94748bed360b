/*
 * Computes the least time a list of register transfers can take on the line, from frame lengths
 * and baud rate, and supplies the fixed lists for a configuration read and write. Frame time and
 * silences stay separate sums, so a caller can combine them at different baud rates.
 */
#include "wire_time.h"

#include "serial/modbus_master.h"

namespace gnx::bench {

double wire_ms(const Transfer& t, int baud)
{
    // Reading 50 registers takes 8 + 105 characters, 1243 bits, or about 129.5 ms at 9600 baud.
    const int request = t.write ? 9 + 2 * t.count : 8;
    const int reply = t.write ? 8 : 5 + 2 * t.count;
    return (request + reply) * 11 * 1000.0 / baud;
}

double wire_ms(const std::vector<Transfer>& ts, int baud)
{
    double sum = 0;
    for (const auto& t : ts) sum += wire_ms(t, baud);
    return sum;
}

double silences_ms(const std::vector<Transfer>& ts, int baud)
{
    return static_cast<double>(ts.size()) * static_cast<double>(line_silence_us(baud)) / 1000.0;
}

std::vector<Transfer> configuration_read_transfers()
{
    return {{false, 1000, 125}, {false, 1125, 34}, {false, 2000, 87},
            {false, 3000, 123}, {false, 3123, 123}, {false, 3246, 95}};
}

std::vector<Transfer> configuration_write_transfers()
{
    // Identification, parameters without the unit's own serial settings,
    // 1003, measurement and I/O calibration, 1004.
    return {{false, 1000, 9}, {true, 2000, 48}, {true, 2050, 37}, {true, 1003, 1},
            {true, 3000, 123}, {true, 3123, 66}, {true, 3191, 123}, {true, 3314, 21},
            {true, 3189, 2},   {true, 3335, 6},  {true, 1004, 1}};
}

}  // namespace gnx::bench
