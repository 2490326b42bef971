/*
 * Replaces the global allocation operators: the plain forms of new go through Allocate, the
 * aligned forms through AllocateAligned, and every delete ends in free. The counter is atomic
 * because several threads may be counting at once.
 */
#include "tests/support/counting_new.h"

#include <cstdlib>
#include <new>

namespace counting_new {
thread_local bool counting = false;
std::atomic<long> allocations{0};
}  // namespace counting_new

namespace {
using counting_new::allocations;
using counting_new::counting;

void* Allocate(size_t size) {
  if (counting) allocations.fetch_add(1);
  // malloc(0) may return null, which the next line would take for exhaustion, so an empty request
  // asks for one byte.
  void* p = std::malloc(size ? size : 1);
  if (!p) std::abort();  // the game has no use for a failing new
  return p;
}
void* AllocateAligned(size_t size, size_t align) {
  if (counting) allocations.fetch_add(1);
  // aligned_alloc wants a multiple of the alignment: 20 bytes at alignment 16 become 35 / 16 * 16
  // = 32.
  size = (size + align - 1) / align * align;
  void* p = std::aligned_alloc(align, size ? size : align);
  if (!p) std::abort();
  return p;
}
}  // namespace

void* operator new(size_t size) { return Allocate(size); }
void* operator new[](size_t size) { return Allocate(size); }
// The nothrow forms abort on exhaustion too, so callers never get null.
void* operator new(size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new[](size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new(size_t size, std::align_val_t a) { return AllocateAligned(size, size_t(a)); }
void* operator new[](size_t size, std::align_val_t a) { return AllocateAligned(size, size_t(a)); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }
void operator delete[](void* p, size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, size_t, std::align_val_t) noexcept { std::free(p); }
