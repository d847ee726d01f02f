// The ResourceFork class: classic Mac OS resource forks, which Linux files do
// not have. A resource fork holds nothing: every member answers with 0, nil
// or false, or does nothing.
#pragma once

#include <cstdint>

#include "kernel/objects/ClassDefinition.h"
#include "kernel/objects/RuntimeObject.h"

namespace kq {

// appResourceForkGetter makes its instances from this definition.
ObjectDefinition* ResourceForkClassDefinition();
void ResourceForkRegisterClass();

// Exported: the ResourceFork property of Application; a new instance each time.
RuntimeObjectHeader* appResourceForkGetter(RuntimeObjectHeader* application, int32_t param);

// Exported: the class's members.
void ResourceForkDestructor(RuntimeObjectHeader* fork);
// Gives the bound for the index of resourceForkResourceType; it is 0, so there is no type to ask
// for.
int32_t resourceForkTypeCount(RuntimeObjectHeader* fork, int32_t param);
void resourceForkClose(RuntimeObjectHeader* fork);
TULOstring resourceForkResourceType(RuntimeObjectHeader* fork, int32_t index);
// Looks up by type and ID, while resourceForkGetNamedResource takes a name in place of the ID.
// Both return nil.
TULOstring resourceForkGetResource(RuntimeObjectHeader* fork, TULOstring type, int32_t id);
TULOstring resourceForkGetNamedResource(RuntimeObjectHeader* fork, TULOstring type, TULOstring name);
// Counts the resources of one type, and so bounds the index of resourceForkResourceID.
int32_t resourceForkResourceCount(RuntimeObjectHeader* fork, TULOstring type);
// Takes an index, whereas resourceForkResourceName below takes an ID. Both are int32_t, so the
// compiler does not notice if they are mixed up.
int32_t resourceForkResourceID(RuntimeObjectHeader* fork, TULOstring type, int32_t index);
TULOstring resourceForkResourceName(RuntimeObjectHeader* fork, TULOstring type, int32_t id);
// The data comes before the type, unlike in the other members, where the type directly follows the
// fork. Data, type and name are all TULOstring, so swapped arguments still compile.
void resourceForkAddResource(RuntimeObjectHeader* fork, TULOstring data, TULOstring type, int32_t id,
                             TULOstring name);
void resourceForkRemoveResource(RuntimeObjectHeader* fork, TULOstring type, int32_t id);
// Takes no type, only the picture with its ID and name.
void resourceForkAddPicture(RuntimeObjectHeader* fork, RuntimeObjectHeader* picture, int32_t id, TULOstring name);
RuntimeObjectHeader* resourceForkGetPicture(RuntimeObjectHeader* fork, int32_t index);
RuntimeObjectHeader* resourceForkGetNamedPicture(RuntimeObjectHeader* fork, TULOstring name);
RuntimeObjectHeader* resourceForkGetCicn(RuntimeObjectHeader* fork, int32_t index);
RuntimeObjectHeader* resourceForkGetIcl(RuntimeObjectHeader* fork, int32_t index);
RuntimeObjectHeader* resourceForkGetIcs(RuntimeObjectHeader* fork, int32_t index);
RuntimeObjectHeader* resourceForkGetCursor(RuntimeObjectHeader* fork, int32_t index);
RuntimeObjectHeader* resourceForkGetSound(RuntimeObjectHeader* fork, int32_t index);
// The handle is a plain int32_t and not a pointer; 0 means that there is none.
int32_t resourceForkGetHandle(RuntimeObjectHeader* fork, TULOstring type, int32_t id);
void resourceForkReleaseHandle(RuntimeObjectHeader* fork, int32_t handle);
// The five attribute getters identify a resource by type and ID, and return false for any pair.
bool resourceForkGetLocked(RuntimeObjectHeader* fork, TULOstring type, int32_t id);
bool resourceForkGetProtected(RuntimeObjectHeader* fork, TULOstring type, int32_t id);
bool resourceForkGetPreload(RuntimeObjectHeader* fork, TULOstring type, int32_t id);
bool resourceForkGetPurgeable(RuntimeObjectHeader* fork, TULOstring type, int32_t id);
bool resourceForkGetSysHeap(RuntimeObjectHeader* fork, TULOstring type, int32_t id);
// The setters take the same type and ID plus the new value, and report neither success nor
// failure.
void resourceForkSetLocked(RuntimeObjectHeader* fork, TULOstring type, int32_t id, bool value);
void resourceForkSetProtected(RuntimeObjectHeader* fork, TULOstring type, int32_t id, bool value);
void resourceForkSetPreload(RuntimeObjectHeader* fork, TULOstring type, int32_t id, bool value);
void resourceForkSetPurgeable(RuntimeObjectHeader* fork, TULOstring type, int32_t id, bool value);
void resourceForkSetSysHeap(RuntimeObjectHeader* fork, TULOstring type, int32_t id, bool value);

}  // namespace kq
