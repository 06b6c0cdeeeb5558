#pragma once
// The bytes a program holds through the global operator new. heap_peak.cpp
// replaces operator new and delete for the whole program it is linked into,
// so link it into a program of its own.
#include <cstddef>

namespace testsupport {

// Bytes allocated and not yet freed, as the callers of operator new asked for
// them (the allocator's own overhead is not counted).
size_t HeapLiveBytes();

// The most HeapLiveBytes() has been since the last ResetHeapPeak().
size_t HeapPeakBytes();

// Starts a new peak at the bytes held now.
void ResetHeapPeak();

}  // namespace testsupport
