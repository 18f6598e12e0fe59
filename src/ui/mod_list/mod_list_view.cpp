#include "ui/mod_list/mod_list_view.h"

#include <windowsx.h>

#include <algorithm>
#include <optional>
#include <utility>

#include "library/bulk_switch.h"
#include "library/empty_list_text.h"
#include "ui/win32/handles.h"
#include "ui/framework/paint_dc.h"
#include "ui/win32/key_data.h"
#include "ui/win32/failure_boundary.h"
#include "ui/win32/private_messages.h"

namespace tolvane {
namespace {

enum MenuCommand : UINT {
  kToggleCommand = 1,
  kDeleteCommand = 2,
  kOpenReadmeCommand = 3,
  kOpenFolderCommand = 4,
  kEnableAllCommand = 5,
  kDisableAllCommand = 6,
};

POINT PointOf(LPARAM point) { return {GET_X_LPARAM(point), GET_Y_LPARAM(point)}; }

// WM_CONTEXTMENU's position when the keyboard asked for the menu.
bool FromKeyboard(LPARAM position) { return GET_X_LPARAM(position) == -1 && GET_Y_LPARAM(position) == -1; }

POINT ClampedInto(POINT point, const RECT& area) {
  return {std::clamp(point.x, area.left, std::max(area.left, area.right - 1)),
          std::clamp(point.y, area.top, std::max(area.top, area.bottom - 1))};
}

}  // namespace

ModListView::ModListView(CurrentRow row, ModRowActions& actions, const DpiResources& dpi, const ModCatalog& catalog,
                         const ModListFilter& filter, const GameFolderInUse& game)
    : row_(row),
      actions_(actions),
      dpi_(dpi),
      catalog_(catalog),
      filter_(filter),
      game_(game),
      renderer_(list_, dpi, catalog) {}

ModListView::~ModListView() { Detach(); }

// Room for every row at once: thousands of rows otherwise grow the list's
// storage step by step.
void ModListView::BeginFill(int rows) {
  constexpr int kBytesPerName = 64;
  if (rows > 0) list_.SendMessage(LB_INITSTORAGE, static_cast<WPARAM>(rows), static_cast<LPARAM>(rows) * kBytesPerName);
  renderer_.BeginFill();
}

// The list's own procedure is replaced, the view kept in the window's user
// data: comctl32's SetWindowSubclass finds its data through a window
// property on every message, a server round trip under Wine, which made
// each row a rebuild adds cost a millisecond.
void ModListView::Attach(HWND list) {
  Detach();
  arrow_ = LoadCursorW(nullptr, IDC_ARROW);
  hand_ = LoadCursorW(nullptr, IDC_HAND);
  SetWindowLongPtrW(list, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  listProc_ = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(list, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ModListView::ModListProc)));
  if (listProc_ != nullptr) list_.Attach(list);
}

// Clients may hold the accessible object after the list has gone. The old
// procedure comes back only while ours is on top: a subclass put on after
// ours still calls it, and would otherwise be dropped from the chain.
void ModListView::Detach() {
  accessibleHost_.Disconnect();
  const HWND list = list_.Detach();
  if (list == nullptr) return;
  const auto ours = reinterpret_cast<LONG_PTR>(&ModListView::ModListProc);
  if (GetWindowLongPtrW(list, GWLP_WNDPROC) == ours) {
    SetWindowLongPtrW(list, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(listProc_));
  }
  SetWindowLongPtrW(list, GWLP_USERDATA, 0);
}

