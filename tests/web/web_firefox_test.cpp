// A whole run of the web page in Firefox ESR, as many school machines have it, driven
// through WebDriver BiDi by firefox_run.mjs with trusted input: the run ends, its results
// are in the log the browser keeps, and the console shows no error.
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "e2e_driver.h"
#include "platform/cp437.h"
#include "support/headless.h"
#include "support/level_fixture.h"
#include "web/json.h"
#include "web/page_driver.h"

namespace {

const char* const FirefoxPath = "/usr/bin/firefox-esr";
const char* const NodePath = "/usr/bin/node";

// One step of the driver's plan as a JSON object: a click point of (320, 200) gives
// {"click":[320,200]}.
std::string ClickStep(const HitBox& box) {
  int x = 0, y = 0;
  ClickPoint(box, x, y);
  return "{\"click\":[" + std::to_string(x) + "," + std::to_string(y) + "]}";
}

// Runs the driver and returns what it printed.
std::string RunDriver(const std::vector<std::string>& args) {
  int out[2];
  if (::pipe(out) != 0) return "";
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(out[1], 1);
    ::close(out[0]);
    std::vector<char*> argv;
    // execv takes writable char pointers, so argv points into this copy, which must stay unchanged
    // and in scope until the call. The null pointer added last ends the list.
    std::vector<std::string> copy = args;
    for (std::string& a : copy) argv.push_back(a.data());
    argv.push_back(nullptr);
    ::execv(argv[0], argv.data());
    // Reached only when execv fails. _exit leaves without running the exit handlers or flushing
    // the stdio buffers inherited from the test process.
    _exit(127);
  }
  ::close(out[1]);
  std::string text;
  char chunk[4096];
  // The read returns 0 only once every write end is closed, hence the parent's own close above.
  // Reading to the end before waitpid keeps a long output from filling the pipe and blocking the
  // child for ever.
  for (ssize_t n = ::read(out[0], chunk, sizeof chunk); n > 0; n = ::read(out[0], chunk, sizeof chunk)) text.append(chunk, static_cast<size_t>(n));
  ::close(out[0]);
  ::waitpid(pid, nullptr, 0);
  return text;
}

// Two digits make one byte, so "4c6561" gives "Lea". An odd last digit is dropped, and a pair that
// does not start with a hex digit makes stoi throw.
std::string FromHex(const std::string& hex) {
  std::string bytes;
  for (size_t i = 0; i + 1 < hex.size(); i += 2) bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
  return bytes;
}

TEST(WebFirefox, WholeRunEndsLoggedWithoutAnError) {
  if (BuiltSite().empty()) GTEST_SKIP() << "no web site built (TAV_WEB_SITE names build-web/site)";
  if (::access(FirefoxPath, X_OK) != 0 || ::access(NodePath, X_OK) != 0) GTEST_SKIP() << "no Firefox ESR or no node";
  PrepareDriver();
  const std::string folder = TempFolder();
  const std::string site = folder + "/site", profile = folder + "/profile";
  std::filesystem::copy(BuiltSite(), site, std::filesystem::copy_options::recursive);
  std::filesystem::create_directories(profile);
  // The levels are written into the copy, so the built site keeps its own.
  for (int k = 1; k <= 4; ++k) WriteFixtureLevel(site + "/TAV" + std::to_string(k) + ".NBR", 1);
  SiteServer server;
  ASSERT_TRUE(StartSiteServer(server, site));
  const std::string plan = "[" + ClickStep(SuiteBox()) + ",{\"type\":\"Lea\"},{\"key\":\"Enter\"}," +
                           ClickStep(LevelRowBox(1)) + "," + ClickStep(QuitBox()) + "," + ClickStep(ConfirmOkBox()) +
                           "," + ClickStep(ResultsOkBox()) + "]";
  const std::string printed = RunDriver({NodePath, std::string(TAV_SOURCE_DIR) + "/tests/web/firefox_run.mjs",
                                         FirefoxPath, profile, SiteAddress(server, "index.html"), plan});
  // Stopped before the checks, since a failed ASSERT returns from the test at once.
  StopSiteServer(server);
  const Json result = ParseJson(printed);
  ASSERT_TRUE(result["failed"].IsNull()) << result["failed"].text;
  EXPECT_TRUE(result["ended"].boolean) << printed;
  const std::string log = FromHex(result["log"].text);
  // The searched texts are plain ASCII, so they are looked for in the raw bytes; Utf8 only makes
  // the log readable in a failure message.
  EXPECT_NE(log.find(" Lea    "), std::string::npos) << Utf8(log);
  EXPECT_NE(log.find(" Niveau 1 "), std::string::npos) << Utf8(log);
  EXPECT_NE(log.find("  SCORE :"), std::string::npos) << Utf8(log);
  EXPECT_TRUE(result["errors"].items.empty()) << printed;
  std::error_code ignored;
  if (!::testing::Test::HasFailure()) std::filesystem::remove_all(folder, ignored);
}

}  // namespace
