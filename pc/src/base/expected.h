// Expected<T>: what every loader and parser of the library returns: the value,
// or an Error saying what is wrong. Callers test it, then take the value:
//
//   Expected<Micros> t = ParseTime("2.5s");
//   if (!t) return Fail("bad --until time: " + t.error().message);
//   Use(*t);
//
// An error's kind tells a file that is not there from one that is there but
// wrong, so the graphics library can give each its own result code.
#pragma once

#include <string>
#include <utility>
#include <variant>

namespace pc {

struct Error {
  enum class Kind {
    kInvalid,  // bad text, bad value, a file with wrong contents
    kMissing,  // a file or device that is not there
  };
  Kind kind = Kind::kInvalid;
  std::string message;
};

inline Error Invalid(std::string message) {
  return {Error::Kind::kInvalid, std::move(message)};
}
inline Error Missing(std::string message) {
  return {Error::Kind::kMissing, std::move(message)};
}

template <typename T>
class [[nodiscard]] Expected {
 public:
  Expected(T value) : state_(std::in_place_index<0>, std::move(value)) {}
  Expected(Error error) : state_(std::in_place_index<1>, std::move(error)) {}

  explicit operator bool() const { return state_.index() == 0; }
  T& operator*() { return std::get<0>(state_); }
  const T& operator*() const { return std::get<0>(state_); }
  T* operator->() { return &std::get<0>(state_); }
  const T* operator->() const { return &std::get<0>(state_); }
  const Error& error() const { return std::get<1>(state_); }

 private:
  std::variant<T, Error> state_;
};

// For operations that only succeed or fail.
struct Done {};

}  // namespace pc
