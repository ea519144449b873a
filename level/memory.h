#pragma once

// Bringing fresh memory in at once. On first touch every page of a fresh
// allocation costs a fault, and for the large records and tables of the level
// and project files the faults take longer than the work on them.

#include <cstddef>

// Asks the system to map the whole pages of [data, data + bytes) now, in one
// call; small ranges are left alone. Only a hint: the memory works the same
// whether or not the system follows it.
void Prefault(void* data, std::size_t bytes);

// Asks the system to back the 2 MB-aligned stretches of [data, data + bytes)
// with large pages where it can: one fault then brings in 2 MB instead of
// 4 KB, which on a virtual machine is most of what reading a large file
// costs. Only a hint, like Prefault.
void PreferLargePages(void* data, std::size_t bytes);

// Lets the heap of a program that is about to build or read large levels grow
// in one stretch of `reserve` bytes backed by large pages, as PreferLargePages
// does for one block: the level's thousands of small tables then fault 2 MB at
// a time. Call it once, early in main. Only a hint: where the C library or the
// system does not follow it, memory works as before.
void PreferLargePagesForHeap(std::size_t reserve);
