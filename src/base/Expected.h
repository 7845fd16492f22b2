#pragma once
// A value or the reason why there is none, for functions that can fail on
// their input: `return result;` or `return Unexpected{SomeError::Kind};`.
// Spelled like C++23's std::expected, which can replace it.
#include <cassert>
#include <utility>
#include <variant>

namespace voxtrel {

template <class E> struct Unexpected { E error; };
template <class E> Unexpected(E) -> Unexpected<E>;

template <class T, class E> class Expected {
public:
  Expected(T value) : state_(std::in_place_index<0>, std::move(value)) {}
  Expected(Unexpected<E> unexpected) : state_(std::in_place_index<1>, std::move(unexpected.error)) {}

  bool has_value() const { return state_.index() == 0; }
  explicit operator bool() const { return has_value(); }

  const T &value() const {
    assert(has_value() && "no value: check has_value() first");
    return std::get<0>(state_);
  }
  const T &operator*() const { return value(); }
  const T *operator->() const { return &value(); }

  const E &error() const {
    assert(!has_value() && "a value, not an error");
    return std::get<1>(state_);
  }

private:
  std::variant<T, E> state_;
};

} // namespace voxtrel
