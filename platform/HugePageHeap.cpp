#include "platform/HugePageHeap.h"

#include <cstdint>  // and with it the C library's own macros

// Both rest on how glibc's malloc lays out its heaps; elsewhere they do nothing.
#if defined(__GLIBC__) && UINTPTR_MAX == UINT64_MAX

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdlib>

namespace {

// glibc reserves a thread's heap as one mapping of this size, aligned to
// it, and widens its usable part as the heap grows.
constexpr std::uintptr_t kThreadHeapReservation = std::uintptr_t{64} << 20;

// Half a reservation: the usable part is widened in one step, so that whole
// 2 MiB ranges of it can take huge pages.
constexpr int kTopPad = 32 << 20;

}  // namespace

void GrowHeapsInLargeSteps() { mallopt(M_TOP_PAD, kTopPad); }

void AskHugePagesForThreadHeap() {
  void* probe = std::malloc(1);
  if (probe == nullptr) return;
  const auto address = reinterpret_cast<std::uintptr_t>(probe);
  std::free(probe);
  // The main heap lies below the program break; a thread's heap is mapped
  // elsewhere, above it.
  if (address < reinterpret_cast<std::uintptr_t>(sbrk(0))) return;
  madvise(reinterpret_cast<void*>(address & ~(kThreadHeapReservation - 1)), kThreadHeapReservation, MADV_HUGEPAGE);
}

void ReturnFreePages() { malloc_trim(0); }

#else

void GrowHeapsInLargeSteps() {}
void AskHugePagesForThreadHeap() {}
void ReturnFreePages() {}

#endif
