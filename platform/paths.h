// Where the game's files live: the player's own data folder for the scores
// and settings, and the data files beside the program or in the folder the
// installation put them in.
#pragma once

#include <string>
#include <vector>

// The player's data folder, ending in '/': $XDG_DATA_HOME/talmirex/, else
// $HOME/.local/share/talmirex/, made when missing. "" when it cannot be made
// (nothing is then saved anywhere: never beside the program, which may be a
// system folder); PlayerFolderProblem says where it would have been and why.
std::string PlayerFolder();
// Why there is no player's folder ("cannot make ...: Permission denied"), or
// "" while there is one.
std::string PlayerFolderProblem();
// Test hook: another folder as the player's ("" = the real one). While only
// ProgramFolderOverride is in force, the program's folder is the player's
// too, so a test's files stay together in its own folder.
void PlayerFolderOverride(const std::string& folder);
// The path of the file `name` in the player's folder ("" without one). When
// the player's folder has no such file but the program's folder has one
// (where earlier versions kept it), that file is copied over first, once, so
// it carries over.
std::string PlayerFile(const char* name);

// The folder the installation puts the game's data in, fixed when the
// program is built, ending in '/'.
std::string InstalledDataFolder();
// Test hook: another installed data folder ("" = the real one).
void InstalledDataFolderOverride(const std::string& folder);
// The data file `name`: where an installation puts it relative to the
// program (PROGRAM_FOLDER/../share/talmirex/ for the usual layout), so an
// installed tree can move; else beside the program (a build); else in the
// installed data folder fixed when building. The first place that has
// anything of that name, even something that is not a regular file (the
// reader then says so); "" when none has, and *looked then lists every path
// tried.
std::string DataFile(const char* name, std::vector<std::string>* looked = nullptr);

// A new empty folder in the temporary folder, its name beginning "QXV",
// readable only by the user, ending in '/'; "" on failure.
std::string TempFolderCreate();
// Removes such a folder with everything in it.
void TempFolderRemove(const std::string& folder);
