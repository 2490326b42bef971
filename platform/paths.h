// Where the game's files live: the player's own data folder for the scores
// and settings, and the data files beside the program or in the folder the
// installation put them in.
#pragma once

#include <string>
#include <vector>

// The player's data folder, ending in '/': $XDG_DATA_HOME/talmirex/, else
// $HOME/.local/share/talmirex/; "" when the environment names none (nothing
// is then saved anywhere: never beside the program, which may be a system
// folder). Nothing is made here: the folder is made by the first save
// (PlayerFolderMake), so a game that ends before saving leaves nothing.
std::string PlayerFolder();
// Why the game cannot save in the player's folder, found without leaving
// anything behind: "no data folder: ...", "cannot make the data folder ...:
// Not a directory", "cannot write in the data folder ...: Permission
// denied"; "" when it can. *readable (when asked) says whether what the
// folder holds can still be read: a folder that is there but not the
// player's to write in is read all the same. A folder given by a test hook
// has no problem: its saves say what they meet.
std::string PlayerFolderProblem(bool* readable = nullptr);
// Makes the player's folder, and those on the way to it, for a save (the
// new ones readable only by the player). 0, or the errno of the step that
// failed.
int PlayerFolderMake();
// Test hook: another folder as the player's ("" = the real one). While only
// ProgramFolderOverride is in force, the program's folder is the player's
// too, so a test's files stay together in its own folder.
void PlayerFolderOverride(const std::string& folder);
// The path of the file `name` in the player's folder ("" without one). When
// the player's folder has no such file but the program's folder has one
// (where earlier versions kept it), that file is copied over first, once, so
// it carries over (the folder is made for it).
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

// A new empty folder in the temporary folder, its name beginning kTempPrefix,
// readable only by the user, ending in '/'; "" on failure.
std::string TempFolderCreate();
// Removes such a folder with everything in it.
void TempFolderRemove(const std::string& folder);
