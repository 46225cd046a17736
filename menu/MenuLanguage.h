// The UI language chosen at the very first start from the device's system language.
#pragma once

#include <string_view>

namespace menu {

// The localisation language for a device language ("Turkish", "Russian", ...): one of the eight
// UI languages, "English" for any other language or none.
const char* languageForDevice(std::string_view deviceLanguage);

}  // namespace menu
