/*
 * Gathers register values that 16 bits cannot hold and words them as one error text, which lets
 * write_configuration refuse before sending anything.
 */
#include "unit/register_fit.h"

#include "unit/traffic_text.h"

namespace gnx {

// Keeps what out already holds, so misfits_of can collect several requests in one list.
void find_misfits(int first_address, std::span<const std::int32_t> values, std::vector<RegisterMisfit>& out)
{
    for (std::size_t k = 0; k < values.size(); ++k)
        if (!fits_register(values[k])) out.push_back({first_address + static_cast<int>(k), values[k]});
}

std::string misfit_text(MsgId lead, const std::vector<RegisterMisfit>& misfits, const Catalogue& texts)
{
    std::string text(texts(lead));
    for (std::size_t k = 0; k < misfits.size() && k < misfit_lines; ++k)
        text += "\n" + register_text(misfits[k].address) + ": " + std::to_string(misfits[k].value);
    // 12 misfits give ten lines, then "... (+2)"; exactly ten add nothing.
    if (misfits.size() > misfit_lines) text += "\n... (+" + std::to_string(misfits.size() - misfit_lines) + ")";
    return text;
}

}  // namespace gnx
