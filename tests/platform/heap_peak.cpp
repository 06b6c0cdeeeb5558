/*
 * Replaces every global operator new and delete with versions that keep live and peak byte counts
 * for the testsupport functions. Each block begins with a header at least as wide as the default
 * new alignment. The header's last word holds the size that was asked for, so release can subtract
 * it and step back to the base pointer to free. Throwing forms retry through the new_handler,
 * while nothrow forms return null. Each delete must use the same alignment as its new, since the
 * header width depends on it.
 */
#include "tests/platform/heap_peak.h"

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace {

// Relaxed order is enough: the counters are read only as totals and order no other memory.
std::atomic<size_t> liveBytes{0};
std::atomic<size_t> peakBytes{0};

// Every block starts with a header of at least the default alignment whose
// last word holds the size asked for; the caller gets the bytes after it.
constexpr size_t kHeader = __STDCPP_DEFAULT_NEW_ALIGNMENT__;
static_assert(kHeader >= sizeof(size_t));

// An over-aligned request gets a header of a whole alignment unit, so the pointer handed back
// keeps that alignment.
size_t headerFor(size_t alignment) { return alignment > kHeader ? alignment : kHeader; }

void count(size_t size) {
  // fetch_add returns the old total, so size is added again to get the new one.
  const size_t live = liveBytes.fetch_add(size, std::memory_order_relaxed) + size;
  size_t peak = peakBytes.load(std::memory_order_relaxed);
  // Raises peak to live unless another thread already stored more; a failed exchange reloads peak
  // and the loop checks again.
  while (live > peak && !peakBytes.compare_exchange_weak(peak, live, std::memory_order_relaxed)) {
  }
}

void *allocate(size_t size, size_t alignment) {
  const size_t header = headerFor(alignment);
  // Leaves room for the header plus rounding up to the alignment, so the sums below cannot
  // overflow.
  if (size > SIZE_MAX - 2 * header) return nullptr;
  void *base = nullptr;
  if (alignment > kHeader) {
    // aligned_alloc takes a multiple of the alignment: for size 10 and alignment 64, (10 + 64 +
    // 63) / 64 * 64 = 128.
    const size_t total = (size + header + alignment - 1) / alignment * alignment;
    base = std::aligned_alloc(alignment, total);
  } else {
    base = std::malloc(size + header);
  }
  if (base == nullptr) return nullptr;
  auto *user = static_cast<unsigned char *>(base) + header;
  // The size goes in the word just before the pointer handed out, which is the header's last word.
  reinterpret_cast<size_t *>(user)[-1] = size;
  count(size);
  return user;
}

void *allocateOrThrow(size_t size, size_t alignment) {
  for (;;) {
    if (void *p = allocate(size, alignment)) return p;
    std::new_handler handler = std::get_new_handler();
    if (handler == nullptr) throw std::bad_alloc();
    // The handler may free memory and return, so the loop tries again; a handler that cannot help
    // is expected to throw or end the program.
    handler();
  }
}

void release(void *p, size_t alignment) {
  if (p == nullptr) return;
  auto *user = static_cast<unsigned char *>(p);
  // Subtracts the size recorded in the header at allocation.
  liveBytes.fetch_sub(reinterpret_cast<size_t *>(user)[-1], std::memory_order_relaxed);
  // Steps back over a header of the same width that allocate used.
  std::free(user - headerFor(alignment));
}

// The plain forms pass this, so their header is kHeader wide and comes from malloc.
constexpr size_t kDefault = kHeader;

}  // namespace

namespace testsupport {

size_t HeapLiveBytes() { return liveBytes.load(std::memory_order_relaxed); }

size_t HeapPeakBytes() { return peakBytes.load(std::memory_order_relaxed); }

// The peak restarts at the bytes held now, so a later peak minus the live count measured here
// gives growth alone.
void ResetHeapPeak() { peakBytes.store(liveBytes.load(std::memory_order_relaxed), std::memory_order_relaxed); }

}  // namespace testsupport

void *operator new(size_t size) { return allocateOrThrow(size, kDefault); }
void *operator new[](size_t size) { return allocateOrThrow(size, kDefault); }
// The nothrow forms return null on failure and do not call the new_handler.
void *operator new(size_t size, const std::nothrow_t &) noexcept { return allocate(size, kDefault); }
void *operator new[](size_t size, const std::nothrow_t &) noexcept { return allocate(size, kDefault); }
void *operator new(size_t size, std::align_val_t a) { return allocateOrThrow(size, static_cast<size_t>(a)); }
void *operator new[](size_t size, std::align_val_t a) { return allocateOrThrow(size, static_cast<size_t>(a)); }
void *operator new(size_t size, std::align_val_t a, const std::nothrow_t &) noexcept {
  return allocate(size, static_cast<size_t>(a));
}
void *operator new[](size_t size, std::align_val_t a, const std::nothrow_t &) noexcept {
  return allocate(size, static_cast<size_t>(a));
}

void operator delete(void *p) noexcept { release(p, kDefault); }
void operator delete[](void *p) noexcept { release(p, kDefault); }
// Sized deletes ignore the size given and read the one in the header.
void operator delete(void *p, size_t) noexcept { release(p, kDefault); }
void operator delete[](void *p, size_t) noexcept { release(p, kDefault); }
void operator delete(void *p, const std::nothrow_t &) noexcept { release(p, kDefault); }
void operator delete[](void *p, const std::nothrow_t &) noexcept { release(p, kDefault); }
// The aligned forms pass the alignment so release finds the same header width that allocate used.
void operator delete(void *p, std::align_val_t a) noexcept { release(p, static_cast<size_t>(a)); }
void operator delete[](void *p, std::align_val_t a) noexcept { release(p, static_cast<size_t>(a)); }
void operator delete(void *p, size_t, std::align_val_t a) noexcept { release(p, static_cast<size_t>(a)); }
void operator delete[](void *p, size_t, std::align_val_t a) noexcept { release(p, static_cast<size_t>(a)); }
void operator delete(void *p, std::align_val_t a, const std::nothrow_t &) noexcept {
  release(p, static_cast<size_t>(a));
}
void operator delete[](void *p, std::align_val_t a, const std::nothrow_t &) noexcept {
  release(p, static_cast<size_t>(a));
}
