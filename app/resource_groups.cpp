#include "app/resource_groups.h"

#include "app/crosshair.h"
#include "app/hunt_frame.h"
#include "app/modules.h"
#include "app/states.h"
#include "common/particles.h"
#include "common/shells.h"
#include "common/text_objects.h"
#include "gfx/backdrop.h"
#include "gfx/hud_font.h"
#include "scenery/big_chicken.h"
#include "scenery/big_tree.h"
#include "scenery/church.h"
#include "scenery/guard_tower.h"
#include "scenery/hiding_chicken.h"
#include "scenery/scarecrow.h"
#include "scenery/special_chicken.h"
#include "scenery/spider.h"
#include "scenery/trees.h"
#include "screens/highscore_table.h"
#include "screens/intro_screens.h"
#include "screens/score_screen.h"
#include "screens/title_screen.h"
#include "targets/balloons.h"
#include "targets/boat.h"
#include "targets/chicken.h"
#include "targets/frog.h"
#include "targets/house.h"
#include "targets/leaves.h"
#include "targets/plane.h"
#include "targets/rose.h"
#include "targets/stone.h"
#include "targets/zeppelin.h"

int GroupLoaded[kResourceGroups] = {};

namespace {
constexpr int kSoundGroup = 19;

// What each group loads, in order. A loader that cannot load a picture ends
// the program itself, so the results are not looked at here.
void LoadGroupContent(int n) {
  switch (n) {
    case 0:
    case 1:
    case 2:
    case 3:
      BackdropLoadSheets(n);
      break;
    case 4:
      BackdropLoadSheets(4);
      BackdropCreate();
      break;
    case 5:
      ChickenLoadSheets();
      ChickenCreate();
      break;
    case 6:
      RoundOpeningLoadSheets();
      TitleScreenLoadSheets();
      FarewellCreate();
      CrosshairLoadSheets();
      CrosshairCreate();
      ShellsLoadSheets();
      ShellsCreate();
      StoneLoadSheets();
      StoneCreate();
      TreesLoadSheets();
      TreesCreate();
      SpiderLoadSheets();
      SpiderCreate();
      break;
    case 7:
      LeavesLoadSheets();
      LeavesCreate();
      BigTreeLoadSheets();
      BigTreeCreate();
      break;
    case 10:
      GuardTowerLoadSheets();
      GuardTowerCreate();
      break;
    case 8:
      HouseLoadSheets();
      HouseCreate();
      ChurchLoadSheets();
      ChurchCreate();
      break;
    case 9:
      FrogLoadSheets();
      FrogCreate();
      break;
    case 11:
      RoseLoadSheets();
      RoseCreate();
      break;
    case 12:
      BalloonsLoadSheets();
      BalloonsCreate();
      break;
    case 14:
      ScarecrowLoadSheets();
      ScarecrowCreate();
      break;
    case 15:
      FlySwarmCreate();
      BoatLoadSheets();
      BoatCreate();
      break;
    case 16:
      HudFontLoadSheets();
      HudFontCreate();
      TextPoolCreate();
      HighscoreTableCreate();
      break;
    case 17:
      PlaneLoadSheets();
      PlaneCreate();
      ZeppelinLoadSheets();
      ZeppelinCreate();
      ParticlesLoadSheets();
      break;
    case 18:
      HidingChickenLoadSheets();
      HidingChickenCreate();
      BigChickenLoadSheets();
      BigChickenCreate();
      break;
    case 20:
      HighFlyerLoadSheets();
      HighFlyerCreate();
      // The special chicken's nest comes with the high flyer, so that no
      // picture loads in the middle of a round.
      SpecialChickenLoadSheets();
      ScoreScreenLoadSheets();
      break;
    default:
      // Groups of modules still to come, and group 13, load nothing.
      break;
  }
}
}  // namespace

void ResourceGroupsReset() {
  for (int& g : GroupLoaded) g = 0;
}

void LoadStep() {
  const int s = GroupLoaded[LoadingProgress];
  if (s == 0) {
    LoadResourceGroup(LoadingProgress);
  } else if (s == 2) {
    LoadingProgress += 1;
    if (LoadingProgress >= kResourceGroups) EnterTitle();
  }
}

int LoadResourceGroup(int n) {
  if (n < 0 || n >= kResourceGroups) return 1;
  GroupLoaded[n] = 1;
  if (n == kSoundGroup) {
    if (LoadAllSounds() != 1) {
      GroupLoaded[n] = 0;
      return 0;
    }
  } else {
    LoadGroupContent(n);
  }
  GroupLoaded[n] = 2;
  return 1;
}
