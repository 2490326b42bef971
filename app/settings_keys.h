// The keys that change a setting in play, and the mute state they keep for
// this run only.
#pragma once

// Alt+Enter: switches between full screen and a window and remembers the
// choice.
void SettingsSwitchDisplayMode();
// M: mutes or unmutes the sound, except while a name is typed into the
// highscore table. The game still gets the key, as it gets every other.
void SettingsMuteKey();

// Gives the sound device the settings' volumes and the mute state. Muting
// silences the output only: every sound goes on playing unheard.
void SettingsApplyVolume();
void SettingsSetMuted(int muted);
int SettingsMuted();
