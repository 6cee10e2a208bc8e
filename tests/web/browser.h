// Headless Chromium driven through the DevTools protocol on a pipe (no port is opened),
// showing one page. Input goes through the protocol's Input domain, so the page receives
// trusted events, as from a pupil's hands.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

#include "web/json.h"

struct Browser {
  pid_t pid = -1;
  int toBrowser = -1;
  int fromBrowser = -1;
  std::string received;  // what was read but not yet taken as a message
  int nextId = 1;
  std::string session;   // the page's session: the tab that calls go to
  std::string target;    // that tab's target
  std::vector<Json> events;  // every event seen, in order
  std::string profile;   // the fresh user-data folder
  bool acceptDialogs = true;  // how the page's confirm() is answered
  int context = 0;  // where expressions are evaluated: a frame's execution context, 0 for the page's
};

// The path of the browser, or "" when none is installed.
std::string BrowserPath();
// Starts the browser with a fresh profile in profileDir and opens a blank page in a window
// of the given size. Downloads go to downloadDir.
bool StartBrowser(Browser& b, const std::string& profileDir, const std::string& downloadDir, int width = 1280,
                  int height = 1024);
void StopBrowser(Browser& b);

// Calls a method of the page's session (params: a JSON object's text) and returns its
// result, or a null value after an error or a timeout.
Json Call(Browser& b, const std::string& method, const std::string& params = "{}");
// The same at the browser's level, outside the page.
Json CallBrowser(Browser& b, const std::string& method, const std::string& params = "{}");
// Opens another tab, showing a blank page, and makes it the one that calls go to; the
// tab's session is in b.session, its target in b.target. With a context (from
// NewPrivateContext), the tab is in it.
bool OpenTab(Browser& b, const std::string& context = "");
// A context of the browser that keeps nothing after it ends, as a private window; its id.
std::string NewPrivateContext(Browser& b);
// Closes the tab of that target as the pupil's click on its cross does.
bool CloseTab(Browser& b, const std::string& target);
// Reads events for up to ms milliseconds.
void PumpEvents(Browser& b, int ms);

// Evaluates an expression in the page (promises awaited); its value, by value.
Json Evaluate(Browser& b, const std::string& expression);
// Runs before any script of every page loaded from now on.
void AddStartScript(Browser& b, const std::string& source);
// Loads the address and waits for the load event.
bool Navigate(Browser& b, const std::string& url);
// Waits for a load event of the current tab after the first `seen` events (a reload the
// page made itself).
bool WaitForLoad(Browser& b, size_t seen);

// A static server of a folder on 127.0.0.1, on a free port.
struct SiteServer {
  pid_t pid = -1;
  int port = 0;
  std::string log;  // its request log
};
bool StartSiteServer(SiteServer& s, const std::string& folder);
// The same, sending FILE.br or FILE.gz beside FILE when the browser takes them, as a
// school's nginx or Apache set up as the README says.
bool StartPrecompressedServer(SiteServer& s, const std::string& folder);
void StopSiteServer(SiteServer& s);
std::string SiteAddress(const SiteServer& s, const std::string& path = "");
