// bare_refill ROWS LEFT TOP WIDTH HEIGHT ROW_HEIGHT: the least work that
// refilling an owner-drawn list costs, for the filter's timing to be held
// to. A window at LEFT, TOP whose client area is a list box of WIDTH x
// HEIGHT pixels, the same list box as Tolvane's (comctl32 version 6's, by
// Tolvane's own manifest; LBS_OWNERDRAWVARIABLE | LBS_HASSTRINGS), every
// row ROW_HEIGHT pixels high, filled with the folder names "Mod0" to
// "Mod<ROWS-1>". Whenever kRefillMessage arrives it refills the list with
// the first WPARAM of those names, as a narrowing refills Tolvane's: redraw
// off, every row removed, the rows added, redraw on, the list invalidated.
// A row is drawn as its text on the window's colour, nothing more. Shown
// without taking the activation; runs until its window is closed.

#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

#include "tools/filter_timing/refill_message.h"

namespace {

using tolvane::bench::kRefillMessage;

struct BareList {
  std::vector<std::wstring> names;
  UINT rowHeight = 0;
  HWND list = nullptr;
};

BareList* ListOf(HWND owner) { return reinterpret_cast<BareList*>(GetWindowLongPtrW(owner, GWLP_USERDATA)); }

void Refill(const BareList& bare, std::size_t rows) {
  SendMessageW(bare.list, WM_SETREDRAW, FALSE, 0);
  SendMessageW(bare.list, LB_RESETCONTENT, 0, 0);
  for (std::size_t row = 0; row < rows && row < bare.names.size(); ++row) {
    SendMessageW(bare.list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(bare.names[row].c_str()));
  }
  SendMessageW(bare.list, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(bare.list, nullptr, TRUE);
}

void DrawRow(const DRAWITEMSTRUCT& item) {
  if (item.itemID == static_cast<UINT>(-1)) return;
  const LRESULT length = SendMessageW(item.hwndItem, LB_GETTEXTLEN, item.itemID, 0);
  std::wstring text(length > 0 ? static_cast<std::size_t>(length) + 1 : 1, L'\0');
  text.resize(static_cast<std::size_t>(
      (std::max)(SendMessageW(item.hwndItem, LB_GETTEXT, item.itemID, reinterpret_cast<LPARAM>(text.data())),
                 LRESULT{0})));
  const bool selected = (item.itemState & ODS_SELECTED) != 0;
  RECT area = item.rcItem;
  FillRect(item.hDC, &area, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
  SetBkMode(item.hDC, TRANSPARENT);
  SetTextColor(item.hDC, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
  DrawTextW(item.hDC, text.c_str(), static_cast<int>(text.size()), &area, DT_SINGLELINE | DT_NOPREFIX);
}

LRESULT CALLBACK OwnerProc(HWND owner, UINT message, WPARAM wParam, LPARAM lParam) {
  BareList* bare = ListOf(owner);
  switch (message) {
    case WM_MEASUREITEM:
      reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)->itemHeight = bare != nullptr ? bare->rowHeight : 1;
      return TRUE;
    case WM_DRAWITEM:
      DrawRow(*reinterpret_cast<DRAWITEMSTRUCT*>(lParam));
      return TRUE;
    case kRefillMessage:
      if (bare != nullptr) Refill(*bare, wParam);
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProcW(owner, message, wParam, lParam);
  }
}

// A frameless window exactly the list's size, so that the list is all it
// paints.
HWND MakeOwner(BareList& bare, const RECT& place) {
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = OwnerProc;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  windowClass.lpszClassName = tolvane::bench::kBareRefillClass;
  if (RegisterClassW(&windowClass) == 0) return nullptr;
  const HWND owner = CreateWindowExW(
      WS_EX_TOOLWINDOW, windowClass.lpszClassName, L"bare refill", WS_POPUP, place.left, place.top,
      place.right - place.left, place.bottom - place.top, nullptr, nullptr, windowClass.hInstance, nullptr);
  if (owner == nullptr) return nullptr;
  SetWindowLongPtrW(owner, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&bare));
  bare.list = CreateWindowExW(0, L"LISTBOX", nullptr,
                              WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | LBS_NOTIFY |
                                  LBS_OWNERDRAWVARIABLE | LBS_HASSTRINGS | LBS_NOINTEGRALHEIGHT,
                              0, 0, place.right - place.left, place.bottom - place.top, owner, nullptr,
                              windowClass.hInstance, nullptr);
  return bare.list != nullptr ? owner : nullptr;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 7) {
    std::fputs("usage: bare_refill ROWS LEFT TOP WIDTH HEIGHT ROW_HEIGHT\n", stderr);
    return 1;
  }
  const long rows = std::wcstol(argv[1], nullptr, 10);
  const long left = std::wcstol(argv[2], nullptr, 10);
  const long top = std::wcstol(argv[3], nullptr, 10);
  const RECT place{left, top, left + std::wcstol(argv[4], nullptr, 10),
                   top + std::wcstol(argv[5], nullptr, 10)};
  BareList bare;
  bare.rowHeight = static_cast<UINT>(std::wcstol(argv[6], nullptr, 10));
  for (long row = 0; row < rows; ++row) bare.names.push_back(L"Mod" + std::to_wstring(row));

  const INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&controls);
  const HWND owner = MakeOwner(bare, place);
  if (owner == nullptr) return 2;
  Refill(bare, bare.names.size());
  ShowWindow(owner, SW_SHOWNOACTIVATE);
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return 0;
}
