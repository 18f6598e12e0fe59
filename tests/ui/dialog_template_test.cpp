// Template 102 as the program's resources hold it, control by control, and
// the dialog the system makes from it.

#include <gtest/gtest.h>

#include <windows.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "dialog_harness.h"
#include "main_dialog_fixture.h"

namespace tolvane::testing {
namespace {

constexpr wchar_t kButton[] = L"Button";
constexpr wchar_t kStatic[] = L"Static";
constexpr wchar_t kListBox[] = L"ListBox";
constexpr wchar_t kProgressBar[] = L"msctls_progress32";
constexpr wchar_t kEdit[] = L"Edit";
constexpr wchar_t kComboBox[] = L"ComboBox";

// Position and size in dialog units, as a template holds them.
struct Placement {
  int x, y, cx, cy;
  bool operator==(const Placement& o) const { return x == o.x && y == o.y && cx == o.cx && cy == o.cy; }
};

struct ControlRow {
  int id;
  std::wstring kind;  // the window class
  std::wstring caption;
  Placement at;
  DWORD style;
};

// A template names a predefined class by name or by its atom.
std::wstring ClassName(const std::wstring& nameOrOrdinal) {
  if (nameOrOrdinal == L"#128") return kButton;
  if (nameOrOrdinal == L"#130") return kStatic;
  if (nameOrOrdinal == L"#131") return kListBox;
  if (nameOrOrdinal == L"#129") return kEdit;
  if (nameOrOrdinal == L"#133") return kComboBox;
  return nameOrOrdinal;
}

// Reads an extended dialog template (DLGTEMPLATEEX and its items).
class TemplateReader {
 public:
  explicit TemplateReader(const std::uint8_t* bytes) : at_(bytes), start_(bytes) {}
  std::uint16_t Word() { return Take<std::uint16_t>(); }
  std::uint32_t Dword() { return Take<std::uint32_t>(); }
  std::int16_t Short() { return Take<std::int16_t>(); }
  std::uint8_t Byte() { return Take<std::uint8_t>(); }
  std::wstring String() {
    std::wstring text;
    for (wchar_t c = static_cast<wchar_t>(Word()); c != 0; c = static_cast<wchar_t>(Word())) text.push_back(c);
    return text;
  }
  // A name or an ordinal: the ordinal as "#n", a name as itself, none as "".
  std::wstring NameOrOrdinal() {
    const std::uint16_t first = Word();
    if (first == 0xFFFF) return L"#" + std::to_wstring(Word());
    at_ -= sizeof(first);
    return String();
  }
  void AlignToDword() {
    while ((at_ - start_) % 4 != 0) ++at_;
  }
  void Skip(std::size_t bytes) { at_ += bytes; }

