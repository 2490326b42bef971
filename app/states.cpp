#include "app/states.h"

#include "app/crosshair.h"
#include "app/hunt_frame.h"
#include "app/modules.h"
#include "app/resource_groups.h"
#include "app/round_opening.h"
#include "app/score.h"
#include "app/shot.h"
#include "app/typed_word.h"
#include "audio/sound_archive.h"
#include "audio/sound_catalogue.h"
#include "audio/sound_player.h"
#include "common/hidden_modes.h"
#include "common/shells.h"
#include "common/text_objects.h"
#include "gfx/backdrop.h"
#include "gfx/display.h"
#include "platform/clock.h"
#include "platform/gamepad.h"
#include "platform/random.h"
#include "platform/window.h"
#include "screens/advert.h"
#include "screens/boss_screen.h"
#include "screens/farewell.h"
#include "screens/highscore_table.h"
#include "screens/intro_screens.h"
#include "screens/name_picker.h"
#include "screens/score_screen.h"
#include "screens/title_screen.h"
#include "world/chicken.h"

int EndingType = -1;

namespace {

constexpr uint32_t kFramePace = 30;

// The 30 ms pace of every screen but the round: 1 when a frame is due.
// FrameDelta becomes this frame's time, so what the screen moves or blinks
// (the name cursor, the score's blink) keeps its pace, whatever the last
// round frame took.
bool FrameGate() {
  const uint32_t now = ClockNow();
  if (now - LastFrameTick < kFramePace) return false;
  SetFrameDelta(int(now - LastFrameTick));
  LastFrameTick = now;
  return true;
}

int LoadingFrame() {
  if (!AppActive) return 0;  // nothing loads while the game is in the background
  if (!FrameGate()) return 0;
  if (LoadStep()) EnterTitle();
  IntroScreensDraw();
  PresentFrame();
  return 1;
}

int RoundOverFrame() {
  if (!FrameGate()) return 0;
  // The still landscape shows behind the stripes that come in.
  if (StripesStep() == 1 && PreviousState == STATE_HUNT) {
    ModulesDrawRoundOverWorld(DisplayBackBuffer());
  }
  ScoreScreenSceneUpdate(EndingType);
  StripesDraw();
  ScoreScreenSceneDraw(EndingType);
  HighscoreTableDraw();
  // The pad's letter picker, while a pad types the name.
  if (HighscoreRow* row = HighscoreTableEditedRow(); row && PadGaveLastInput()) NamePickerDraw(row->nameText);
  CrosshairDraw();
  if (AppActive) PresentFrame();
  return 1;
}

int TitleFrame() {
  if (!FrameGate()) return 0;
  // A save another game's lock held up is tried again here, never waited for.
  HighscoreTableRetrySave();
  if (PreviousState == STATE_ROUND_OVER) {
    SoundFade(TitleMusic, kMusicFadeStep);
    if (StripesStep() == 1) {
      if (AppActive) {
        TitleScreenDraw();
        StripesDraw();
        HighscoreTableDraw();
      }
    } else if (AppActive) {
      TitleScreenDraw();
    }
  } else {
    if (TitleArrivalStep() == 1 && PreviousState == STATE_LOADING && AppActive) IntroScreensDraw();
    if (AppActive) TitleScreenDraw();
  }
  if (AppActive) {
    CrosshairDraw();
    PresentFrame();
  }
  return 1;
}

int FarewellFrame() {
  if (!FrameGate()) return 0;
  if (FarewellStep() == 0) {
    PostEvent(KindEvent(InputKind::kClose));
  } else if (AppActive) {
    FarewellDraw();
    PresentFrame();
  }
  return 1;
}

int BossKeyFrame() {
  if (AppActive) {
    BossScreenDraw();
    PresentFrame();
  }
  return 1;
}

int AdvertFrame() {
  // The chickens fly on the advert's own frame time, once the tick has moved.
  const uint32_t now = ClockNow();
  if (now != LastFrameTick) {
    SetFrameDelta(int(now - LastFrameTick));
    LastFrameTick = now;
    ChickenUpdate();
  }
  if (AppActive) {
    AdvertScreenDraw();
    ChickenDraw(1);
    ChickenDraw(2);
    ChickenDraw(3);
    PresentFrame();
  }
  return 1;
}

int HandleKey(uint32_t key) {
  if (key == kKeyEscape || key == kKeyF12) {
    switch (GameState) {
      case STATE_HUNT:
        FinishRound();
        return 1;
      case STATE_ROUND_OVER:
        if (HighscoreRow* row = HighscoreTableEditedRow()) TextAttachCursor(&row->nameText, 0);
        ScoreScreenSceneEnd(EndingType);
        EnterTitle();
        return 1;
      case STATE_TITLE:
        EnterFarewell();
        return 1;
      case STATE_FAREWELL:
        PostEvent(KindEvent(InputKind::kClose));
        return 1;
      case STATE_ADVERT:
        EnterTitle();
        return 1;
      default:
        return 0;
    }
  }
  if (key == 'B') {
    if (GameState == STATE_HUNT) {
      EnterBossKey();
      return 1;
    }
    if (GameState == STATE_BOSS_KEY) {
      EnterHunt();
      return 1;
    }
    return 0;
  }
  if (IsWordLetter(key) && GameState == STATE_HUNT) {
    StoreTypedLetter(key);
    return 1;
  }
  return 0;
}

void HandleChar(uint32_t c) {
  if (GameState != STATE_ROUND_OVER) return;
  if (HighscoreRow* row = HighscoreTableEditedRow()) NameEntryChar(&row->nameText, int(c));
}

// The pad's buttons while a name is asked for: the picker types what they
// choose, as the keyboard would (a recording notes those characters).
void HandlePadButton(PadButton b) {
  if (GameState != STATE_ROUND_OVER) return;
  const HighscoreRow* row = HighscoreTableEditedRow();
  if (!row) return;
  if (const int c = NamePickerPress(b, row->nameText)) WindowTypeCharacter(uint32_t(c));
}

int HandleLeftClick(int x, int y) {
  switch (GameState) {
    case STATE_HUNT:
      if (RoundOpeningDone) FireShot(x, y);
      return 1;
    case STATE_ROUND_OVER:
      if (!HighscoreTableEditedRow()) {
        ScoreScreenSceneEnd(EndingType);
        EnterTitle();
      }
      return 1;
    case STATE_TITLE:
      // A click first ends the title's arrival or the falling score screen.
      switch (TitleScreenClick(x, y)) {
        case TitleClick::kAdvert:
          EnterAdvert();
          break;
        case TitleClick::kHunt:
          EnterHunt();
          break;
        default:
          break;
      }
      return 1;
    case STATE_ADVERT:
      EnterTitle();
      return 1;
    default:
      return 0;
  }
}

int HandleRightClick() {
  switch (GameState) {
    case STATE_HUNT:
      ShellsReload();
      return 1;
    case STATE_ROUND_OVER:
    case STATE_TITLE:
      return 1;
    default:
      return 0;
  }
}

// A new round from the title: every number and every module back to its start.
void StartNewRound() {
  SetGameState(STATE_HUNT);
  ScoreResetRound();
  ShellsSetCapacity(8);
  TypedWordClear();
  BackdropSetScroll(kScrollStart);
  // Every module back to its round start, the round opening among them.
  ModulesReset();
  SoundPlayerClose(TitleMusic);
  SoundPlayerPlay(BirdsLoop, 1);
  SoundPlayerPlay(GetReadySound, 0);
}

}  // namespace

