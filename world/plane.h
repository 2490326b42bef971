// The aeroplane: now and then a small plane towing a long advertising banner
// crosses the far sky (layer 1), one way or the other. It is a target to leave
// alone: every hit costs 25 points (never below 0) and makes it roll over
// once; the third hit makes its motor fail, and it sinks slowly across the sky
// trailing smoke until it crashes out of sight. Its engine, hit, motor-failure
// and crash sounds follow it from left to right.
#pragma once

#include <cstdint>

#include "audio/sound_catalogue.h"
#include "audio/sound_player.h"
#include "common/particles.h"
#include "common/target.h"
#include "gfx/pictures.h"

enum class PlanePhase { kFlying = 0, kRolling = 1, kCrashing = 2, kInactive = 3 };
constexpr int kPlaneCount = 1;
constexpr int kPlaneParticles = 50;
// The sheets' cells: 5 columns by 4 rows, frame f in column f % 5, row f / 5.
constexpr int kPlaneCellW = 231;
constexpr int kPlaneCellH = 87;
constexpr int kPlanePoints = -25;
// The roll shows frames 0 to 18.
constexpr int kPlaneRollFrames = 19;
constexpr int kPlaneHitsToCrash = 3;
// Where a plane leaves the world, and the depth at which a crash ends.
constexpr double kPlaneLeftExit = -100;
constexpr double kPlaneRightExit = 2800;
constexpr double kPlaneCrashY = 190;

// The plane's four sounds, all following it from left to right.
constexpr int kPlaneSoundEngine = 0;
constexpr int kPlaneSoundHit = 1;
constexpr int kPlaneSoundMotorFailure = 2;
constexpr int kPlaneSoundCrash = 3;
constexpr int kPlaneSounds = 4;

struct PlaneState {
  double x;  // world x in layer 1 of the drawn cell's top-left corner
  double y;
  int layer;
  int dir;    // +1 flying right (sheet "RPLANE"), -1 left ("LPLANE")
  int frame;  // roll frame, 0 ... 18
  PlanePhase phase;
  int hits;       // in this appearance
  int hitPointX;  // where in the cell the last hit struck: the smoke comes from there
  int hitPointY;
  int frameTime;
  ScorePopup popup;
  bool hasParticles;  // the smoke, from the first crash on
  ParticleState particles[kPlaneParticles];
};

extern PlaneState Planes[kPlaneCount];

extern const PictureList PlanePictures;
extern const SoundList PlaneSounds;
// Program start: the plane inactive, level, no smoke yet.
void PlaneInit();
// All four sounds or none.
// Sends the plane across the sky from a random side, unless it is already up.
void PlaneStart();
void PlaneUpdate();
void PlaneDraw();
// Flying or rolling planes, against the level plane's cell (or the rolled
// one in the second half of a roll); the banner is part of the plane.
ShotTest PlaneTest(int x, int y);
ShotTaken PlaneTryHit(int x, int y);
// Sounds stopped, the plane and its smoke gone. The plane has no round-start
// reset: the last round's end leaves it inactive.
void PlaneEndRound();
// The player of one of the four sounds; none while the plane is silent.
SoundPlayer* PlaneSound(int index);
void PlaneDigest(uint32_t& h);
