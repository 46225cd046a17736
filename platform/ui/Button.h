// A pressable button: a click runs its bindings (an operation by name on a target object) and
// its listeners.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/ui/Widget.h"

namespace rd {

struct ClickBinding {
  ObjectRef target;
  std::string operation;
};

template <>
struct FieldCodec<ClickBinding> {
  static const char* typeName() { return "click binding"; }
  static std::string decode(ClickBinding& out, const nlohmann::json& v, const FieldContext& ctx);
  static nlohmann::json encode(const ClickBinding& v);
};

class Button : public Widget {
  RD_COMPONENT(Button)
 public:
  static void describe(Describe<Button>& d);

  std::vector<ClickBinding> onClick;
  bool interactable = true;
  std::string label;  ///< the text on the button

  // Runs the bindings and listeners when interactable and active; returns whether it did.
  bool click();
  void press() { click(); }
  void addListener(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }

 private:
  std::vector<std::function<void()>> listeners_;
};

}  // namespace rd