// A fill's rows go to the list box's own procedure: sending them would
// take each through the system's message dispatch and this view's own
// procedure, twice a row, which under Wine costs a few milliseconds at
// thousands of rows. Clients still hear of the new rows.
int ModListView::AddRow(const std::wstring& text) {
  const LRESULT row = Default(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
  OnRowsChanged();
  return static_cast<int>(row);
}

void ModListView::SetRowData(int row, std::intptr_t data) {
  Default(LB_SETITEMDATA, static_cast<WPARAM>(row), static_cast<LPARAM>(data));
}

void ModListView::OnMeasureItem(MEASUREITEMSTRUCT& item) const { renderer_.Measure(item); }

// As a rebuild measures: in one device context, from what the catalog holds.
void ModListView::MeasureRowsAgain() {
  const HWND list = list_.GetSafeHwnd();
  const int count = list_.GetCount();
  list_.SendMessage(WM_SETREDRAW, FALSE);
  renderer_.BeginFill();
  for (int row = 0; row < count; ++row) {
    MEASUREITEMSTRUCT item{};
    item.CtlType = ODT_LISTBOX;
    item.CtlID = static_cast<UINT>(GetDlgCtrlID(list));
    item.itemID = static_cast<UINT>(row);
    OnMeasureItem(item);
    list_.SendMessage(LB_SETITEMHEIGHT, static_cast<WPARAM>(row), MAKELPARAM(item.itemHeight, 0));
  }
  renderer_.EndFill();
  list_.SendMessage(WM_SETREDRAW, TRUE);
  list_.Invalidate(true);
}

// The list box draws a row it selects at once, outside any paint; when all
// of that row awaits a paint already (a refill has just invalidated the
// list), the paint draws it, and the row is not drawn twice.
bool ModListView::AwaitsPaint(const RECT& row) const {
  if (painting_) return false;
  const win32::RegionHandle update(CreateRectRgn(0, 0, 0, 0));
  const win32::RegionHandle outside(CreateRectRgnIndirect(&row));
  if (!update || !outside) return false;
  if (GetUpdateRgn(list_.GetSafeHwnd(), update.get(), FALSE) <= NULLREGION) return false;
  return CombineRgn(outside.get(), outside.get(), update.get(), RGN_DIFF) == NULLREGION;
}

// Only the selected row's paint tells whether its link shows.
void ModListView::OnDrawItem(const DRAWITEMSTRUCT& item) {
  if (!renderer_.IsRow(item.itemID) || AwaitsPaint(item.rcItem)) return;
  const bool selected = static_cast<int>(item.itemID) == row_.current;
  const bool link = renderer_.Draw(item, selected);
  if (selected) readmeLink_ = link;
}

// No C++ exception may unwind through the system's code: one that reaches
// here ends that message's work. The subclass goes with the window. Without
// a view (detached while another subclass sat on top, which still calls
// this procedure) the list box's own procedure answers.
LRESULT CALLBACK ModListView::ModListProc(HWND list, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* view = reinterpret_cast<ModListView*>(GetWindowLongPtrW(list, GWLP_USERDATA));
  if (view == nullptr) {
    const auto listBoxProc = reinterpret_cast<WNDPROC>(GetClassLongPtrW(list, GCLP_WNDPROC));
    return CallWindowProcW(listBoxProc, list, message, wParam, lParam);
  }
  if (message == WM_NCDESTROY) {
    const WNDPROC listProc = view->listProc_;
    view->Detach();
    return CallWindowProcW(listProc, list, message, wParam, lParam);
  }
  const std::optional<LRESULT> result =
      win32::GuardedCall(L"the mod list's window procedure", win32::ActionOf(message), std::optional<LRESULT>(),
                         [&]() -> std::optional<LRESULT> { return view->OnMessage(message, wParam, lParam); });
  if (!result && message == WM_PAINT) ValidateRect(list, nullptr);
  return result.value_or(0);
}

LRESULT ModListView::Default(UINT message, WPARAM wParam, LPARAM lParam) const {
  return CallWindowProcW(listProc_, list_.GetSafeHwnd(), message, wParam, lParam);
}

LRESULT ModListView::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SETCURSOR:
      return OnSetCursor();
    case WM_KEYDOWN:
    case WM_KEYUP: {
      const LRESULT result = Default(message, wParam, lParam);
      row_.current = list_.GetCurSel();
      list_.Invalidate(false);
      AnnounceCurrentRow();
      if (message == WM_KEYDOWN) OnKeyDown(wParam, lParam);
      return result;
    }
    case WM_LBUTTONDOWN:
      SetCurrentRowFromPress(lParam);
      return 0;
    case WM_RBUTTONDOWN:
      SetCurrentRowFromPress(lParam);
      return Default(message, wParam, lParam);
    case WM_LBUTTONUP: {
      const LRESULT result = Default(message, wParam, lParam);
      RunClickTests(lParam);
      FollowCurrentRow();
      return result;
    }
    case WM_RBUTTONUP: {
      const LRESULT result = Default(message, wParam, lParam);  // the context menu runs in here
      FollowCurrentRow();
      return result;
    }
    case WM_CONTEXTMENU:
      ShowContextMenu(lParam);
      return Default(message, wParam, lParam);
    case WM_GETDLGCODE:
      return OnGetDlgCode(wParam, lParam);
    case WM_CHAR:
      OnChar(static_cast<wchar_t>(wParam));
      return 0;
    case WM_PAINT: {
      if (list_.GetCount() > 0) return PaintRows(message, wParam, lParam);
      const CPaintDC paint(list_.GetSafeHwnd());
      PaintEmptyList(paint.GetSafeHdc());
      return 0;
    }
    case WM_PRINTCLIENT:
      if (list_.GetCount() > 0) return PaintRows(message, wParam, lParam);
      PaintEmptyList(reinterpret_cast<HDC>(wParam));
      return 0;
    case WM_GETOBJECT:
      if (AccessibleHost::AsksForClient(lParam)) return accessibleHost_.Answer(wParam);
      return Default(message, wParam, lParam);
    case WM_SETFOCUS: {
      const LRESULT result = Default(message, wParam, lParam);
      OnFocusGained();
      return result;
    }
    case LB_RESETCONTENT:
    case LB_ADDSTRING:
    case LB_INSERTSTRING:
    case LB_DELETESTRING: {
      const LRESULT result = Default(message, wParam, lParam);
      OnRowsChanged();
      return result;
    }
    case kRowsReplacedMessage:
      OnRowsReplaced();
      return 0;
    default:
      return Default(message, wParam, lParam);
  }
}

