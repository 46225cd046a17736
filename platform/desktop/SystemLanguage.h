// The desktop's UI language, from the locale environment, as an English language name.
#pragma once

#include <string>
#include <string_view>

namespace rd {

// "tr_TR.UTF-8" -> "Turkish"; unknown or unset -> "English".
std::string languageFromLocale(std::string_view locale);
std::string desktopSystemLanguage();

}  // namespace rd
