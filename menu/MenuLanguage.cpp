// Device language to UI language, in the order the menu tests them.
#include "menu/MenuLanguage.h"

namespace menu {

const char* languageForDevice(std::string_view deviceLanguage) {
  static constexpr const char* kLanguages[] = {"Turkish", "English", "Portuguese", "Russian",
                                               "Spanish", "French",  "Italian",    "German"};
  for (const char* name : kLanguages)
    if (deviceLanguage == name) return name;
  return "English";
}

}  // namespace menu
