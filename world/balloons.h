// Magic balloons, the game's reward: a flock of small coloured balloons
// rises from the middle distance when the player pulls off a feat, drifting
// sideways as it climbs out of the sky. Each is worth 1 to 4 points by its
// colour; the rare special balloon is worth 100 and bursts into feathers.
// The 25th balloon of a round earns "BALLOON HERO +100" and sets off a burst
// of big chickens. After a new best score, balloons float up over the score
// screen as decoration.
#pragma once

#include <cstdint>

#include "audio/sound_catalogue.h"
#include "common/particles.h"
#include "common/target.h"
#include "gfx/pictures.h"

enum class BalloonPhase { kRising = 0, kBurst = 1, kInactive = 2 };
// The colours: red, orange, green, grey-blue, and the special balloon.
constexpr int kBalloonKinds = 5;
constexpr int kBalloonSpecial = 4;
constexpr int kBalloonCount = 35;
constexpr int kBalloonParticles = 30;
// The balloon hit of a round that pays the bonus.
constexpr int kBalloonHeroCount = 25;

struct BalloonsState {
  double x;  // world x in layer 2 of the cell's corner (screen x for decoration)
  double y;
  int kind;
  BalloonPhase phase;
  int layer;
  bool screenMode;  // 1 = decoration of the score screen, never hit
  ScorePopup popup;
  bool hasParticles;  // the special balloon's burst, from its hit until it lands
  ParticleState particles[kBalloonParticles];
  double driftX;  // pixels per 40 ms while rising
  double speedY;  // rising, and falling after a hit
};

extern BalloonsState Balloons[kBalloonCount];

extern const PictureList BalloonsPictures;
extern const SoundList BalloonsSounds;
void BalloonsReset();
// Program start: no balloon anywhere and none hit.
void BalloonsInit();

// Plays the launch sound, then launches up to `count` balloons into the
// current view (fewer when fewer records are free).
void BalloonsLaunch(int count);
// One balloon, without sound (the house's reward).
void BalloonsLaunchOne();
// Up to `count` decoration balloons from below the score screen.
void BalloonsLaunchEnding(int count);
void BalloonsHideAll();

void BalloonsUpdate();
void BalloonsDraw();
// Rising balloons only, the last record first.
ShotTest BalloonsTest(int x, int y);
ShotTaken BalloonsTryHit(int x, int y);
void BalloonsEndRound();
// Balloons hit in this round.
int BalloonsHitCount();
void BalloonsDigest(uint32_t& h);
