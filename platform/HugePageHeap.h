#pragma once
// Huge pages under a thread that builds a large tree of small blocks.
//
// libical builds a calendar out of hundreds of thousands of small blocks,
// and every new 4 KiB page of them costs the kernel a fault: on a virtual
// machine a fault can take tens of microseconds, and a 10,000-event file
// takes some ten thousand of them, about half of its parse. In 2 MiB pages
// the same tree takes a few dozen. Both calls are hints: where the kernel
// or the allocator does not do as asked, nothing changes but the speed.

// Lets every malloc heap grow in steps a huge page can fill. Call once,
// before other threads start.
void GrowHeapsInLargeSteps();

// Asks for huge pages under the calling thread's own malloc heap, the one
// its next allocations come from. The main thread's heap is left alone.
void AskHugePagesForThreadHeap();

// Gives the pages that the malloc heaps hold free back to the system. A
// thread that built a large tree and freed it calls this as it ends: the
// next thread's heap is another one, and would grow beside it.
void ReturnFreePages();
