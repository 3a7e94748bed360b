#pragma once

namespace gnx {

// LanguageIndex: 0 German, 1 English, 2 French.
enum class Language : int { german = 0, english = 1, french = 2 };

inline constexpr int language_count = 3;

inline bool valid_language_index(int index) { return index >= 0 && index < language_count; }

}  // namespace gnx
