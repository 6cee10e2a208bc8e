// tav-monkey SEED LINES [mouse|keyboard]: writes a random script on standard output, for
// long runs of the program by hand: TAV_SCRIPT=<(tav-monkey 7 100000) tav
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "tools/monkey/monkey_script.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fputs("usage: tav-monkey SEED LINES [mouse|keyboard]\n", stderr);
    return 2;
  }
  const auto seed = static_cast<uint32_t>(std::strtoul(argv[1], nullptr, 10));
  const auto count = static_cast<size_t>(std::strtoul(argv[2], nullptr, 10));
  const bool keyboard = argc > 3 && std::strcmp(argv[3], "keyboard") == 0;
  monkey::Generator g = monkey::MakeGenerator(seed, keyboard ? monkey::Mode::Keyboard : monkey::Mode::Mouse);
  for (const std::string& line : monkey::Lines(g, count)) std::printf("%s\n", line.c_str());
  return 0;
}
