// The generated surface textures: every name makes a square power-of-two image once, the image
// tiles without a seam, and an unknown name gives nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>
#include <string>

#include "level/look/SurfaceTextures.h"

namespace {

// Mean difference of brightness between columns a and b, over every row.
double columnDifference(const rd::Image& img, int a, int b) {
  double sum = 0;
  for (int y = 0; y < img.height; ++y)
    for (int c = 0; c < 3; ++c) sum += std::abs(img.pixel(a, y)[c] - img.pixel(b, y)[c]);
  return sum / (img.height * 3);
}

double rowDifference(const rd::Image& img, int a, int b) {
  double sum = 0;
  for (int x = 0; x < img.width; ++x)
    for (int c = 0; c < 3; ++c) sum += std::abs(img.pixel(x, a)[c] - img.pixel(x, b)[c]);
  return sum / (img.width * 3);
}

TEST(SurfaceTextures, EveryNameMakesOneSquarePowerOfTwoImageThatTilesWithoutASeam) {
  std::set<std::string> fingerprints;
  for (const std::string& name : content::surfaceTextureNames()) {
    SCOPED_TRACE(name);
    auto img = content::surfaceTexture(name);
    ASSERT_NE(img, nullptr);
    EXPECT_EQ(img, content::surfaceTexture(name)) << "made once, then shared";
    ASSERT_EQ(img->width, img->height);
    ASSERT_GE(img->width, 16);
    EXPECT_EQ(img->width & (img->width - 1), 0) << "mipmaps halve down to one texel";
    // Across the wrap the step is no bigger than the biggest step inside the image: no seam.
    const int n = img->width;
    double inside = 0;
    for (int x = 0; x + 1 < n; ++x) inside = std::max(inside, columnDifference(*img, x, x + 1));
    EXPECT_LE(columnDifference(*img, n - 1, 0), inside * 1.1 + 2);
    inside = 0;
    for (int y = 0; y + 1 < n; ++y) inside = std::max(inside, rowDifference(*img, y, y + 1));
    EXPECT_LE(rowDifference(*img, n - 1, 0), inside * 1.1 + 2);
    // Not a flat colour: a surface shows grain, lines or stripes.
    EXPECT_GT(columnDifference(*img, 0, n / 3) + rowDifference(*img, 0, n / 3), 1.0);
    fingerprints.insert(std::string(reinterpret_cast<const char*>(img->pixel(n / 3, n / 5)), 4) +
                        std::string(reinterpret_cast<const char*>(img->pixel(n / 2, n / 7)), 4));
  }
  EXPECT_EQ(fingerprints.size(), content::surfaceTextureNames().size())
      << "the recipes draw different surfaces";
}

TEST(SurfaceTextures, AnUnknownNameGivesNothing) {
  for (const char* name : {"", "asphalt ", "Asphalt", "no_such_texture"})
    EXPECT_EQ(content::surfaceTexture(name), nullptr) << name;
}

TEST(SurfaceTextures, OwnPaintIsMarkedOnlyWhereTheSurfaceHasMarkings) {
  // Lane lines and checks keep their own colour (alpha below 255); grass takes the tint.
  auto ownShare = [](const char* name) {
    auto img = content::surfaceTexture(name);
    int own = 0;
    for (int y = 0; y < img->height; ++y)
      for (int x = 0; x < img->width; ++x) own += img->pixel(x, y)[3] < 255;
    return static_cast<double>(own) / (img->width * img->height);
  };
  EXPECT_EQ(ownShare("grass"), 0);
  EXPECT_GT(ownShare("asphalt"), 0.005);
  EXPECT_LT(ownShare("asphalt"), 0.2);
  EXPECT_EQ(ownShare("checker"), 1);
}

}  // namespace
