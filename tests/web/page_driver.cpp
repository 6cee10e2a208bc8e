/*
 * Drives the web page under test from C++: a copied site is served, a browser is started on it,
 * and each input goes out as DevTools events at coordinates worked out from the element's present
 * rectangle. The canvas inputs then wait for the page to report itself idle and append the
 * matching line to page.script, which a load of the exercise page starts afresh. Waiting is done
 * by polling, with a limit. The browser's session, target and context, with the frame's corner,
 * decide where calls and clicks land, so code that changes tab must put all of them back.
 */
#include "web/page_driver.h"

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include <gtest/gtest.h>

#include "platform/surface/surface.h"
#include "support/headless.h"

namespace {

// The canvas's own resolution, whatever size the page shows it at. PagePoint scales by it, and
// ReadCanvas gives an empty result for a canvas of another size.
constexpr int CanvasWidth = 640, CanvasHeight = 480;

// Before the page's own scripts: the clock fixed, the oscillators recorded.
const char* const StartScript = R"JS(
(() => {
  const RealDate = Date;
  const origin = new RealDate(2026, 2, 9, 9, 0, 0).getTime();
  const now = () => origin;
  class FixedDate extends RealDate {
    constructor(...args) { if (args.length === 0) super(now()); else super(...args); }
    static now() { return now(); }
  }
  window.Date = FixedDate;
  window.tavTones = [];
  const Context = window.AudioContext;
  if (!Context) return;
  const create = Context.prototype.createOscillator;
  Context.prototype.createOscillator = function () {
    const oscillator = create.call(this);
    const record = { hz: 0, ms: -1, started: 0, state: '' };
    const begin = oscillator.start.bind(oscillator), end = oscillator.stop.bind(oscillator);
    oscillator.start = (...args) => {
      record.hz = oscillator.frequency.value;
      record.type = oscillator.type;
      record.started = performance.now();
      record.state = this.state;
      window.tavTones.push(record);
      return begin(...args);
    };
    oscillator.stop = (...args) => {
      record.ms = Math.round(performance.now() - record.started);
      return end(...args);
    };
    return oscillator;
  };
})();
)JS";

// Every canvas write timed, for the figures.
const char* const FramesScript = R"JS(
(() => {
  window.tavFrames = [];
  const put = CanvasRenderingContext2D.prototype.putImageData;
  CanvasRenderingContext2D.prototype.putImageData = function (image, ...args) {
    const start = performance.now();
    const result = put.call(this, image, ...args);
    window.tavFrames.push({ rows: image.height, ms: performance.now() - start });
    return result;
  };
})();
)JS";

