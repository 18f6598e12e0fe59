#pragma once

// A window's own IAccessible, answering from a plain C++ model, and the
// window-side owner that hands it out for WM_GETOBJECT.

#include <windows.h>

#include <oleacc.h>

#include <optional>
#include <string>

#include "library/platform/win32_handles.h"

namespace tolvane {

// What assistive technology is told about a window (CHILDID_SELF) and its
// simple children (ids 1 to ChildCount()). The object calls it on the
// window's thread, only with ids it has checked. Texts left empty are
// reported as missing.
class AccessibleModel {
 public:
  virtual HWND Window() const = 0;
  virtual long ChildCount() const { return 0; }
  virtual std::wstring Name(long child) const = 0;
  virtual std::wstring Description(long) const { return {}; }
  virtual long Role(long child) const = 0;
  virtual long State(long child) const = 0;
  virtual std::wstring DefaultAction(long) const { return {}; }
  virtual std::wstring KeyboardShortcut(long) const { return {}; }
  // On the screen; by default the window's rectangle.
  virtual RECT Location(long child) const;
  // The child under a screen point, CHILDID_SELF, or nullopt off the window.
  virtual std::optional<long> HitTest(POINT screen) const;
  // The child with the keyboard focus, CHILDID_SELF, or nullopt.
  virtual std::optional<long> Focus() const;
  virtual std::optional<long> Selection() const { return std::nullopt; }
  // The child reached from `start` (NAVDIR_*), or nullopt.
  virtual std::optional<long> Navigate(long, long) const { return std::nullopt; }
  // S_OK when done; E_FAIL while the window takes no input.
  virtual HRESULT DoDefaultAction(long) { return DISP_E_MEMBERNOTFOUND; }
  virtual HRESULT Select(long, long) { return DISP_E_MEMBERNOTFOUND; }

 protected:
  ~AccessibleModel() = default;
};

class AccessibleObject;

// The accessible object of one window: made at the first WM_GETOBJECT that
// asks for the client area, kept while the window lives. Clients may hold
// it longer: Disconnect (at WM_NCDESTROY at the latest) cuts it off from
// the model, and every later call on it answers E_FAIL.
class AccessibleHost {
 public:
  explicit AccessibleHost(AccessibleModel& model);
  AccessibleHost(const AccessibleHost&) = delete;
  AccessibleHost& operator=(const AccessibleHost&) = delete;
  ~AccessibleHost();

  // Whether a WM_GETOBJECT asks for the client area's object.
  static bool AsksForClient(LPARAM objectId) { return static_cast<DWORD>(objectId) == static_cast<DWORD>(OBJID_CLIENT); }
  // The answer to such a WM_GETOBJECT.
  LRESULT Answer(WPARAM wParam);
  void Disconnect();

 private:
  AccessibleModel& model_;
  win32::ComReference<AccessibleObject> object_;
};

}  // namespace tolvane
