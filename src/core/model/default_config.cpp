#include "model/default_config.h"

#include "model/register_map.h"

namespace gnx {
namespace {

void fill_block(RegisterBlock& cells, Block block)
{
    for (const RegisterRow& row : rows_of(block)) {
        for (int k = 0; k < row.count; ++k) cells[row.index + k] = default_cell(row, k);
    }
}

}  // namespace

void fill_default_configuration(DeviceImage& image)
{
    fill_block(image.ParamBlock, Block::param);
    fill_block(image.CalibBlock, Block::calib);
}

}  // namespace gnx