LRESULT ModListView::PaintRows(UINT message, WPARAM wParam, LPARAM lParam) {
  const bool outer = std::exchange(painting_, true);
  const LRESULT result = Default(message, wParam, lParam);
  painting_ = outer;
  return result;
}

RowLayout ModListView::LayoutOf(int row) const {
  RECT rect{};
  list_.SendMessage(LB_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&rect));
  return RowLayout(rect, dpi_.scale, dpi_.readmeWord);
}

// The hand over the link zone of the current row while it shows its link.
LRESULT ModListView::OnSetCursor() const {
  POINT point{};
  GetCursorPos(&point);
  MapWindowPoints(HWND_DESKTOP, list_.GetSafeHwnd(), &point, 1);
  const LRESULT hit = list_.SendMessage(LB_ITEMFROMPOINT, 0, MAKELPARAM(point.x, point.y));
  const int row = LOWORD(hit);
  const bool onLink =
      HIWORD(hit) == 0 && row == row_.current && readmeLink_ && LayoutOf(row).InLinkZone(point);
  SetCursor(onLink ? hand_ : arrow_);
  return TRUE;
}

void ModListView::SetCurrentRowFromPress(LPARAM point) {
  const LRESULT hit = list_.SendMessage(LB_ITEMFROMPOINT, 0, point);
  row_.previous = row_.current;
  row_.current = HIWORD(hit) == 0 ? LOWORD(hit) : -1;
  list_.Invalidate(false);
  AnnounceCurrentRow();
}

// A press never reaches the list box, so after the release (and after a
// right press's menu) its own selection and the keyboard focus follow the
// row the press made current: the keys then act on the row clicked.
// Selecting scrolls a partly shown row into view, which would move the next
// row under the pointer: the view stays where the player clicked it. (Not
// with painting suspended: Wine's list box then moves its top row again
// when painting resumes.)
void ModListView::FollowCurrentRow() {
  const int top = list_.GetTopIndex();
  list_.SetCurSel(row_.current);
  list_.SetTopIndex(top);
  FocusList();
}

void ModListView::ScrollIntoView(int row) {
  if (!renderer_.IsRow(static_cast<UINT>(row))) return;
  const int top = list_.GetTopIndex();
  if (row <= top) {
    list_.SetTopIndex(row);
    return;
  }
  RECT client{};
  GetClientRect(list_.GetSafeHwnd(), &client);
  const int height = client.bottom - client.top;
  int shown = 0;  // from the row's top to its bottom, then up to the first row that must show
  for (int first = row; first >= top; --first) {
    shown += list_.GetItemHeight(first);
    if (shown > height) {
      list_.SetTopIndex(std::min(first + 1, row));
      return;
    }
  }
}

// The dialog moves the focus, so that its default button and focus cues
// follow as they do for the tab key.
void ModListView::FocusList() {
  const HWND list = list_.GetSafeHwnd();
  if (GetFocus() != list) SendMessageW(GetParent(list), WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(list), TRUE);
}

