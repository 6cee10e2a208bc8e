#include "app/quit_request.h"

#include "app/run_state.h"
#include "levels/scoring.h"
#include "platform/files.h"
#include "platform/host.h"
#include "platform/lms.h"
#include "pupil/results_log.h"

// The window closed (or SIGTERM) ends the run as a confirmed Quit does, but without the
// screens that would wait for a pupil who has gone: a run at its exercises gets the line
// of its level and its totals, as the results screen writes them; a run not yet at its
// exercises keeps its header only; a run whose results are written has nothing left to
// write. Files are closed and the program ends with exit code 0.
void EndRunOnQuitRequest() {
  if (Level != 0 && TextFileIsOpen(LogFile)) {
    ElapsedMinutes = ComputeElapsedMinutes();
    WriteLogTotals(Points);
  }
  LmsTellRunOver();
  HostExit(0);
}