void Pause(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// In the coordinates of the browser's viewport, where mouse and touch events are aimed, with a
// frame's corner already added.
struct Rect {
  double left = 0, top = 0, width = 0, height = 0;
};

// getBoundingClientRect measures from the viewport of the document it runs in, so inside a frame
// the frame's corner must be added.
Rect ElementRect(WebPage& page, const std::string& id) {
  const Json r = Evaluate(page.browser, "(() => { const r = document.getElementById(" + JsonQuote(id) +
                                            ").getBoundingClientRect(); return [r.left, r.top, r.width, r.height]; })()");
  // Without four numbers, as when the element is missing, the rectangle is all zeros and the
  // frame's corner is left out.
  if (r.items.size() != 4) return {};
  return {page.frameLeft + r.items[0].number, page.frameTop + r.items[1].number, r.items[2].number, r.items[3].number};
}

// The middle of a canvas pixel in the page's coordinates.
void PagePoint(WebPage& page, int x, int y, double& px, double& py) {
  // The half pixel aims at the middle, so rounding can't fall on a neighbour. With the canvas at
  // left 10 and shown 1280 wide, x = 3 gives 10 + 3.5 * 1280 / 640 = 17.
  const Rect r = ElementRect(page, "ecran");
  px = r.left + (x + 0.5) * r.width / CanvasWidth;
  py = r.top + (y + 0.5) * r.height / CanvasHeight;
}

// buttons is the mask of those held once the event has happened: 1 for the left, 2 for the right,
// 0 after a release. pressed names the button that changed, and is ignored for a move.
void Mouse(WebPage& page, const char* type, double x, double y, int buttons, const char* pressed = "left") {
  const std::string button = std::string(type) == "mouseMoved" ? "none" : pressed;
  Call(page.browser, "Input.dispatchMouseEvent",
       "{\"type\":\"" + std::string(type) + "\",\"x\":" + std::to_string(x) + ",\"y\":" + std::to_string(y) +
           ",\"button\":\"" + button + "\",\"buttons\":" + std::to_string(buttons) + ",\"clickCount\":1}");
}

// script is the name used in script lines; key and code are what the page reads in its
// KeyboardEvent. An empty text marks a key that types no character.
struct KeyName {
  const char* script;
  const char* key;
  const char* code;
  int virtualKey;
  const char* text;
};

// WebKey sends a name that is not in this table as typed text, so a special key must be listed
// here to work.
const KeyName KeyNames[] = {
    {"Enter", "Enter", "Enter", 13, "\r"},     {"Space", " ", "Space", 32, " "},
    {"Backspace", "Backspace", "Backspace", 8, ""}, {"Escape", "Escape", "Escape", 27, ""},
    {"Insert", "Insert", "Insert", 45, ""},    {"Delete", "Delete", "Delete", 46, ""},
    {"Up", "ArrowUp", "ArrowUp", 38, ""},      {"Down", "ArrowDown", "ArrowDown", 40, ""},
    {"Left", "ArrowLeft", "ArrowLeft", 37, ""}, {"Right", "ArrowRight", "ArrowRight", 39, ""},
    {"PageUp", "PageUp", "PageUp", 33, ""},    {"PageDown", "PageDown", "PageDown", 34, ""},
    {"Home", "Home", "Home", 36, ""},          {"End", "End", "End", 35, ""},
};

// Sends the press and the release. A key with text goes as keyDown, which also types the
// character; one without, such as Left, goes as rawKeyDown.
void DispatchKey(WebPage& page, const std::string& key, const std::string& code, int virtualKey,
                 const std::string& text) {
  std::string params = "\"key\":" + JsonQuote(key) + ",\"code\":" + JsonQuote(code) +
                       ",\"windowsVirtualKeyCode\":" + std::to_string(virtualKey);
  const std::string down = text.empty() ? "rawKeyDown" : "keyDown";
  Call(page.browser, "Input.dispatchKeyEvent",
       "{\"type\":\"" + down + "\"," + params + (text.empty() ? "" : ",\"text\":" + JsonQuote(text)) + "}");
  Call(page.browser, "Input.dispatchKeyEvent", "{\"type\":\"keyUp\"," + params + "}");
}

// Splits UTF-8 text into its characters.
std::vector<std::string> Characters(const std::string& utf8) {
  std::vector<std::string> out;
  for (size_t i = 0; i < utf8.size();) {
    size_t n = 1;
    // Read as unsigned, since a plain char may be negative and would fail each comparison. The
    // lead byte gives the length: é is C3 A9, and C3 is at least C0 but below E0, so two bytes are
    // taken.
    const auto lead = static_cast<unsigned char>(utf8[i]);
    if (lead >= 0xF0) n = 4;
    else if (lead >= 0xE0) n = 3;
    else if (lead >= 0xC0) n = 2;
    out.push_back(utf8.substr(i, n));
    i += n;
  }
  return out;
}

// Each script line of keys ("key Right\n"...) as key presses.
void KeysFromScript(WebPage& page, const std::string& lines) {
  size_t at = 0;
  while (at < lines.size()) {
    const size_t end = lines.find('\n', at);
    const std::string line = lines.substr(at, end - at);
    // A last line without a newline is still played: find gives npos, substr stops at the end of
    // the text, and the loop then ends.
    at = end == std::string::npos ? lines.size() : end + 1;
    if (line.rfind("key ", 0) == 0) WebKey(page, line.substr(4));
  }
}

// The error_code overloads turn a failed copy into false instead of an exception. Files already in
// the destination are overwritten, and others there are left.
bool CopySite(const std::string& from, const std::string& to) {
  std::error_code error;
  std::filesystem::create_directories(to, error);
  std::filesystem::copy(from, to, std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing, error);
  return !error;
}

}  // namespace

