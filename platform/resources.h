// Pictures compiled into the program, found by name and type ("BITMAP", "JPG",
// "ICON"), both compared ignoring case.
#pragma once

#include <cstddef>
#include <cstdint>

struct ResourceEntry {
  const char* name;
  const char* type;
  const unsigned char* begin;
  const unsigned char* end;
};

// Adds a table of resources (the build's generated table calls this before main).
void ResourceRegisterTable(const ResourceEntry* entries, int count);
// Finds a resource; false when there is none.
bool ResourceFind(const char* name, const char* type, const unsigned char** data, size_t* size);
// Test hooks: a resource added or hidden at run time (copied).
void ResourceAddForTest(const char* name, const char* type, const void* data, size_t size);
void ResourceHideForTest(const char* name, const char* type);
void ResourceResetTestChanges();
