// The chunked byte queue under any sequence of operations, checked step by
// step against a plain double-ended queue of the same bytes. Chunks are made
// small so that every run crosses their edges.
#include <algorithm>
#include <deque>

#include "FuzzInput.h"
#include "net/ChunkedByteQueue.h"

namespace {

using namespace kq;
using namespace kq::fuzz;

void CheckRead(MemoryManager* queue, std::deque<uint8_t>* model, FuzzInput& input) {
  const int32_t count = int32_t(input.Below(600)) - 50;
  const bool consume = input.Flag();
  std::vector<uint8_t> out(count > 0 ? count : 0, 0xEE);
  const int32_t read = MemoryManagerRead(queue, out.data(), count, consume);
  const int32_t expected = std::max(0, std::min<int32_t>(count, int32_t(model->size())));
  FUZZ_CHECK(read == expected);
  FUZZ_CHECK(std::equal(out.begin(), out.begin() + expected, model->begin()));
  if (consume) model->erase(model->begin(), model->begin() + expected);
}

void Step(MemoryManager* queue, std::deque<uint8_t>* model, FuzzInput& input) {
  switch (input.Below(5)) {
    case 0: {
      const std::string bytes = input.Bytes(input.Below(300));
      MemoryManagerAppend(queue, bytes.data(), uint32_t(bytes.size()));
      model->insert(model->end(), bytes.begin(), bytes.end());
      break;
    }
    case 1:
      CheckRead(queue, model, input);
      break;
    case 2: {
      const uint32_t count = input.Below(400);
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
  MemoryManager queue;
  MemoryManagerInit(&queue);
  queue.mChunkSize = 1 + input.Below(128);
  std::deque<uint8_t> model;
  while (!input.Empty()) Step(&queue, &model, input);
  MemoryManagerDestroy(&queue);
  return 0;
}
