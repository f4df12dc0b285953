#include "SharedArena.h"

#include <new>

CSharedArena* CSharedArena::Create() { return new CSharedArena; }

void CSharedArena::Destroy() noexcept { delete this; }
