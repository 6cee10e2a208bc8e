/*
 * Drives a headless Chromium over its debugging pipe and runs small local web servers for tests to
 * load pages from. A request goes out through Send, which reads messages until the matching answer
 * arrives and stores the events it meets on the way in b.events, where WaitForLoad looks for them.
 * Page calls carry the session of the tab attached last, while browser calls carry none.
 * StartBrowser must succeed before other calls are made, and StopBrowser ends the process and
 * resets the state.
 */
#include "web/browser.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

namespace {

// Bounds one call in Send as a whole, however many events arrive meanwhile, and separately the
// wait in WaitForLoad.
constexpr int CallTimeoutMs = 30000;

using Clock = std::chrono::steady_clock;

int MsSince(Clock::time_point start) {
  return static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count());
}

// A pipe may take only part of a long message, so the rest is offered again until everything is
// written or a write fails.
bool WriteAll(int fd, const std::string& text) {
  size_t sent = 0;
  while (sent < text.size()) {
    const ssize_t n = ::write(fd, text.data() + sent, text.size() - sent);
    if (n <= 0) return false;
    sent += static_cast<size_t>(n);
  }
  return true;
}

// One message from the browser (they end with a zero byte), waiting up to ms.
bool ReadMessage(Browser& b, std::string& message, int ms) {
  const Clock::time_point start = Clock::now();
  for (;;) {
    // The buffer is searched before the clock is checked, so messages already received are handed
    // out even when ms is zero or negative. One read can bring several messages or only part of
    // one; whatever follows the zero byte stays in b.received for the next call.
    const size_t end = b.received.find('\0');
    if (end != std::string::npos) {
      message = b.received.substr(0, end);
      b.received.erase(0, end + 1);
      return true;
    }
    const int left = ms - MsSince(start);
    if (left <= 0) return false;
    pollfd p{b.fromBrowser, POLLIN, 0};
    // A timeout or an interrupted poll goes back to the top, where the time left decides. With ms
    // at 20 and 15 gone, the next poll waits at most 5.
    if (::poll(&p, 1, left) <= 0) continue;
    char chunk[65536];
    const ssize_t n = ::read(b.fromBrowser, chunk, sizeof chunk);
    // Zero bytes means the browser has closed its end of the pipe, so no more can come.
    if (n <= 0) return false;
    b.received.append(chunk, static_cast<size_t>(n));
  }
}

// A confirmation holds the page, and with it the answer to the call that opened it: it is
// answered at once, as the test said beforehand, without waiting for a reply.
void AnswerDialog(Browser& b, const Json& event) {
  // The session comes from the event, not from b.session, because the dialog may belong to another
  // tab. The answer uses up an id of its own; its reply matches no waiting call and has no method,
  // so Send drops it.
  const std::string answer = "{\"id\":" + std::to_string(b.nextId++) +
                             ",\"method\":\"Page.handleJavaScriptDialog\",\"params\":{\"accept\":" +
                             (b.acceptDialogs ? "true" : "false") + "},\"sessionId\":" + JsonQuote(event["sessionId"].text) + "}";
  WriteAll(b.toBrowser, answer + std::string(1, '\0'));
}

Json Send(Browser& b, const std::string& method, const std::string& params, bool inPage) {
  const int id = b.nextId++;
  std::string request = "{\"id\":" + std::to_string(id) + ",\"method\":" + JsonQuote(method) + ",\"params\":" + params;
  if (inPage && !b.session.empty()) request += ",\"sessionId\":" + JsonQuote(b.session);
  request += "}";
  if (!WriteAll(b.toBrowser, request + std::string(1, '\0'))) return Json{};
  const Clock::time_point start = Clock::now();
  std::string message;
  while (ReadMessage(b, message, CallTimeoutMs - MsSince(start))) {
    Json reply = ParseJson(message);
    // Only the reply with this call's id ends the wait. A late reply to an earlier call that timed
    // out has a different id and is passed over.
    if (!reply["id"].IsNull() && reply["id"].Int() == id) {
      if (!reply["error"].IsNull()) std::fprintf(stderr, "%s: %s\n", method.c_str(), message.c_str());
      return reply["result"];
    }
    if (reply["method"].text == "Page.javascriptDialogOpening") AnswerDialog(b, reply);
    // Events are kept in order of arrival, since a test may look for one that came in during an
    // unrelated call.
    if (!reply["method"].IsNull()) b.events.push_back(std::move(reply));
  }
  std::fprintf(stderr, "%s: no answer\n", method.c_str());
  return Json{};
}

