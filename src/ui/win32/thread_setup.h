#pragma once

// What a thread starts before it uses COM, ended on the same thread when
// the owner goes. The end is called only after a start that succeeded.

#include <windows.h>

#include <objbase.h>

namespace tolvane::win32 {

// A single-threaded apartment for this thread; one already there of the
// same kind is counted once more, one of another kind is left alone.
class ComApartment {
 public:
  ComApartment() : initialized_(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {}
  ComApartment(const ComApartment&) = delete;
  ComApartment& operator=(const ComApartment&) = delete;
  ~ComApartment() {
    if (initialized_) CoUninitialize();
  }

 private:
  bool initialized_;
};

}  // namespace tolvane::win32