 private:
  template <class T>
  T Take() {
    T value;
    std::memcpy(&value, at_, sizeof(T));
    at_ += sizeof(T);
    return value;
  }
  const std::uint8_t* at_;
  const std::uint8_t* start_;
};

struct DialogTemplate {
  DWORD style = 0;
  DWORD exStyle = 0;
  Placement at{};
  std::wstring menu, windowClass, caption, font;
  int pointSize = 0, weight = -1, italic = -1, charset = -1;
  struct Item {
    ControlRow row;
    DWORD exStyle;
    DWORD helpId;
    std::uint16_t extraBytes;
  };
  std::vector<Item> items;
};

Placement ReadPlacement(TemplateReader& read) {
  Placement at{};
  at.x = read.Short();
  at.y = read.Short();
  at.cx = read.Short();
  at.cy = read.Short();
  return at;
}

DialogTemplate ReadTemplate(int id) {
  const HRSRC found = FindResourceW(nullptr, MAKEINTRESOURCEW(id), MAKEINTRESOURCEW(5));  // RT_DIALOG
  const auto* bytes = static_cast<const std::uint8_t*>(LockResource(LoadResource(nullptr, found)));
  DialogTemplate dialog;
  if (bytes == nullptr) return dialog;
  TemplateReader read(bytes);
  EXPECT_EQ(read.Word(), 1);       // dlgVer
  EXPECT_EQ(read.Word(), 0xFFFF);  // an extended template
  read.Dword();                    // help id
  dialog.exStyle = read.Dword();
  dialog.style = read.Dword();
  const int count = read.Word();
  dialog.at = ReadPlacement(read);
  dialog.menu = read.NameOrOrdinal();
  dialog.windowClass = read.NameOrOrdinal();
  dialog.caption = read.String();
  dialog.pointSize = read.Word();
  dialog.weight = read.Word();
  dialog.italic = read.Byte();
  dialog.charset = read.Byte();
  dialog.font = read.String();
  for (int i = 0; i < count; ++i) {
    read.AlignToDword();
    DialogTemplate::Item item{};
    item.helpId = read.Dword();
    item.exStyle = read.Dword();
    item.row.style = read.Dword();
    item.row.at = ReadPlacement(read);
    item.row.id = static_cast<int>(read.Dword());
    item.row.kind = ClassName(read.NameOrOrdinal());
    item.row.caption = read.NameOrOrdinal();
    item.extraBytes = read.Word();
    read.Skip(item.extraBytes);
    dialog.items.push_back(item);
  }
  return dialog;
}

constexpr DWORD kChild = WS_CHILD;
constexpr DWORD kOwnerDrawn = kChild | WS_DISABLED | BS_OWNERDRAW;

// The dialog's controls in template (and tab) order. The label comes just
// before the list, so that its access key reaches the list; the logo is no
// tab stop.
const ControlRow kControls[] = {
    {1000, kStatic, L"Installed &mods", {15, 12, 328, 16}, kChild | WS_VISIBLE | WS_GROUP | SS_LEFT},
    {1001, kListBox, L"", {15, 50, 327, 220},
     kChild | WS_VISIBLE | WS_BORDER | WS_VSCROLL | WS_TABSTOP | LBS_NOTIFY | LBS_OWNERDRAWVARIABLE |
         LBS_HASSTRINGS | LBS_NOINTEGRALHEIGHT},
    // The filter row above the list, after it in the tab order: the list
    // keeps the focus at start and its label's access key.
    {1030, kStatic, L"Fi&lter mods:", {15, 33, 64, 10}, kChild | WS_VISIBLE | WS_GROUP | SS_LEFT},
    {1013, kEdit, L"", {81, 31, 155, 14}, kChild | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL},
    {1031, kStatic, L"Sho&w:", {240, 33, 30, 10}, kChild | WS_VISIBLE | WS_GROUP | SS_LEFT},
    {1014, kComboBox, L"", {272, 31, 70, 60}, kChild | WS_VISIBLE | WS_VSCROLL | WS_TABSTOP | CBS_DROPDOWNLIST},
    {1009, kButton, L"&Enable game mod support", {15, 277, 215, 13},
     kChild | WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX},
    // Over the switch's row while an install runs.
    {1010, kStatic, L"", {15, 276, 125, 15}, kChild | SS_LEFT | SS_CENTERIMAGE | SS_ENDELLIPSIS | SS_NOPREFIX},
    {1011, kProgressBar, L"", {144, 279, 140, 10}, kChild},
    {1012, kButton, L"Cancel", {290, 276, 52, 15}, kChild | WS_TABSTOP | BS_PUSHBUTTON},
    {1003, kButton, L"&Install new mod", {375, 125, 215, 25}, kChild | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON},
    {1008, kButton, L"&Get mods", {375, 160, 215, 25}, kChild | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON},
    {1004, kButton, L"&Open Orlath folder", {375, 195, 215, 25},
     kChild | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON},
    {1015, kButton, L"Mod &sets", {375, 230, 215, 25}, kChild | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON},
    {1016, kButton, L"&Find a broken mod...", {375, 265, 215, 25},
     kChild | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON},
    // The guided search's panel, in the buttons' place while a search runs.
    {1020, kStatic, L"", {375, 125, 215, 56}, kChild | SS_LEFT | SS_NOPREFIX},
    {1021, kButton, L"Problem is &still there", {375, 186, 215, 22}, kChild | WS_TABSTOP | BS_PUSHBUTTON},
    {1022, kButton, L"Problem is &gone", {375, 212, 215, 22}, kChild | WS_TABSTOP | BS_PUSHBUTTON},
    {1023, kButton, L"&Can't tell, skip this test", {375, 238, 215, 22}, kChild | WS_TABSTOP | BS_PUSHBUTTON},
    {1025, kButton, L"Give my mods back, with them off", {375, 238, 215, 22}, kChild | WS_TABSTOP | BS_PUSHBUTTON},
    {1024, kButton, L"S&top and give my mods back", {375, 264, 215, 22}, kChild | WS_TABSTOP | BS_PUSHBUTTON},
    {IDOK, kButton, L"OK", {494, 270, 50, 14}, kChild | WS_TABSTOP | BS_DEFPUSHBUTTON},
    {IDCANCEL, kButton, L"Cancel", {543, 270, 50, 14}, kChild | WS_TABSTOP | BS_PUSHBUTTON},
    {1002, kStatic, L"Selected mod", {399, 276, 214, 16}, kChild | WS_GROUP | SS_LEFT},
    {1005, kButton, L"", {375, 7, 215, 93}, kOwnerDrawn | WS_VISIBLE},
    {1006, kButton, L"", {375, 111, 215, 6}, kOwnerDrawn | WS_VISIBLE | WS_TABSTOP},
    {1007, kButton, L"", {375, 264, 215, 6}, kOwnerDrawn | WS_TABSTOP},
};

TEST(DialogTemplateTest, DialogHeaderIsAsDesigned) {
  const DialogTemplate dialog = ReadTemplate(IDD_TOLVANE_DIALOG);
  EXPECT_EQ(dialog.style, 0x86CF00C8u);
  EXPECT_EQ(dialog.style, static_cast<DWORD>(WS_POPUP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_CAPTION | WS_SYSMENU |
                                             WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_THICKFRAME | DS_MODALFRAME |
                                             DS_SETFONT | DS_FIXEDSYS));
  EXPECT_EQ(dialog.exStyle, static_cast<DWORD>(WS_EX_APPWINDOW));
  EXPECT_TRUE(dialog.at == (Placement{0, 0, 629, 303}));
  EXPECT_EQ(dialog.menu, L"");
  EXPECT_EQ(dialog.windowClass, L"");
  EXPECT_EQ(dialog.caption, L"Tolvane");
  EXPECT_EQ(dialog.pointSize, 8);
  EXPECT_EQ(dialog.weight, 0);
  EXPECT_EQ(dialog.italic, 0);
  EXPECT_EQ(dialog.charset, 1);
  EXPECT_EQ(dialog.font, L"MS Shell Dlg");
}

TEST(DialogTemplateTest, ControlsAreTheTableInItsOrder) {
  const DialogTemplate dialog = ReadTemplate(IDD_TOLVANE_DIALOG);
  ASSERT_EQ(dialog.items.size(), std::size(kControls));
  for (std::size_t i = 0; i < dialog.items.size(); ++i) {
    const ControlRow& want = kControls[i];
    const DialogTemplate::Item& got = dialog.items[i];
    SCOPED_TRACE(want.id);
    EXPECT_EQ(got.row.id, want.id);
    EXPECT_EQ(got.row.caption, want.caption);
    EXPECT_EQ(CompareStringOrdinal(got.row.kind.c_str(), -1, want.kind.c_str(), -1, TRUE), CSTR_EQUAL) << got.row.kind;
    EXPECT_TRUE(got.row.at == want.at);
    EXPECT_EQ(got.row.style, want.style) << std::hex << got.row.style << " != " << want.style;
    EXPECT_EQ(got.exStyle, 0u);
    EXPECT_EQ(got.helpId, 0u);
    EXPECT_EQ(got.extraBytes, 0);
  }
}

std::wstring ClassOf(HWND window) {
  wchar_t name[64] = {};
  GetClassNameW(window, name, 64);
  return name;
}

// The system converts position and size each on its own.
Placement InPixels(HWND dialog, const Placement& units) {
  RECT origin{units.x, units.y, units.x, units.y};
  RECT size{0, 0, units.cx, units.cy};
  MapDialogRect(dialog, &origin);
  MapDialogRect(dialog, &size);
  return {origin.left, origin.top, size.right, size.bottom};
}

Placement PixelsOf(HWND control) {
  RECT shown{};
  GetWindowRect(control, &shown);
  MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&shown), 2);
  return {shown.left, shown.top, shown.right - shown.left, shown.bottom - shown.top};
}

