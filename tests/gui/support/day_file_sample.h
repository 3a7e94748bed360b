#pragma once
// A day file as the data logger writes it for a multi-sensor unit (24
// fields, German header, decimal comma): a record every 0.95 s, with a
// measured value that swings slowly and flickers; optionally a second run
// after an empty line from a given record on.
#include <cmath>
#include <cstdio>
#include <string>

namespace gnx::test {

inline const char* const day_file_header =
    "Datum;Uhrzeit;I-in[mA];Korrektur-In;Korrektur-Out;Messwert;Total;Fehler;S1_RC;S1_RU;S1_CV;S1_Q;S1_E_S_Amp;"
    "S2_RC;S2_RU;S2_CV;S2_Q;S2_E_S_Amp;S3_RC;S3_RU;S3_CV;S3_Q;S3_E_S_Amp;FW:6.40/Nr-S1:7\r\n";

// The measured value of record i.
inline double day_file_value(int i) { return 50.0 + 20.0 * std::sin(i / 3789.0) + 1.5 * std::sin(i * 1.7); }

inline std::string day_file_text(int records, int second_run_from = -1)
{
    std::string text = day_file_header;
    text.reserve(static_cast<std::size_t>(records) * 110 + 300);
    char line[256];
    for (int i = 0; i < records; ++i) {
        if (i == second_run_from) text += "\r\n";
        const long long ms = static_cast<long long>(i) * 950 % 86400000;
        const double v = day_file_value(i);
        std::snprintf(line, sizeof line,
                      "31.12.2024;%02lld:%02lld:%02lld.%03lld;%.2f;;1,00;%.1f;%d;./././;%.3f;12;0,5;%.3f;0x00120000;;;;;;;;;;;\r\n",
                      ms / 3600000, ms / 60000 % 60, ms / 1000 % 60, ms % 1000, 4.0 + v * 0.16, v, i * 14, v * 1.1, v * 0.9);
        // Decimal comma, as a German system writes it.
        for (char* c = line + 24; *c; ++c)
            if (*c == '.' && c[-1] >= '0' && c[-1] <= '9' && c[1] >= '0' && c[1] <= '9') *c = ',';
        text += line;
    }
    return text;
}

}  // namespace gnx::test
