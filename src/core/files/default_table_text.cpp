#include "files/default_table_text.h"

#include <span>

#include "model/register_names.h"
#include "model/value_text.h"

namespace gnx {
namespace {

constexpr std::string_view indent = "        ";

// How the values of one table row are laid out.
enum class Shape {
    single,   // one line per value: value + ","
    list,     // one line: "{" values, each followed by a blank, separated by commas "},"
    compact,  // one line: "{" values joined by "," "},"
    chars,    // one line: the display characters of the registers, each in quotes
    fixed,    // the row's text as it stands
};

// What one value is: a cell, the float of a register pair, or the 32-bit
// integer of a register pair (pairs advance by two registers).
enum class Value { cell, float_pair, int_pair };

struct Row {
    Shape shape;
    Value value;
    int first;  // block index of the first register
    int count;  // number of values (registers for chars)
    std::string_view text = {};
};

constexpr Row fixed_row(std::string_view text) { return {Shape::fixed, Value::cell, 0, 0, text}; }

using namespace calib;

// The unit's calibration record in its own field order.
constexpr Row calib_rows[] = {
    {Shape::single, Value::cell, brontis_ke, 6},  // 0..5, up to sensors_in_use
    fixed_row("        {      // cal Phys"),
    {Shape::list, Value::cell, calib_value_s1, 20},
    {Shape::list, Value::cell, calib_value_s2, 20},
    {Shape::list, Value::cell, calib_value_s3, 20},
    fixed_row("        },"),
    fixed_row("        {      // cal Abs"),
    {Shape::list, Value::float_pair, calib_raw_s1, 20},
    {Shape::list, Value::float_pair, calib_raw_s2, 20},
    {Shape::list, Value::float_pair, calib_raw_s3, 20},
    fixed_row("        },"),
    {Shape::compact, Value::cell, sensor_factor, 3},
    {Shape::single, Value::cell, current_in_cal_4ma, 14},  // 189..202
    {Shape::list, Value::cell, lumio_nq, 5},
    {Shape::list, Value::cell, lumio_value, 5},
    {Shape::list, Value::cell, lumio_qd, 5},
    {Shape::list, Value::cell, lumio_qq, 5},
    {Shape::list, Value::cell, lumio_qv, 5},
    {Shape::list, Value::float_pair, lumio_velocity, 5},
    {Shape::list, Value::float_pair, lumio_raw_d, 5},
    {Shape::list, Value::float_pair, lumio_raw_q, 5},
    {Shape::list, Value::cell, lumio_nd, 5},
    {Shape::list, Value::cell, lumio_nv, 5},
    {Shape::list, Value::cell, lumio_ntotal, 5},
    {Shape::single, Value::cell, lumio_ntotal + 5, 1},  // 273, the register behind the run
    {Shape::single, Value::float_pair, unit_factor, 1},
    {Shape::single, Value::float_pair, bulk_density_raw, 1},
    {Shape::list, Value::int_pair, expert_velocity, 5},
    {Shape::list, Value::cell, expert_density, 5},
    {Shape::list, Value::float_pair, expert_velocity_raw, 5},
    {Shape::list, Value::float_pair, expert_density_raw, 5},
    {Shape::single, Value::int_pair, bulk_density, 1},
    {Shape::single, Value::cell, current_in_correction, 1},
    {Shape::list, Value::cell, correction_input, 5},
    {Shape::list, Value::cell, correction_factor, 5},
    // The firmware's reserve fields: always zeros, whatever the image holds there.
    fixed_row("        {0, 0, 0, 0, 0, 0, 0, 0, 0},\t\t//\tint           reserve_3[9];"),
    {Shape::compact, Value::cell, output_cal_4ma, 3},
    {Shape::compact, Value::cell, output_cal_20ma, 3},
    fixed_row("        {0,0,0,0,0,0,0,0,0,0  ,0,0,0,0,0,0,0,0,0,0  ,0,0,0,0,0,0,0,0,0,0}\t\t//\tint           reserve_4[30];"),
};

// The unit's parameter record in its own field order.
constexpr Row param_rows[] = {
    {Shape::chars, Value::cell, param::unit_text, 2},
    {Shape::chars, Value::cell, param::tag_text, 5},
    {Shape::single, Value::cell, param::volume_unit, 11},  // 7..17, up to filter_time
    {Shape::chars, Value::cell, param::unit_text_long, 3},
    {Shape::single, Value::cell, param::velocity_unit, 21},  // 21..41, up to time_unit
    {Shape::compact, Value::cell, param::input1_function, 2},
    {Shape::compact, Value::cell, param::input1_direction, 2},
    {Shape::compact, Value::cell, param::input1_filter, 2},
    {Shape::single, Value::cell, param::serial_settings, 12},  // 48..59, up to device_password
    {Shape::compact, Value::cell, param::output1_function, 3},
    {Shape::single, Value::int_pair, param::output_velocity_4ma, 1},
    {Shape::single, Value::int_pair, param::output_velocity_20ma, 1},
    // 67..86 are written as zeros.
    fixed_row("        {0, 0, 0, 0, 0, 0, 0, 0, 0, 0},"),
    fixed_row("        {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}"),
};

class TableWriter {
public:
    TableWriter(const DeviceImage& image, Block block, char separator)
        : image_(image), block_(block), separator_(separator)
    {
    }