void StatesInit() {
  SetGameState(STATE_LOADING);
  SetGameState(STATE_LOADING);
  LastFrameTick = 0;
  TypedWordClear();
  EndingType = -1;
  ResourceGroupsReset();
  // A second start in the same process must not see the last round: its
  // score, shells and chickens would show before the next round resets them.
  ScoreInit();
  HuntFrameInit();
  ModulesInit();
  ShotTick = 0;
}

int FrameDispatch() {
  switch (GameState) {
    case STATE_LOADING:
      return LoadingFrame();
    case STATE_HUNT: {
      // The round ends after the frame in which its clock ran out; the end of
      // a round draws nothing and reads nothing that frame's end settles.
      const HuntFrameResult ran = HuntFrame();
      if (ran == HuntFrameResult::kRoundOver) FinishRound();
      return ran != HuntFrameResult::kWaiting;
    }
    case STATE_ROUND_OVER:
      return RoundOverFrame();
    case STATE_TITLE:
      return TitleFrame();
    case STATE_FAREWELL:
      return FarewellFrame();
    case STATE_BOSS_KEY:
      return BossKeyFrame();
    case STATE_ADVERT:
      return AdvertFrame();
    default:
      return 0;
  }
}

int FrameDueIn() {
  // The round runs whenever the tick has moved on; the other screens keep
  // their 30 ms pace.
  if (GameState == STATE_HUNT) return 1;
  const uint32_t since = ClockNow() - LastFrameTick;
  return since >= kFramePace ? 1 : int(kFramePace - since);
}

