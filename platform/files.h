// Files the game keeps beside the program and temporary files.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>

// The folder of the running program, ending in '/'.
std::string ProgramFolder();
// Test hook: use another folder as the program's folder ("" = the real one).
void ProgramFolderOverride(const std::string& folder);
bool ProgramFolderIsOverridden();

// The beginning of the name of every temporary file and folder the game
// makes, so that what an interrupted run left is known as the game's.
constexpr const char* kTempPrefix = "QXV";
// The prefix of the files a save of `path` writes beside it: path + "." +
// kTempPrefix, random characters after it.
std::string FileTempPrefixBeside(const std::string& path);

// Creates a new empty temporary file with the prefix kTempPrefix in $TMPDIR (or
// /tmp), exclusively and readable only by the user. Returns its path in *path
// and an open stream for reading and writing, or none.
FILE* TempFileCreate(std::string* path);
// The folder temporary files are made in.
std::string TempFolder();
bool FileDelete(const std::string& path);

// Reading what the game is given from outside (the scores, the settings,
// recordings, data.dat): the file is opened without waiting, so a named pipe
// or a device in its place cannot hold the game, and taken only when it is a
// regular file of at most maxBytes (0: any size). Errors are errno values or
// one of these:
constexpr int kFileNotRegular = -1;   // a folder, a named pipe, a device ...
constexpr int kFileTooLarge = -2;     // larger than any such file can be
constexpr int kFileLockTimeout = -3;  // another game held the file's lock too long
// An error in words, for a message ("not a regular file", strerror's text).
std::string FileErrorText(int error);
// The open stream, or none with *error.
FILE* FileOpenRegular(const std::string& path, int64_t maxBytes, int* error);
// The whole file into *out; false with *error (ENOENT when it is missing).
bool FileReadRegular(const std::string& path, size_t maxBytes, std::string* out, int* error);
// Writing a file's next version beside it. FileCreateExclusive makes a new
// file named `prefix` followed by random characters, exclusively (never an
// existing file, whoever made it), with the usual permissions, and holds it
// (flock) until it is closed, so that no other save takes it for a leftover;
// its name in *path. None on failure, errno set.
FILE* FileCreateExclusive(const std::string& prefix, std::string* path);
// Flushes the stream and the file's data to the disk. False (errno set)
// when either fails.
bool FileSync(FILE* f);
// Renames `from` over `to` and flushes the folder, so that after a power cut
// the file is either the old one or the new one. False (errno set) when the
// rename fails.
bool FileReplace(const std::string& from, const std::string& to);
// Saves `size` bytes as the new content of `path` so that after a crash or
// a power cut the file is either the old one or the new one: written into a
// file of its own beside it (FileTempPrefixBeside and random characters, made
// exclusively; what interrupted saves left there goes first, never a file
// that a save still writes), flushed to the disk, then renamed over it.
// False with *error (an errno value or kFile...) when a step fails; the old
// file is then untouched and nothing is left beside it.
bool FileSaveAtomically(const std::string& path, const void* data, size_t size, int* error);
// The same save for a file that must not replace one: the bytes get the name
// only where there is no file of it (false with EEXIST when there is).
bool FileSaveNew(const std::string& path, const void* data, size_t size, int* error);
// The same save for a file that several games may save at once: under a lock
// beside it (path + ".lock", flock, gone again after the save; tried for
// waitMs at most, 0: once, so that a game waits for it only where it
// chooses to), `merge` is given what the file holds now (none when it is
// missing or cannot be read as a regular file of at most maxBytes, with the
// reason in readError: an errno value or kFile...) and fills in the bytes to
// write, so that nothing another game saved in the meantime is lost; it
// returns false (with *error) to save nothing. False with *error
// (kFileLockTimeout while another game holds the lock) when nothing was saved.
using FileMerge = std::function<bool(const std::string* current, int readError, std::string* out, int* error)>;
bool FileSaveMerged(const std::string& path, size_t maxBytes, const FileMerge& merge, int* error, int waitMs = 0);
// Keeps the file `path` under the name `aside` as well (replacing what had
// that name), leaving `path` in place: a file that is about to be replaced
// and should not be lost. False (errno set) when it cannot be done.
bool FileKeepAside(const std::string& path, const std::string& aside);
// Whether FileSaveAtomically could save `path` now: nothing but a regular
// file (or a link) in its place, and a folder the game may make files in.
// 0, or the error such a save would meet (EISDIR, kFileNotRegular, ENOENT,
// EACCES ...).
int FileCheckSavable(const std::string& path);
// Deletes every file whose path begins with `prefix` that no save holds
// (FileCreateExclusive); how many.
int FilesDeleteWithPrefix(const std::string& prefix);
// Test hook: the process kills itself (SIGKILL) at point n of writing a
// file's next version: 1 once the new file is made, 2 once it is written and
// on the disk, 3 once it has the old file's name. 0 = never.
void FileKillAtPointForTest(int n);

// Temporary files without a name: made in the temporary folder and unlinked
// at once, so nothing of them stays behind however the process ends. Read and
// written through their descriptor; gone when it is closed. -1 on failure.
int AnonymousFileCreate();
// The same as a stream for reading and writing, or none.
FILE* AnonymousStreamCreate();
bool DescriptorWriteAll(int fd, const void* data, size_t size);
// Reads up to `size` bytes at `offset` without moving any file position, so
// several readers share one descriptor. Bytes read, or -1 on an error.
long DescriptorReadAt(int fd, void* dest, size_t size, int64_t offset);
// The file's size in bytes, or -1.
int64_t DescriptorSize(int fd);
void DescriptorClose(int fd);
// The name an open descriptor is known by ("/proc/self/fd/N"): whatever
// opens files by name can open it, and DescriptorFromPath gives the
// descriptor back. -1 for any other name.
std::string DescriptorPath(int fd);
int DescriptorFromPath(const char* path);
