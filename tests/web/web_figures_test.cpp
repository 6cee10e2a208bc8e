// Figures of the page in headless Chromium, printed for the notes: the time from the
// page's loading to the title screen waiting for the pupil, the files transferred, the
// browser's CPU while the program waits, and the cost of one canvas write. The only check
// is that waiting for the pupil does not keep the page busy.
#include <dirent.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <thread>

#include <gtest/gtest.h>

#include "support/headless.h"
#include "web/page_driver.h"

namespace {

constexpr int IdleSeconds = 10;

struct ProcessInfo {
  int parent = 0;
  long long ticks = 0;  // user and system time of every thread
  std::string command;
};

bool ReadProcess(int pid, ProcessInfo& info) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!std::getline(stat, line)) return false;
  const size_t close = line.rfind(')');
  if (close == std::string::npos) return false;
  std::istringstream fields(line.substr(close + 2));
  std::string field;
  std::vector<std::string> f;
  while (fields >> field) f.push_back(field);
  if (f.size() < 13) return false;
  info.parent = std::stoi(f[1]);
  info.ticks = std::stoll(f[11]) + std::stoll(f[12]);
  // A renderer forked from the zygote shows its kind in a title that replaced its
  // arguments: the whole file is searched.
  std::ifstream cmd("/proc/" + std::to_string(pid) + "/cmdline");
  std::ostringstream text;
  text << cmd.rdbuf();
  info.command = text.str();
  return true;
}

// CPU ticks of the browser's processes, all of them and its renderers alone.
void BrowserTicks(int browser, long long& all, long long& renderers) {
  std::map<int, ProcessInfo> processes;
  if (DIR* proc = ::opendir("/proc")) {
    while (dirent* entry = ::readdir(proc)) {
      const int pid = std::atoi(entry->d_name);
      ProcessInfo info;
      if (pid > 0 && ReadProcess(pid, info)) processes[pid] = info;
    }
    ::closedir(proc);
  }
  all = renderers = 0;
  for (const auto& [pid, info] : processes) {
    int up = pid;
    while (up > 1 && up != browser) up = processes.count(up) ? processes[up].parent : 0;
    if (up != browser) continue;
    all += info.ticks;
    if (info.command.find("--type=renderer") != std::string::npos) renderers += info.ticks;
  }
}

struct Idle {
  double all;        // % of one core
  double renderers;
};

Idle MeasureIdle(WebPage& page) {
  long long all0 = 0, r0 = 0, all1 = 0, r1 = 0;
  BrowserTicks(page.browser.pid, all0, r0);
  std::this_thread::sleep_for(std::chrono::seconds(IdleSeconds));
  BrowserTicks(page.browser.pid, all1, r1);
  const double perCore = 100.0 / (static_cast<double>(::sysconf(_SC_CLK_TCK)) * IdleSeconds);
  return {static_cast<double>(all1 - all0) * perCore, static_cast<double>(r1 - r0) * perCore};
}

// The engine compiles the program's code again, optimised, in the background for some
// seconds after the start (longer on a loaded machine); that is not waiting. Waits until a
// second passes with the renderers all but still, a minute at most.
void SettleDown(WebPage& page) {
  for (int waited = 0; waited < 60; ++waited) {
    long long all0 = 0, r0 = 0, all1 = 0, r1 = 0;
    BrowserTicks(page.browser.pid, all0, r0);
    std::this_thread::sleep_for(std::chrono::seconds(1));
    BrowserTicks(page.browser.pid, all1, r1);
    if (r1 - r0 <= 1) return;
  }
}

double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// Canvas writes so far: the median time of whole frames and of bands of a few rows.
void PrintFrames(WebPage& page) {
  const Json frames = Evaluate(page.browser, "window.tavFrames");
  std::vector<double> whole, bands;
  for (const Json& f : frames.items) (f["rows"].Int() >= 480 ? whole : bands).push_back(f["ms"].number);
  std::printf("web figure: canvas writes: %zu whole frames, median %.3f ms; %zu bands of fewer rows, median %.3f ms\n",
              whole.size(), Median(whole), bands.size(), Median(bands));
}

void PrintTransfers(WebPage& page) {
  const Json files = Evaluate(page.browser,
      "performance.getEntriesByType('navigation').concat(performance.getEntriesByType('resource'))"
      ".map(e => [e.name.replace(/^.*\\//, '') || 'index.html', e.transferSize, e.encodedBodySize])");
  long long total = 0;
  for (const Json& f : files.items) {
    std::printf("web figure: transferred %-12s %8d bytes (body %d)\n", f.items[0].text.c_str(), f.items[1].Int(), f.items[2].Int());
    total += f.items[1].Int();
  }
  std::printf("web figure: transferred in all %lld bytes\n", total);
}

