// Files the game keeps beside the program and temporary files.
#pragma once

#include <cstdio>
#include <string>

// The folder of the running program, ending in '/'.
std::string ProgramFolder();
// Test hook: use another folder as the program's folder ("" = the real one).
void ProgramFolderOverride(const std::string& folder);
bool ProgramFolderIsOverridden();

// Creates a new empty temporary file with the prefix "QXV" in $TMPDIR (or
// /tmp), exclusively and readable only by the user. Returns its path in *path
// and an open stream for reading and writing, or none.
FILE* TempFileCreate(std::string* path);
// The folder temporary files are made in.
std::string TempFolder();
bool FileDelete(const std::string& path);