std::string BuiltSite() {
  const char* site = std::getenv("TAV_WEB_SITE");
  if (site == nullptr || *site == '\0') return "";
  // A folder without tav.wasm counts as no site.
  return std::filesystem::exists(std::string(site) + "/tav.wasm") ? site : "";
}

namespace {

// Stops at the first step that fails. A server started before the browser failed keeps running
// until CloseWebPage.
bool StartWebPage(WebPage& page, const std::string& folder) {
  page.folder = folder;
  page.site = folder + "/site";
  if (!CopySite(BuiltSite(), page.site)) return false;
  if (!StartSiteServer(page.server, page.site)) return false;
  return StartBrowser(page.browser, folder + "/profile", folder + "/downloads");
}

}  // namespace

bool PrepareWebPage(WebPage& page, const std::string& folder) {
  if (!StartWebPage(page, folder)) return false;
  // Must come before the first LoadTav: the script acts on pages loaded after it is added.
  AddStartScript(page.browser, StartScript);
  return true;
}

bool PrepareTimedWebPage(WebPage& page, const std::string& folder) {
  if (!StartWebPage(page, folder)) return false;
  // StartScript is left out here, so window.tavTones does not exist in these pages.
  AddStartScript(page.browser, FramesScript);
  return true;
}


// The start script is added again because it belongs to a tab's session. The evaluation context
// and the frame's corner keep their old values; the caller resets them if they pointed into a
// frame.
bool OpenWebTab(WebPage& page, const std::string& context) {
  if (!OpenTab(page.browser, context)) return false;
  AddStartScript(page.browser, StartScript);
  return true;
}

void UseWebTab(WebPage& page, const std::string& session, const std::string& target) {
  // Set before the call below, which goes to whatever session is current.
  page.browser.session = session;
  page.browser.target = target;
  Call(page.browser, "Page.bringToFront");
}

void CloseWebPage(WebPage& page) {
  StopBrowser(page.browser);
  StopSiteServer(page.server);
}

bool LoadTav(WebPage& page, const std::string& query) {
  // True for "c" and "c&sans", false for "sans" and also for "sans&c": the c must come first.
  page.keyboard = query == "c" || query.rfind("c&", 0) == 0;
  page.query = query;
  page.script.clear();
  if (!Navigate(page.browser, SiteAddress(page.server, "index.html" + (query.empty() ? "" : "?" + query)))) return false;
  return WaitIdle(page);
}

bool PressAndReload(WebPage& page, const std::string& id) {
  // Counted before the press, so that a load event read while the click is being sent still counts
  // as new.
  const size_t seen = page.browser.events.size();
  WebPressButton(page, id);
  page.script.clear();
  return WaitForLoad(page.browser, seen) && WaitIdle(page);
}

bool ReloadTav(WebPage& page) {
  const size_t seen = page.browser.events.size();
  Call(page.browser, "Page.reload");
  page.script.clear();
  return WaitForLoad(page.browser, seen) && WaitIdle(page);
}

// The limit adds up the pauses alone, so the time spent evaluating comes on top. A timeout records
// a test failure; a run that has ended returns false without one.
bool WaitIdle(WebPage& page, int timeoutMs) {
  for (int waited = 0; waited < timeoutMs; waited += 5) {
    // While the page is still loading, this may give a null value, whose members read as false and
    // 0; that counts as not idle, and polling goes on.
    const Json state = Evaluate(page.browser, "TavPage.state()");
    if (state["ended"].boolean) return false;
    if (state["started"].boolean && state["waiting"].boolean && state["queued"].Int() == 0) return true;
    Pause(5);
  }
  ADD_FAILURE() << "the page's program never came to wait for the pupil; the page says: " << PageText(page, "message");
  return false;
}

bool RunEnded(WebPage& page) { return Evaluate(page.browser, "TavPage.state().ended").boolean; }

