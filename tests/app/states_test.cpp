/*
 * Plays the game through posted clicks, keys and pad buttons over a counted number of passes, then
 * reads the global state that is left behind. Run(count, ms) drives the loop for count passes of
 * ms milliseconds; an input takes effect only in such a pass, so the globals are read after a Run.
 * StateDriver brings a fresh game into a wanted state by player input, and the table of
 * transitions runs on top of it. The remaining tests follow longer paths through loading, title,
 * round, score screen and advert. Helpers with fatal assertions are wrapped in
 * ASSERT_NO_FATAL_FAILURE, because a failed ASSERT leaves only the function it stands in.
 */
#include "app/states.h"

#include <gtest/gtest.h>

#include <vector>

#include "app/resource_groups.h"
#include "app/round_opening.h"
#include "app/score.h"
#include "app/typed_word.h"
#include "common/hidden_modes.h"
#include "common/shells.h"
#include "common/text_objects.h"
#include "platform/display.h"
#include "platform/window.h"
#include "screens/farewell.h"
#include "screens/highscore_table.h"
#include "screens/intro_screens.h"
#include "screens/name_picker.h"
#include "screens/score_screen.h"
#include "tests/app/core_game_fixture.h"
#include "world/chicken.h"

namespace {

using StatesTest = CoreGameTest;

TEST_F(StatesTest, LoadingEndsOnTheTitleOneStepAfterTheLastGroup) {
  int lastGroupLoadedAt = -1, titleAt = -1;
  // The bound turns a loading that never ends into a failed expectation below instead of a hang.
  for (int i = 0; i < 400 && GameState == STATE_LOADING; ++i) {
    Run(1, 30);
    // The test for -1 keeps the first pass that shows 20. If that is pass 50, the title must come
    // at pass 52, a difference of 2; a later pass overwriting it would shorten the distance.
    if (lastGroupLoadedAt < 0 && LoadingProgress == 20 && GameState == STATE_LOADING) lastGroupLoadedAt = i;
    if (GameState == STATE_TITLE) titleAt = i;
  }
  EXPECT_EQ(GameState, STATE_TITLE);
  EXPECT_EQ(PreviousState, STATE_LOADING);
  EXPECT_EQ(LoadingProgress, 21);
  EXPECT_EQ(titleAt - lastGroupLoadedAt, 2) << "one frame loads group 20, the next enters the title";
}

TEST_F(StatesTest, NothingLoadsWhileTheGameIsInTheBackground) {
  PostEvent(ActivateEvent(false));
  Run(50, 30);
  EXPECT_EQ(LoadingProgress, 0);
  EXPECT_EQ(GroupLoaded[0], 0);
  PostEvent(ActivateEvent(true));
  // Progress after the return shows that loading was held back by the background, not stuck.
  Run(10, 30);
  EXPECT_GT(LoadingProgress, 0);
}

// Each row of the state table once: where it starts, the input, where it goes.
enum class Input { kClickAdvertEdge, kClickAdvert, kClickElsewhere, kEscape, kF12, kB };

// The name also becomes the suffix of the generated test's name, so it must be unique and free of
// spaces and punctuation.
struct Transition {
  const char* name;
  int from;
  Input input;
  int to;
};

// googletest finds this by argument lookup and prints the row's name in failures; without it the
// struct would appear as raw bytes.
void PrintTo(const Transition& t, std::ostream* os) { *os << t.name; }

class StateDriver : public CoreGameTest {
 protected:
  // Expects a freshly started game. The title needs no branch, since ToTitle alone leads there;
  // the other states go on from it, and the closing assertion catches a path that ended elsewhere.
  void Reach(int state) {
    if (state == STATE_HUNT) {
      ASSERT_NO_FATAL_FAILURE(StartRound());
      return;
    }
    ASSERT_NO_FATAL_FAILURE(ToTitle());
    if (state == STATE_ADVERT) {
      Click(100, 60);
      Run(1, 30);
    } else if (state == STATE_ROUND_OVER || state == STATE_BOSS_KEY) {
      Click(400, 300);
      Run(60, 30);
      Key(state == STATE_ROUND_OVER ? uint32_t(kKeyEscape) : uint32_t('B'));
      Run(1, 30);
    } else if (state == STATE_FAREWELL) {
      Key(kKeyEscape);
      Run(1, 30);
    }
    ASSERT_EQ(GameState, state);
  }
  // Runs a single pass after the input, so a transition in the table must be complete within 30
  // ms.
  void Give(Input input) {
    switch (input) {
      // This click and the next differ by one pixel: at x 56 the title starts a round, at x 57 it
      // opens the advert.
      case Input::kClickAdvertEdge:
        Click(56, 60);
        break;  // the button's bounds are exclusive
      case Input::kClickAdvert:
        Click(57, 60);
        break;
      case Input::kClickElsewhere:
        Click(300, 300);
        break;
      case Input::kEscape:
        Key(kKeyEscape);
        break;
      case Input::kF12:
        Key(kKeyF12);
        break;
      case Input::kB:
        Key('B');
        break;
    }
    Run(1, 30);
  }
};

// Adds the table row to StateDriver, which itself stays without a parameter so that TEST_F can use
// it as well.
class TransitionTest : public StateDriver, public ::testing::WithParamInterface<Transition> {};

TEST_P(TransitionTest, GoesWhereTheStateTableSays) {
  const Transition& row = GetParam();
  ASSERT_NO_FATAL_FAILURE(Reach(row.from));
  Give(row.input);
  EXPECT_EQ(GameState, row.to);
  // A row that stays where it is makes no transition, so PreviousState need not name the row's
  // start.
  if (row.to != row.from) {
    EXPECT_EQ(PreviousState, row.from);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, TransitionTest,
    ::testing::Values(Transition{"TitleClickOutsideTheAdvert", STATE_TITLE, Input::kClickAdvertEdge, STATE_HUNT},
                      Transition{"TitleClickOnTheAdvert", STATE_TITLE, Input::kClickAdvert, STATE_ADVERT},
                      Transition{"TitleEscape", STATE_TITLE, Input::kEscape, STATE_FAREWELL},
                      Transition{"RoundEscape", STATE_HUNT, Input::kEscape, STATE_ROUND_OVER},
                      Transition{"RoundF12", STATE_HUNT, Input::kF12, STATE_ROUND_OVER},
                      Transition{"RoundB", STATE_HUNT, Input::kB, STATE_BOSS_KEY},
                      Transition{"BossKeyB", STATE_BOSS_KEY, Input::kB, STATE_HUNT},
                      Transition{"BossKeyEscapeDoesNothing", STATE_BOSS_KEY, Input::kEscape, STATE_BOSS_KEY},
                      Transition{"ScoreScreenEscape", STATE_ROUND_OVER, Input::kEscape, STATE_TITLE},
                      Transition{"ScoreScreenClick", STATE_ROUND_OVER, Input::kClickElsewhere, STATE_TITLE},
                      Transition{"AdvertClick", STATE_ADVERT, Input::kClickElsewhere, STATE_TITLE},
                      Transition{"AdvertF12", STATE_ADVERT, Input::kF12, STATE_TITLE}),
    [](const auto& info) { return std::string(info.param.name); });

using FarewellTest = StateDriver;

TEST_F(FarewellTest, EscapeClosesTheWindowAtOnce) {
  ASSERT_NO_FATAL_FAILURE(Reach(STATE_FAREWELL));
  Give(Input::kEscape);
  Run(2, 30);
  EXPECT_TRUE(quit_);
}

TEST_F(FarewellTest, ItClosesTheWindowByItself) {
  ASSERT_NO_FATAL_FAILURE(Reach(STATE_FAREWELL));
  // Up to 12 seconds of frames with no input at all.
  Run(400, 30);
  EXPECT_TRUE(quit_);
}

TEST_F(StatesTest, AClickDuringTheTitlesArrivalOnlyEndsIt) {
  // Stops on the first pass that shows the title, while it is still arriving. ToTitle would not do
  // here: after it a single click already starts a round, as the state table shows.
  for (int i = 0; i < 400 && GameState != STATE_TITLE; ++i) Run(1, 30);
  ASSERT_EQ(GameState, STATE_TITLE);
  Click(400, 300);
  Run(1, 30);
  EXPECT_EQ(GameState, STATE_TITLE);
  Click(400, 300);
  Run(1, 30);
  EXPECT_EQ(GameState, STATE_HUNT);
}

TEST_F(StatesTest, EscapeDuringTheOpeningEndsTheRoundWithNoScoreAndShotsAreIgnored) {
  ASSERT_NO_FATAL_FAILURE(ToTitle());
  Click(400, 300);
  Run(5, 30);
  // Makes sure that the click below really falls into the opening; otherwise the missing shot
  // would prove nothing.
  ASSERT_EQ(RoundOpeningDone, 0);
  Click(320, 240);
  Run(1, 30);
  EXPECT_EQ(ShellsUsed, 0) << "no shot during the opening";
  Key(kKeyEscape);
  Run(1, 30);
  EXPECT_EQ(GameState, STATE_ROUND_OVER);
  EXPECT_EQ(Score, 0);
}

// The word has five slots, filled by the letters of its set in the order typed. AQUAIL fills them
// with A, Q, U, A, I, so the L comes too late and the mode stays 0; in QUAWIL the W takes no slot,
// and QUAIL results.
TEST_F(StatesTest, OnlyTheFirstFiveLettersOfARoundCountForTheHiddenWord) {
  struct Case {
    const char* typed;
    int mode;
  };
  const Case cases[] = {
      {"QUAIL", 1},  {"QUAILX", 1}, {"XQUAIL", 1},  // X never enters the word, so QUAIL stands alone
      {"AQUAIL", 0},                                // a wrong start cannot be corrected
      {"QUAWIL", 1},                                // W is not a letter of the word's set
      {"QUAI", 0},
  };
  ASSERT_NO_FATAL_FAILURE(StartRound());
  for (const Case& c : cases) {
    // All cases share one round, so the letters and the mode of the case before must be cleared by
    // hand.
    for (uint32_t& slot : TypedWord) slot = 0;
    SetTypedWordMode(0);
    for (const char* p = c.typed; *p; ++p) Key(uint32_t(*p));
    Run(1, 10);
    EXPECT_EQ(TypedWordMode, c.mode) << c.typed;
    EXPECT_EQ(GameState, STATE_HUNT);
  }
  // B is the boss key, never a letter of the word.
  for (uint32_t& slot : TypedWord) slot = 0;
  Key('B');
  Run(1, 10);
  EXPECT_EQ(GameState, STATE_BOSS_KEY);
  EXPECT_EQ(TypedWord[0], 0u);
}

TEST_F(StatesTest, RightClickReloadsOnlyInARound) {
  ASSERT_NO_FATAL_FAILURE(StartRound());
  // The clicks queue up and are handled in one pass, each still using its own shell.
  for (int i = 0; i < 8; ++i) Click(320, 200);
  Run(1, 10);
  EXPECT_EQ(ShellsUsed, 8);
  Click(320, 200);  // empty: only the empty-magazine sound
  Run(1, 10);
  EXPECT_EQ(ShellsUsed, 8);
  RightClick(320, 200);
  Run(1, 10);
  EXPECT_EQ(ShellsUsed, 0);
}

TEST_F(StatesTest, ANewRoundStartsFromScratch) {
  ASSERT_NO_FATAL_FAILURE(StartRound());
  // Score, combination mode and a used shell are left behind on purpose, so that the checks at the
  // end have something to find if the new round does not reset it.
  ScoreSet(1234);
  SwitchComboModeOn();
  Click(320, 200);
  Run(1, 10);
  Key(kKeyEscape);
  Run(1, 30);
  ASSERT_EQ(GameState, STATE_ROUND_OVER);
  EXPECT_EQ(Score, 0) << "the hidden combination mode takes the score away";
  Key(kKeyEscape);
  Run(1, 30);
  ASSERT_EQ(GameState, STATE_TITLE);
  Click(320, 240);  // removes the falling score screen
  Run(1, 30);
  Click(400, 300);
  Run(1, 30);
  ASSERT_EQ(GameState, STATE_HUNT);
  EXPECT_EQ(ShellsUsed, 0);
  EXPECT_EQ(ComboMode, 0);
  EXPECT_EQ(RoundLength, 90);
  // The round is still in its opening, so its clock must not run yet.
  EXPECT_EQ(RoundClockRunning, 0);
  EXPECT_DOUBLE_EQ(ScrollX, 768);
  // Layer 4 moves at 1.8 times the main scroll, which puts it at 1382.4 here.
  EXPECT_DOUBLE_EQ(LayerScrollX[4], 768 * 1.8);
}

// Hashes the presented picture inside a glyph cell at (x, y).
uint32_t CellPicture(double x, double y) {
  std::vector<uint16_t> frame(size_t(ScreenWidth) * ScreenHeight);
  // A failed read gives 0 each time, so no change would be counted and the blink test would fail
  // rather than pass by accident.
  if (!DisplayReadFrontBuffer(frame.data())) return 0;
  uint32_t h = 2166136261u;
  // The cell is 30 by 50 pixels, cut off at the right and bottom borders only; x and y must not be
  // negative.
  for (int py = int(y); py < int(y) + 50 && py < ScreenHeight; ++py)
    for (int px = int(x); px < int(x) + 30 && px < ScreenWidth; ++px)
      replay::Mix(h, frame[size_t(py) * ScreenWidth + size_t(px)]);
  return h;
}

TEST_F(StatesTest, TheNameCursorBlinksEvery400MsHoweverShortTheRoundsLastFrame) {
  ASSERT_NO_FATAL_FAILURE(StartRound());
  ScoreSet(60);  // enough for the last row of the table: a name is asked for
  Run(2, 1);     // the round's last frames take 1 ms
  Key(kKeyEscape);
  Run(1, 30);
  ASSERT_EQ(GameState, STATE_ROUND_OVER);
  ASSERT_NE(HighscoreTableEditedRow(), nullptr);
  // The picture wipes in, then the rows slide in.
  for (int i = 0; i < 300 && !(StripesDone && SlideDone); ++i) Run(1, 30);
  ASSERT_TRUE(StripesDone && SlideDone);
  // 2.4 s of the score screen's 30 ms frames: six whole blinks.
  int changes = 0;
  uint32_t last = CellPicture(TextCursor.glyphs[0].x, TextCursor.glyphs[0].y);
  for (int frame = 0; frame < 80; ++frame) {
    Run(1, 30);
    const uint32_t now = CellPicture(TextCursor.glyphs[0].x, TextCursor.glyphs[0].y);
    changes += now != last;
    last = now;
  }
  // 80 frames of 30 ms are 2400 ms, or six blinks of 400 ms. Each blink changes the picture twice,
  // which makes 12; one more or less is allowed for where the counting starts within a blink.
  EXPECT_GE(changes, 11);
  EXPECT_LE(changes, 13);
}

TEST_F(StatesTest, TheAdvertsChickensFlyOnTheAdvertsOwnFrameTime) {
  ASSERT_NO_FATAL_FAILURE(StartRound());
  Key(kKeyEscape);
  Run(1, 30);
  Key(kKeyEscape);  // the score screen's frames came last
  Run(1, 30);
  ASSERT_EQ(GameState, STATE_TITLE);
  Click(320, 240);
  Run(1, 30);
  Click(100, 60);
  Run(1, 30);
  ASSERT_EQ(GameState, STATE_ADVERT);
  ChickenState& c = Chickens[0];
  // Clears the whole record first, so nothing from the earlier round or title affects the flight.
  // The reference is into the global array, so the loop moves this very chicken.
  c = ChickenState{};
  c.phase = ChickenPhase::kFlying;
  c.depth = 2;
  c.dir = 1;
  c.speed = 2;
  c.x = 300;
  c.y = 200;
  for (int i = 0; i < 10; ++i) Run(10, 1);  // many passes of the loop: 100 ms
  // Speed 2 over 100 ms gives 2 * 100 / 40 = 5 pixels, so x should be 305, within 0.1, the way
  // flown in 2 ms. Steps of 30 ms, as on the score screen, would carry it much farther.
  EXPECT_NEAR(c.x, 300 + 2 * 100 / 40.0, 2 * 2 / 40.0);
}

TEST_F(StatesTest, ThePadsPickerAndTheKeyboardTypeOneName) {
  ASSERT_NO_FATAL_FAILURE(StartRound());
  ScoreSet(60);  // a name is asked for
  Key(kKeyEscape);
  Run(1, 30);
  // Kept for the whole test, because the function returns null once the name is finished, while
  // the row's text is still compared after that.
  HighscoreRow* row = HighscoreTableEditedRow();
  ASSERT_NE(row, nullptr);
  // The wish for text input follows in a later pass than the one that opens the screen; likewise
  // it is dropped one pass after the name is finished.
  Run(1, 30);
  EXPECT_TRUE(WindowTextInputIsWanted());
  EXPECT_EQ(NamePickerLetter(), 'A');
  // Gives each press its own pass, so presses and typed characters arrive in a fixed order.
  const auto pad = [this](PadButton b) {
    PostEvent(PadButtonEvent(b));
    Run(1, 30);
  };
  // Down moves the picker from A to B, and the A button enters it: "B". The keyboard makes it
  // "Bo", Right enters the picker's B again, x makes "BoBx", and the B button deletes the x.
  pad(PadButton::kDown);
  pad(PadButton::kA);
  Char('o');
  Run(1, 30);
  pad(PadButton::kRight);
  Char('x');
  Run(1, 30);
  pad(PadButton::kB);
  EXPECT_STREQ(row->nameText.characters, "BoB");
  // Character 8 is backspace and leaves "Bo"; Left on the pad deletes as well, leaving "B".
  Char(8);
  Run(1, 30);
  pad(PadButton::kLeft);
  EXPECT_STREQ(row->nameText.characters, "B");
  pad(PadButton::kStart);
  EXPECT_EQ(HighscoreTableEditedRow(), nullptr);
  EXPECT_EQ(GameState, STATE_ROUND_OVER);
  Run(1, 30);
  EXPECT_FALSE(WindowTextInputIsWanted());
  // Pad buttons with no name asked for do nothing.
  pad(PadButton::kA);
  EXPECT_STREQ(row->nameText.characters, "B");
  EXPECT_EQ(GameState, STATE_ROUND_OVER);
}

}  // namespace
