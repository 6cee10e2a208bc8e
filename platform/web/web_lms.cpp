// The page's learning platform: the calls go to web/scorm.js (window.TavScorm), which
// passes them to the LMS's SCORM API when the page found one, and does nothing otherwise.
// The program's texts travel as UTF-8; the page never sees code page 437.
#include <emscripten.h>

#include <array>

#include "platform/backend.h"
#include "platform/cp437.h"
#include "platform/lms.h"

// clang-format off
EM_JS(void, JsLmsPlacement, (int level, int object, const char* place, const char* view, int right,
                             double latencyMs, int hour, int minute, int second, int hundredths), {
  if (window.TavScorm) TavScorm.placement({ level: level, object: object, place: UTF8ToString(place),
    view: UTF8ToString(view), right: right !== 0, latencyMs: latencyMs,
    time: [hour, minute, second, hundredths] });
});

EM_JS(void, JsLmsLevelEnd, (int level, int points, int right, int wrong, int objects), {
  if (window.TavScorm) TavScorm.levelEnd({ level: level, points: points, right: right, wrong: wrong, objects: objects });
});

EM_JS(void, JsLmsRunResults, (int score, double workingMs, const char* log), {
  if (window.TavScorm) TavScorm.runResults({ score: score, workingMs: workingMs, log: UTF8ToString(log) });
});

EM_JS(void, JsLmsRunOver, (), { if (window.TavScorm) TavScorm.runOver(); });

// The result comes back through the caller's buffer: stringToUTF8 writes at most size bytes,
// closing zero included, and drops whole characters that no longer fit. A missing page object or a
// name that is not a string gives an empty text.
EM_JS(void, JsLmsStudentName, (char* buffer, int size), {
  var name = window.TavScorm ? TavScorm.studentName() : "";
  stringToUTF8(typeof name === "string" ? name : "", buffer, size);
});

EM_JS(void, JsLmsNamePrefilled, (const char* name), {
  if (window.TavScorm) TavScorm.namePrefilled(UTF8ToString(name));
});
// clang-format on

void WebLmsPlacement(const LmsPlacement& p) {
  // The view names are temporaries that live until this call returns; UTF8ToString has copied them
  // by then, so the page may keep its strings.
  JsLmsPlacement(p.level, p.object, LmsViewName(p.place).c_str(), LmsViewName(p.chosenView).c_str(),
                 p.right ? 1 : 0, static_cast<double>(p.latencyMs), p.at.hour, p.at.minute, p.at.second,
                 p.at.hundredths);
}

void WebLmsLevelEnd(int level, int points, int right, int wrong, int objects) {
  JsLmsLevelEnd(level, points, right, wrong, objects);
}

void WebLmsRunResults(int score, int64_t workingMs, const std::string& logBlock) {
  // A JavaScript number is a double, so the 64-bit count is converted here; it stays exact up to
  // 2^53 milliseconds.
  JsLmsRunResults(score, static_cast<double>(workingMs), Utf8(logBlock).c_str());
}

void WebLmsRunOver() { JsLmsRunOver(); }

std::string WebLmsStudentName() {
  // Room for 1023 bytes of UTF-8 and the closing zero; an accented French letter takes two of
  // them.
  std::array<char, 1024> buffer{};
  JsLmsStudentName(buffer.data(), static_cast<int>(buffer.size()));
  return std::string(buffer.data());
}

// UTF8ToString would misread a code page 437 byte above 127: é is the single byte 0x82 there, but
// C3 A9 in UTF-8.
void WebLmsNamePrefilled(const std::string& firstName) { JsLmsNamePrefilled(Utf8(firstName).c_str()); }