// The page sends one letter per pixel, lettering colours in order of first appearance, plus the
// list of colours. Each colour is then looked up in the palette once, not for each of the 307,200
// pixels.
std::vector<int> ReadCanvas(WebPage& page) {
  const Json shot = Evaluate(page.browser, R"JS((() => {
    const c = document.getElementById('ecran');
    const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
    const seen = new Map(), out = [];
    for (let i = 0; i < c.width * c.height; i++) {
      const rgb = (d[4 * i] << 16) | (d[4 * i + 1] << 8) | d[4 * i + 2];
      if (!seen.has(rgb)) seen.set(rgb, seen.size);
      out.push(String.fromCharCode(65 + seen.get(rgb)));
    }
    return { width: c.width, height: c.height, colours: [...seen.keys()], pixels: out.join('') };
  })())JS");
  if (shot["width"].Int() != CanvasWidth || shot["height"].Int() != CanvasHeight) return {};
  std::vector<int> index;
  for (const Json& colour : shot["colours"].items) {
    const auto rgb = static_cast<uint32_t>(colour.number);
    int found = -1;
    for (int c = 0; c < 16 && found < 0; ++c) {
      const auto& p = Graph.palette[static_cast<size_t>(c)];
      // Packed as the script packs it, red highest: 255, 0, 0 is 16711680 on both sides. When two
      // palette entries share a colour, the lower index wins.
      if ((uint32_t{p[0]} << 16 | uint32_t{p[1]} << 8 | p[2]) == rgb) found = c;
    }
    index.push_back(found);
  }
  std::vector<int> pixels;
  pixels.reserve(shot["pixels"].text.size());
  for (const char c : shot["pixels"].text) pixels.push_back(index[static_cast<size_t>(c - 65)]);
  return pixels;
}

void WebClickAt(WebPage& page, int x, int y) {
  double px = 0, py = 0;
  PagePoint(page, x, y, px, py);
  Mouse(page, "mousePressed", px, py, 1);
  Mouse(page, "mouseReleased", px, py, 0);
  // Canvas pixels are recorded, not page coordinates, so the line does not depend on how large the
  // page shows the canvas.
  page.script += "click " + std::to_string(x) + " " + std::to_string(y) + "\n";
  WaitIdle(page);
}

void WebRightClickAt(WebPage& page, int x, int y) {
  double px = 0, py = 0;
  PagePoint(page, x, y, px, py);
  Mouse(page, "mousePressed", px, py, 2, "right");
  Mouse(page, "mouseReleased", px, py, 0, "right");
  // Written as two lines, for instance "press 10 20 right" then "release", since the click line
  // names no button.
  page.script += "press " + std::to_string(x) + " " + std::to_string(y) + " right\nrelease\n";
  WaitIdle(page);
}

void WebTapAt(WebPage& page, int x, int y) {
  double px = 0, py = 0;
  PagePoint(page, x, y, px, py);
  const std::string point = "[{\"x\":" + std::to_string(px) + ",\"y\":" + std::to_string(py) + "}]";
  Call(page.browser, "Input.dispatchTouchEvent", "{\"type\":\"touchStart\",\"touchPoints\":" + point + "}");
  // The protocol wants an empty list of points when the last finger lifts. The tap is recorded as
  // a click, the same line a mouse click leaves.
  Call(page.browser, "Input.dispatchTouchEvent", "{\"type\":\"touchEnd\",\"touchPoints\":[]}");
  page.script += "click " + std::to_string(x) + " " + std::to_string(y) + "\n";
  WaitIdle(page);
}

void WebClickIn(WebPage& page, const HitBox& box) {
  if (!page.keyboard) {
    int x = 0, y = 0;
    // When ClickPoint finds no point, nothing is clicked and no failure is recorded here.
    if (ClickPoint(box, x, y)) WebClickAt(page, x, y);
    return;
  }
  int x = 0, y = 0;
  // The pointer's place is read from the picture each time, so no position is kept between calls.
  if (!FindKeyboardPointer(ReadCanvas(page), x, y)) {
    ADD_FAILURE() << "no keyboard pointer on the canvas";
    return;
  }
  // Each key goes through WebKey, so it is recorded and waited for before the next one.
  KeysFromScript(page, PointerKeys(x, y, box));
  WebKey(page, "Enter");
}

