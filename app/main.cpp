#include "app/main_sequence.h"
#include "platform/host.h"

int main(int argc, char** argv) {
  // Not a return: in the browser, main has returned to the page at the pupil's first wait
  // already, and the run's end must be told to the page there.
  HostEndProgram(RunProgram(argc, argv));
}
