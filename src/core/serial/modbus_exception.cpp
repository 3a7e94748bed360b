#include "serial/modbus_exception.h"

#include <array>
#include <utility>

namespace gnx {
namespace {

constexpr std::array<std::pair<int, MsgId>, 7> names = {{
    {1, MsgId::TrafficIllegalFunction},
    {2, MsgId::TrafficIllegalAddress},
    {3, MsgId::TrafficIllegalValue},
    {4, MsgId::TrafficDeviceFailure},
    {6, MsgId::TrafficDeviceBusy},
    {10, MsgId::TrafficGatewayPath},
    {11, MsgId::TrafficGatewayTarget},
}};

// A Modbus TCP gateway answers these for a unit it could not reach.
bool gateway_exception(int code) { return code == 10 || code == 11; }

void replace(std::string& text, std::string_view mark, std::string_view by)
{
    if (const auto at = text.find(mark); at != std::string::npos) text.replace(at, mark.size(), by);
}

}  // namespace

std::optional<MsgId> exception_name(int code)
{
    for (const auto& [c, name] : names)
        if (c == code) return name;
    return std::nullopt;
}

std::string exception_message(int code, const Catalogue& texts)
{
    const std::optional<MsgId> name = exception_name(code);
    std::string text(texts(gateway_exception(code) ? MsgId::MsgLinkGatewayException
                           : name                  ? MsgId::MsgLinkException
                                                   : MsgId::MsgLinkExceptionCode));
    replace(text, "%1", std::to_string(code));
    if (name) replace(text, "%2", texts(*name));
    return text;
}

}  // namespace gnx