void WebKey(WebPage& page, const std::string& name) {
  bool named = false;
  for (const KeyName& k : KeyNames) {
    if (name == k.script) {
      DispatchKey(page, k.key, k.code, k.virtualKey, k.text);
      named = true;
    }
  }
  // A single character such as é is sent as its own key and text, with no code and a virtual key
  // of 0.
  if (!named) DispatchKey(page, name, "", 0, name);
  page.script += "key " + name + "\n";
  WaitIdle(page);
}

void WebType(WebPage& page, const std::string& utf8) {
  for (const std::string& c : Characters(utf8)) WebKey(page, c);
}

// Returns once the button is released, without waiting for the program or adding a script line;
// callers do their own waiting.
void WebPressButton(WebPage& page, const std::string& id) {
  // Scrolled to first, as the teacher scrolls a long page to reach it.
  Evaluate(page.browser, "document.getElementById(" + JsonQuote(id) + ").scrollIntoView({block: 'center'}), 0");
  // Measured after the scroll, which changes where the button lies in the viewport.
  const Rect r = ElementRect(page, id);
  const double x = r.left + r.width / 2, y = r.top + r.height / 2;
  Mouse(page, "mouseMoved", x, y, 0);
  Mouse(page, "mousePressed", x, y, 1);
  Mouse(page, "mouseReleased", x, y, 0);
}

bool WebChooseOption(WebPage& page, const std::string& menu, const std::string& value, const std::string& settled) {
  const auto shown = [&] { return Evaluate(page.browser, "(" + menu + ").value").text; };
  // -1 when no option has that value: the loop then presses up until its tries run out, and the
  // result is false.
  const int wanted = Evaluate(page.browser, "Array.from((" + menu + ").options).findIndex(function (o) { return o.value === " +
                                                JsonQuote(value) + "; })").Int();
  // Eight keys at most, so an option further away than that is not reached. From index 0 to index
  // 2 takes two downs; a menu already showing the value gets no key.
  for (int tries = 0; tries < 8 && shown() != value; ++tries) {
    Evaluate(page.browser, "(" + menu + ").focus(), 0");
    const bool down = Evaluate(page.browser, "(" + menu + ").selectedIndex").Int() < wanted;
    DispatchKey(page, down ? "ArrowDown" : "ArrowUp", down ? "ArrowDown" : "ArrowUp", down ? 40 : 38, "");
    for (int waited = 0; waited < 10000 && !Evaluate(page.browser, settled).boolean; waited += 20) Pause(20);
  }
  return shown() == value;
}

