// The program's web page played as a pupil plays it, in headless Chromium: trusted mouse,
// key and touch events at points of the canvas, the canvas read back as the program's
// palette indices, the teacher's buttons pressed. Every action also appends the same input
// as a script line, so that the desktop program can play the very same run.
#pragma once

#include <string>
#include <vector>

#include "e2e_driver.h"
#include "web/browser.h"

struct WebPage {
  Browser browser;
  SiteServer server;
  std::string folder;     // the test's own folder
  std::string site;       // folder/site: a copy of the built site, which the test may change
  std::string script;     // the inputs so far, as script lines
  bool keyboard = false;  // the page was opened with ?c
  std::string query;      // the exercise page's, as LoadTav last opened it
  int downloads = 0;
  // Where the program's page lies in the browser's viewport: inside a frame of another
  // page, the frame's corner (with browser.context set to the frame's).
  double frameLeft = 0, frameTop = 0;
};

// The built site (TAV_WEB_SITE, as ./test sets it), or "" when there is none to test.
std::string BuiltSite();
// Copies the built site into folder/site, serves it and starts a browser whose pages have
// their clock stopped at Monday 9 March 2026, 09:00:00.00 local time, and their tones
// recorded (window.tavTones). The program's waits and delays keep their lengths: they
// follow the browser's monotonic clock.
bool PrepareWebPage(WebPage& page, const std::string& folder);
// The same with the page's own clock, which runs; canvas writes are recorded
// (window.tavFrames: {rows, ms}).
bool PrepareTimedWebPage(WebPage& page, const std::string& folder);
void CloseWebPage(WebPage& page);
// Another tab of the same browser, with the same clock and tones as the first, made the
// one that the page's calls go to (page.browser.session and .target name it).
bool OpenWebTab(WebPage& page, const std::string& context = "");
// Makes the tab of that session and target the one the calls go to, in front.
void UseWebTab(WebPage& page, const std::string& session, const std::string& target);

// Loads index.html with the given query ("c", "sans", "c&sans") and waits until the program
// waits for the pupil.
bool LoadTav(WebPage& page, const std::string& query = "");
// Presses a button of the page that reloads it (its own reload when seen is given, else
// the browser's), then waits for the new run to wait for the pupil.
bool PressAndReload(WebPage& page, const std::string& id);
bool ReloadTav(WebPage& page);
// Waits until the program sleeps waiting for input with no input queued; false on timeout
// or when the run has ended.
bool WaitIdle(WebPage& page, int timeoutMs = 20000);
bool RunEnded(WebPage& page);

// The canvas as palette indices of the program's VGA scheme (-1 for another colour).
std::vector<int> ReadCanvas(WebPage& page);

// A validated point inside the box, as ClickIn does it: the mouse in mouse mode, the
// keyboard pointer's keys and Enter with ?c. Waits for the program after each input.
void WebClickIn(WebPage& page, const HitBox& box);
void WebClickAt(WebPage& page, int x, int y);  // a mouse click at a canvas pixel
void WebTapAt(WebPage& page, int x, int y);    // a finger's tap there
void WebRightClickAt(WebPage& page, int x, int y);  // the right button pressed and released there
void WebKey(WebPage& page, const std::string& name);  // a script key name, or one character
void WebType(WebPage& page, const std::string& utf8);
// A trusted click on a button of the page (by its id), then the program waited for.
void WebPressButton(WebPage& page, const std::string& id);
// Chooses an option of a menu of the page as a teacher does from the keyboard: the menu
// (found by the expression, again after each key, as the page may draw it anew) focused,
// then trusted arrow keys until it shows the value, the page settled after each.
bool WebChooseOption(WebPage& page, const std::string& menu, const std::string& value, const std::string& settled);
// The teacher's page, prof.html, opened in the tab and ready; false on timeout.
bool OpenTeacherPage(WebPage& page);
// The machine's results log as the teacher's page downloads it, the exercise page opened
// again after (a new run, at its title); "" when nothing came.
std::string DownloadLog(WebPage& page);
// The same log from the teacher's page in a tab of its own, the tab under test (a course
// page around the exercise, say) left as it was; "" when nothing came.
std::string DownloadLogInAnotherTab(WebPage& page);
// The file that a button of the page downloads, by the name it gives; "" when nothing came.
std::string DownloadFile(WebPage& page, const std::string& buttonId, const std::string& name);
// Chooses files in the page's file input of that id, as the teacher does in its dialog.
bool ChooseFiles(WebPage& page, const std::string& inputId, const std::vector<std::string>& paths);
// The text of an element of the page.
std::string PageText(WebPage& page, const std::string& id);
// Waits up to ten seconds for the element to show that text.
bool WaitForText(WebPage& page, const std::string& id, const std::string& text);

// The whole page as the browser shows it, as a PNG file.
bool SavePageScreenshot(WebPage& page, const std::string& path);
