// The sprite atlas: every UI picture drawn procedurally into one image at start, found by name.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/api/Image.h"

namespace rd {

struct SpriteInfo {
  float u0 = 0, v0 = 0, u1 = 1, v1 = 1;  ///< atlas texture coordinates, v downwards
  int pixelWidth = 0, pixelHeight = 0;   ///< atlas pixels
  // Nine-slice sprites keep corners of this many UI units at any size; 0 stretches the whole
  // picture.
  float border = 0;     ///< UI units
  float borderUv = 0;   ///< the same border in texture units along x
  float borderUvY = 0;  ///< along y
};

class SpriteAtlas {
 public:
  // The game's atlas, drawn on first use.
  static const SpriteAtlas& get();

  const Image& image() const { return image_; }
  // Null for an unknown name.
  const SpriteInfo* find(std::string_view name) const;
  std::vector<std::string> names() const;
  uint64_t version() const { return 1; }

 private:
  SpriteAtlas();
  Image image_;
  std::unordered_map<std::string, SpriteInfo> sprites_;
};

}  // namespace rd
