#include "audio/sound_archive.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/debug.h"
#include "platform/files.h"
#include "platform/paths.h"

namespace {

struct SoundArchiveEntry {
  // The extracted data live in a temporary file without a name, read through
  // its descriptor: nothing is left in the temporary folder, however the
  // program ends. tempPath names the descriptor for the players.
  int fd = -1;
  std::string tempPath;  // empty until the entry has been extracted
  std::string name;
  bool hasPath = false;
  bool hasName = false;
};

struct SoundArchive {
  int count = 0;
  std::vector<SoundArchiveEntry> entries;
};

std::unique_ptr<SoundArchive> archive;

// Reads the archive file and knows how much of it is left, so that a size
// field larger than the rest of the file is a short read without first
// asking for that much memory.
struct ArchiveReader {
  FILE* file = nullptr;
  long remaining = 0;

  bool Read(void* dest, long n) {
    if (n < 0 || n > remaining) return false;
    if (n > 0 && std::fread(dest, 1, size_t(n), file) != size_t(n)) return false;
    remaining -= n;
    return true;
  }
  // A decimal field of `width` characters, read as atoi reads it.
  bool ReadNumber(int width, int* value) {
    char text[10] = {};
    if (width < 0 || width > 9 || !Read(text, width)) return false;
    *value = std::atoi(text);
    return true;
  }
  // One ASCII digit giving the width of the next field.
  bool ReadWidth(int* width) { return ReadNumber(1, width); }
};

bool NamesEqualIgnoringCase(const char* a, const char* b) {
  for (;; ++a, ++b) {
    char ca = *a, cb = *b;
    if (ca >= 'A' && ca <= 'Z') ca = char(ca - 'A' + 'a');
    if (cb >= 'A' && cb <= 'Z') cb = char(cb - 'A' + 'a');
    if (ca != cb) return false;
    if (ca == '\0') return true;
  }
}

// Writes one entry's data to a fresh temporary file; its descriptor, or -1.
int ExtractEntry(const std::vector<char>& data) {
  const int fd = AnonymousFileCreate();
  if (fd < 0) return -1;
  if (!DescriptorWriteAll(fd, data.data(), data.size())) {
    DescriptorClose(fd);
    return -1;
  }
  return fd;
}

bool ReadEntry(ArchiveReader& in, SoundArchiveEntry& entry) {
  int width = 0, nameLength = 0;
  if (!in.ReadWidth(&width) || !in.ReadNumber(width, &nameLength) || nameLength < 0 || nameLength > in.remaining)
    return false;
  std::vector<char> name(size_t(nameLength) + 1, '\0');
  if (!in.Read(name.data(), nameLength)) return false;
  entry.name = name.data();  // a NUL-terminated copy, as stored
  entry.hasName = true;

  int size = 0;
  if (!in.ReadWidth(&width) || !in.ReadNumber(width, &size) || size < 0 || size > in.remaining) return false;
  std::vector<char> data(static_cast<size_t>(size));
  if (!in.Read(data.data(), size)) return false;
  entry.fd = ExtractEntry(data);
  if (entry.fd < 0) return false;
  entry.tempPath = DescriptorPath(entry.fd);
  entry.hasPath = true;
  return true;
}

}  // namespace

int SoundArchiveOpen() {
  // Only one archive at a time: a second open starts afresh.
  SoundArchiveRelease();
  // Where the game was installed, or beside the program.
  std::string path = DataFile("data.dat");
  DebugPrint("lpBuffer = %s\n", path.c_str());

  // Only a regular file: anything else in its place must not hold the start.
  ArchiveReader in;
  int error = 0;
  in.file = FileOpenRegular(path, 0, &error);
  if (!in.file) return 0;
  if (std::fseek(in.file, 0, SEEK_END) != 0 || (in.remaining = std::ftell(in.file)) < 0 ||
      std::fseek(in.file, 0, SEEK_SET) != 0) {
    std::fclose(in.file);
    return 0;
  }

  int count = 0;
  if (!in.ReadNumber(2, &count)) {
    std::fclose(in.file);
    return 0;
  }
  archive = std::make_unique<SoundArchive>();
  archive->count = count;
  archive->entries.resize(size_t(count > 0 ? count : 0));

  for (SoundArchiveEntry& entry : archive->entries) {
    if (!ReadEntry(in, entry)) {
      std::fclose(in.file);
      return 0;
    }
  }
  std::fclose(in.file);
  return 1;
}

const char* SoundArchiveFind(const char* name) {
  if (!archive || !name) return nullptr;
  for (const SoundArchiveEntry& entry : archive->entries) {
    if (entry.hasName && NamesEqualIgnoringCase(entry.name.c_str(), name))
      return entry.hasPath ? entry.tempPath.c_str() : nullptr;
  }
  return nullptr;
}

const char* SoundArchiveNameOf(const char* path) {
  if (!archive || !path) return nullptr;
  for (const SoundArchiveEntry& entry : archive->entries)
    if (entry.hasPath && entry.hasName && entry.tempPath == path) return entry.name.c_str();
  return nullptr;
}

void SoundArchiveRelease() {
  if (!archive) return;
  for (auto it = archive->entries.rbegin(); it != archive->entries.rend(); ++it)
    if (it->hasPath) DescriptorClose(it->fd);
  archive.reset();
}
