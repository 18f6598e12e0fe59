#include "ui/mod_list/mod_list_accessible.h"

#include <algorithm>
#include <cstddef>
#include <cwctype>

#include "library/mod_catalog.h"

namespace tolvane {
namespace {

// A label's caption as it reads: "&&" is one "&", a single "&" marks the
// access key that follows it.
struct LabelReading {
  std::wstring text;
  wchar_t accessKey = 0;
};

LabelReading ReadCaption(const std::wstring& caption) {
  LabelReading reading;
  for (std::size_t i = 0; i < caption.size(); ++i) {
    if (caption[i] == L'&' && i + 1 < caption.size()) {
      ++i;
      if (caption[i] != L'&' && reading.accessKey == 0) reading.accessKey = caption[i];
    }
    reading.text.push_back(caption[i]);
  }
  return reading;
}

// As the system's own proxies do: a control without a caption is named by
// the static text just before it in the tab order.
LabelReading LabelOf(HWND control) {
  const HWND label = GetWindow(control, GW_HWNDPREV);
  wchar_t kind[16] = {};
  if (label == nullptr || GetClassNameW(label, kind, 16) == 0 ||
      CompareStringOrdinal(kind, -1, L"Static", -1, TRUE) != CSTR_EQUAL) {
    return {};
  }
  std::wstring caption(static_cast<std::size_t>(GetWindowTextLengthW(label)) + 1, L'\0');
  caption.resize(static_cast<std::size_t>(GetWindowTextW(label, caption.data(), static_cast<int>(caption.size()))));
  return ReadCaption(caption);
}

RECT OnScreen(HWND window, RECT rect) {
  MapWindowPoints(window, HWND_DESKTOP, reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

}  // namespace

void NotifyRowEvent(HWND list, DWORD event, int row) {
  NotifyWinEvent(event, list, OBJID_CLIENT, ChildOfRow(row));
}

long ModListAccessible::ChildCount() const { return std::max(0, list_.GetCount()); }

// A row is named by the readme's name as read, the folder's name without
// one; its description shows only under a readme's name.
std::wstring ModListAccessible::Name(long child) const {
  if (child == CHILDID_SELF) return name_.empty() ? LabelOf(Window()).text : name_;
  const int row = RowOfChild(child);
  ModReadmeInfo readme = renderer_.ReadmeOf(row);
  return readme.name.empty() ? list_.GetText(row) : std::move(readme.name);
}

std::wstring ModListAccessible::Description(long child) const {
  if (child == CHILDID_SELF) return {};
  ModReadmeInfo readme = renderer_.ReadmeOf(RowOfChild(child));
  return readme.name.empty() ? std::wstring() : std::move(readme.description);
}

long ModListAccessible::Role(long child) const {
  return child == CHILDID_SELF ? ROLE_SYSTEM_LIST : ROLE_SYSTEM_CHECKBUTTON;
}

long ModListAccessible::State(long child) const {
  const HWND list = Window();
  long state = STATE_SYSTEM_FOCUSABLE;
  if (!IsWindowEnabled(list)) state |= STATE_SYSTEM_UNAVAILABLE;
  if (child == CHILDID_SELF) {
    if (!IsWindowVisible(list)) state |= STATE_SYSTEM_INVISIBLE;
    return HasFocus() ? state | STATE_SYSTEM_FOCUSED : state;
  }
  const int row = RowOfChild(child);
  state |= STATE_SYSTEM_SELECTABLE;
  if (IsActive(row)) state |= STATE_SYSTEM_CHECKED;
  if (row == currentRow_) state |= HasFocus() ? STATE_SYSTEM_SELECTED | STATE_SYSTEM_FOCUSED : STATE_SYSTEM_SELECTED;
  RECT client{};
  GetClientRect(list, &client);
  RECT rect{};
  list_.SendMessage(LB_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&rect));
  RECT shown{};
  if (!IntersectRect(&shown, &client, &rect)) state |= STATE_SYSTEM_OFFSCREEN;
  return state;
}

std::wstring ModListAccessible::DefaultAction(long child) const {
  if (child == CHILDID_SELF) return {};
  return IsActive(RowOfChild(child)) ? L"Disable" : L"Enable";
}

std::wstring ModListAccessible::KeyboardShortcut(long child) const {
  if (child != CHILDID_SELF) return {};
  const wchar_t key = LabelOf(Window()).accessKey;
  if (key == 0) return {};
  return std::wstring(L"Alt+") + static_cast<wchar_t>(std::towupper(key));
}

RECT ModListAccessible::Location(long child) const {
  RECT rect{};
  if (child == CHILDID_SELF) {
    GetClientRect(Window(), &rect);
  } else {
    list_.SendMessage(LB_GETITEMRECT, static_cast<WPARAM>(RowOfChild(child)), reinterpret_cast<LPARAM>(&rect));
  }
  return OnScreen(Window(), rect);
}

std::optional<long> ModListAccessible::HitTest(POINT screen) const {
  POINT point = screen;
  MapWindowPoints(HWND_DESKTOP, Window(), &point, 1);
  RECT client{};
  GetClientRect(Window(), &client);
  if (!PtInRect(&client, point)) return std::nullopt;
  const LRESULT hit = list_.SendMessage(LB_ITEMFROMPOINT, 0, MAKELPARAM(point.x, point.y));
  return HIWORD(hit) == 0 ? ChildOfRow(LOWORD(hit)) : CHILDID_SELF;
}

std::optional<long> ModListAccessible::Focus() const {
  if (!HasFocus()) return std::nullopt;
  return CurrentChild().value_or(CHILDID_SELF);
}

std::optional<long> ModListAccessible::Selection() const { return CurrentChild(); }

// Rows follow one another down the list; the list's own siblings are the
// dialog's business.
std::optional<long> ModListAccessible::Navigate(long direction, long start) const {
  const long count = ChildCount();
  const auto child = [count](long id) -> std::optional<long> {
    if (id < 1 || id > count) return std::nullopt;
    return id;
  };
  if (start == CHILDID_SELF) {
    if (direction == NAVDIR_FIRSTCHILD) return child(1);
    if (direction == NAVDIR_LASTCHILD) return child(count);
    return std::nullopt;
  }
  if (direction == NAVDIR_NEXT || direction == NAVDIR_DOWN) return child(start + 1);
  if (direction == NAVDIR_PREVIOUS || direction == NAVDIR_UP) return child(start - 1);
  return std::nullopt;
}

HRESULT ModListAccessible::DoDefaultAction(long child) {
  if (child == CHILDID_SELF) return DISP_E_MEMBERNOTFOUND;
  if (!TakesInput()) return E_FAIL;
  actions_.SwitchMod(RowOfChild(child));
  return S_OK;
}

// One row at most is selected, and it is the focused one: taking the focus
// or the selection both make the row current.
HRESULT ModListAccessible::Select(long flags, long child) {
  constexpr long kSupported = SELFLAG_TAKEFOCUS | SELFLAG_TAKESELECTION;
  if ((flags & ~kSupported) != 0) return E_INVALIDARG;
  if (child == CHILDID_SELF && (flags & SELFLAG_TAKESELECTION) != 0) return E_INVALIDARG;
  if (!TakesInput()) return E_FAIL;
  if (flags == 0) return S_OK;
  if (child == CHILDID_SELF) {
    actions_.FocusList();
  } else {
    actions_.SelectRow(RowOfChild(child), (flags & SELFLAG_TAKEFOCUS) != 0);
  }
  return S_OK;
}

// A click could not reach the list now: the list is off (mod support is
// off, or an install runs), or a box open over the dialog disables it.
bool ModListAccessible::TakesInput() const {
  const HWND list = Window();
  return IsWindowEnabled(list) && IsWindowEnabled(GetAncestor(list, GA_ROOT));
}

bool ModListAccessible::IsActive(int row) const { return list_.GetItemData(row) == kModActive; }

std::optional<long> ModListAccessible::CurrentChild() const {
  if (currentRow_ < 0 || currentRow_ >= list_.GetCount()) return std::nullopt;
  return ChildOfRow(currentRow_);
}

}  // namespace tolvane
