/*
 * Looks resources up in three lists under one mutex: hidden names first, then run-time additions,
 * then registered tables. Tables are kept as bare pointers, so their arrays must outlive the
 * lookups, while additions own copies of their bytes. A reset drops additions and hidden names but
 * keeps the tables.
 */
#include "platform/resources.h"

#include <strings.h>

#include <mutex>
#include <string>
#include <vector>

namespace {
struct Added {
  std::string name;
  std::string type;
  std::vector<unsigned char> bytes;
};

struct Tables {
  std::mutex mutex;
  std::vector<std::pair<const ResourceEntry*, int>> compiled;
  std::vector<Added> added;
  std::vector<std::pair<std::string, std::string>> hidden;
};

// Built on first use, so a table can register before main whatever the order of static
// initialisation.
Tables& T() {
  static Tables t;
  return t;
}

bool Same(const std::string& a, const char* b) { return strcasecmp(a.c_str(), b) == 0; }
}  // namespace

void ResourceRegisterTable(const ResourceEntry* entries, int count) {
  std::lock_guard<std::mutex> lock(T().mutex);
  T().compiled.emplace_back(entries, count);
}

bool ResourceFind(const char* name, const char* type, const unsigned char** data, size_t* size) {
  if (!name || !type) return false;
  std::lock_guard<std::mutex> lock(T().mutex);
  // A hidden pair also masks additions, even later ones, until the reset.
  for (auto& h : T().hidden)
    if (Same(h.first, name) && Same(h.second, type)) return false;
  for (auto& a : T().added) {
    if (Same(a.name, name) && Same(a.type, type)) {
      // Points into the entry's own vector, so it dangles after ResourceResetTestChanges().
      if (data) *data = a.bytes.data();
      if (size) *size = a.bytes.size();
      return true;
    }
  }
  for (auto& [entries, count] : T().compiled) {
    for (int i = 0; i < count; ++i) {
      const ResourceEntry& e = entries[i];
      if (strcasecmp(e.name, name) == 0 && strcasecmp(e.type, type) == 0) {
        if (data) *data = e.begin;
        if (size) *size = size_t(e.end - e.begin);
        return true;
      }
    }
  }
  return false;
}

void ResourceAddForTest(const char* name, const char* type, const void* data, size_t size) {
  std::lock_guard<std::mutex> lock(T().mutex);
  auto* p = static_cast<const unsigned char*>(data);
  // Goes in front, so the latest addition of a pair wins.
  T().added.insert(T().added.begin(), Added{name, type, std::vector<unsigned char>(p, p + size)});
}

void ResourceHideForTest(const char* name, const char* type) {
  std::lock_guard<std::mutex> lock(T().mutex);
  T().hidden.emplace_back(name, type);
}

void ResourceResetTestChanges() {
  std::lock_guard<std::mutex> lock(T().mutex);
  T().added.clear();
  T().hidden.clear();
}
