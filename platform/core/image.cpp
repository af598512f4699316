// Images: loading whole pictures or grids of cells as frames, masked
// drawing and the pixel-exact collision test.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/core.h"
#include "platform/core/handles.h"
#include "platform/core/load.h"
#include "platform/core/mask.h"
#include "platform/core/screen.h"
#include "platform/platform.h"

namespace {

struct Frame {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;  // black is transparent
  core::Mask mask;
};

struct Image {
  std::vector<Frame> frames;
};

// A plain table, not a function's static: ImagesCollide looks two frames
// up on every call, and a guarded static kept that out of line.
core::Handles<Image> images;

// The pixels all images hold, against core::kPixelBudget.
std::int64_t pixels_held = 0;

int AddImage(Image image) {
  for (const Frame& frame : image.frames)
    pixels_held += std::int64_t{frame.width} * frame.height;
  return images.Add(std::move(image));
}

bool LoadPicture(const std::string& file, decode::Picture& picture) {
  return core::LoadPicture(file, core::kPixelBudget - pixels_held, picture);
}

// What LoadAnimImage's error adds on standard error: the file, and the
// cells its picture holds against those asked for.
std::string TooFewCells(const std::string& file, const decode::Picture& p,
                        int cellwidth, int cellheight, std::int64_t cells,
                        int first, int count) {
  auto size = [](std::int64_t w, std::int64_t h) {
    return std::to_string(w) + " x " + std::to_string(h);
  };
  return file + " (" + size(p.width, p.height) + ") holds " +
         std::to_string(cells) +
         (cells == 1 ? " whole cell of " : " whole cells of ") +
         size(cellwidth, cellheight) + ", asked for " + std::to_string(count) +
         " from cell " + std::to_string(first);
}

// The cell of a picture at (x, y), cut out as a frame with its mask.
Frame Cut(const decode::Picture& picture, int x, int y, int w, int h) {
  Frame frame{w, h, std::vector<std::uint32_t>(std::size_t(w) * h), {}};
  for (int row = 0; row < h; ++row) {
    const std::uint32_t* from = &picture.pixels[(y + row) * picture.width + x];
    std::copy(from, from + w, &frame.pixels[std::size_t(row) * w]);
  }
  frame.mask = core::Mask(frame.pixels.data(), w, h);
  return frame;
}

inline const Frame* FindFrame(int image, int frame) {
  Image* found = images.Find(image);
  if (!found || frame < 0 || frame >= int(found->frames.size())) {
    return nullptr;
  }
  return &found->frames[frame];
}

}  // namespace

int LoadImage(const std::string& file) {
  decode::Picture picture;
  if (!LoadPicture(file, picture)) return 0;
  Image image;
  image.frames.push_back(Cut(picture, 0, 0, picture.width, picture.height));
  return AddImage(std::move(image));
}

int LoadAnimImage(const std::string& file, int cellwidth, int cellheight,
                  int first, int count) {
  decode::Picture picture;
  if (!LoadPicture(file, picture)) return 0;
  std::int64_t columns = cellwidth > 0 ? picture.width / cellwidth : 0;
  std::int64_t cells =
      cellheight > 0 ? columns * (picture.height / cellheight) : 0;
  if (columns < 1 || first < 0 || count < 1 ||
      cells < std::int64_t(first) + count) {
    core::Fatal(
        "Not enough frames in bitmap",
        TooFewCells(file, picture, cellwidth, cellheight, cells, first, count));
  }
  Image image;
  for (int cell = first; cell < first + count; ++cell) {
    int x = int(cell % columns) * cellwidth,
        y = int(cell / columns) * cellheight;
    image.frames.push_back(Cut(picture, x, y, cellwidth, cellheight));
  }
  return AddImage(std::move(image));
}

void DrawImage(int image, int x, int y, int frame) {
  const Frame* f = FindFrame(image, frame);
  core::Clipped c;
  if (!f || !core::Clip(x, y, f->width, f->height, c)) return;
  core::Screen& screen = core::TheScreen();
  for (int row = c.y0; row < c.y1; ++row) {
    const std::uint32_t* from =
        f->pixels.data() + std::size_t(row - y) * f->width;
    std::uint32_t* line = screen.pixels.data() + row * screen.width;
    for (int col = c.x0; col < c.x1; ++col) {
      if (from[col - x] != 0) line[col] = from[col - x];
    }
  }
}

int ImagesCollide(int image1, int x1, int y1, int frame1, int image2, int x2,
                  int y2, int frame2) {
  const Frame* a = FindFrame(image1, frame1);
  const Frame* b = FindFrame(image2, frame2);
  if (!a || !b) return 0;
  // Most of the game's tests are far apart: reject them on their boxes
  // here, before the word-by-word test.
  const std::int64_t ax = x1, ay = y1, bx = x2, by = y2;
  if (ax >= bx + b->width || bx >= ax + a->width || ay >= by + b->height ||
      by >= ay + a->height)
    return 0;
  return Overlap(a->mask, x1, y1, b->mask, x2, y2) ? 1 : 0;
}

void core::FreeImage(int image) {
  if (const Image* found = images.Find(image))
    for (const Frame& frame : found->frames)
      pixels_held -= std::int64_t{frame.width} * frame.height;
  images.Remove(image);
}
