// Writes the seed level files of the fuzz corpus: a few small sound files, so that the
// fuzzer starts from records the check accepts. Run it with the corpus folder.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

void PutWord(Bytes& b, size_t at, int v) {
  b[at] = static_cast<uint8_t>(v & 0xFF);
  b[at + 1] = static_cast<uint8_t>((v >> 8) & 0xFF);
}

// One drawing: view code, visible path, hidden path; counts taken from the paths.
void PutDrawing(Bytes& b, size_t base, int code, const std::vector<int>& visible, const std::vector<int>& hidden) {
  PutWord(b, base + 0, static_cast<int>(visible.size() / 2));
  PutWord(b, base + 2, code);
  for (size_t j = 0; j < visible.size(); ++j) PutWord(b, base + 4 + 2 * j, visible[j]);
  PutWord(b, base + 404, static_cast<int>(hidden.size() / 2));
  for (size_t j = 0; j < hidden.size(); ++j) PutWord(b, base + 406 + 2 * j, hidden[j]);
}

Bytes Record(int variant) {
  Bytes b(4848, 0);
  const int w = 20 + 10 * variant, h = 15 + 5 * variant;
  const std::vector<int> box{0, 0, w, 0, w, h, 0, h, 0, 0};
  PutDrawing(b, 0, 0, {0, 0, w, 0, w, h, 0, h, 0, 0, 8, 8, w + 8, h + 8}, {0, 0, 8, 8});
  for (int i = 2; i <= 7; ++i) {
    const int code = 2 + (i - 2 + variant) % 6;
    PutDrawing(b, static_cast<size_t>(i - 1) * 606, code, box, i % 2 == 0 ? std::vector<int>{0, h / 2, w, h / 2} : std::vector<int>{});
  }
  PutDrawing(b, 7 * 606, -1, box, {});
  return b;
}

bool Write(const std::string& path, const Bytes& bytes) {
  std::FILE* out = std::fopen(path.c_str(), "wb");
  if (out == nullptr) return false;
  const bool whole = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
  return std::fclose(out) == 0 && whole;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s CORPUS-FOLDER\n", argv[0]);
    return 2;
  }
  const std::string folder = argv[1];
  Bytes two = Record(0);
  const Bytes second = Record(1);
  two.insert(two.end(), second.begin(), second.end());
  Bytes partial = Record(2);
  partial.resize(partial.size() + 100, 0x41);
  const bool ok = Write(folder + "/one-object.nbr", Record(3)) && Write(folder + "/two-objects.nbr", two) &&
                  Write(folder + "/trailing-part.nbr", partial);
  return ok ? 0 : 1;
}
