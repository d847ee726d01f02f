// The member vector of groups and figures. A member may not be the group
// itself or contain it at any depth: drawing recurses and the transforms walk
// through members and would never end.
#include <cstdlib>
#include <cstring>

#include "graphics/Shapes2D.h"
#include "kernel/exceptions/ExceptionClasses.h"
#include "kernel/exceptions/ExceptionRaise.h"

namespace kq {
namespace {

ShapeMembers* MembersOf(RuntimeObjectHeader* group) { return &reinterpret_cast<Group2DObject*>(group)->members; }

// Depth-first search that counts the container itself as a match, so a group offered to itself is
// caught by the same test as a deeper cycle.
bool Contains(RuntimeObjectHeader* container, RuntimeObjectHeader* wanted) {
  if (container == wanted) return true;
  if (!IsGroupKind(KindOf(container))) return false;
  const ShapeMembers* members = MembersOf(container);
  for (int32_t i = 0; i < members->count; ++i) {
    if (Contains(members->elements[i], wanted)) return true;
  }
  return false;
}

// False, with InvalidParentException raised, for a member that would make a cycle.
bool Acceptable(RuntimeObjectHeader* group, RuntimeObjectHeader* member) {
  // The search starts at the new member and looks for the group. If A holds B, adding A to B finds
  // B below A and is refused. A null member holds nothing and passes.
  if (!member || !Contains(member, group)) return true;
  RaiseNewExceptionOfDefinition(InvalidParentExceptionClassDefinition());
  return false;
}

// The last index is inclusive. Insertion passes the count, which allows adding at the end; the
// other callers pass count - 1, which is -1 for an empty group and so refuses every index.
bool IndexIn(int32_t index, int32_t last) {
  if (index >= 0 && index <= last) return true;
  RaiseOutOfBoundsException();
  return false;
}

bool Reserve(ShapeMembers* members, int32_t capacity) {
  if (capacity <= members->capacity) return true;
  // The result goes into a local first, because a failed realloc leaves the old block valid and
  // the vector must keep pointing at it.
  void* grown = std::realloc(members->elements, sizeof(RuntimeObjectHeader*) * static_cast<size_t>(capacity));
  if (!grown) {
    RaiseNewExceptionOfDefinition(OutOfMemoryExceptionClassDefinition());
    return false;
  }
  members->elements = static_cast<RuntimeObjectHeader**>(grown);
  members->capacity = capacity;
  return true;
}

void Retain(RuntimeObjectHeader* object) {
  if (object) RuntimeLockObject(object);
}

void Release(RuntimeObjectHeader* object) {
  if (object) RuntimeUnlockObject(object);
}

// Callers have already checked the index and the member. If the vector cannot grow, this returns
// before anything is moved or retained, so the group is unchanged and takes no reference.
void InsertAt(RuntimeObjectHeader* group, int32_t index, RuntimeObjectHeader* member) {
  ShapeMembers* members = MembersOf(group);
  // Growth goes by whole steps: 16 members in 16 slots make room for 32. The step must be above 0,
  // or an empty vector would pass Reserve without getting a block.
  if (members->count == members->capacity && !Reserve(members, members->capacity + members->growthStep)) return;
  std::memmove(members->elements + index + 1, members->elements + index,
               sizeof(RuntimeObjectHeader*) * static_cast<size_t>(members->count - index));
  Retain(member);
  members->elements[index] = member;
  ++members->count;
}

// Gives memory back only when more than two steps lie free, so alternating adds and removes do not
// reallocate each time. With step 16, capacity 64 and 31 members, 33 slots are free and the
// capacity becomes 16 * (31 / 16 + 1) = 32. The new capacity always exceeds the count.
void Shrink(ShapeMembers* members) {
  if (members->capacity - members->count <= 2 * members->growthStep) return;
  const int32_t capacity = members->growthStep * (members->count / members->growthStep + 1);
  void* shrunk = std::realloc(members->elements, sizeof(RuntimeObjectHeader*) * static_cast<size_t>(capacity));
  // Failure to shrink is harmless: the larger block and its capacity stay in use.
  if (!shrunk) return;
  members->elements = static_cast<RuntimeObjectHeader**>(shrunk);
  members->capacity = capacity;
}

void RemoveAt(RuntimeObjectHeader* group, int32_t index) {
  ShapeMembers* members = MembersOf(group);
  RuntimeObjectHeader* removed = members->elements[index];
  // Lowered first, so that count - index is the number of members behind the gap: removing index 1
  // of 5 moves 3.
  --members->count;
  std::memmove(members->elements + index, members->elements + index + 1,
               sizeof(RuntimeObjectHeader*) * static_cast<size_t>(members->count - index));
  Shrink(members);
  // Released last, when the vector no longer holds the object and is consistent again, since this
  // may be its final reference.
  Release(removed);
}

// The caller owns the returned reference; null means that no instance was made. The fields are
// written directly, because setting x or y through Object2DDoubleSetter would also shift the
// curve's other points.
RuntimeObjectHeader* NewCurve(float x1, float y1, float x2, float y2, int32_t order) {
  RuntimeObjectHeader* curve = ObjectDefinitionNewInstance(CurveShapeClassDefinition());
  if (!curve) return nullptr;
  auto* self = reinterpret_cast<CurveShapeObject*>(curve);
  self->base.x = x1;
  self->base.y = y1;
  self->x2 = x2;
  self->y2 = y2;
  self->order = order;
  return curve;
}

void AppendCurve(RuntimeObjectHeader* figure, RuntimeObjectHeader* curve) {
  if (!curve) return;
  Group2DAppend(figure, curve);
  // The group took its own reference, so the creator's is dropped here. If the append failed, this
  // drops the curve as well.
  RuntimeUnlockObject(curve);
}

}  // namespace

void Group2DConstructor(RuntimeObjectHeader* shape) {
  AsShape(shape)->kind = kKindGroup;
  MembersOf(shape)->growthStep = 16;
}

void FigureShapeConstructor(RuntimeObjectHeader* shape) {
  AsShape(shape)->kind = kKindFigure;
  MembersOf(shape)->growthStep = 16;
}

// The vector is detached before any member is released, so code reached through a release finds an
// empty group rather than half-released elements.
void Group2DDestructor(RuntimeObjectHeader* shape) {
  ShapeMembers* members = MembersOf(shape);
  RuntimeObjectHeader** elements = members->elements;
  const int32_t count = members->count;
  *members = ShapeMembers{members->growthStep, nullptr, 0, 0};
  for (int32_t i = 0; i < count; ++i) Release(elements[i]);
  std::free(elements);
}

RuntimeObjectHeader* NewGroup2D() { return ObjectDefinitionNewInstance(Group2DClassDefinition()); }

int32_t Group2DCount(RuntimeObjectHeader* group, uint32_t) { return group ? MembersOf(group)->count : 0; }

void Group2DAppend(RuntimeObjectHeader* group, RuntimeObjectHeader* member) {
  if (!group || !Acceptable(group, member)) return;
  InsertAt(group, MembersOf(group)->count, member);
}

void Group2DInsert(RuntimeObjectHeader* group, int32_t index, RuntimeObjectHeader* member) {
  if (!group || !IndexIn(index, MembersOf(group)->count) || !Acceptable(group, member)) return;
  InsertAt(group, index, member);
}

// The member comes back with an added reference that the caller must release. A null group gives
// null quietly, while a bad index also raises the out-of-bounds exception.
RuntimeObjectHeader* Group2DGetItem(RuntimeObjectHeader* group, int32_t index) {
  if (!group || !IndexIn(index, MembersOf(group)->count - 1)) return nullptr;
  RuntimeObjectHeader* member = MembersOf(group)->elements[index];
  Retain(member);
  return member;
}

void Group2DSetItem(RuntimeObjectHeader* group, int32_t index, RuntimeObjectHeader* member) {
  if (!group || !IndexIn(index, MembersOf(group)->count - 1) || !Acceptable(group, member)) return;
  RuntimeObjectHeader** slot = &MembersOf(group)->elements[index];
  RuntimeObjectHeader* old = *slot;
  // Retained before the old member is released, since both may be the same object with the slot
  // holding its last reference.
  Retain(member);
  *slot = member;
  Release(old);
}

// Removes the first match only, so a member added twice stays in once. An object that is not in
// the group is ignored without an exception.
void Group2DRemoveByObject(RuntimeObjectHeader* group, RuntimeObjectHeader* member) {
  if (!group) return;
  const ShapeMembers* members = MembersOf(group);
  for (int32_t i = 0; i < members->count; ++i) {
    if (members->elements[i] == member) {
      RemoveAt(group, i);
      return;
    }
  }
}

void Group2DRemoveByIndex(RuntimeObjectHeader* group, int32_t index) {
  if (!group || !IndexIn(index, MembersOf(group)->count - 1)) return;
  RemoveAt(group, index);
}

void FigureShapeAddLine(RuntimeObjectHeader* figure, float x1, float y1, float x2, float y2) {
  if (figure) AppendCurve(figure, NewCurve(x1, y1, x2, y2, 0));
}

void FigureShapeAddQuad(RuntimeObjectHeader* figure, float x1, float y1, float x2, float y2, float cx1, float cy1) {
  if (!figure) return;
  RuntimeObjectHeader* curve = NewCurve(x1, y1, x2, y2, 1);
  // The control point is set before the curve joins the figure. A curve that could not be created
  // is passed on as null, which AppendCurve ignores.
  if (curve) reinterpret_cast<CurveShapeObject*>(curve)->control[0] = {cx1, cy1};
  AppendCurve(figure, curve);
}

void FigureShapeAddCubic(RuntimeObjectHeader* figure, float x1, float y1, float x2, float y2, float cx1, float cy1,
                         float cx2, float cy2) {
  if (!figure) return;
  RuntimeObjectHeader* curve = NewCurve(x1, y1, x2, y2, 2);
  if (curve) {
    reinterpret_cast<CurveShapeObject*>(curve)->control[0] = {cx1, cy1};
    reinterpret_cast<CurveShapeObject*>(curve)->control[1] = {cx2, cy2};
  }
  AppendCurve(figure, curve);
}

}  // namespace kq
