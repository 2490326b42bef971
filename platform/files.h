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

// Creates a new empty temporary file with the prefix "QXV" in $TMPDIR (or
// /tmp), exclusively and readable only by the user. Returns its path in *path
// and an open stream for reading and writing, or none.
FILE* TempFileCreate(std::string* path);
// The folder temporary files are made in.
std::string TempFolder();
bool FileDelete(const std::string& path);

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
