// How a surface looks: a main colour, an optional texture and named extra colours. Shared by
// every renderer that uses it, so changing one material recolours all of them.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/api/Image.h"
#include "platform/engine/FieldCodec.h"

namespace rd {

class Material {
 public:
  static constexpr const char* kMainColor = "_Color";

  Material() = default;
  explicit Material(std::string materialName, Color mainColor = {})
      : name(std::move(materialName)), color(mainColor) {}

  std::string name;
  Color color;  ///< the main colour ("_Color"), each channel 0..1; multiplies the texture
  std::shared_ptr<const Image> texture;  ///< null: plain colour

  // "_Color" is the main colour; other names are kept for game code. An unknown name reads
  // as white.
  Color getColor(std::string_view property) const;
  void setColor(std::string_view property, Color value);
  bool hasColor(std::string_view property) const;

  // Call after changing the texture's pixels in place so the renderer uploads it again.
  void markTextureChanged() { ++textureVersion_; }
  uint64_t textureVersion() const { return textureVersion_; }

 private:
  std::map<std::string, Color, std::less<>> colors_;
  uint64_t textureVersion_ = 1;
};

using MaterialPtr = std::shared_ptr<Material>;

inline MaterialPtr makeMaterial(std::string name, Color color = {}) {
  return std::make_shared<Material>(std::move(name), color);
}

}  // namespace rd
