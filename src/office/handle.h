// The handles of the automation surfaces: a cheap value that refers to one object of Word's or
// Excel's object model, as an object variable of Visual Basic does.
//
// A handle shares ownership of the small proxy it refers to; copying a handle copies that
// reference. An empty handle (Visual Basic's Nothing: a table that was not found, a cell that
// could not be reached) is safe to hold, copy, compare and test with `if (h)`. Calling a member
// through it raises office::Rejected with Visual Basic's error 91, naming the object, exactly as
// a macro that calls through Nothing fails; so an operation that skips rejected calls skips those
// calls too, and needs no test of its own before each one.
#pragma once

#include <algorithm>
#include <concepts>
#include <cstddef>
#include <memory>
#include <utility>

#include "office/rejected.h"

namespace office {

// The name of the object a handle refers to ("Table"), given as a template argument so that each
// handle type carries it for its error message.
template <std::size_t N>
struct ObjectName {
  constexpr ObjectName(const char (&text)[N]) { std::copy_n(text, N, chars); }
  char chars[N];
};

template <class T, ObjectName Name>
class Ref {
 public:
  using element_type = T;

  // The name of the object in Word's or Excel's object model, as error messages give it.
  static constexpr const char* objectName() { return Name.chars; }

  Ref() = default;
  Ref(std::nullptr_t) {}
  template <class U>
  requires std::convertible_to<U*, T*> Ref(std::shared_ptr<U> object)
      : object_(std::move(object)) {}
  // A handle of a derived object (a Selection) serves where its base (a Range) is expected.
  template <class U, ObjectName OtherName>
  requires std::convertible_to<U*, T*> Ref(const Ref<U, OtherName>& other)
      : object_(other.shared()) {}

  explicit operator bool() const { return object_ != nullptr; }

  // The object; an empty handle raises Rejected instead.
  T* operator->() const { return &**this; }
  T& operator*() const {
    if (!object_) rejectEmptyHandle(Name.chars);
    return *object_;
  }

  // The object, or null for an empty handle; for the engines that look behind a handle.
  T* get() const { return object_.get(); }
  const std::shared_ptr<T>& shared() const { return object_; }

  // Two handles are equal when they refer to the same proxy.
  friend bool operator==(const Ref& a, const Ref& b) { return a.object_ == b.object_; }
  friend bool operator==(const Ref& a, std::nullptr_t) { return a.object_ == nullptr; }

 private:
  std::shared_ptr<T> object_;
};

}  // namespace office
