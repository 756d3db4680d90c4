/*
 * Trims glibc's free heap memory after each scene load.
 */
#include "desktop/system/freed_memory.h"

#include <malloc.h>

namespace velmix {

void FreedMemory::OnSceneLoaded(int) { malloc_trim(0); }

}  // namespace velmix