TEST(WebFigures, LoadIdleAndFrames) {
  if (BuiltSite().empty()) GTEST_SKIP() << "no web site built (TAV_WEB_SITE names build-web/site)";
  if (BrowserPath().empty()) GTEST_SKIP() << "no Chromium installed";
  PrepareDriver();
  WebPage page;
  const std::string folder = TempFolder();
  ASSERT_TRUE(PrepareTimedWebPage(page, folder));
  ASSERT_TRUE(LoadTav(page));
  std::printf("web figure: page load to the title screen waiting: %.0f ms (load event at %.0f ms)\n",
              Evaluate(page.browser, "TavPage.state().firstWaitMs").number,
              Evaluate(page.browser, "performance.getEntriesByType('navigation')[0].loadEventEnd").number);
  PrintTransfers(page);

  SettleDown(page);
  const Idle title = MeasureIdle(page);
  std::printf("web figure: idle at the title screen: browser %.2f %% of one core, renderer %.2f %%\n", title.all,
              title.renderers);
  WebClickIn(page, SuiteBox());
  const Idle name = MeasureIdle(page);
  std::printf("web figure: the name box, its cursor blinking: browser %.2f %%, renderer %.2f %%\n", name.all,
              name.renderers);
  PrintFrames(page);

  // The same browser showing a canvas drawn once, with no program behind it.
  WriteWholeFile(page.site + "/idle.html",
                 "<!DOCTYPE html><canvas id=c width=640 height=480></canvas><script>"
                 "document.getElementById('c').getContext('2d').fillRect(0, 0, 640, 480);</script>");
  ASSERT_TRUE(Navigate(page.browser, SiteAddress(page.server, "idle.html")));
  SettleDown(page);
  const Idle still = MeasureIdle(page);
  std::printf("web figure: a still canvas, for comparison: browser %.2f %%, renderer %.2f %%\n", still.all,
              still.renderers);
  CloseWebPage(page);
  EXPECT_LT(title.renderers, 5.0) << "the page keeps busy while the program waits for the pupil";
}

// A school's slow link, as the browser's network emulation makes it, an empty cache.
constexpr const char* SlowLink =
    "{\"offline\":false,\"latency\":100,\"downloadThroughput\":250000,\"uploadThroughput\":250000}";

struct Arrival {
  double titleMs = 0;      // the title screen waiting for the pupil, from the navigation
  long long toTitle = 0;   // bytes received by then
  long long withLevels = 0;
};

long long BytesReceived(WebPage& page) {
  return static_cast<long long>(Evaluate(page.browser,
      "performance.getEntriesByType('navigation').concat(performance.getEntriesByType('resource'))"
      ".reduce((n, e) => n + e.transferSize, 0)").number);
}

bool WaitForLevels(WebPage& page) {
  for (int waited = 0; waited < 30000; waited += 50) {
    if (Evaluate(page.browser, "performance.getEntriesByType('resource').filter(e => /NBR$/.test(e.name) && e.responseEnd > 0).length === 4").boolean) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

Arrival ArriveOnTheSlowLink(WebPage& page, const SiteServer& server) {
  Arrival a;
  if (!Navigate(page.browser, SiteAddress(server, "index.html")) || !WaitIdle(page, 60000)) return a;
  a.titleMs = Evaluate(page.browser, "TavPage.state().firstWaitMs").number;
  a.toTitle = BytesReceived(page);
  if (WaitForLevels(page)) a.withLevels = BytesReceived(page);
  return a;
}

TEST(WebFigures, TitleOnASlowLink) {
  if (BuiltSite().empty()) GTEST_SKIP() << "no web site built (TAV_WEB_SITE names build-web/site)";
  if (BrowserPath().empty()) GTEST_SKIP() << "no Chromium installed";
  PrepareDriver();
  WebPage page;
  const std::string folder = TempFolder();
  ASSERT_TRUE(PrepareTimedWebPage(page, folder));
  SiteServer packed;
  ASSERT_TRUE(StartPrecompressedServer(packed, page.site));
  WriteWholeFile(page.site + "/minimal.html",
                 "<!DOCTYPE html><canvas id=c width=640 height=480></canvas><script>"
                 "document.getElementById('c').getContext('2d').fillRect(0, 0, 640, 480);</script>");
  Call(page.browser, "Network.enable");
  Call(page.browser, "Network.setCacheDisabled", "{\"cacheDisabled\":true}");
  Call(page.browser, "Network.emulateNetworkConditions", SlowLink);
  ASSERT_TRUE(Navigate(page.browser, SiteAddress(page.server, "minimal.html")));
  const double minimalMs = Evaluate(page.browser, "performance.getEntriesByType('navigation')[0].loadEventEnd").number;
  const Arrival plain = ArriveOnTheSlowLink(page, page.server);
  const Arrival precompressed = ArriveOnTheSlowLink(page, packed);
  std::printf("web figure: on a 2 Mbit/s link, 100 ms latency, empty cache: a minimal page loaded at %.0f ms\n", minimalMs);
  std::printf("web figure:   title waiting for the pupil at %.0f ms (plain server), %.0f ms (precompressed files)\n",
              plain.titleMs, precompressed.titleMs);
  std::printf("web figure:   bytes received to the title: %lld plain, %lld precompressed; with the levels: %lld, %lld\n",
              plain.toTitle, precompressed.toTitle, plain.withLevels, precompressed.withLevels);
  StopSiteServer(packed);
  CloseWebPage(page);
  EXPECT_GT(precompressed.toTitle, 0);
  EXPECT_LT(precompressed.withLevels * 2, plain.withLevels) << "the site's precompressed files are sent";
}

}  // namespace
