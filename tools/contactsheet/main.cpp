// contactsheet: lays PNG screenshots out in a grid, each shrunk to one cell, into one PNG.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace {

// Builds a contact sheet: main checks the arguments, fills a dark RGB canvas sized for the whole
// grid, then loads each image, has place average it into its cell and frees it before the next. An
// unreadable image is reported and leaves its cell dark; the sheet is still written, but the exit
// code becomes 1.
constexpr int kGap = 6;  // pixels of dark frame between and around the cells

struct Sheet {
  int width, height;
  std::vector<unsigned char> rgb;
};

// Box-filters the image into the cell whose top-left corner is at (x0, y0).
void place(Sheet& s, const unsigned char* img, int w, int h, int x0, int y0, int cw, int ch) {
  // Width and height scale separately, so an image of other proportions than the cell is stretched
  // to fill it.
  for (int y = 0; y < ch; ++y)
    for (int x = 0; x < cw; ++x) {
      // The source columns behind this pixel: with w = 1000 and cw = 300, x = 1 averages columns 3
      // to 5. The max keeps one column when the image is narrower than the cell, so n is not 0.
      int sx0 = x * w / cw, sx1 = std::max(sx0 + 1, (x + 1) * w / cw);
      int sy0 = y * h / ch, sy1 = std::max(sy0 + 1, (y + 1) * h / ch);
      long sum[3] = {0, 0, 0};
      for (int sy = sy0; sy < sy1; ++sy)
        for (int sx = sx0; sx < sx1; ++sx)
          for (int c = 0; c < 3; ++c) sum[c] += img[(static_cast<size_t>(sy) * w + sx) * 3 + c];
      const long n = static_cast<long>(sx1 - sx0) * (sy1 - sy0);
      unsigned char* out = &s.rgb[(static_cast<size_t>(y0 + y) * s.width + x0 + x) * 3];
      for (int c = 0; c < 3; ++c) out[c] = static_cast<unsigned char>(sum[c] / n);
    }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 6) {
    std::fprintf(stderr,
                 "usage: contactsheet OUT.png COLUMNS CELL_WIDTH CELL_HEIGHT IMAGE...\n"
                 "  IMAGE \"-\" leaves its cell empty; rows fill left to right\n");
    return 2;
  }
  const std::string out = argv[1];
  const int columns = std::atoi(argv[2]), cw = std::atoi(argv[3]), ch = std::atoi(argv[4]);
  if (columns < 1 || cw < 8 || ch < 8 || cw > 4096 || ch > 4096) {
    std::fprintf(stderr, "contactsheet: columns from 1, cells 8 to 4096 pixels\n");
    return 2;
  }
  // Rounded up: 7 images in 3 columns take (7 + 2) / 3 = 3 rows.
  const int count = argc - 5, rows = (count + columns - 1) / columns;
  Sheet s{kGap + columns * (cw + kGap), kGap + rows * (ch + kGap), {}};
  s.rgb.assign(static_cast<size_t>(s.width) * s.height * 3, 24);
  int failed = 0, placed = 0;
  for (int i = 0; i < count; ++i) {
    const std::string file = argv[5 + i];
    if (file == "-") continue;
    int w = 0, h = 0, n = 0;
    // Asks for three channels whatever the file holds, as place steps through the pixels by 3.
    unsigned char* img = stbi_load(file.c_str(), &w, &h, &n, 3);
    if (!img) {
      std::fprintf(stderr, "contactsheet: cannot read %s\n", file.c_str());
      ++failed;
      continue;
    }
    place(s, img, w, h, kGap + (i % columns) * (cw + kGap), kGap + (i / columns) * (ch + kGap), cw,
          ch);
    stbi_image_free(img);
    ++placed;
  }
  if (!stbi_write_png(out.c_str(), s.width, s.height, 3, s.rgb.data(), s.width * 3)) {
    std::fprintf(stderr, "contactsheet: cannot write %s\n", out.c_str());
    return 1;
  }
  std::printf("contactsheet: %d images in %d x %d cells to %s\n", placed, columns, rows,
              out.c_str());
  return failed ? 1 : 0;
}
