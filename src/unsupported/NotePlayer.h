// The NotePlayer control: a MIDI instrument, which the run-time has no
// synthesizer for. It has no pane and plays nothing; only its Instrument and
// the count of note players are kept.
#pragma once

#include <cstddef>
#include <cstdint>

#include "kernel/objects/ClassDefinition.h"
#include "ui/ControlObject.h"

namespace kq {

struct NotePlayerObject {
  ControlObject control;
  int32_t instrument;
  uint32_t reserved[2];
};
static_assert(sizeof(NotePlayerObject) == 136 && offsetof(NotePlayerObject, instrument) == 124,
              "NotePlayer instance");

ObjectDefinition* NotePlayerClassDefinition();

// How many note players exist in the process.
int32_t NotePlayerCount();

// Exported.
void RuntimeNotePlayerConstructor(RuntimeObjectHeader* player);
void RuntimeNotePlayerDestructor(RuntimeObjectHeader* player);
void notePlayerInstrumentSetter(RuntimeObjectHeader* player, int32_t param, int32_t instrument);
void notePlayerPlayNote(RuntimeObjectHeader* player, int32_t pitch, int32_t velocity);

}  // namespace kq
