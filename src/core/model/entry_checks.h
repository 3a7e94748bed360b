#pragma once
// Range-checked entry of the values the user types. Each operation stores
// into the image on success, shows the range (or invalid-entry) message
// through the user port on failure and keeps the old value, runs
// check_calib_changed in every case, and returns the text the field must
// show afterwards (model/value_text.h makes the texts).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "model/device_image.h"
#include "texts/messages.h"
#include "user_port.h"

namespace gnx {

class EntryChecks {
public:
    EntryChecks(DeviceImage& image, UserPort& user, const Catalogue& texts, char decimal_separator)
        : image_(image), user_(user), texts_(texts), separator_(decimal_separator)
    {
    }

    std::string enter_fixed(std::string_view text, Block block, int i, int d, std::int32_t min, std::int32_t max);
    std::string enter_fixed_pair32(std::string_view text, Block block, int i, int d, std::int32_t min, std::int32_t max);
    std::string enter_velocity(std::string_view text, int i);
    std::string enter_area(std::string_view text);
    std::string enter_float(std::string_view text, int i);
    std::string enter_float_signed(std::string_view text, int i);
    std::string enter_float_ft(std::string_view text, int i);

    // "Entered value is not allowed ... between <lo> and <hi>." in the active language.
    std::string range_message(std::string_view lo, std::string_view hi) const;

private:
    std::optional<std::int32_t> checked_fixed(std::string_view text, int d, std::int32_t min, std::int32_t max);
    void store_float(std::string_view text, int i, bool is_signed, double scale);

    DeviceImage& image_;
    UserPort& user_;
    const Catalogue& texts_;
    char separator_;
};

}  // namespace gnx
