#include "tests/support/heap_in_use.h"

#include <atomic>
#include <cstdlib>
#include <new>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KESTREL_TEST_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define KESTREL_TEST_ASAN 1
#endif

#if defined(KESTREL_TEST_ASAN)

// The sanitizer's allocator_interface.h, which g++ does not ship.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();

namespace kestrel_test {
std::size_t HeapInUse() {
  return __sanitizer_get_current_allocated_bytes();
}
}  // namespace kestrel_test

#else

namespace {

std::atomic<std::size_t> bytes_in_use{0};

// Each block carries the size it was asked for in front of it, one default
// alignment wide, so that its operator delete gives back what it took.
constexpr std::size_t kHeader = __STDCPP_DEFAULT_NEW_ALIGNMENT__;

void* Take(std::size_t size) noexcept {
  auto* block = static_cast<unsigned char*>(std::malloc(kHeader + size));
  if (block == nullptr) return nullptr;
  *reinterpret_cast<std::size_t*>(block) = size;
  bytes_in_use.fetch_add(size, std::memory_order_relaxed);
  return block + kHeader;
}

void GiveBack(void* memory) noexcept {
  if (memory == nullptr) return;
  unsigned char* block = static_cast<unsigned char*>(memory) - kHeader;
  bytes_in_use.fetch_sub(*reinterpret_cast<std::size_t*>(block), std::memory_order_relaxed);
  std::free(block);
}

void* TakeOrThrow(std::size_t size) {
  void* memory = Take(size);
  if (memory == nullptr) throw std::bad_alloc();
  return memory;
}

}  // namespace

namespace kestrel_test {
std::size_t HeapInUse() {
  return bytes_in_use.load(std::memory_order_relaxed);
}
}  // namespace kestrel_test

// The replaceable allocation functions of the default alignment; the
// over-aligned ones keep their own, which never reach these.
void* operator new(std::size_t size) {
  return TakeOrThrow(size);
}
void* operator new[](std::size_t size) {
  return TakeOrThrow(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  return Take(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  return Take(size);
}
void operator delete(void* memory) noexcept {
  GiveBack(memory);
}
void operator delete[](void* memory) noexcept {
  GiveBack(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
  GiveBack(memory);
}
void operator delete[](void* memory, std::size_t) noexcept {
  GiveBack(memory);
}
void operator delete(void* memory, const std::nothrow_t&) noexcept {
  GiveBack(memory);
}
void operator delete[](void* memory, const std::nothrow_t&) noexcept {
  GiveBack(memory);
}

#endif