bool OpenTeacherPage(WebPage& page) {
  if (!Navigate(page.browser, SiteAddress(page.server, "prof.html"))) return false;
  for (int waited = 0; waited < 30000; waited += 20) {
    // The load event can come before the page's script has set up TavProf; the typeof test keeps
    // the expression from throwing until then.
    if (Evaluate(page.browser, "typeof TavProf === 'object' && TavProf.state().ready").boolean) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return false;
}

std::string DownloadLog(WebPage& page) {
  if (!OpenTeacherPage(page)) return "";
  const std::string log = DownloadFile(page, "telecharger-journal", "TAV.BIL");
  // The teacher's page took the exercise's place in this tab, so the exercise is opened again with
  // its last query, which also empties page.script.
  LoadTav(page, page.query);
  return log;
}

std::string DownloadLogInAnotherTab(WebPage& page) {
  const std::string session = page.browser.session, target = page.browser.target;
  const int context = page.browser.context;
  const double frameLeft = page.frameLeft, frameTop = page.frameTop;
  std::string log;
  if (OpenWebTab(page)) {
    const std::string teachers = page.browser.target;
    // The saved context and corner belong to a frame of the first tab and mean nothing in the new
    // one.
    page.browser.context = 0;
    page.frameLeft = page.frameTop = 0;
    if (OpenTeacherPage(page)) log = DownloadFile(page, "telecharger-journal", "TAV.BIL");
    CloseTab(page.browser, teachers);
  }
  // Done whether or not the download worked, so the caller goes on in its own tab. page.script is
  // untouched, as nothing above records input.
  UseWebTab(page, session, target);
  page.browser.context = context;
  page.frameLeft = frameLeft;
  page.frameTop = frameTop;
  return log;
}

std::string DownloadFile(WebPage& page, const std::string& buttonId, const std::string& name) {
  // A new folder for each download, downloads-1 then downloads-2, so a second file of the same
  // name cannot be mistaken for the first.
  const std::string folder = page.folder + "/downloads-" + std::to_string(++page.downloads);
  std::filesystem::create_directories(folder);
  CallBrowser(page.browser, "Browser.setDownloadBehavior",
              "{\"behavior\":\"allow\",\"downloadPath\":" + JsonQuote(folder) + ",\"eventsEnabled\":true}");
  // Events from here on are searched, so an earlier download's completion is not taken for this
  // one.
  const size_t seen = page.browser.events.size();
  WebPressButton(page, buttonId);
  for (int waited = 0; waited < 10000; waited += 20) {
    for (size_t i = seen; i < page.browser.events.size(); ++i) {
      const Json& e = page.browser.events[i];
      if (e["method"].text == "Browser.downloadProgress" && e["params"]["state"].text == "completed") {
        return ReadWholeFile(folder + "/" + name);
      }
    }
    PumpEvents(page.browser, 20);
  }
  ADD_FAILURE() << name << " was not downloaded";
  return "";
}

namespace {

// Gathers six bits a character and puts out a byte once eight are there. For "TWFu", T is 19 and W
// is 22: 19 * 64 + 22 = 1238, and 1238 >> 4 = 77, "M", with four bits carried on.
std::string DecodeBase64(const std::string& text) {
  std::string out;
  unsigned value = 0;
  int bits = 0;
  for (const char c : text) {
    int v = -1;
    if (c >= 'A' && c <= 'Z') v = c - 'A';
    else if (c >= 'a' && c <= 'z') v = c - 'a' + 26;
    else if (c >= '0' && c <= '9') v = c - '0' + 52;
    else if (c == '+') v = 62;
    else if (c == '/') v = 63;
    // Skips the = padding and line breaks. Bits left over at the end, fewer than eight, are
    // dropped.
    if (v < 0) continue;
    value = (value << 6) | static_cast<unsigned>(v);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out += static_cast<char>((value >> bits) & 0xFF);
    }
  }
  return out;
}

}  // namespace

bool SavePageScreenshot(WebPage& page, const std::string& path) {
  const Json shot = Call(page.browser, "Page.captureScreenshot", "{\"format\":\"png\"}");
  if (shot["data"].text.empty()) return false;
  WriteWholeFile(path, DecodeBase64(shot["data"].text));
  return true;
}

bool ChooseFiles(WebPage& page, const std::string& inputId, const std::vector<std::string>& paths) {
  const int root = Call(page.browser, "DOM.getDocument")["root"]["nodeId"].Int();
  const int node = Call(page.browser, "DOM.querySelector",
                        "{\"nodeId\":" + std::to_string(root) + ",\"selector\":" + JsonQuote("#" + inputId) + "}")["nodeId"].Int();
  // The protocol answers node 0 when the selector matches nothing.
  if (node == 0) return false;
  std::string files;
  for (const std::string& path : paths) files += (files.empty() ? "" : ",") + JsonQuote(path);
  // Success brings an empty object, not a null value, so IsNull tells an error apart.
  return !Call(page.browser, "DOM.setFileInputFiles", "{\"nodeId\":" + std::to_string(node) + ",\"files\":[" + files + "]}").IsNull();
}

std::string PageText(WebPage& page, const std::string& id) {
  return Evaluate(page.browser, "document.getElementById(" + JsonQuote(id) + ").textContent").text;
}

// The text must match exactly, spaces included. A timeout records a failure showing what the
// element says instead.
bool WaitForText(WebPage& page, const std::string& id, const std::string& text) {
  for (int waited = 0; waited < 10000; waited += 20) {
    if (PageText(page, id) == text) return true;
    Pause(20);
  }
  ADD_FAILURE() << "the page's " << id << " says \"" << PageText(page, id) << "\", not \"" << text << "\"";
  return false;
}
