/*
 * Changes the display mode or the mute state and applies it at once; only the display mode also
 * goes to the settings file.
 */
#include "app/settings_keys.h"

#include "app/settings.h"
#include "audio/sound_player.h"
#include "common/round_state.h"
#include "platform/window.h"
#include "screens/highscore_table.h"

namespace {
int muted = 0;  // for this run only
}  // namespace

void SettingsSwitchDisplayMode() {
  // The window itself is asked, not Settings, so the switch starts from the mode really in use.
  Settings.fullscreen = WindowIsFullscreen() ? 0 : 1;
  WindowSetFullscreen(Settings.fullscreen != 0);
  SettingsSave();
}

void SettingsMuteKey() {
  const bool typingName = GameState == STATE_ROUND_OVER && HighscoreTableEditedRow();
  if (!typingName) SettingsSetMuted(!muted);
}

void SettingsApplyVolume() { SoundDeviceSetVolume(Settings.volume, Settings.musicVolume, muted); }

void SettingsSetMuted(int on) {
  muted = on ? 1 : 0;
  SettingsApplyVolume();
}

int SettingsMuted() { return muted; }
