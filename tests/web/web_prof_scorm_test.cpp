// The teacher's page's SCORM package: the level just built there goes into it, the other
// numbers are the server's, and the zip is the one the package tool makes from the same
// files, byte for byte.
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "support/headless.h"
#include "web/page_driver.h"
#include "web/prof_page_fixture.h"

namespace {

// Builds level 2 in the browser from three models, downloads it, then has the page pack it. The
// package tool, run under node on the same site folder, packs that downloaded level for the zip
// that must be equal, and no level of its own for the one that must differ.
class ProfScorm : public ProfPageTest {
 protected:
  ProfScorm() : ProfPageTest(false, 60000) {}
  // The levels text is pasted into the command unquoted, so the caller brings its leading space
  // and its quotes. A nonzero exit gives an empty string.
  std::string PackageTool(const std::string& out, const std::string& levels) {
    const std::string command = "node '" + std::string(TAV_SOURCE_DIR) + "/tools/web/make-scorm.js' '" + page.site +
                                "' '" + out + "'" + levels + " >/dev/null";
    return std::system(command.c_str()) == 0 ? ReadWholeFile(out) : "";
  }
};

TEST_F(ProfScorm, TheLevelBuiltHereGoesIntoThePackageAsTheToolPacksIt) {
  std::vector<std::string> models;
  for (const auto& entry : std::filesystem::directory_iterator(std::string(TAV_SOURCE_DIR) + "/data/level1")) {
    if (entry.path().extension() == ".stl") models.push_back(entry.path().string());
  }
  // A directory is listed in no fixed order: sorted, the three models kept are the same at each
  // run.
  std::sort(models.begin(), models.end());
  models.resize(3);
  ASSERT_TRUE(ChooseFiles(page, "modeles", models));
  ASSERT_TRUE(WaitFor("TavProf.state().models.length === 3"));
  // A value set by script fires no change event, so one is sent by hand.
  Evaluate(page.browser, "document.getElementById('numero').value = '2', document.getElementById('numero').dispatchEvent(new Event('change')), 0");
  WebPressButton(page, "fabriquer");
  ASSERT_TRUE(WaitFor("!TavProf.state().building && !!TavProf.state().level"));
  const std::string level = DownloadFile(page, "telecharger-niveau", "TAV2.NBR");
  // 4848 bytes for each of the three models, 14544 in all.
  ASSERT_EQ(level.size(), 3u * 4848u);
  WriteWholeFile(folder + "/TAV2.NBR", level);

  Evaluate(page.browser, "document.getElementById('paquet-scorm').scrollIntoView(), 0");
  const std::string zip = DownloadFile(page, "paquet-scorm", "tav-scorm.zip");
  ASSERT_FALSE(zip.empty()) << PageText(page, "paquet-message");
  const char* shots = std::getenv("TAV_WEB_SHOTS");
  if (shots != nullptr && *shots != '\0') {
    EXPECT_TRUE(SavePageScreenshot(page, std::string(shots) + "/prof-paquet.png"));
  }
  // Compared from the first " : " on, leaving the words before it free.
  EXPECT_EQ(PageText(page, "paquet-message").substr(PageText(page, "paquet-message").find(" : ")),
            " : TAV1.NBR du serveur, TAV2.NBR fabriqué ici, TAV3.NBR du serveur, TAV4.NBR du serveur.");
  const std::string tool = PackageTool(folder + "/tool.zip", " '" + folder + "/TAV2.NBR'");
  ASSERT_FALSE(tool.empty());
  // Compared as a boolean, so that a failure prints the two sizes and not the zips' bytes.
  EXPECT_TRUE(zip == tool) << "the page's package differs from the tool's (" << zip.size() << " and " << tool.size() << " bytes)";
  EXPECT_FALSE(zip == PackageTool(folder + "/bundled.zip", "")) << "the level built is not in the package";
}

}  // namespace
