/*
 * Reads standard input through poll and read into one process-wide buffer, from which lines and
 * byte counts are taken. The reading functions call ReadMore until the buffer holds enough or the
 * input has ended, then remove their part with TakeBytes. The stream argument is ignored, so Input
 * and the stream object's methods draw on the same buffered bytes.
 */
#include <errno.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <string>

#include "kernel/strings/LineFeedSearch.h"
#include "kernel/application/SignalQuit.h"
#include "lang/StandardStreams.h"
#include "kernel/strings/StringUTF8Text.h"
#include "lang/TextEncodingClass.h"

namespace kq {
namespace {

constexpr size_t kReadChunk = 4096;

// Standard input is one per process, and so is what was read ahead of the caller.
struct StandardInput {
  std::string buffered;
  LineFeedSearch lineEnd;
  bool ended = false;
  bool failed = false;
};

// Allocated once and never deleted, so no destructor takes the buffer away while the process is
// exiting.
StandardInput& Input() {
  static StandardInput* input = new StandardInput;
  return *input;
}

// Waits for input; a quit signal that arrives meanwhile ends the program here,
// as the main loop would have.
void WaitForInput() {
  pollfd waits[2] = {{STDIN_FILENO, POLLIN, 0}, {QuitSignalDescriptor(), POLLIN, 0}};
  // Without a quit descriptor only standard input is polled.
  const nfds_t count = waits[1].fd >= 0 ? 2 : 1;
  // The timeout of -1 waits without limit. An interrupted poll gives the quit signal a chance to
  // run and then waits again.
  while (poll(waits, count, -1) < 0 && errno == EINTR) {
    if (count == 2) RunPendingQuitSignal();
  }
  if (count == 2 && (waits[1].revents & POLLIN)) RunPendingQuitSignal();
}

// Reads once more; false at the end of the input or after a failure.
bool ReadMore() {
  StandardInput& input = Input();
  // The end is final: once it or a failure was seen, nothing waits or reads again.
  if (input.ended) return false;
  WaitForInput();
  char chunk[kReadChunk];
  ssize_t got;
  do {
    got = read(STDIN_FILENO, chunk, sizeof chunk);
  } while (got < 0 && errno == EINTR);
  if (got > 0) {
    input.buffered.append(chunk, static_cast<size_t>(got));
    return true;
  }
  // A failure also counts as the end, so callers' loops stop; only this flag tells the two apart.
  if (got < 0) input.failed = true;
  input.ended = true;
  return false;
}

// Returns the first count bytes and also drops the skipped ones after them, the line ending. The
// line search must be told how much went, since its position refers to the buffer.
TULOstring TakeBytes(size_t count, size_t skipped) {
  StandardInput& input = Input();
  TULOstring text = StringFromUTF8Text(input.buffered.substr(0, count));
  input.buffered.erase(0, count + skipped);
  input.lineEnd.Consumed(count + skipped);
  return text;
}

}  // namespace

TULOstring RuntimeConsoleInput() {
  StandardInput& input = Input();
  const std::string& buffered = input.buffered;
  size_t lineFeed;
  while ((lineFeed = input.lineEnd.Find(buffered)) == std::string::npos) {
    // The input ended without a line feed, so whatever is left is the last line.
    if (!ReadMore()) return TakeBytes(buffered.size(), 0);
  }
  const bool carriageReturn = lineFeed > 0 && buffered[lineFeed - 1] == '\r';
  // For "abc\r\n" the line feed is at 4: three bytes are returned and two skipped. A carriage
  // return elsewhere in the line stays.
  return TakeBytes(carriageReturn ? lineFeed - 1 : lineFeed, carriageReturn ? 2 : 1);
}

TULOstring RuntimeStdInputReadLine(RuntimeObjectHeader*) { return RuntimeConsoleInput(); }

TULOstring RuntimeStdInputRead(RuntimeObjectHeader*, int32_t count, TextEncodingObject* encoding) {
  if (count <= 0) return nullptr;
  const size_t wanted = static_cast<size_t>(count);
  while (Input().buffered.size() < wanted && ReadMore()) {
  }
  // The count is in bytes, so a multi-byte character can be cut at the end.
  TULOstring text = TakeBytes(std::min(wanted, Input().buffered.size()), 0);
  if (!encoding) return text;
  TULOstring tagged = StringSetEncoding(text, encoding);
  StringRelease(text);
  return tagged;
}

bool RuntimeStdInputEof(RuntimeObjectHeader*) {
  StandardInput& input = Input();
  // One read is enough, since a successful one adds at least one byte.
  if (input.buffered.empty()) ReadMore();
  return input.buffered.empty() && input.ended;
}

bool RuntimeStdInputError(RuntimeObjectHeader*) { return Input().failed; }

RuntimeObjectHeader* RuntimeStdInputAsSocket(RuntimeObjectHeader*) { return nullptr; }

}  // namespace kq
