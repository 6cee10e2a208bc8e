// tav-icon: draws the program's menu icon from the introduction's sample block, at the
// sizes desktops look for, as OUTDIR/NxN/apps/tav.png (the hicolor theme's layout).
//
// The icon is a small copy of the introduction's panel: white, with its blue band, and the
// block drawn in black. Each pixel is sampled 8 × 8 times so that the strokes stay smooth
// at 16 pixels as at 256.
#include <png.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "pupil/sample_object.h"

namespace {

// The colour channels run from 0 to 255 but a from 0 to 1, which is why DrawIcon multiplies only
// the alpha by 255.
struct Rgba {
  double r, g, b, a;
};

struct Segment {
  double x1, y1, x2, y2;
};

const Rgba kPanel = {255, 255, 255, 1};
const Rgba kBand = {0, 0, 252, 1};
const Rgba kInk = {0, 0, 0, 1};
const Rgba kEdge = {55, 56, 56, 1};

// Projects the point on the segment's line, with t = 0 at the first end and 1 at the second.
// Clamping t makes a point beyond an end measure to that end, so strokes get round ends and joins.
// A segment of no length has t = 0, which avoids dividing by zero.
double DistanceToSegment(double px, double py, const Segment& s) {
  const double dx = s.x2 - s.x1, dy = s.y2 - s.y1;
  const double len2 = dx * dx + dy * dy;
  double t = len2 > 0 ? ((px - s.x1) * dx + (py - s.y1) * dy) / len2 : 0;
  t = std::clamp(t, 0.0, 1.0);
  return std::hypot(px - (s.x1 + t * dx), py - (s.y1 + t * dy));
}

// The block's stroke scaled into the panel right of the band, centred, in icon pixels.
std::vector<Segment> BlockSegments(int size) {
  // The 0.16 has to agree with the one in ColourAt, which paints the band. At size 256 the band is
  // 40.96 wide, the block 174.08, and left comes to 61.44, leaving 20.48 free on either side.
  const double band = size * 0.16;
  const double room = size - band - size * 0.16;
  const double scale = room / SampleObjectWidth;
  const double left = band + (size - band - SampleObjectWidth * scale) / 2;
  const double bottom = (size + SampleObjectHeight * scale) / 2;
  std::vector<Segment> segments;
  double x = left + SampleObjectStart.dx * scale, y = bottom + SampleObjectStart.dy * scale;
  // The path's points are all measured from the same origin (left, bottom), not from the point
  // before, so each one is scaled alone and then becomes the start of the next segment.
  for (const SampleOffset& p : SampleObjectPath) {
    const double nx = left + p.dx * scale, ny = bottom + p.dy * scale;
    segments.push_back({x, y, nx, ny});
    x = nx;
    y = ny;
  }
  return segments;
}

// The order of the tests is the order of the layers: the edge covers the block, and the block
// covers band and panel. The edge is 1 pixel wide up to size 32 and 8 at size 256.
Rgba ColourAt(double x, double y, int size, const std::vector<Segment>& block, double pen) {
  const double edge = std::max(1.0, size / 32.0);
  if (x < edge || y < edge || x > size - edge || y > size - edge) return kEdge;
  for (const Segment& s : block) {
    if (DistanceToSegment(x, y, s) <= pen / 2) return kInk;
  }
  return x < size * 0.16 ? kBand : kPanel;
}

std::vector<unsigned char> DrawIcon(int size) {
  const std::vector<Segment> block = BlockSegments(size);
  // The minimum holds for sizes 16, 22 and 24, where size / 28 is below 1; at 256 the pen is about
  // 9.1 pixels wide.
  const double pen = std::max(1.1, size / 28.0);
  const int samples = 8;
  std::vector<unsigned char> rgba(static_cast<size_t>(size) * size * 4);
  for (int py = 0; py < size; ++py) {
    for (int px = 0; px < size; ++px) {
      Rgba sum = {0, 0, 0, 0};
      for (int sy = 0; sy < samples; ++sy) {
        for (int sx = 0; sx < samples; ++sx) {
          // The half step puts each sample in the middle of its cell, from 0.0625 to 0.9375 within
          // the pixel.
          const Rgba c = ColourAt(px + (sx + 0.5) / samples, py + (sy + 0.5) / samples, size, block, pen);
          sum = {sum.r + c.r, sum.g + c.g, sum.b + c.b, sum.a + c.a};
        }
      }
      // Colour and alpha can be averaged apart because the four colours all have a = 1. A pixel
      // half ink and half panel gives 32 × 255 / 64 = 127.5, rounded to 128.
      const double n = samples * samples;
      unsigned char* out = &rgba[(static_cast<size_t>(py) * size + px) * 4];
      out[0] = static_cast<unsigned char>(std::lround(sum.r / n));
      out[1] = static_cast<unsigned char>(std::lround(sum.g / n));
      out[2] = static_cast<unsigned char>(std::lround(sum.b / n));
      out[3] = static_cast<unsigned char>(std::lround(255 * sum.a / n));
    }
  }
  return rgba;
}

bool WritePng(const std::string& path, int size, const std::vector<unsigned char>& rgba) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  // libpng reports an error by jumping back to setjmp, which then returns non-zero: ok becomes
  // false and control goes on to the cleanup below.
  bool ok = png && info && !setjmp(png_jmpbuf(png));
  if (ok) {
    png_init_io(png, f);
    png_set_IHDR(png, info, static_cast<png_uint_32>(size), static_cast<png_uint_32>(size), 8,
                 PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < size; ++y) png_write_row(png, &rgba[static_cast<size_t>(y) * size * 4]);
    png_write_end(png, nullptr);
  }
  png_destroy_write_struct(&png, &info);
  // fclose stands first so that the file is closed even when ok is false; its result counts
  // because buffered bytes may only fail to be written here.
  return std::fclose(f) == 0 && ok;
}

bool MakeFolder(const std::string& path) {
  return mkdir(path.c_str(), 0755) == 0 || errno == EEXIST;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage : tav-icon DOSSIER\n  écrit DOSSIER/NxN/apps/tav.png aux tailles usuelles\n");
    return 2;
  }
  const std::string out = argv[1];
  for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
    const std::string dim = std::to_string(size) + "x" + std::to_string(size);
    const std::string folder = out + "/" + dim + "/apps";
    // Evaluated from left to right, as MakeFolder creates one level at a time and needs the parent
    // to exist. The first failure ends the run, and icons already written stay.
    if (!MakeFolder(out) || !MakeFolder(out + "/" + dim) || !MakeFolder(folder) ||
        !WritePng(folder + "/tav.png", size, DrawIcon(size))) {
      std::fprintf(stderr, "tav-icon : impossible d'écrire %s/tav.png\n", folder.c_str());
      return 1;
    }
  }
  return 0;
}
