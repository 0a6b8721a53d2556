#pragma once

// Counts the heap allocations of a whole test program: linking the `plovantis_heap_counter`
// object library replaces the global operator new and delete of that binary.
namespace heap_counter {

// Calls of operator new (single and array) since the program started, from every thread.
long allocations();

}  // namespace heap_counter
