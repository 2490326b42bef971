// Files the game keeps beside the program and temporary files.
#pragma once

#include <cstddef>
#include <cstdint>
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

// Writing a file's next version beside it. FileCreateExclusive makes a new
// file named `prefix` followed by random characters, exclusively (never an
// existing file, whoever made it), with the usual permissions; its name in
// *path. None on failure, errno set.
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
// file of its own beside it (path + ".QXV" and random characters, made
// exclusively; leftovers of an interrupted save go first), flushed to the
// disk, then renamed over it. False with *error (errno) when a step fails;
// the old file is then untouched and nothing is left beside it.
bool FileSaveAtomically(const std::string& path, const void* data, size_t size, int* error);
// Deletes every file whose path begins with `prefix`; how many.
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