[[noreturn]] void RunBrowser(const std::string& profileDir, int toBrowser, int fromBrowser, int width, int height) {
  // The protocol's pipe is file descriptors 3 (commands in) and 4 (answers out).
  ::dup2(toBrowser, 3);
  ::dup2(fromBrowser, 4);
  const int quiet = ::open("/dev/null", O_WRONLY);
  if (quiet >= 0) ::dup2(quiet, 2);
  std::vector<std::string> args = {BrowserPath(), "--headless", "--disable-gpu", "--no-first-run",
                                   "--disable-background-networking", "--disable-component-update",
                                   "--disable-sync", "--disable-quic", "--remote-debugging-pipe",
                                   "--user-data-dir=" + profileDir,
                                   "--window-size=" + std::to_string(width) + "," + std::to_string(height),
                                   "about:blank"};
  // As root the browser refuses to start inside its own sandbox.
  if (::geteuid() == 0) args.push_back("--no-sandbox");
  // These pointers lead into the strings of args, so the list must be complete first: a later
  // push_back could move the strings and leave the pointers dangling.
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  ::execv(argv[0], argv.data());
  // Reached only if execv failed. _exit skips the exit handlers and buffered output that the child
  // copied from the test process.
  _exit(127);
}

bool AttachTo(Browser& b, const std::string& target) {
  if (target.empty()) return false;
  b.target = target;
  // With flatten, the tab's messages travel over the same pipe and are told apart by their
  // sessionId.
  b.session = CallBrowser(b, "Target.attachToTarget", "{\"targetId\":" + JsonQuote(target) + ",\"flatten\":true}")["sessionId"].text;
  return !b.session.empty();
}

// Takes the last page the browser lists, and opens a blank one if it lists none.
bool AttachToPage(Browser& b) {
  const Json targets = CallBrowser(b, "Target.getTargets");
  std::string target;
  for (const Json& t : targets["targetInfos"].items) {
    if (t["type"].text == "page") target = t["targetId"].text;
  }
  if (target.empty()) target = CallBrowser(b, "Target.createTarget", "{\"url\":\"about:blank\"}")["targetId"].text;
  return AttachTo(b, target);
}

}  // namespace

std::string BrowserPath() {
  for (const char* path : {"/usr/bin/chromium", "/usr/bin/chromium-browser"}) {
    if (::access(path, X_OK) == 0) return path;
  }
  return "";
}

bool StartBrowser(Browser& b, const std::string& profileDir, const std::string& downloadDir, int width, int height) {
  // In each pair, index 0 is the reading end and index 1 the writing end.
  int toPipe[2], fromPipe[2];
  if (BrowserPath().empty() || ::pipe(toPipe) != 0 || ::pipe(fromPipe) != 0) return false;
  b.profile = profileDir;
  b.pid = ::fork();
  if (b.pid < 0) return false;
  if (b.pid == 0) {
    ::close(toPipe[1]);
    ::close(fromPipe[0]);
    RunBrowser(profileDir, toPipe[0], fromPipe[1], width, height);
  }
  ::close(toPipe[0]);
  ::close(fromPipe[1]);
  // The parent keeps one end of each pipe, marked close-on-exec so that servers started later
  // don't inherit it and hold the pipe open.
  b.toBrowser = toPipe[1];
  b.fromBrowser = fromPipe[0];
  ::fcntl(b.toBrowser, F_SETFD, FD_CLOEXEC);
  ::fcntl(b.fromBrowser, F_SETFD, FD_CLOEXEC);
  if (!AttachToPage(b)) return false;
  CallBrowser(b, "Browser.setDownloadBehavior",
              "{\"behavior\":\"allow\",\"downloadPath\":" + JsonQuote(downloadDir) + ",\"eventsEnabled\":true}");
  // Load and dialog events are sent only after Page.enable, and it counts for this session alone,
  // so OpenTab repeats it.
  Call(b, "Page.enable");
  Call(b, "Runtime.enable");
  return true;
}

// Later page calls go to the new tab. An empty context means the browser's default one.
bool OpenTab(Browser& b, const std::string& context) {
  const std::string params = context.empty() ? "" : ",\"browserContextId\":" + JsonQuote(context);
  if (!AttachTo(b, CallBrowser(b, "Target.createTarget", "{\"url\":\"about:blank\"" + params + "}")["targetId"].text)) return false;
  Call(b, "Page.enable");
  Call(b, "Runtime.enable");
  return true;
}

std::string NewPrivateContext(Browser& b) {
  return CallBrowser(b, "Target.createBrowserContext", "{\"disposeOnDetach\":true}")["browserContextId"].text;
}

bool CloseTab(Browser& b, const std::string& target) {
  return CallBrowser(b, "Target.closeTarget", "{\"targetId\":" + JsonQuote(target) + "}")["success"].boolean;
}

