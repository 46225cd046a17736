// Where banners were meant to sit; carried as ads configuration only.
#pragma once

#include <cstdint>

enum class BannerPos : int32_t { Top = 0, Bottom = 1 };
