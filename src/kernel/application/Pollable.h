// Objects called once per main-loop iteration.
#pragma once

namespace kq {

class Pollable {
 public:
  virtual void Poll() = 0;

 protected:
  ~Pollable() = default;
};

// A pollable added twice is polled twice; a removal takes out the latest registration.
void PollableAdd(Pollable* pollable);
void PollableRemove(Pollable* pollable);

// Last registered first; a pollable may add or remove pollables while it is polled.
void PollAllObjects();

}  // namespace kq