void StopBrowser(Browser& b) {
  if (b.pid > 0) {
    CallBrowser(b, "Browser.close");
    // Gives the browser about five seconds to exit by itself, in 500 rounds of 10 ms, before it is
    // killed. Setting pid to -1 once it is reaped keeps the kill below from hitting a reused
    // process id.
    for (int waited = 0; waited < 5000; waited += 10) {
      if (::waitpid(b.pid, nullptr, WNOHANG) == b.pid) {
        b.pid = -1;
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (b.pid > 0) {
      ::kill(b.pid, SIGKILL);
      ::waitpid(b.pid, nullptr, 0);
    }
  }
  if (b.toBrowser >= 0) ::close(b.toBrowser);
  if (b.fromBrowser >= 0) ::close(b.fromBrowser);
  b = Browser{};
}

Json Call(Browser& b, const std::string& method, const std::string& params) { return Send(b, method, params, true); }

Json CallBrowser(Browser& b, const std::string& method, const std::string& params) {
  return Send(b, method, params, false);
}

void PumpEvents(Browser& b, int ms) {
  const Clock::time_point start = Clock::now();
  std::string message;
  while (ReadMessage(b, message, ms - MsSince(start))) {
    Json event = ParseJson(message);
    if (!event["method"].IsNull()) b.events.push_back(std::move(event));
  }
}

// Promises are awaited and the result comes back as a JSON value. If the expression throws, the
// description goes to stderr and an empty Json is returned.
Json Evaluate(Browser& b, const std::string& expression) {
  const std::string where = b.context != 0 ? ",\"contextId\":" + std::to_string(b.context) : "";
  const Json result = Call(b, "Runtime.evaluate",
                           "{\"expression\":" + JsonQuote(expression) + ",\"returnByValue\":true,\"awaitPromise\":true" +
                               where + "}");
  if (!result["exceptionDetails"].IsNull()) {
    std::fprintf(stderr, "page: %s\n", result["exceptionDetails"]["exception"]["description"].text.c_str());
    return Json{};
  }
  return result["result"]["value"];
}

// Affects only documents created afterwards, so it has to come before Navigate.
void AddStartScript(Browser& b, const std::string& source) {
  Call(b, "Page.addScriptToEvaluateOnNewDocument", "{\"source\":" + JsonQuote(source) + "}");
}

bool Navigate(Browser& b, const std::string& url) {
  // Counted before the call, because the load event can arrive while Send is still waiting for the
  // navigation's reply. Starting at this index also leaves out loads of earlier pages.
  const size_t seen = b.events.size();
  if (Call(b, "Page.navigate", "{\"url\":" + JsonQuote(url) + "}").IsNull()) return false;
  return WaitForLoad(b, seen);
}

bool WaitForLoad(Browser& b, size_t seen) {
  for (int waited = 0; waited < CallTimeoutMs; waited += 20) {
    for (size_t i = seen; i < b.events.size(); ++i) {
      if (b.events[i]["method"].text == "Page.loadEventFired" && b.events[i]["sessionId"].text == b.session) return true;
    }
    PumpEvents(b, 20);
  }
  return false;
}

namespace {

bool StartServer(SiteServer& s, const std::string& folder, bool precompressed) {
  // The log lies beside the served folder, not in it, and each kind of server has its own.
  s.log = folder + "/../server" + (precompressed ? "-precompressed" : "") + ".log";
  s.pid = ::fork();
  if (s.pid < 0) return false;
  if (s.pid == 0) {
    const int out = ::open(s.log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (out < 0 || ::chdir(folder.c_str()) != 0) _exit(127);
    ::dup2(out, 1);
    ::dup2(out, 2);
    if (precompressed) {
      const std::string script = std::string(TAV_SOURCE_DIR) + "/tools/web/serve_precompressed.py";
      ::execlp("python3", "python3", "-u", script.c_str(), folder.c_str(), "0", nullptr);
    } else {
      ::execlp("python3", "python3", "-u", "-m", "http.server", "--bind", "127.0.0.1", "0", nullptr);
    }
    _exit(127);
  }
  // "Serving HTTP on 127.0.0.1 port 41234 (http://127.0.0.1:41234/) ..."
  for (int waited = 0; waited < 10000; waited += 10) {
    // The log is read again from the start each round until the port shows up. Port 0 lets the
    // system choose a free one, and -u makes Python write the line at once. From "port 41234",
    // s.port becomes 41234; if the number isn't there yet, the read fails and the next round tries
    // again.
    std::ifstream in(s.log);
    std::string word;
    while (in >> word) {
      if (word == "port" && in >> s.port) return true;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

}  // namespace

bool StartSiteServer(SiteServer& s, const std::string& folder) { return StartServer(s, folder, false); }

bool StartPrecompressedServer(SiteServer& s, const std::string& folder) { return StartServer(s, folder, true); }

void StopSiteServer(SiteServer& s) {
  if (s.pid > 0) {
    ::kill(s.pid, SIGTERM);
    ::waitpid(s.pid, nullptr, 0);
  }
  s = SiteServer{};
}

// The path is given without a leading slash, as one is added here.
std::string SiteAddress(const SiteServer& s, const std::string& path) {
  return "http://127.0.0.1:" + std::to_string(s.port) + "/" + path;
}
