/*
 * Writes text as UTF-8 to the C library's stdout or stderr, chosen per call from the stream
 * object's flag. Buffering and the error state belong to those C streams, so Print and the stream
 * objects share them.
 */
#include <cstdio>
#include <string>

#include "lang/StandardStreams.h"
#include "kernel/strings/StringUTF8Text.h"

namespace kq {
namespace {

const char kLineEnding[] = "\n";

StandardOutputStreamObject* AsOutputStream(RuntimeObjectHeader* stream) {
  return reinterpret_cast<StandardOutputStreamObject*>(stream);
}

std::FILE* FileOf(RuntimeObjectHeader* stream) {
  return stream && AsOutputStream(stream)->toStandardError ? stderr : stdout;
}

void WriteText(std::FILE* file, const std::string& text) {
  if (!text.empty()) std::fwrite(text.data(), 1, text.size(), file);
}

}  // namespace

void RuntimeStdOutputStreamWrite(RuntimeObjectHeader* stream, TULOstring text) {
  WriteText(FileOf(stream), StringUTF8Text(text));
}

void RuntimeStdOutputStreamWriteLine(RuntimeObjectHeader* stream, TULOstring text) {
  // Silences WriteLine only; Write does not look at this flag.
  if (stream && AsOutputStream(stream)->lineOutputOff) return;
  WriteText(FileOf(stream), StringUTF8Text(text) + kLineEnding);
}

// With a nil stream, no object's lineOutputOff can silence Print.
void RuntimeConsolePrint(TULOstring text) { RuntimeStdOutputStreamWriteLine(nullptr, text); }

void RuntimeStdOutFlush(RuntimeObjectHeader* stream) { std::fflush(FileOf(stream)); }

// The C library keeps the error flag set, so an earlier failed write still shows here.
bool RuntimeStdOutputError(RuntimeObjectHeader* stream) { return std::ferror(FileOf(stream)) != 0; }

RuntimeObjectHeader* RuntimeStdOutputAsSocket(RuntimeObjectHeader*) { return nullptr; }

}  // namespace kq
