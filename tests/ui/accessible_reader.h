#pragma once

// Reads a window's accessible object as a screen reader does: one property
// of one child at a time, through AccessibleObjectFromWindow. Used in the
// program's own process and from a second one.

#include <windows.h>

#include <oleacc.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "library/platform/win32_handles.h"
#include "res/resource.h"

namespace tolvane::testing {

inline VARIANT ChildId(long id) {
  VARIANT child;
  VariantInit(&child);
  child.vt = VT_I4;
  child.lVal = id;
  return child;
}

// The text a call hands over, freed; empty when it handed none.
inline std::wstring TakeText(BSTR text) {
  std::wstring taken = text != nullptr ? std::wstring(text, SysStringLen(text)) : std::wstring();
  SysFreeString(text);
  return taken;
}

class AccessibleReader {
 public:
  explicit AccessibleReader(HWND window, long objectId = OBJID_CLIENT) {
    IAccessible* object = nullptr;
    result = AccessibleObjectFromWindow(window, static_cast<DWORD>(objectId), __uuidof(IAccessible),
                                        reinterpret_cast<void**>(&object));
    object_.reset(object);
  }
  IAccessible* get() const { return object_.get(); }
  explicit operator bool() const { return static_cast<bool>(object_); }
  void Release() { object_.reset(); }

  long ChildCount() const {
    long count = -1;
    get()->get_accChildCount(&count);
    return count;
  }
  std::wstring Name(long child) const { return Text(&IAccessible::get_accName, child); }
  std::wstring Description(long child) const { return Text(&IAccessible::get_accDescription, child); }
  std::wstring DefaultAction(long child) const { return Text(&IAccessible::get_accDefaultAction, child); }
  std::wstring KeyboardShortcut(long child) const { return Text(&IAccessible::get_accKeyboardShortcut, child); }
  long Role(long child) const { return Number(&IAccessible::get_accRole, child); }
  long State(long child) const { return Number(&IAccessible::get_accState, child); }
  // The child id a call without one answers (focus, selection), -1 for none.
  long Focus() const { return Answered(&IAccessible::get_accFocus); }
  long Selection() const { return Answered(&IAccessible::get_accSelection); }
  HRESULT DoDefaultAction(long child) const { return get()->accDoDefaultAction(ChildId(child)); }
  HRESULT Select(long flags, long child) const { return get()->accSelect(flags, ChildId(child)); }
  RECT Location(long child) const {
    long left = 0, top = 0, width = 0, height = 0;
    get()->accLocation(&left, &top, &width, &height, ChildId(child));
    return {left, top, left + width, top + height};
  }

  HRESULT result = E_FAIL;  // of AccessibleObjectFromWindow

 private:
  using TextCall = HRESULT (STDMETHODCALLTYPE IAccessible::*)(VARIANT, BSTR*);
  using NumberCall = HRESULT (STDMETHODCALLTYPE IAccessible::*)(VARIANT, VARIANT*);
  using AnswerCall = HRESULT (STDMETHODCALLTYPE IAccessible::*)(VARIANT*);

  std::wstring Text(TextCall call, long child) const {
    BSTR text = nullptr;
    (get()->*call)(ChildId(child), &text);
    return TakeText(text);
  }
  long Number(NumberCall call, long child) const {
    VARIANT value;
    VariantInit(&value);
    if (FAILED((get()->*call)(ChildId(child), &value)) || value.vt != VT_I4) return -1;
    return value.lVal;
  }
  long Answered(AnswerCall call) const {
    VARIANT value;
    VariantInit(&value);
    if (FAILED((get()->*call)(&value)) || value.vt != VT_I4) {
      VariantClear(&value);
      return -1;
    }
    return value.lVal;
  }

  win32::ComReference<IAccessible> object_;
};

// A state as a screen reader would speak it, in a fixed order.
inline std::wstring StateWords(long state) {
  static const struct {
    long bit;
    const wchar_t* word;
  } kWords[] = {
      {STATE_SYSTEM_CHECKED, L"checked"},       {STATE_SYSTEM_SELECTED, L"selected"},
      {STATE_SYSTEM_FOCUSED, L"focused"},       {STATE_SYSTEM_UNAVAILABLE, L"unavailable"},
      {STATE_SYSTEM_OFFSCREEN, L"offscreen"},   {STATE_SYSTEM_INVISIBLE, L"invisible"},
      {STATE_SYSTEM_READONLY, L"read-only"},    {STATE_SYSTEM_FOCUSABLE, L"focusable"},
      {STATE_SYSTEM_SELECTABLE, L"selectable"},
  };
  std::wstring words;
  for (const auto& entry : kWords) {
    if ((state & entry.bit) == 0) continue;
    if (!words.empty()) words += L", ";
    words += entry.word;
  }
  return words.empty() ? L"normal" : words;
}

// The dialog's decorations as a reader gets them, each window found by
// `item` from its id: the logo a named picture, the separators nothing.
inline void ExpectDecorationsAsRead(const std::function<HWND(int)>& item) {
  const struct {
    int id;
    long role;
    const wchar_t* name;
    long state;
  } decorations[] = {
      {IDC_LOGO, ROLE_SYSTEM_GRAPHIC, L"Orlath mod manager", STATE_SYSTEM_READONLY},
      {IDC_SEPARATOR_TOP, ROLE_SYSTEM_SEPARATOR, L"", STATE_SYSTEM_INVISIBLE},
      {IDC_SEPARATOR_BOTTOM, ROLE_SYSTEM_SEPARATOR, L"", STATE_SYSTEM_INVISIBLE},
  };
  for (const auto& decoration : decorations) {
    SCOPED_TRACE(decoration.id);
    const AccessibleReader reader(item(decoration.id));
    ASSERT_TRUE(reader);
    EXPECT_EQ(reader.Role(CHILDID_SELF), decoration.role);
    EXPECT_EQ(reader.Name(CHILDID_SELF), decoration.name);
    EXPECT_EQ(reader.State(CHILDID_SELF), decoration.state);
    EXPECT_EQ(reader.ChildCount(), 0);
  }
}

}  // namespace tolvane::testing
