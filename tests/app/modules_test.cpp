// The module table: every module that owns pictures or sounds joins the game
// through its entry. A module whose line is forgotten shows up here: a
// picture that stays lost after the display came back, a surface or a player
// still alive after its owners released theirs, a temporary file left behind.
#include "app/modules.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "app/states.h"
#include "audio/sound_player.h"
#include "gfx/display.h"
#include "platform/display.h"
#include "platform/files.h"
#include "platform/window.h"
#include "tests/support/fixtures.h"

namespace {

TEST(ModuleTableTest, EveryEntryIsLoadedByItsGroupOrItsScreenAndKeepsOneConventionOfHooks) {
  int groupsLoading[21] = {};
  int places[GameModuleCount + 1] = {};
  for (int i = 0; i < GameModuleCount; ++i) {
    const GameModule& m = GameModules[i];
    SCOPED_TRACE(m.name);
    // Pictures and records come with a resource group (the sounds have one
    // of their own), or the screen that shows them loads them and they
    // restore themselves.
    if (m.group == ResourceGroup::kWhenShown) {
      EXPECT_TRUE(m.restoresItself);
      EXPECT_EQ(m.create, nullptr);
    } else {
      ASSERT_LE(int(m.group), 20);
      EXPECT_NE(m.group, ResourceGroup::kSounds);
      EXPECT_TRUE(m.pictures.count > 0 || m.create);
      groupsLoading[int(m.group)] += 1;
    }
    EXPECT_EQ(m.loadSounds == nullptr, m.releaseSounds == nullptr);
    for (int j = 0; j < i; ++j) EXPECT_STRNE(m.name, GameModules[j].name);
    // Each hook names its own moment: no function serves two of them.
    if (m.init) {
      EXPECT_NE(m.init, m.create);
      EXPECT_NE(m.init, m.reset);
    }
    if (m.create) EXPECT_NE(m.create, m.reset);
    EXPECT_TRUE(!m.resetWhenLoaded || m.reset);
    // A module reset at a round start has one place of its own in the
    // order of a round start.
    EXPECT_EQ(m.reset != nullptr, m.roundStart > 0);
    if (m.roundStart > 0) {
      ASSERT_LE(m.roundStart, GameModuleCount);
      places[m.roundStart] += 1;
    }
  }
  for (int place = 1; place <= GameModuleCount; ++place) EXPECT_LE(places[place], 1) << "place " << place;
  // Every step of the round's other orders has a place of its own: two at
  // one place would leave their order to the table's.
  std::map<std::string, std::map<int, std::string>> taken;
  auto place = [&](const char* order, int at, const std::string& who) {
    EXPECT_GT(at, 0) << who << " has no place in " << order;
    const auto [it, fresh] = taken[order].emplace(at, who);
    EXPECT_TRUE(fresh) << who << " and " << it->second << " share place " << at << " in " << order;
  };
  for (int i = 0; i < GameModuleCount; ++i) {
    const GameModule& m = GameModules[i];
    if (m.update) place("the updates", m.updateAt, m.name);
    for (const DrawStep& d : m.draws)
      if (d.draw) place("the drawing", d.at, m.name);
    if (m.stillWorld.draw) place("the still world", m.stillWorld.at, m.name);
    if (m.roundOverWorld.draw) place("the round-over world", m.roundOverWorld.at, m.name);
    for (const ShotStep& shot : m.shots)
      if (shot.tryHit) {
        EXPECT_NE(shot.test, nullptr) << shot.name;
        place("the shot chain", shot.at, shot.name);
      }
  }
  EXPECT_EQ(places[1], 1) << "a round start begins at place 1";
  // Every group loads something but the sounds' and the empty one.
  for (int g = 0; g <= 20; ++g)
    EXPECT_EQ(groupsLoading[g] > 0,
              ResourceGroup(g) != ResourceGroup::kNothing && ResourceGroup(g) != ResourceGroup::kSounds)
        << "group " << g;
}

// The whole game loaded up to the title, with its temporary files in a
// folder of its own.
class ModuleLifecycleTest : public GameFixture {
 protected:
  void SetUp() override {
    const char* old = std::getenv("TMPDIR");
    if (old) oldTmp_ = old;
    tmp_ = (std::filesystem::temp_directory_path() / ("talmirex-modules-" + std::to_string(::getpid()))).string();
    std::filesystem::create_directories(tmp_);
    setenv("TMPDIR", tmp_.c_str(), 1);
    GameFixture::SetUp();
  }
  void TearDown() override {
    GameFixture::TearDown();
    if (oldTmp_.empty())
      unsetenv("TMPDIR");
    else
      setenv("TMPDIR", oldTmp_.c_str(), 1);
    std::filesystem::remove_all(tmp_);
  }
  void LoadToTheTitle() {
    for (int i = 0; i < 400 && GameState != STATE_TITLE; ++i) Run(1);
    ASSERT_EQ(GameState, STATE_TITLE);
    Run(200);  // the title arrives and the loading pictures go
  }
  // The game's own temporary files (the program's test folder lies there too).
  int GameTempFiles() const {
    int n = 0;
    for (const auto& e : std::filesystem::directory_iterator(tmp_))
      n += e.path().filename().string().rfind(kTempPrefix, 0) == 0 ? 1 : 0;
    return n;
  }
  std::string tmp_;
  std::string oldTmp_;
};

TEST_F(ModuleLifecycleTest, EveryPictureComesBackAfterALostDisplay) {
  ASSERT_NO_FATAL_FAILURE(LoadToTheTitle());
  ASSERT_GT(DisplaySurfaceCount(), 20);
  DisplayLoseAllSurfaces();
  ASSERT_EQ(DisplayLostSurfaceCount(), DisplaySurfaceCount());
  ASSERT_EQ(RestoreAllSurfaces(), Result::kOk);
  EXPECT_EQ(DisplayLostSurfaceCount(), 0);
}

TEST_F(ModuleLifecycleTest, OwnersReleaseEverySurfaceAndPlayerAndTheTeardownLeavesNoTemporaryFile) {
  ASSERT_NO_FATAL_FAILURE(LoadToTheTitle());
  EXPECT_GT(SoundPlayerLiveCount(), 0);
  ModulesReleaseSheets();
  EXPECT_EQ(DisplaySurfaceCount(), 2);  // the primary surface and its back buffer
  ReleaseAllSounds();
  EXPECT_EQ(SoundPlayerLiveCount(), 0);
  WindowDestroy();
  Run(1);
  EXPECT_EQ(GameTempFiles(), 0);
}

}  // namespace