    void add_rows(std::span<const Row> rows, std::vector<std::string>& lines) const
    {
        for (const Row& row : rows) add_row(row, lines);
    }

private:
    const RegisterBlock& cells() const { return block_ == Block::param ? image_.ParamBlock : image_.CalibBlock; }

    std::string value_text(Value value, int i) const
    {
        switch (value) {
        case Value::float_pair: return float_text(image_, i, block_, separator_);
        case Value::int_pair: return std::to_string(DeviceImage::pair32(cells(), i));
        case Value::cell: break;
        }
        return std::to_string(cells()[i]);
    }

    std::vector<std::string> values(const Row& row) const
    {
        const int step = row.value == Value::cell ? 1 : 2;
        std::vector<std::string> out;
        for (int k = 0; k < row.count; ++k) out.push_back(value_text(row.value, row.first + k * step));
        return out;
    }

    std::string char_list(const Row& row) const
    {
        // The characters as regs_as_text gives them: low byte first, then high byte.
        std::string line = std::string(indent) + "{";
        bool first = true;
        for (int k = 0; k < row.count; ++k) {
            const std::int32_t cell = cells()[row.first + k];
            for (const int code : {cell & 0xFF, (cell >> 8) & 0xFF}) {
                if (!first) line += ',';
                line += "'" + device_char(code) + "'";
                first = false;
            }
        }
        return line + "},";
    }

    void add_row(const Row& row, std::vector<std::string>& lines) const
    {
        switch (row.shape) {
        case Shape::fixed: lines.emplace_back(row.text); return;
        case Shape::chars: lines.push_back(char_list(row)); return;
        case Shape::single:
            for (const std::string& v : values(row)) lines.push_back(std::string(indent) + v + ",");
            return;
        case Shape::list: {
            std::string line = std::string(indent) + "{";
            bool first = true;
            for (const std::string& v : values(row)) {
                if (!first) line += ',';
                line += v + " ";
                first = false;
            }
            lines.push_back(line + "},");
            return;
        }
        case Shape::compact: {
            std::string line = std::string(indent) + "{";
            bool first = true;
            for (const std::string& v : values(row)) {
                if (!first) line += ',';
                line += v;
                first = false;
            }
            lines.push_back(line + "},");
            return;
        }
        }
    }

    const DeviceImage& image_;
    Block block_;
    char separator_;
};

std::vector<std::string> default_text(const DeviceImage& image, Block block, std::span<const Row> rows,
                                      std::string_view mode_name, char decimal_separator)
{
    std::vector<std::string> lines{"// Mode: " + std::string(mode_name)};
    TableWriter(image, block, decimal_separator).add_rows(rows, lines);
    return lines;
}

}  // namespace

std::vector<std::string> calib_default_text(const DeviceImage& image, std::string_view mode_name,
                                            char decimal_separator)
{
    return default_text(image, Block::calib, calib_rows, mode_name, decimal_separator);
}

std::vector<std::string> param_default_text(const DeviceImage& image, std::string_view mode_name,
                                            char decimal_separator)
{
    return default_text(image, Block::param, param_rows, mode_name, decimal_separator);
}

}  // namespace gnx
