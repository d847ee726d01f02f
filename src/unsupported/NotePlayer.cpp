/*
 * Describes the NotePlayer control class and supplies the functions its tables name. The
 * definition is built once, on first request, with the general control class as parent. The
 * constructor and destructor, registered as initializer and finalizer, keep the process-wide
 * count, while setting Instrument only stores a number and playing a note does nothing.
 */
#include "unsupported/NotePlayer.h"

#include "kernel/objects/ClassDefBuilder.h"
#include "kernel/objects/ClassDefTables.h"
#include "kernel/objects/FieldAccessors.h"
#include "ui/ControlClass.h"

namespace kq {
namespace {

#define KQ_ACCESSOR(function) CodeAddress(&function), #function

// Reading uses the generic intGetter with the field's offset, 124; writing uses this class's own
// setter, which ignores that parameter and names the field directly.
const ClassPropertyEntry kNotePlayerProperties[] = {
    {0, "Instrument", &kIntegerType, KQ_ACCESSOR(intGetter), KQ_ACCESSOR(notePlayerInstrumentSetter),
     offsetof(NotePlayerObject, instrument), 0},
};

const ClassParameterEntry kPlayNoteParameters[] = {
    {"pitch", &kIntegerType, 0, 0, 0, 0, {}},
    {"velocity", &kIntegerType, 0, 0, 0, 0, {}},
};

const ClassMethodEntry kNotePlayerMethods[] = {
    {"PlayNote", nullptr, kPlayNoteParameters, 2, {KQ_ACCESSOR(notePlayerPlayNote), {}}, {}, 0, 0, 0},
};

const ClassHookEntry kNotePlayerHooks[] = {
    {"CreatePane", {KQ_ACCESSOR(NilCreatePane), {}}},
};

#undef KQ_ACCESSOR

// Changed only by the constructor and destructor below, so it is right only while each
// construction is matched by one destruction.
int32_t gNotePlayerCount = 0;

ObjectDefinition* BuildNotePlayerClass() {
  ObjectDefinition* definition =
      NewBuiltDefinition("NotePlayer", ControlClassDefinition(), sizeof(NotePlayerObject));
  definition->initializer =
      FunctionRecordOf(CodeAddress(&RuntimeNotePlayerConstructor), "RuntimeNotePlayerConstructor");
  definition->finalizer = FunctionRecordOf(CodeAddress(&RuntimeNotePlayerDestructor), "RuntimeNotePlayerDestructor");
  ClassDefHooksFromTable(definition, kNotePlayerHooks, CountOf(kNotePlayerHooks));
  ObjectDefinitionSetIvars(definition,
                           ClassDefPropertiesFromTable(kNotePlayerProperties, CountOf(kNotePlayerProperties)));
  ClassDefMethodsFromTable(definition, kNotePlayerMethods, CountOf(kNotePlayerMethods));
  return definition;
}

}  // namespace

ObjectDefinition* NotePlayerClassDefinition() {
  static ObjectDefinition* const definition = BuildNotePlayerClass();
  return definition;
}

int32_t NotePlayerCount() { return gNotePlayerCount; }

void RuntimeNotePlayerConstructor(RuntimeObjectHeader*) { ++gNotePlayerCount; }

void RuntimeNotePlayerDestructor(RuntimeObjectHeader*) { --gNotePlayerCount; }

void notePlayerInstrumentSetter(RuntimeObjectHeader* player, int32_t, int32_t instrument) {
  // A null player is ignored; the instrument number is stored just as given.
  if (player) reinterpret_cast<NotePlayerObject*>(player)->instrument = instrument;
}

void notePlayerPlayNote(RuntimeObjectHeader*, int32_t, int32_t) {}

}  // namespace kq
