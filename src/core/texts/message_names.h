#pragma once
// The catalogue's entries by name ("MsgLinkTimeout"), and the entry a shown
// text came from, so a record of the messages a person saw can name them
// whatever the language.
#include <optional>
#include <string_view>

#include "texts/messages.h"

namespace gnx {

// The entry's name as the code spells it; empty for an entry without one.
std::string_view message_name(MsgId id);

// The entry whose text, in any language, is the given text, or failing
// that the longest entry the text begins with (a message followed by a
// value or a reason); nothing for a text of no entry.
std::optional<MsgId> find_message(std::string_view text);

}  // namespace gnx