// The dialog as made: resizable, with minimise and maximise boxes; the
// controls in the table's z (and tab) order, each at its place in dialog
// units, shown and enabled as the table says; the client area is the
// template's size (the sizing frame lies outside it).
TEST_F(MainDialogTest, DialogIsMadeFromTheTable) {
  RunDialog(main, [](CTolvaneDlg& d) {
    const HWND dialog = d.GetSafeHwnd();
    wchar_t caption[64] = {};
    GetWindowTextW(dialog, caption, 64);
    EXPECT_STREQ(caption, L"Tolvane");
    EXPECT_EQ(GetWindowLongW(dialog, GWL_EXSTYLE) & WS_EX_APPWINDOW, WS_EX_APPWINDOW);
    const DWORD frame = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_THICKFRAME |
                        WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
    EXPECT_EQ(GetWindowLongW(dialog, GWL_STYLE) & frame, frame);
    RECT client{};
    GetClientRect(dialog, &client);
    EXPECT_TRUE((Placement{0, 0, client.right, client.bottom}) == InPixels(dialog, {0, 0, 629, 303}));

    HWND control = GetWindow(dialog, GW_CHILD);
    for (const ControlRow& want : kControls) {
      SCOPED_TRACE(want.id);
      ASSERT_NE(control, nullptr);
      EXPECT_EQ(GetDlgCtrlID(control), want.id);
      EXPECT_EQ(CompareStringOrdinal(ClassOf(control).c_str(), -1, want.kind.c_str(), -1, TRUE), CSTR_EQUAL);
      // A drop-down list's template height is that of its list; the system
      // sizes the closed box to its font.
      Placement expected = InPixels(dialog, want.at);
      if (want.kind == kComboBox) expected.cy = PixelsOf(control).cy;
      EXPECT_TRUE(PixelsOf(control) == expected);
      EXPECT_EQ((GetWindowLongW(control, GWL_STYLE) & WS_VISIBLE) != 0, (want.style & WS_VISIBLE) != 0);
      EXPECT_EQ(IsWindowEnabled(control) != FALSE, (want.style & WS_DISABLED) == 0);
      control = GetWindow(control, GW_HWNDNEXT);
    }
    EXPECT_EQ(control, nullptr);
  });
}

}  // namespace
}  // namespace tolvane::testing
