// A registry snapshot served through the launcher's registry operations. The checker program
// binds handoff/registry.h to these (registry_binding.cpp); tests call them directly.
#pragma once
#include <stddef.h>

#include "checker/reg_file.h"
#include "handoff/registry.h"

// The snapshot later opens and reads see; null for an empty registry. It must outlive its use.
void MemoryRegistryUse(const RegSnapshot* snapshot);

bool MemoryRegistryOpen(const char* subkey, RegistryKey* key);
RegistryRead MemoryRegistryRead(RegistryKey key, const char* name, void* buf, size_t width,
                                size_t* size);
void MemoryRegistryClose(RegistryKey key);

// Keys opened and not closed yet.
int MemoryRegistryOpenKeys();

// The value `name` of `subkey` as held, for explaining a comparison; null when absent.
const RegValue* MemoryRegistryFind(const char* subkey, const char* name);
