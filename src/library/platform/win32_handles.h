#pragma once

// Win32 only: the handle kinds of the one handle template, and the owned
// kernel handles of the library's Win32 backend.

#include <windows.h>

#include "library/platform/unique_handle.h"

namespace tolvane::win32 {

// The two kinds of Win32 handle: those that a failed call leaves null, and
// kernel handles that it leaves INVALID_HANDLE_VALUE. `Free` is the
// function that gives the handle back.
template <class T, auto Free>
struct NullInvalidTraits {
  using Handle = T;
  static Handle Invalid() noexcept { return nullptr; }
  static void Close(Handle handle) noexcept { Free(handle); }
};
template <auto Free>
struct KernelHandleTraits {
  using Handle = HANDLE;
  static Handle Invalid() noexcept { return INVALID_HANDLE_VALUE; }
  static void Close(Handle handle) noexcept { Free(handle); }
};

using FileHandle = UniqueHandle<KernelHandleTraits<&CloseHandle>>;  // CreateFileW
using FindHandle = UniqueHandle<KernelHandleTraits<&FindClose>>;    // FindFirstFileW

// A COM interface pointer: the owner's one reference, released once.
template <class T>
struct ComReleaseTraits {
  using Handle = T*;
  static Handle Invalid() noexcept { return nullptr; }
  static void Close(Handle handle) noexcept { handle->Release(); }
};
template <class T>
using ComReference = UniqueHandle<ComReleaseTraits<T>>;

// Closes now, reporting whether the close (which may flush) succeeded.
inline bool CloseReporting(FileHandle& file) {
  const HANDLE handle = file.release();
  return handle == INVALID_HANDLE_VALUE || CloseHandle(handle) != FALSE;
}

}  // namespace tolvane::win32
