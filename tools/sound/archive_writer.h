// Writer of data.dat, the game's sound archive.
//
// Layout: two ASCII digits with the entry count, then for every entry
//   one digit a, a digits of name length n, the n name bytes,
//   one digit b, b digits of data size s, the s data bytes.
// All numbers are plain decimal text; nothing else is stored.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct ArchiveEntry {
  std::string name;
  std::vector<uint8_t> data;
};

// Serialises the entries in the given order. Returns false (with a message in
// *error) when the archive cannot hold them: more than 99 entries, an empty
// name, a name that occurs twice ignoring letter case, or a length that needs
// more than 9 digits.
bool ArchiveBuild(const std::vector<ArchiveEntry>& entries, std::vector<uint8_t>* out, std::string* error);

// Builds the archive and writes it to path (through a temporary file beside it,
// renamed into place, so a failed run never leaves half an archive).
bool ArchiveWrite(const std::string& path, const std::vector<ArchiveEntry>& entries, std::string* error);
