// The standard input, output and error streams of a console program, as the
// StandardInputStream and StandardOutputStream classes and the console
// services (Print, Input) that reach them.
#pragma once

#include <cstddef>
#include <cstdint>

#include "kernel/objects/ClassDefinition.h"
#include "kernel/objects/RuntimeObject.h"
#include "lang/TextEncodingClass.h"

namespace kq {

struct StandardOutputStreamObject {
  RuntimeObjectHeader header;
  uint8_t lineOutputOff;  // WriteLine writes nothing while set
  uint8_t toStandardError;
};
static_assert(sizeof(StandardOutputStreamObject) == 28 && offsetof(StandardOutputStreamObject, lineOutputOff) == 24 &&
                  offsetof(StandardOutputStreamObject, toStandardError) == 25,
              "StandardOutputStream object");

ObjectDefinition* ReadableClassDefinition();
ObjectDefinition* WriteableClassDefinition();
ObjectDefinition* StandardOutputStreamClassDefinition();
ObjectDefinition* StandardInputStreamClassDefinition();

// Exported. Text goes out as UTF-8 through the C library's streams; text read
// is taken as UTF-8. A nil stream is standard output.
void RuntimeStdOutputStreamWrite(RuntimeObjectHeader* stream, TULOstring text);
void RuntimeStdOutputStreamWriteLine(RuntimeObjectHeader* stream, TULOstring text);
void RuntimeConsolePrint(TULOstring text);
void RuntimeStdOutFlush(RuntimeObjectHeader* stream);
bool RuntimeStdOutputError(RuntimeObjectHeader* stream);
RuntimeObjectHeader* RuntimeStdOutputAsSocket(RuntimeObjectHeader* stream);

// A line without its line ending; nil at the end of the input.
TULOstring RuntimeConsoleInput();
TULOstring RuntimeStdInputReadLine(RuntimeObjectHeader* stream);
// At most count bytes, fewer only at the end of the input.
// The bytes are tagged with the encoding when one is given, else read as UTF-8.
TULOstring RuntimeStdInputRead(RuntimeObjectHeader* stream, int32_t count, TextEncodingObject* encoding);
// Waits for input when none is buffered, so that it answers for the next read.
bool RuntimeStdInputEof(RuntimeObjectHeader* stream);
bool RuntimeStdInputError(RuntimeObjectHeader* stream);
RuntimeObjectHeader* RuntimeStdInputAsSocket(RuntimeObjectHeader* stream);
// The class Operator_Convert answers, TCPSocket, stands on the network floor,
// which names it at start-up, before the stream's class is built.
void StandardInputSetSocketClass(ObjectDefinition* (*socketClass)());

// The process's one stream object of each kind, with a reference for the caller.
RuntimeObjectHeader* RuntimeGetStdIn();
RuntimeObjectHeader* RuntimeGetStdOut();
RuntimeObjectHeader* RuntimeGetStdErr();

}  // namespace kq
