#include "tools/tav_bilan/report_out.h"

namespace {

// Large enough that a write holds hundreds of rows, small beside any log worth streaming.
constexpr size_t FlushBytes = 1 << 18;

}  // namespace

void Put(ReportOut& out, std::string_view bytes) {
  if (out.failed) return;
  out.text.append(bytes);
  if (out.flush && out.text.size() >= FlushBytes) FlushReport(out);
}

void FlushReport(ReportOut& out) {
  if (!out.flush || out.failed) return;
  if (!out.flush(out.text)) out.failed = true;
  out.text.clear();
}