int StatesHandleInput(const InputEvent& e) {
  switch (e.kind) {
    case InputKind::kKeyDown:
      return HandleKey(e.key);
    case InputKind::kChar:
      HandleChar(e.key);
      return 0;
    case InputKind::kMouseMove:
      CrosshairMove(e.point.x, e.point.y);
      return 0;
    case InputKind::kLeftClick:
      return HandleLeftClick(e.point.x, e.point.y);
    case InputKind::kRightClick:
      return HandleRightClick();
    case InputKind::kPadButton:
      HandlePadButton(PadButton(e.key));
      return 1;
    default:
      return 0;
  }
}

void EnterHunt() {
  if (GameState == STATE_BOSS_KEY) {
    SetGameState(STATE_HUNT);
    PicturesRelease(BossScreenPictures);
    // The round goes on from where it was: the pause is no frame time, the
    // first frame after it takes the shortest one.
    LastFrameTick = ClockNow() - 1;
    SoundPlayerPlay(BirdsLoop, 1);
    return;
  }
  StartNewRound();
}

void EnterRoundOver() {
  SetGameState(STATE_ROUND_OVER);
  SoundPlayerStop(BirdsLoop);
  SoundPlayerPlay(GameOverSound, 0);
  SoundPlayerPlay(HighscoreMusic, 1);
  SoundPlayerSetVolume(HighscoreMusic, -7000);
  StripesStart();
}

void EnterBossKey() {
  SetGameState(STATE_BOSS_KEY);
  SoundPlayerStop(BirdsLoop);
  RoundClockPause(ClockNow());
  LoadPicturesOrFail(BossScreenPictures);
}

void EnterAdvert() {
  SetGameState(STATE_ADVERT);
  SoundPlayerClose(TitleMusic);
  LoadPicturesOrFail(AdvertScreenPictures);
}

void EnterTitle() {
  SetGameState(STATE_TITLE);
  if (TitleMusic) {
    SoundPlayerOpen(TitleMusic, SoundArchiveFind(kTitleMusicEntry));
    SoundPlayerSetVolume(TitleMusic, -5000);
    SoundPlayerPlay(TitleMusic, 1);
  }
  switch (PreviousState) {
    case STATE_ROUND_OVER:
      TextPoolClear();
      StripesStart();
      HighscoreTableSave();
      HighscoreTableStartSlide(1);
      break;
    case STATE_LOADING:
      TitleArrivalStart();
      break;
    case STATE_ADVERT:
      PicturesRelease(AdvertScreenPictures);
      break;
    default:
      break;
  }
}

void EnterFarewell() {
  SetGameState(STATE_FAREWELL);
  SoundPlayerClose(TitleMusic);
  SoundPlayerStop(HighscoreMusic);
  SoundPlayerClose(HighscoreMusic);
  SoundPlayerPlay(GameOverSound, 0);
  FarewellStart();
}

void FinishRound() {
  if (ComboMode) ScoreSet(0);
  const int row = HighscoreTableInsert(Score);
  NamePickerReset();
  EndingType = Score >= 1500 ? 0 : (row == 0 ? 1 : -1);
  EndRoundAll();
  EnterRoundOver();
}
