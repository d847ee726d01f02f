// The DataControl's events as the application handles them: each report of
// the pane calls the compiled handler of the event of the same name; a
// missing handler answers false, and a Boolean answer counts by its low byte.
#include "database/DataControlPane.h"
#include "kernel/objects/ObjectEvents.h"

namespace kq {
namespace {

enum DataControlEvent : int32_t {
  kEventMoveNext = 0,
  kEventMovePrevious,
  kEventMoveFirst,
  kEventMoveLast,
  kEventReposition,
  kEventValidate,
  kEventInsert,
  kEventUpdate,
  kEventDelete,
};

bool Took(int32_t answer) { return static_cast<uint8_t>(answer) != 0; }

template <typename... Arguments>
int32_t Call(RuntimeObjectHeader* dataControl, DataControlEvent event, Arguments... arguments) {
  using Handler = int32_t (*)(RuntimeObjectHeader*, Arguments...);
  auto handler = reinterpret_cast<Handler>(ObjectEventHandler(dataControl, DataControlEventHook(event)));
  return handler ? handler(dataControl, arguments...) : 0;
}

class RunDataControlDelegate final : public DataControlDelegate {
 public:
  bool Insert(RuntimeObjectHeader* dataControl) override { return Took(Call(dataControl, kEventInsert)); }
  void Delete(RuntimeObjectHeader* dataControl) override { Call(dataControl, kEventDelete); }
  bool MoveFirst(RuntimeObjectHeader* dataControl) override { return Took(Call(dataControl, kEventMoveFirst)); }
  bool MoveLast(RuntimeObjectHeader* dataControl) override { return Took(Call(dataControl, kEventMoveLast)); }
  bool MoveNext(RuntimeObjectHeader* dataControl) override { return Took(Call(dataControl, kEventMoveNext)); }
  bool MovePrevious(RuntimeObjectHeader* dataControl) override {
    return Took(Call(dataControl, kEventMovePrevious));
  }
  void Reposition(RuntimeObjectHeader* dataControl, int32_t row) override {
    Call(dataControl, kEventReposition, row + 1);
  }
  void Update(RuntimeObjectHeader* dataControl) override { Call(dataControl, kEventUpdate); }
  bool Validate(RuntimeObjectHeader* dataControl, int32_t action) override {
    return Took(Call(dataControl, kEventValidate, action));
  }
};

}  // namespace

DataControlDelegate* NewRunDataControlDelegate() { return new RunDataControlDelegate(); }

}  // namespace kq
