#include <cstdlib>

#include "app/main_sequence.h"

int main(int argc, char** argv) {
  // exit, not return: in the browser, main has returned to the page at the pupil's first
  // wait already, and only exit ends the run there.
  std::exit(RunProgram(argc, argv));
}
