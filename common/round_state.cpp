#include "common/round_state.h"

#include <cmath>
#include <cstring>

namespace {
int frameDelta = 1;
int gameState = STATE_LOADING;
int previousState = STATE_LOADING;
int typedWordMode = 0;
int roundLength = 90;
int timeLeft = 90;
int score = 0;
int comboMode = 0;
int seekMode = 0;
}  // namespace

const int& FrameDelta = frameDelta;
const int& GameState = gameState;
const int& PreviousState = previousState;
const int& TypedWordMode = typedWordMode;
const int& RoundLength = roundLength;
const int& TimeLeft = timeLeft;
const int& Score = score;
const int& ComboMode = comboMode;
const int& SeekMode = seekMode;
ComboTallyRecord ComboTally = {};
SeekTallyRecord SeekTally = {};
uint32_t HitRing[kHitRingSize] = {};

void SetFrameDelta(int milliseconds) { frameDelta = milliseconds < 1 ? 1 : milliseconds; }

bool FrameLags(int frame, int time, double rate) { return frame < time * rate / 40; }

void SetGameState(int state) {
  previousState = gameState;
  gameState = state;
}

void SetTypedWordMode(int on) { typedWordMode = on; }

void RoundLengthAdd(int seconds) { roundLength += seconds; }
void SetRoundLength(int seconds) { roundLength = seconds; }
void SetTimeLeft(int seconds) { timeLeft = seconds; }

void ScoreAdd(int points) { score += points; }

void ScoreAddNotBelowZero(int points) {
  score += points;
  if (score < 0) score = 0;
}

void ScoreSet(int points) { score = points; }

void ComboCheck() {
  if (comboMode != 0 || score != ComboTargetScore) return;
  const ComboTallyRecord& t = ComboTally;
  const ComboTallyRecord& p = ComboPattern;
  if (t.houseHit && t.towerChickenHit && t.roseHit && t.chickensDepth1 == p.chickensDepth1 &&
      t.chickensDepth2 == p.chickensDepth2 && t.chickensDepth3 == p.chickensDepth3 && t.treeParts == p.treeParts &&
      t.leaves == p.leaves)
    comboMode = 1;
}

void SeekCheck() {
  if (seekMode == 1 ||
      (SeekTally.leaves > SeekLeafThreshold && SeekTally.spiders == SeekSpiderCount && SeekTally.specialLeaf == 1))
    seekMode = 1;
}

void HiddenModesReset() {
  comboMode = 0;
  ComboTally = {};
  seekMode = 0;
  SeekTally = {};
}

void RecordHit(uint32_t tick) {
  for (uint32_t& t : HitRing) {
    if (t == 0) {
      t = tick;
      return;
    }
  }
}

void HitRingClear() {
  for (uint32_t& t : HitRing) t = 0;
}

void DigestMix(uint32_t& h, uint32_t v) {
  for (int i = 0; i < 4; ++i) {
    h ^= (v >> (8 * i)) & 0xFF;
    h *= 16777619u;
  }
}

void DigestMixDouble(uint32_t& h, double d) {
  uint64_t bits;
  std::memcpy(&bits, &d, sizeof bits);
  DigestMix(h, uint32_t(bits));
  DigestMix(h, uint32_t(bits >> 32));
}
