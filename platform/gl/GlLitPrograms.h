// The lit program in its variants, one per kind of draw, all built from the one lit source:
// a software GL runs every branch of a shader, so a draw runs only the code it needs.
#pragma once

#include <array>
#include <string>

#include "platform/gl/GlProgram.h"

namespace rd::gl {

// What a draw asks of the lit program.
struct LitVariant {
  bool lightmap = false;  ///< baked light (the others are then unused)
  int shadows = 0;        ///< 0 none, 1 hard (one filtered tap), 2 soft
  bool reflection = false;
};

class LitPrograms {
 public:
  static constexpr int kCount = 7;  ///< the lightmapped one, then 3 shadow modes x reflection

  // Empty text on success, else the first variant's compile or link log.
  std::string build(Functions& gl, bool gles, const char* vertex, const char* fragment);
  Program& get(const LitVariant& v) { return programs_[static_cast<size_t>(indexOf(v))]; }
  Program& at(int index) { return programs_[static_cast<size_t>(index)]; }
  static int indexOf(const LitVariant& v);

 private:
  std::array<Program, kCount> programs_;
};

}  // namespace rd::gl
