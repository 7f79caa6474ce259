#pragma once

// The heap of a whole benchmark program, counted by replacing its operator
// new and delete: the bytes live at the moment, as malloc hands them out
// (capacity included), and the most that were live at once. Included by one
// source file of a program only, as the replacements are the program's own.

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <malloc.h>
#include <new>

namespace CountedHeap {

inline std::atomic<std::size_t> held{0};
inline std::atomic<std::size_t> peak{0};

inline void* counted(void* block) {
    if (!block) throw std::bad_alloc();
    const std::size_t now = held += malloc_usable_size(block);
    std::size_t most = peak.load();
    while (now > most && !peak.compare_exchange_weak(most, now)) {}
    return block;
}

inline void uncounted(void* block) {
    if (!block) return;
    held -= malloc_usable_size(block);
    std::free(block);
}

}  // namespace CountedHeap

void* operator new(std::size_t size) { return CountedHeap::counted(std::malloc(size ? size : 1)); }
void* operator new[](std::size_t size) { return CountedHeap::counted(std::malloc(size ? size : 1)); }
void operator delete(void* block) noexcept { CountedHeap::uncounted(block); }
void operator delete[](void* block) noexcept { CountedHeap::uncounted(block); }
void operator delete(void* block, std::size_t) noexcept { CountedHeap::uncounted(block); }
void operator delete[](void* block, std::size_t) noexcept { CountedHeap::uncounted(block); }