// Every way of switching a mod comes here, so that clients hear of it.
void ModListView::SwitchMod(int row) {
  const LRESULT before = list_.GetItemData(row);
  actions_.ToggleModState(row);
  if (renderer_.IsRow(static_cast<UINT>(row)) && list_.GetItemData(row) != before) {
    NotifyRowEvent(list_.GetSafeHwnd(), EVENT_OBJECT_STATECHANGE, row);
  }
}

// As a click on the row: the current row and the list's selection move
// together. The row is announced before the focus moves, so that the focus
// event names it once.
void ModListView::SelectRow(int row, bool takeFocus) {
  row_.current = row;
  list_.SetCurSel(row);
  list_.Invalidate(false);
  AnnounceCurrentRow();
  if (takeFocus) FocusList();
}

// Clients hear of a new current row: it is selected, and focused while the
// list has the keyboard focus.
void ModListView::AnnounceCurrentRow() {
  if (row_.current == announcedRow_) return;
  announcedRow_ = row_.current;
  if (!renderer_.IsRow(static_cast<UINT>(row_.current))) return;
  const HWND list = list_.GetSafeHwnd();
  if (GetFocus() == list) NotifyRowEvent(list, EVENT_OBJECT_FOCUS, row_.current);
  NotifyRowEvent(list, EVENT_OBJECT_SELECTION, row_.current);
}

// The system tells clients that the list has the focus; the row within it
// that has it is ours to tell.
void ModListView::OnFocusGained() {
  announcedRow_ = row_.current;
  if (renderer_.IsRow(static_cast<UINT>(row_.current))) {
    NotifyRowEvent(list_.GetSafeHwnd(), EVENT_OBJECT_FOCUS, row_.current);
  }
}

// A rebuild adds its rows one by one; clients hear of it once, when it is
// over and the current row is set.
void ModListView::OnRowsChanged() {
  if (rowsReplacedPosted_) return;
  rowsReplacedPosted_ = PostMessageW(list_.GetSafeHwnd(), kRowsReplacedMessage, 0, 0) != FALSE;
}

// The children are new: the current row is announced even where its index
// is the same.
void ModListView::OnRowsReplaced() {
  rowsReplacedPosted_ = false;
  NotifyWinEvent(EVENT_OBJECT_REORDER, list_.GetSafeHwnd(), OBJID_CLIENT, CHILDID_SELF);
  announcedRow_ = -1;
  AnnounceCurrentRow();
}

// The release tests the zones of the row pressed, whatever row it lies
// over; the link only opens on a row that was current before the press.
void ModListView::RunClickTests(LPARAM lParam) {
  const int row = row_.current;
  if (row == -1) return;
  const POINT point = PointOf(lParam);
  const RowLayout layout = LayoutOf(row);
  if (layout.InCheckBoxZone(point)) {
    SwitchMod(row);
    return;
  }
  if (row_.previous == row && readmeLink_ && layout.InLinkZone(point)) actions_.OpenModReadme(row);
}

// Space switches the current row's mod, Delete asks to delete it, Enter
// opens its readme; on the press only, never on its auto-repeat.
void ModListView::OnKeyDown(WPARAM key, LPARAM keyData) {
  if (IsAutoRepeat(keyData) || row_.current < 0) return;
  if (key == VK_SPACE && !typeAhead_.Typing(GetTickCount64())) SwitchMod(row_.current);
  if (key == VK_DELETE) actions_.DeleteMod(row_.current);
  if (key == VK_RETURN) OpenReadmeIfAny(row_.current);
}

// Enter is the list's own: the dialog would take it for its default button.
LRESULT ModListView::OnGetDlgCode(WPARAM wParam, LPARAM lParam) {
  LRESULT code = Default(WM_GETDLGCODE, wParam, lParam);
  const auto* message = reinterpret_cast<const MSG*>(lParam);
  if (message != nullptr && message->message == WM_KEYDOWN && message->wParam == VK_RETURN) {
    code |= DLGC_WANTMESSAGE;
  }
  return code;
}

// Letters find a row by the name it shows; the list box's own search, by
// folder name and one letter at a time, never runs.
void ModListView::OnChar(wchar_t typed) {
  const std::optional<int> found = typeAhead_.Type(typed, GetTickCount64(), row_.current, catalog_);
  if (!found) return;
  SelectRow(*found, false);
  ScrollIntoView(*found);
}

