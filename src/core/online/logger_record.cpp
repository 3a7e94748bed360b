/*
 * Builds the header and the records of the day file as text with ';' between the columns.
 * layout_of turns the image's sensor type into a Layout, and type_columns (header) and
 * log_full_record (record) both switch on it, so a column added to one needs its field in the
 * other at the same place. A record begins with log_line_start and the main value; Fields then
 * appends the rest in call order. pad_record finally brings a record to the header's number of
 * separators and ends the line.
 */
#include "online/logger_record.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <initializer_list>

#include "unit/configuration_transfer.h"
#include "model/live_registers.h"
#include "model/selection_lists.h"
#include "model/value_text.h"

namespace gnx {
namespace {

constexpr const char* line_end = "\r\n";
constexpr int sensor_columns = 3;
// In the form of firmware_version(), version x 100: 6.34.
constexpr int display_factor_firmware = 634;

// Which header and record a sensor type gets.
enum class Layout {
    multi,               // 0, 7 and codes outside the table
    huxel,               // 4
    pelvar,              // 1
    corvin,              // 2
    ravlo,               // 3
    zelvo,               // 12
    density,             // 5, 6
    quenta2,             // 10
    quenta_temperature,  // 8, 9, 11 with a temperature column
    quenta,              // 8, 9, 11 otherwise
};

// The temperature column of the Quenta types: type 8 below firmware 6.33, type 11 from it.
bool quenta_temperature_column(const DeviceImage& image) { return image.is_quenta3(false); }

// For types 8, 9 and 11 the image decides between two layouts, so a header and its records must be
// built from the same state of the image.
Layout layout_of(const DeviceImage& image)
{
    switch (image.sensor_type()) {
    case 1: return Layout::pelvar;
    case 2: return Layout::corvin;
    case 3: return Layout::ravlo;
    case 4: return Layout::huxel;
    case 5:
    case 6: return Layout::density;
    case 10: return Layout::quenta2;
    case 12: return Layout::zelvo;
    case 8:
    case 9:
    case 11: return quenta_temperature_column(image) ? Layout::quenta_temperature : Layout::quenta;
    default: return Layout::multi;
    }
}

// Column lists of the header ("S1".."S3" are the sensors).
constexpr const char* columns_a =
    ";S1_RC;S1_RU;S1_CV;S1_Q;S1_E_S_Amp;S2_RC;S2_RU;S2_CV;S2_Q;S2_E_S_Amp;S3_RC;S3_RU;S3_CV;S3_Q;S3_E_S_Amp";
constexpr const char* columns_b = ";S1_R;S1_A;S1_S;S2_R;S2_A;S2_S;S3_R;S3_A;S3_S";
constexpr const char* columns_c =
    ";S1_VM;S1_VC;S1_Q;S1_E_S;S1_A_B_Amp;S2_VM;S2_VC;S2_Q;S2_E_S;S2_A_B_Amp;S3_VM;S3_VC;S3_Q;S3_E_S;S3_A_B_Amp";
constexpr const char* columns_d = ";S1_Q;S1_QQ;S1_D;S1_QD;S1_VM;S1_VC;S1_QV;S1_TR;S1_EQ_ED_N;S1_EV_S;S1_A_B_Amp";
// This list and the next two have no leading ';' because they follow a text that already ends in
// one. The lists above follow the error column, which does not.
constexpr const char* columns_e =
    "S1_Raw;S1_Noise;S1_E_S_Amp;S2_Raw;S2_Noise;S2_E_S_Amp;S3_Raw;S3_Noise;S3_E_S_Amp";
constexpr const char* columns_f = "S1_Raw;S1_E_S_Amp;S2_Raw;S2_E_S_Amp;S3_Raw;S3_E_S_Amp";
constexpr const char* columns_g = "S1_Raw;S2_Raw;S3_Raw";
constexpr const char* column_temperature_correction = ";Korr. Temp.";

// The prefix names the six columns filled by log_line_start and the main value, and has to end in
// ';'. Its first two fields also serve to recognise header lines, so changing them makes headers
// in existing day files unrecognisable.
struct HeaderWords {
    const char* prefix;
    const char* total_error;
    const char* error;
    const char* temperature;
};

constexpr HeaderWords german_words{"Datum;Uhrzeit;I-in[mA];Korrektur-In;Korrektur-Out;Messwert;", "Total;Fehler",
                                   "Fehler", "Temperatur;"};
constexpr HeaderWords english_words{"Date;Time;I-in[mA];Corrction-In;Correction-Out;Measured value;", "Total;Error",
                                    "Error", "Temperature;"};
constexpr HeaderWords french_words{"Date;Time;I-in[mA];Corrction-In;Correction-Out;Measured value;", "Total;Error",
                                   "Error", "Température;"};

const HeaderWords& header_words(Language language)
{
    switch (language) {
    case Language::german: return german_words;
    case Language::french: return french_words;
    default: return english_words;
    }
}

// How a header line of the language starts: its first two fields (date and
// time), which no record starts with.
std::string_view header_start(const HeaderWords& w)
{
    const std::string_view prefix = w.prefix;
    // The inner find gives the first ';', the outer one the second, which is kept:
    // "Datum;Uhrzeit;". The view points into a string literal and so stays valid.
    return prefix.substr(0, prefix.find(';', prefix.find(';') + 1) + 1);
}

std::string type_columns(const DeviceImage& image, const HeaderWords& w)
{
    const std::string total_error = w.total_error;
    const std::string error = w.error;
    switch (layout_of(image)) {
    case Layout::multi: return total_error + columns_a;
    case Layout::huxel: return error + ";S1:S2" + columns_a;
    case Layout::pelvar: return total_error + columns_b;
    case Layout::corvin: return error + columns_b;
    case Layout::ravlo: return error + columns_c;
    case Layout::zelvo: return total_error + columns_c;
    case Layout::density:
        // density_fields appends its last field under the same condition; the two must change
        // together.
        return total_error + columns_d + (image.delmar_from_634() ? column_temperature_correction : "");
    case Layout::quenta2: return columns_f;
    case Layout::quenta_temperature: return std::string(w.temperature) + columns_e;
    case Layout::quenta: return columns_g;
    }
    return {};
}

// Two bytes are enough because the callers pass single bytes: 0xE9 becomes C3 A9. Codes from 0x800
// on would come out wrong.
void append_utf8(std::string& out, unsigned code)
{
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// A revision byte as the header writes it: CR, LF and ';' would end the
// header line or split its identification field, so they become '?'.
unsigned revision_byte(std::int32_t byte)
{
    const auto b = static_cast<unsigned>(byte & 0xFF);
    return b == '\r' || b == '\n' || b == ';' ? unsigned{'?'} : b;
}

// The two bytes of a revision register as characters, high byte first; the
// file gets the other bytes as they are, NUL included.
std::string revision_chars(std::int32_t v)
{
    std::string out;
    append_utf8(out, revision_byte(v >> 8));
    append_utf8(out, revision_byte(v));
    return out;
}

// Pads but does not cut, which is why the year is reduced to two digits before the call.
std::string two_digits(int v)
{
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%02d", v);
    return buffer;
}

// Removes blanks only, no tabs or line ends; a text of blanks alone becomes empty but still gets
// its column.
std::string trimmed(std::string_view text)
{
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(' ');
    return std::string(text.substr(first, last - first + 1));
}

// Appends the fields of a record, each after a ';'.
class Fields {
public:
    // Keeps references to the image and the record, so both must outlive the object, and each call
    // changes the caller's record at once.
    Fields(const DeviceImage& image, char separator, std::string& out) : image_(image), separator_(separator), out_(out)
    {
    }
    void text(std::string_view t)
    {
        // The separator goes before the field, so the record must not end in one already. The text
        // is not escaped and must hold no ';' itself.
        out_ += ';';
        out_ += t;
    }
    // For a text that brings its own ';', as error_column does.
    void raw(std::string_view t) { out_ += t; }
    // F(r): float of the pair.
    void f(int index) { text(float_text(image_, index, Block::ident, separator_)); }
    // X(r, d): implied decimals.
    void x(int index, int d) { text(fmt_fixed(image_.IdentBlock[index], d, separator_)); }
    // N(r): decimal.
    void n(int index) { text(std::to_string(image_.IdentBlock[index])); }
    // "0x" and the words, 4 hex digits each.
    void hex(std::initializer_list<int> indexes)
    {
        // The words share one column without gaps: 0x0012 and 0x0034 give "0x00120034".
        std::string t = "0x";
        for (int i : indexes) t += hex4(image_.IdentBlock[i]);
        text(t);
    }
    void empty(int count)
    {
        // The count must equal the number of fields written for a present sensor, or the columns
        // of the sensors after it shift.
        for (int k = 0; k < count; ++k) out_ += ';';
    }

private:
    const DeviceImage& image_;
    char separator_;
    std::string& out_;
};

// b counts from 0: a register value of 5 (binary 101) means sensors 1 and 3 are in use.
bool present(const DeviceImage& image, int b) { return (image.CalibBlock[calib::sensors_in_use] >> b) & 1; }

// Status words of sensor b (0..2).
int status_m(int b) { return status::status_m + 1 + b; }
// The base indexes count sensors from 1 and b counts from 0, hence the added 1: b = 0 reads index
// 9.
int system_word(int b) { return status::system_word + 1 + b; }

namespace logged = live::logged;

// S*_RC;S*_RU;S*_CV;S*_Q;S*_E_S_Amp
void multi_sensor_fields(Fields& o, const DeviceImage& image, int b)
{
    if (!present(image, b)) return o.empty(5);
    o.f(live::raw_value + 2 * b);
    // Floats fill two registers each, so the index moves by 2 per sensor; the single registers
    // below move by 1.
    o.f(logged::multi_ru + 2 * b);
    o.n(logged::multi_cv + b);
    o.n(logged::multi_q + b);
    o.hex({status_m(b), system_word(b), logged::multi_amp_a + b, logged::multi_amp_b + b});
}

// S*_R;S*_A;S*_S
void pelvar_sensor_fields(Fields& o, const DeviceImage& image, int b)
{
    if (!present(image, b)) return o.empty(3);
    o.f(live::raw_value + 2 * b);
    o.f(logged::pelvar_a + 2 * b);
    o.hex({system_word(b)});
}

// S*_VM;S*_VC;S*_Q;S*_E_S;S*_A_B_Amp
void speed_sensor_fields(Fields& o, const DeviceImage& image, int b)
{
    if (!present(image, b)) return o.empty(5);
    // The speed values of a sensor lie together in a block of speed_stride registers; the raw
    // value above them is outside it and keeps its step of 2.
    const int s = logged::speed_stride * b;
    o.f(live::raw_value + 2 * b);
    o.x(logged::speed_vc + s, 2);
    o.n(logged::speed_q + s);
    o.hex({status_m(b), system_word(b)});
    o.hex({logged::speed_amp + s, logged::speed_amp + 1 + s, logged::speed_amp + 2 + s, logged::speed_amp + 3 + s});
}

// Ei of the Quenta types: empty for an absent sensor.
void quenta_status_field(Fields& o, const DeviceImage& image, int b)
{
    // Writes one empty column here, because only the status depends on the sensor being in use;
    // log_full_record writes the panel texts in any case.
    if (!present(image, b)) return o.text({});
    o.hex({system_word(b), status_m(b), logged::quenta_e + b});
}

void density_fields(Fields& o, const DeviceImage& image, const OnlineView& view)
{
    o.f(live::raw_flow);
    // The quality registers are not in column order: flow takes offset 1, density offset 0 and
    // velocity offset 2.
    o.n(live::quality + 1);
    o.f(live::raw_density);
    o.n(live::quality);
    o.f(live::raw_velocity);
    o.x(logged::density_vc, 2);
    o.n(live::quality + 2);
    o.text(trimmed(view.text("pnl_temp")));
    o.hex({status_m(2), status_m(0), logged::density_noise});
    o.hex({status_m(1), system_word(0)});
    // Seven words from two separate register runs, 28 hex digits in one column.
    o.hex({logged::density_amp, logged::density_amp + 1, logged::density_amp + 2, logged::density_amp_tail,
           logged::density_amp_tail + 1, logged::density_amp_tail + 2, logged::density_amp_tail + 3});
    if (image.delmar_from_634()) o.f(live::temperature_correction);
}

// S1:S2 of the Huxel: the averaged raw value with six decimals.
std::string huxel_ratio(const DeviceImage& image, char separator)
{
    char buffer[64];
    const double ratio_value = image.pair_float(live::raw_average, Block::ident);
    // Always six decimals, unlike float_text, which would give 12.5 only five.
    std::snprintf(buffer, sizeof buffer, "%1.6f", ratio_value);
    std::string ratio = buffer;
    std::replace(ratio.begin(), ratio.end(), '.', separator);
    return ratio;
}

std::string sensor_column(int i) { return std::to_string(i); }

}  // namespace

int clamp_log_rate_index(int index) { return std::clamp(index, 0, log_rate_count - 1); }

int log_interval_ticks(int rate_index)
{
    // An index outside the table uses the first or last rate instead of reading beyond it.
    return LogIntervalTable[static_cast<std::size_t>(clamp_log_rate_index(rate_index))].ticks;
}

std::vector<std::string> log_rate_items()
{
    std::vector<std::string> items;
    for (const LogRate& rate : LogIntervalTable) items.emplace_back(rate.item);
    return items;
}

LogTime LocalLogClock::now() const
{
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t whole = system_clock::to_time_t(now);
    // Taken from the same clock reading as the seconds; a second call to now() could already lie
    // in the next second.
    const auto millisecond = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    tm local{};
#ifdef _WIN32
    localtime_s(&local, &whole);
#else
    localtime_r(&whole, &local);
#endif
    // tm counts years from 1900 and months from 0.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
            local.tm_min,         local.tm_sec,     static_cast<int>(millisecond)};
}

std::string log_day_file_name(std::string_view base_name, const LogTime& time)
{
    // Both kinds of slash end a folder, whatever the platform.
    const auto folder_end = base_name.find_last_of("/\\");
    const auto name_start = folder_end == std::string_view::npos ? 0 : folder_end + 1;
    auto dot = base_name.rfind('.');
    // A dot in a folder name is no extension: "logs.old/run" gets the day at its very end, while
    // "run.csv" gets "_" and six digits (year, month, day) before ".csv".
    if (dot == std::string_view::npos || dot < name_start) dot = base_name.size();
    return std::string(base_name.substr(0, dot)) + "_" + two_digits(time.year % 100) + two_digits(time.month) +
           two_digits(time.day) + std::string(base_name.substr(dot));
}

bool is_log_header_line(std::string_view line)
{
    // Tries the words of all languages, as the line may have been written under another language
    // than the current one.
    for (const HeaderWords* w : {&german_words, &english_words, &french_words})
        if (line.starts_with(header_start(*w))) return true;
    return false;
}

int count_separators(std::string_view text) { return static_cast<int>(std::count(text.begin(), text.end(), ';')); }

std::optional<std::string> display_factor_text(const DeviceImage& image)
{
    if (image.sensor_type() != 12 || image.firmware_version() < display_factor_firmware) return std::nullopt;
    const auto items = selection_items("cmb_dsp_mult", image, '.');
    // Has to come before the clamp, whose upper bound would be -1 for an empty list, below the
    // lower one.
    if (items.empty()) return std::nullopt;
    const int index = std::clamp(image.ParamBlock[param::display_multiplier], 0, static_cast<int>(items.size()) - 1);
    return items[static_cast<std::size_t>(index)];
}

std::string log_ident_text(const DeviceImage& image, const std::optional<std::string>& display_factor,
                           char decimal_separator)
{
    const auto& r = image.IdentBlock;
    // This version always has a full stop (633 gives "6.33"), while the sensor versions below use
    // the caller's separator. The whole text is one column, so nothing in it may contain ';'.
    std::string t = "FW:" + fmt_fixed_point(image.firmware_version(), 2);
    for (int i = 1; i <= sensor_columns; ++i)
        t += "/FWT-S" + sensor_column(i) + ":" + std::to_string(r[status::fw_type + i]);
    for (int i = 1; i <= sensor_columns; ++i)
        t += "/FWVer-S" + sensor_column(i) + ":" + fmt_fixed(r[status::fw_version + i], 2, decimal_separator);
    // Serial numbers are register pairs, so the index moves by 2: sensor 1 reads 42 and 43.
    for (int i = 1; i <= sensor_columns; ++i)
        t += "/Nr-S" + sensor_column(i) + ":" + std::to_string(image.ident_pair32(status::serial_number + 2 * i));
    for (int i = 1; i <= sensor_columns; ++i)
        t += "/Rev-S" + sensor_column(i) + ":" + revision_chars(r[status::revision + i]);
    if (display_factor) t += "/Dsp-fact.:" + *display_factor;
    return t;
}

std::string log_header(const DeviceImage& image, Language language, const std::optional<std::string>& display_factor,
                       char decimal_separator)
{
    const HeaderWords& w = header_words(language);
    // The identification is the last column and has no counterpart in a record, so a full record
    // has one separator fewer than the header until pad_record adds it.
    return std::string(w.prefix) + type_columns(image, w) + ";" + log_ident_text(image, display_factor, decimal_separator) +
           line_end;
}

std::string log_line_start(const LogTime& time, const DeviceImage* connected, char decimal_separator)
{
    char stamp[64];
    std::snprintf(stamp, sizeof stamp, "%02d.%02d.%04d;%02d:%02d:%02d.%03d;", time.day, time.month, time.year,
                  time.hour, time.minute, time.second, time.millisecond);
    std::string t = stamp;
    // Leaves the three current and correction columns empty. Both ways out end with the fifth ';',
    // so the main value can follow directly.
    if (!connected) return t + ";;;";
    const auto& r = connected->IdentBlock;
    t += fmt_fixed(r[live::current_input], 2, decimal_separator) + ";";
    // Below this firmware the column stays empty, but its separator is still written.
    if (connected->firmware_version() >= firmware_ident_ext)
        t += fmt_fixed(r[live::input_correction], 2, decimal_separator);
    t += ";" + fmt_fixed(r[live::output_correction], 2, decimal_separator) + ";";
    return t;
}

std::string error_column(const OnlineView& view, OnlineWindow window)
{
    // The three sensors share one column, with "." for a sensor without a text: an error "E4" on
    // sensor 2 alone gives ";./E4/.".
    std::string t = ";";
    for (int i = 1; i <= sensor_columns; ++i) {
        std::string shown;
        if (window == OnlineWindow::density_velocity) {
            const char* labels[] = {"lbl_err_s", "lbl_err_d", "lbl_err_v"};
            shown = view.text(labels[i - 1]);
        } else if (view.shown("lbl_espec_" + sensor_column(i))) {
            shown = view.text("lbl_espec_" + sensor_column(i));
        }
        if (i > 1) t += "/";
        t += shown.empty() ? "." : shown;
    }
    return t;
}

std::string log_full_record(const DeviceImage& image, const OnlineView& view, const LogTime& time,
                            char decimal_separator)
{
    // The main value gets no ';' of its own because log_line_start has just written it.
    std::string record = log_line_start(time, &image, decimal_separator) + trimmed(view.text("pnl_main"));
    Fields o(image, decimal_separator, record);
    const Layout layout = layout_of(image);
    const OnlineWindow window = online_window_for(image.sensor_type());
    const auto total = [&] { o.text(trimmed(view.text("pnl_total"))); };
    const auto errors = [&] { o.raw(error_column(view, window)); };
    const auto per_sensor = [&](void (*fields)(Fields&, const DeviceImage&, int)) {
        for (int b = 0; b < sensor_columns; ++b) fields(o, image, b);
    };
    const auto panel = [&](const char* name, int b) { o.text(view.text(name + sensor_column(b + 1))); };

    switch (layout) {
    case Layout::multi:
        total();
        errors();
        per_sensor(multi_sensor_fields);
        break;
    case Layout::huxel:
        errors();
        // The ratio needs the second sensor; without it the column stays empty so that the ones
        // after it keep their place.
        o.text(present(image, 1) ? huxel_ratio(image, decimal_separator) : std::string());
        per_sensor(multi_sensor_fields);
        break;
    case Layout::pelvar:
        total();
        errors();
        per_sensor(pelvar_sensor_fields);
        break;
    case Layout::corvin:
        errors();
        per_sensor(pelvar_sensor_fields);
        break;
    case Layout::ravlo:
        errors();
        per_sensor(speed_sensor_fields);
        break;
    case Layout::zelvo:
        total();
        errors();
        per_sensor(speed_sensor_fields);
        break;
    case Layout::quenta2:
        for (int b = 0; b < sensor_columns; ++b) {
            panel("pnl_raw_", b);
            quenta_status_field(o, image, b);
        }
        break;
    case Layout::quenta_temperature:
        // One implied decimal: 235 is logged as "23,5" with a comma as separator.
        o.x(live::logged::quenta_temperature, 1);
        for (int b = 0; b < sensor_columns; ++b) {
            panel("pnl_raw_", b);
            panel("pnl_noise_", b);
            quenta_status_field(o, image, b);
        }
        break;
    case Layout::quenta:
        for (int b = 0; b < sensor_columns; ++b) panel("pnl_raw_", b);
        break;
    case Layout::density:
        total();
        errors();
        density_fields(o, image, view);
        break;
    }
    return record;
}

// The separator passed here has no effect, as log_line_start returns before using it when no unit
// is given.
std::string log_empty_record(const LogTime& time) { return log_line_start(time, nullptr, '.'); }

// The multi header has 23 separators and an empty record 5, so 18 are added. A record with as many
// or more is left as it is. The line end comes last, so the record passed in must not have one.
std::string pad_record(std::string record, std::string_view header)
{
    const int missing = count_separators(header) - count_separators(record);
    if (missing > 0) record.append(static_cast<std::size_t>(missing), ';');
    return record + line_end;
}

}  // namespace gnx
