// The one failure of the payload builder: a message for the user, exit status 1.
#pragma once

#include <stdexcept>
#include <string>

namespace kq {

class PackError : public std::runtime_error {
 public:
  explicit PackError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace kq
