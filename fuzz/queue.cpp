// The chunked byte queue under any sequence of operations, copied and held
// texts mixed, checked step by step against a plain double-ended queue of the
// same bytes. Chunks are made
// small so that every run crosses their edges: either below the first new
// chunk's size, or a few times it, with appends and reads scaled up so that
// new chunks grow and chunks of several sizes follow each other.
#include <algorithm>
#include <deque>

#include "FuzzInput.h"
#include "net/ChunkedByteQueue.h"

namespace {

using namespace kq;
using namespace kq::fuzz;

struct Run {
  MemoryManager queue;
  std::deque<uint8_t> model;
  // Multiplies the counts of appends and reads.
  uint32_t scale = 1;
  // Set between copies of an append's bytes, so that copies never look alike.
  uint8_t copyMark = 0;
};

void CheckRead(Run* run, FuzzInput& input) {
  MemoryManager* queue = &run->queue;
  std::deque<uint8_t>* model = &run->model;
  const int32_t count = (int32_t(input.Below(600)) - 50) * int32_t(run->scale);
  const bool consume = input.Flag();
  std::vector<uint8_t> out(count > 0 ? count : 0, 0xEE);
  const int32_t read = MemoryManagerRead(queue, out.data(), count, consume);
  const int32_t expected = std::max(0, std::min<int32_t>(count, int32_t(model->size())));
  FUZZ_CHECK(read == expected);
  FUZZ_CHECK(std::equal(out.begin(), out.begin() + expected, model->begin()));
  if (consume) model->erase(model->begin(), model->begin() + expected);
}

// The bytes of one append, scaled up.
std::string ScaledPiece(Run* run, FuzzInput& input) {
  const std::string piece = input.Bytes(input.Below(300));
  std::string bytes = piece;
  for (uint32_t copy = 1; copy < run->scale && !piece.empty(); ++copy) bytes += char(run->copyMark++) + piece;
  return bytes;
}

void Append(Run* run, FuzzInput& input) {
  const std::string bytes = ScaledPiece(run, input);
  MemoryManagerAppend(&run->queue, bytes.data(), uint32_t(bytes.size()));
  run->model.insert(run->model.end(), bytes.begin(), bytes.end());
}

// A text lent to the queue from an offset on; the queue's reference is then
// the only one, so the text lives exactly as long as the queue holds it.
void AppendHeld(Run* run, FuzzInput& input) {
  const std::string bytes = ScaledPiece(run, input);
  const uint32_t offset = input.Below(uint32_t(bytes.size()) + 1);
  TULOstring text = StringFromBytes(bytes.data(), uint32_t(bytes.size()), kEncodingASCII);
  FUZZ_CHECK(MemoryManagerAppendHeld(&run->queue, text, offset));
  StringRelease(text);
  run->model.insert(run->model.end(), bytes.begin() + offset, bytes.end());
}

void Step(Run* run, FuzzInput& input) {
  MemoryManager* queue = &run->queue;
  std::deque<uint8_t>* model = &run->model;
  switch (input.Below(6)) {
    case 0:
      Append(run, input);
      break;
    case 1:
      CheckRead(run, input);
      break;
    case 2: {
      const uint32_t count = input.Below(400) * run->scale;
      MemoryManagerConsume(queue, count);
      model->erase(model->begin(), model->begin() + std::min<size_t>(count, model->size()));
      break;
    }
    case 3: {
      uint32_t length = 0;
      const uint8_t* head = MemoryManagerHeadData(queue, &length);
      FUZZ_CHECK(length <= model->size() && (length == 0 || head));
      FUZZ_CHECK(std::equal(head, head + length, model->begin()));
      break;
    }
    case 4:
      AppendHeld(run, input);
      break;
    default:
      MemoryManagerRecycleAll(queue);
      model->clear();
  }
  FUZZ_CHECK(queue->mTotal == model->size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  PrepareRuntime();
  FuzzInput input(data, size);
  Run run;
  MemoryManagerInit(&run.queue);
  if (input.Flag()) {
    run.queue.mChunkSize = 1 + input.Below(128);
  } else {
    run.queue.mChunkSize = 1 + input.Below(kFirstNewChunkSize * 16);
    run.scale = 1 + input.Below(64);
  }
  while (!input.Empty()) Step(&run, input);
  MemoryManagerDestroy(&run.queue);
  return 0;
}
