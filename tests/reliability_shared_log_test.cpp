// A class on one network folder: several real programs append to one TAV.BIL at the same
// time, some killed (SIGKILL) at random moments, then several programs start together
// and take up what the killed ones left. Every run's lines must stand together in the
// log, each block the very lines that run would have written alone (the killed ones' cut
// after a whole line), none twice; every byte already in the log is kept.
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "reliability_support.h"
#include "support/headless.h"
#include "support/level_fixture.h"
#include "support/run_folder_test.h"

namespace {

std::string HeaderStart(const std::string& name) { return " " + name + "    "; }

// The log after its earlier bytes, cut into blocks, each from one header to the next.
std::vector<std::string> Blocks(const std::string& rest, const std::vector<std::string>& names) {
  std::vector<std::string> blocks;
  for (size_t at = 0; at < rest.size();) {
    size_t end = rest.find("\r\n", at);
    end = end == std::string::npos ? rest.size() : end + 2;
    bool header = false;
    for (const std::string& name : names) header = header || rest.compare(at, HeaderStart(name).size(), HeaderStart(name)) == 0;
    if (header || blocks.empty()) blocks.emplace_back();
    blocks.back() += rest.substr(at, end - at);
    at = end;
  }
  return blocks;
}

class SharedLog : public RunFolderTest {
 protected:
  int Start(const std::string& tag, const std::string& script) {
    const std::string path = folder + "/script-" + tag + ".txt";
    WriteWholeFile(path, script);
    return StartBinary(folder, path, {});
  }
  bool JournalsLeft() const {
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
      if (entry.path().extension() == ".run") return true;
    }
    return false;
  }
};

TEST_F(SharedLog, RunsAtTheSameTimeAndKilledOnesKeepEachRunTogether) {
  // One run alone: its block, and how long a run takes. Names of one length make the
  // same run: the virtual clock, and the shuffle it seeds, move on with each key.
  const auto solo = std::chrono::steady_clock::now();
  const ChildResult alone = FinishChild(Start("alone", WholeRun("ELEVEZ")), folder, {});
  ASSERT_EQ(alone.code, 0) << alone.err;
  const auto length = std::chrono::steady_clock::now() - solo;
  const std::string soloBlock = ReadWholeFile(folder + "/TAV.BIL");
  ASSERT_EQ(CheckResultsLog(soloBlock), "");
  WriteWholeFile(folder + "/TAV.BIL", EarlierRun());

  const std::vector<std::string> names = {"ELEVEA", "ELEVEB", "ELEVEC", "ELEVED", "ELEVEE", "ELEVEF", "ELEVEG", "ELEVEH"};
  std::map<std::string, std::string> expected;
  for (const std::string& name : names) {
    expected[name] = soloBlock;
    expected[name].replace(0, HeaderStart("ELEVEZ").size(), HeaderStart(name));
  }
  const unsigned seed = static_cast<unsigned>(::testing::UnitTest::GetInstance()->random_seed()) + 12;
  std::mt19937 random(seed);
  for (int round = 0; round < 4; ++round) {
    const std::string before = ReadWholeFile(folder + "/TAV.BIL");
    std::map<std::string, int> pids;
    std::vector<std::pair<std::chrono::steady_clock::duration, std::string>> kills;
    for (const std::string& name : names) {
      pids[name] = Start(name, WholeRun(name));
      if (random() % 2 == 0) kills.emplace_back(length * (random() % 150) / 100, name);
    }
    std::sort(kills.begin(), kills.end());
    const auto started = std::chrono::steady_clock::now();
    for (const auto& [when, name] : kills) {
      std::this_thread::sleep_until(started + when);
      ::kill(pids[name], SIGKILL);
    }
    std::map<std::string, int> codes;
    for (const std::string& name : names) codes[name] = FinishChild(pids[name], folder, {}).code;
    // Three programs start at once where the killed ones left their journals.
    std::vector<int> starts;
    for (int k = 0; k < 3; ++k) starts.push_back(Start("start" + std::to_string(k), "close\n"));
    for (const int pid : starts) EXPECT_EQ(FinishChild(pid, folder, {}).code, 0);

    const std::string log = ReadWholeFile(folder + "/TAV.BIL");
    const std::string context = "round " + std::to_string(round) + ", seed " + std::to_string(seed);
    ASSERT_EQ(log.compare(0, before.size(), before), 0) << context << ": an earlier byte changed";
    ASSERT_EQ(CheckResultsLog(log, nullptr, true), "") << context << "\n" << log;
    EXPECT_FALSE(JournalsLeft()) << context;
    std::map<std::string, int> seen;
    for (const std::string& block : Blocks(log.substr(before.size()), names)) {
      const std::string name = block.substr(1, block.find("    ") - 1);
      ASSERT_EQ(expected.count(name), 1u) << context << ": a block without its header\n" << block;
      EXPECT_EQ(++seen[name], 1) << context << ": " << name << " twice";
      if (codes[name] == 0) {
        EXPECT_EQ(block, expected[name]) << context << ": " << name;
      } else {
        EXPECT_EQ(expected[name].compare(0, block.size(), block), 0) << context << ": " << name << "\n" << block;
      }
    }
    for (const std::string& name : names) {
      if (codes[name] == 0) {
        EXPECT_EQ(seen[name], 1) << context << ": the finished run of " << name << " is missing";
      }
    }
  }
}

}  // namespace
