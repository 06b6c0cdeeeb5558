#pragma once
// The allocator of the INI indexes' slot tables. A table of many megabytes
// is looked up at random, so every lookup would also miss the processor's
// page table cache; such a table asks the kernel for huge pages before it
// is first written (transparent huge pages in "madvise" mode grant them
// then). Only a hint: without huge pages the table works the same.
#include <sys/mman.h>

#include <cstddef>
#include <cstdint>
#include <memory>

namespace platform::ini {

template <typename T>
struct TableAllocator {
  using value_type = T;

  TableAllocator() = default;
  template <typename U>
  TableAllocator(const TableAllocator<U> &) {}

  T *allocate(size_t n) {
    T *p = std::allocator<T>().allocate(n);
    const size_t bytes = n * sizeof(T);
    if (bytes >= kHugePageBytes * 2) {
      const uintptr_t at = reinterpret_cast<uintptr_t>(p);
      const uintptr_t begin = (at + kPageBytes - 1) & ~(kPageBytes - 1);
      const uintptr_t end = (at + bytes) & ~(kPageBytes - 1);
      ::madvise(reinterpret_cast<void *>(begin), end - begin, MADV_HUGEPAGE);
    }
    return p;
  }
  void deallocate(T *p, size_t n) { std::allocator<T>().deallocate(p, n); }

  template <typename U>
  bool operator==(const TableAllocator<U> &) const {
    return true;
  }

 private:
  static constexpr uintptr_t kPageBytes = 4096;
  static constexpr size_t kHugePageBytes = 2u << 20;
};

}  // namespace platform::ini
