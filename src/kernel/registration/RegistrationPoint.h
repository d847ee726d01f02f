// Where the kernel calls into a subsystem above it without naming it: the
// kernel owns the point and its defaults, and the subsystem installs its own
// operations once at start-up (from app/). Reading a point is one pointer
// load, so the main loop and object life pay nothing for the indirection.
#pragma once

namespace kq {

// Operations is a struct of plain function pointers; every member of the
// defaults must be callable.
template <typename Operations>
class RegistrationPoint {
 public:
  explicit constexpr RegistrationPoint(const Operations* defaults) : operations_(defaults) {}

  // The operations must outlive the process: points are never uninstalled.
  void Install(const Operations* operations) { operations_ = operations; }

  const Operations* operator->() const { return operations_; }

 private:
  const Operations* operations_;
};

}  // namespace kq
