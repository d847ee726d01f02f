#include "kernel/strings/StringMapSet.h"

namespace kq {

// The map iterator that the set iterator owns; it tells its owner when the
// set deletes it.
class StringSetIterator::MapIterator final : public StringMapIterator<unsigned char> {
 public:
  MapIterator(StringSet* set, StringSetIterator* owner) : StringMapIterator(set), mOwner(owner) {}
  ~MapIterator() override {
    if (mOwner) mOwner->mIterator = nullptr;
  }
  StringSetIterator* mOwner;
};

StringSetIterator::StringSetIterator(StringSet* set) : mIterator(new MapIterator(set, this)) {}

StringSetIterator::~StringSetIterator() {
  if (!mIterator) return;
  mIterator->mOwner = nullptr;
  delete mIterator;
}

bool StringSetIterator::Advance() { return mIterator && mIterator->Advance(); }

TULOstring StringSetIterator::CurrentKey() const { return mIterator ? mIterator->CurrentKey() : nullptr; }

TULOstring StringSetIterator::Next() { return Advance() ? CurrentKey() : nullptr; }

void StringSetIterator::RemoveCurrent() {
  if (mIterator) mIterator->RemoveCurrent();
}

}  // namespace kq
