/*
 * Turns a list of named byte blocks into one archive image in memory, then puts it on disk. The
 * entry count and the names are checked before the first output byte, the lengths while the
 * entries are appended. Writing starts only once the whole image is built, so a refused list
 * touches no file.
 */
#include "archive_writer.h"

#include <strings.h>

#include <cstdio>

namespace {

constexpr size_t kMaxEntries = 99;

// A number as its decimal text preceded by one digit giving that text's length.
bool AppendSizedNumber(uint64_t value, std::vector<uint8_t>* out) {
  // The length goes out as a single character, so nine digits is the limit: 1234 becomes "41234",
  // 0 becomes "10", and 1000000000 is refused.
  const std::string digits = std::to_string(value);
  if (digits.size() > 9) return false;
  out->push_back(static_cast<uint8_t>('0' + digits.size()));
  out->insert(out->end(), digits.begin(), digits.end());
  return true;
}

}  // namespace

bool ArchiveBuild(const std::vector<ArchiveEntry>& entries, std::vector<uint8_t>* out, std::string* error) {
  if (entries.size() > kMaxEntries) {
    *error = "an archive holds at most 99 entries, got " + std::to_string(entries.size());
    return false;
  }
  for (size_t i = 0; i < entries.size(); ++i) {
    if (entries[i].name.empty()) {
      *error = "entry " + std::to_string(i) + " has no name";
      return false;
    }
    // The game looks names up ignoring case and takes the first match, so a
    // second entry of the same name could never be heard.
    for (size_t j = 0; j < i; ++j) {
      if (strcasecmp(entries[i].name.c_str(), entries[j].name.c_str()) == 0) {
        *error = "entry name occurs twice: " + entries[i].name;
        return false;
      }
    }
  }

  // The checks above leave *out as it was; from here on a failure leaves it partly filled, so use
  // it only after a true result.
  out->clear();
  char count[3];
  // Two characters even for small counts (7 gives "07"); the third byte is the terminator and is
  // not stored.
  std::snprintf(count, sizeof count, "%02zu", entries.size());
  out->push_back(static_cast<uint8_t>(count[0]));
  out->push_back(static_cast<uint8_t>(count[1]));
  for (const ArchiveEntry& e : entries) {
    if (!AppendSizedNumber(e.name.size(), out)) {
      *error = "name too long: " + e.name;
      return false;
    }
    out->insert(out->end(), e.name.begin(), e.name.end());
    if (!AppendSizedNumber(e.data.size(), out)) {
      *error = "data too long: " + e.name;
      return false;
    }
    out->insert(out->end(), e.data.begin(), e.data.end());
  }
  return true;
}

bool ArchiveWrite(const std::string& path, const std::vector<ArchiveEntry>& entries, std::string* error) {
  std::vector<uint8_t> bytes;
  if (!ArchiveBuild(entries, &bytes, error)) return false;
  const std::string temp = path + ".part";
  FILE* f = std::fopen(temp.c_str(), "wb");
  if (!f) {
    *error = "cannot create " + temp;
    return false;
  }
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  // fclose flushes what is still buffered, so a full disk may show up only here. It runs after a
  // short write too, which releases the handle.
  const bool closed = std::fclose(f) == 0;
  if (!written || !closed || std::rename(temp.c_str(), path.c_str()) != 0) {
    std::remove(temp.c_str());
    *error = "cannot write " + path;
    return false;
  }
  return true;
}