// A row has a readme to open where it shows the readme's name.
bool ModListView::HasReadme(int row) const {
  const CatalogRow* listed = catalog_.Row(row);
  return listed != nullptr && !listed->readme.name.empty();
}

void ModListView::OpenReadmeIfAny(int row) {
  if (HasReadme(row)) actions_.OpenModReadme(row);
}

// An empty list says how to fill it, or why it is empty, in grey text.
void ModListView::PaintEmptyList(HDC dc) const {
  RECT client{};
  GetClientRect(list_.GetSafeHwnd(), &client);
  FillRect(dc, &client, GetSysColorBrush(COLOR_WINDOW));
  RECT text{client.left + dpi_.S(10), client.top + dpi_.S(10), client.right - dpi_.S(10), client.bottom};
  const win32::SelectGuard font(dc, dpi_.textFont.get());
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
  const std::wstring shown = EmptyListText(game_, filter_.filter, filter_.narrowing.Count());
  DrawTextW(dc, shown.c_str(), -1, &text, DT_CENTER | DT_WORDBREAK | DT_NOPREFIX);
}

// With the mouse, the menu opens at the pointer; asked for from the
// keyboard, at the current row's text, kept inside the list when the row is
// scrolled out of view.
POINT ModListView::MenuPosition(LPARAM position) const {
  POINT point{};
  if (!FromKeyboard(position)) {
    GetCursorPos(&point);
    return point;
  }
  const RowLayout layout = LayoutOf(row_.current);
  RECT client{};
  GetClientRect(list_.GetSafeHwnd(), &client);
  point = ClampedInto({layout.TextArea().left, (layout.Row().top + layout.Row().bottom) / 2}, client);
  ClientToScreen(list_.GetSafeHwnd(), &point);
  return point;
}

// The row is read before the menu's own message loop runs, so the command
// acts on the row that was current when the menu opened.
void ModListView::ShowContextMenu(LPARAM position) {
  const int row = row_.current;
  if (row < 0 || list_.GetCount() <= 0) return;
  const win32::MenuHandle menu(CreatePopupMenu());
  if (!menu) return;
  const bool active = list_.GetItemData(row) != 0;
  AppendMenuW(menu.get(), 0, kToggleCommand, active ? L"Disable mod" : L"Enable mod");
  AppendMenuW(menu.get(), 0, kDeleteCommand, L"Delete mod");
  AppendMenuW(menu.get(), MF_SEPARATOR, 0, nullptr);
  AppendMenuW(menu.get(), HasReadme(row) ? 0 : MF_GRAYED, kOpenReadmeCommand, L"Open readme");
  AppendMenuW(menu.get(), 0, kOpenFolderCommand, L"Open mod folder");
  AppendMenuW(menu.get(), MF_SEPARATOR, 0, nullptr);
  AppendSwitchAll(menu.get(), kModActive, kEnableAllCommand, L"\tCtrl+Shift+E");
  AppendSwitchAll(menu.get(), kModInactive, kDisableAllCommand, L"\tCtrl+Shift+D");
  const POINT point = MenuPosition(position);
  const BOOL command = TrackPopupMenu(menu.get(), TPM_RETURNCMD, point.x, point.y, 0, list_.GetSafeHwnd(), nullptr);
  if (command == kToggleCommand) SwitchMod(row);
  if (command == kDeleteCommand) actions_.DeleteMod(row);
  if (command == kOpenReadmeCommand) actions_.OpenModReadme(row);
  if (command == kOpenFolderCommand) actions_.OpenModFolder(row);
  if (command == kEnableAllCommand) actions_.SwitchAllShown(kModActive);
  if (command == kDisableAllCommand) actions_.SwitchAllShown(kModInactive);
}

// Greyed when no mod shown would change, and while the list is off (mod
// support off).
void ModListView::AppendSwitchAll(HMENU menu, ModState target, UINT command, const wchar_t* keys) const {
  const bool any = list_.IsWindowEnabled() && !ModsToSwitch(ShownMods(catalog_), target).empty();
  const std::wstring text = SwitchAllMenuText(target, filter_.narrowing.Count().narrowed) + keys;
  AppendMenuW(menu, any ? 0 : MF_GRAYED, command, text.c_str());
}

}  // namespace tolvane
