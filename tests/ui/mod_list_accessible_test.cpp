// The mod list's accessible object in the program's own process: what it
// tells of the real dialog's rows, what it does to them, and how it fails.

#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "accessible_reader.h"
#include "dialog_harness.h"
#include "main_dialog_fixture.h"
#include "mod_list_fixture.h"

namespace tolvane::testing {
namespace {

constexpr long kRowStates = STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_SELECTABLE;

// Anchors (inactive, no readme), CafeMunster (active, named in UTF-8 with a
// description) and SaltPepper (inactive, a name with "&", no description).
class ModListAccessibleTest : public ModListTest {
 protected:
  ModListAccessibleTest() {
    MakeMod("inactivemods/Anchors");
    MakeMod("Mods/CafeMunster",
            "<html><body><h1>Caf\xC3\xA9 M\xC3\xBCnster</h1><p>Coffee and cake in the harbour.</p></body></html>");
    MakeMod("inactivemods/SaltPepper", "<html><body><h1>Salt & Pepper</h1></body></html>");
  }
  static long ChildOf(const CTolvaneDlg& d, std::wstring_view folder) { return Row(d, folder) + 1; }
  static void SwitchModSupport(const CTolvaneDlg& d) { SendMessageW(d.GetDlgItem(IDC_MOD_SUPPORT), BM_CLICK, 0, 0); }
};

TEST_F(ModListAccessibleTest, TheListAndEachRowReadAsShown) {
  const struct {
    const wchar_t* folder;
    const wchar_t* name;
    const wchar_t* description;
    bool active;
    const wchar_t* action;
  } rows[] = {
      {L"Anchors", L"Anchors", L"", false, L"Enable"},
      {L"CafeMunster", L"Caf\u00E9 M\u00FCnster", L"Coffee and cake in the harbour.", true, L"Disable"},
      {L"SaltPepper", L"Salt & Pepper", L"", false, L"Enable"},
  };
  RunDialog(main, [&](CTolvaneDlg& d) {
    const AccessibleReader list(List(d));
    ASSERT_TRUE(list) << std::hex << list.result;
    EXPECT_EQ(list.Name(CHILDID_SELF), L"Installed mods");
    EXPECT_EQ(list.KeyboardShortcut(CHILDID_SELF), L"Alt+M");
    EXPECT_EQ(list.Role(CHILDID_SELF), ROLE_SYSTEM_LIST);
    ASSERT_EQ(list.ChildCount(), static_cast<long>(std::size(rows)));
    const bool focused = GetFocus() == List(d);
    EXPECT_EQ(list.State(CHILDID_SELF), STATE_SYSTEM_FOCUSABLE | (focused ? STATE_SYSTEM_FOCUSED : 0));
    for (const auto& row : rows) {
      SCOPED_TRACE(row.folder);
      const long child = ChildOf(d, row.folder);
      const bool current = child - 1 == d.m_nCurSel;
      EXPECT_EQ(list.Name(child), row.name);
      EXPECT_EQ(list.Description(child), row.description);
      EXPECT_EQ(list.Role(child), ROLE_SYSTEM_CHECKBUTTON);
      EXPECT_EQ(list.State(child), kRowStates | (row.active ? STATE_SYSTEM_CHECKED : 0) |
                                       (current ? STATE_SYSTEM_SELECTED : 0) |
                                       (current && focused ? STATE_SYSTEM_FOCUSED : 0));
      EXPECT_EQ(list.DefaultAction(child), row.action);
    }
    EXPECT_EQ(list.Selection(), d.m_nCurSel + 1);
  });
}

// Every call about one child refuses an id that names no row (nor the list
// itself), and a child given as anything but a number.
TEST_F(ModListAccessibleTest, ChildIdsWithoutARowAreRefused) {
  const std::vector<std::pair<const char*, std::function<HRESULT(IAccessible&, VARIANT)>>> calls = {
      {"name", [](IAccessible& a, VARIANT c) { BSTR t = nullptr; const HRESULT r = a.get_accName(c, &t); TakeText(t); return r; }},
      {"description", [](IAccessible& a, VARIANT c) { BSTR t = nullptr; const HRESULT r = a.get_accDescription(c, &t); TakeText(t); return r; }},
      {"action", [](IAccessible& a, VARIANT c) { BSTR t = nullptr; const HRESULT r = a.get_accDefaultAction(c, &t); TakeText(t); return r; }},
      {"role", [](IAccessible& a, VARIANT c) { VARIANT v; return a.get_accRole(c, &v); }},
      {"state", [](IAccessible& a, VARIANT c) { VARIANT v; return a.get_accState(c, &v); }},
      {"child", [](IAccessible& a, VARIANT c) { IDispatch* p = nullptr; return a.get_accChild(c, &p); }},
      {"location", [](IAccessible& a, VARIANT c) { long x, y, w, h; return a.accLocation(&x, &y, &w, &h, c); }},
      {"navigate", [](IAccessible& a, VARIANT c) { VARIANT v; return a.accNavigate(NAVDIR_NEXT, c, &v); }},
      {"select", [](IAccessible& a, VARIANT c) { return a.accSelect(SELFLAG_TAKESELECTION, c); }},
      {"do default action", [](IAccessible& a, VARIANT c) { return a.accDoDefaultAction(c); }},
  };
  RunDialog(main, [&](CTolvaneDlg& d) {
    const AccessibleReader list(List(d));
    ASSERT_TRUE(list);
    VARIANT text;
    VariantInit(&text);
    text.vt = VT_BSTR;
    text.bstrVal = nullptr;
    for (const VARIANT& child : {ChildId(-1), ChildId(4), ChildId(1000), text}) {
      for (const auto& [label, call] : calls) {
        SCOPED_TRACE(std::string(label) + " of " + (child.vt == VT_I4 ? std::to_string(child.lVal) : "a text"));
        EXPECT_EQ(call(*list.get(), child), E_INVALIDARG);
      }
    }
    EXPECT_FALSE(GameExists("Mods/Anchors"));
    EXPECT_FALSE(GameExists("Mods/SaltPepper"));
  });
}

TEST_F(ModListTest, AnEmptyListHasNoChildren) {
  RunDialog(main, [&](CTolvaneDlg& d) {
    const AccessibleReader list(List(d));
    ASSERT_TRUE(list);
    EXPECT_EQ(list.ChildCount(), 0);
    EXPECT_EQ(list.Name(CHILDID_SELF), L"Installed mods");
    BSTR name = nullptr;
    EXPECT_EQ(list.get()->get_accName(ChildId(1), &name), E_INVALIDARG);
    EXPECT_EQ(name, nullptr);
    VARIANT selection;
    EXPECT_EQ(list.get()->get_accSelection(&selection), S_FALSE);
    EXPECT_EQ(selection.vt, VT_EMPTY);
    VARIANT first;
    EXPECT_EQ(list.get()->accNavigate(NAVDIR_FIRSTCHILD, ChildId(CHILDID_SELF), &first), S_FALSE);
  });
}

// A client holds the object while the list is rebuilt with other mods: it
// answers for the rows now listed, and refuses the ids of rows now gone.
TEST_F(ModListAccessibleTest, ARebuildWhileHeldAnswersForTheNewRows) {
  RunDialog(main, [&](CTolvaneDlg& d) {
    const AccessibleReader list(List(d));
    ASSERT_TRUE(list);
    ASSERT_EQ(list.ChildCount(), 3);
    MakeMod("Mods/Bells", "<h1>Ship's bells</h1><p>Eight bells.</p>");
    std::filesystem::remove_all(temp.Path(InGame("inactivemods/SaltPepper")));
    std::filesystem::remove_all(temp.Path(InGame("inactivemods/Anchors")));
    d.SendMessage(WM_SYSCOMMAND, SC_HOTKEY);
    ASSERT_EQ(list.ChildCount(), 2);
    EXPECT_EQ(list.Name(1), L"Caf\u00E9 M\u00FCnster");  // in the order of the names shown
    EXPECT_EQ(list.Name(2), L"Ship's bells");
    EXPECT_EQ(list.Description(2), L"Eight bells.");
    BSTR gone = nullptr;
    EXPECT_EQ(list.get()->get_accName(ChildId(3), &gone), E_INVALIDARG);
  });
}

// The default action switches the mod as a click on its check box does;
// while a click could not reach the list it fails and changes nothing.
TEST_F(ModListAccessibleTest, TheDefaultActionSwitchesTheModWhileTheListTakesInput) {
  RunDialog(main, [&](CTolvaneDlg& d) {
    const AccessibleReader list(List(d));
    ASSERT_TRUE(list);
    const long anchors = ChildOf(d, L"Anchors");
    ASSERT_EQ(list.DoDefaultAction(anchors), S_OK);
    EXPECT_TRUE(GameExists("Mods/Anchors"));
    EXPECT_NE(list.State(anchors) & STATE_SYSTEM_CHECKED, 0);
    EXPECT_EQ(list.DefaultAction(anchors), L"Disable");

    const long salt = ChildOf(d, L"SaltPepper");
    const struct {
      const char* label;
      std::function<void(bool)> block;
    } blockers[] = {
        {"dialog disabled", [&](bool on) { EnableWindow(d.GetSafeHwnd(), !on); }},
        {"mod support off", [&](bool) { SwitchModSupport(d); }},
    };
    for (const auto& blocker : blockers) {
      SCOPED_TRACE(blocker.label);
      blocker.block(true);
      EXPECT_EQ(list.DoDefaultAction(salt), E_FAIL);
      EXPECT_EQ(list.Select(SELFLAG_TAKEFOCUS | SELFLAG_TAKESELECTION, salt), E_FAIL);
      EXPECT_TRUE(GameExists("inactivemods/SaltPepper"));
      EXPECT_NE(d.m_nCurSel, salt - 1);
      blocker.block(false);
    }
    EXPECT_TRUE(IsWindowEnabled(List(d)));
    EXPECT_EQ(list.DoDefaultAction(salt), S_OK);
    EXPECT_TRUE(GameExists("Mods/SaltPepper"));
  });
  EXPECT_TRUE(dialog.window.messages.empty());
}

TEST_F(ModListAccessibleTest, TheModSupportSwitchShowsAsUnavailable) {
  RunDialog(main, [&](CTolvaneDlg& d) {
    const AccessibleReader list(List(d));
    ASSERT_TRUE(list);
    SwitchModSupport(d);
    EXPECT_NE(list.State(CHILDID_SELF) & STATE_SYSTEM_UNAVAILABLE, 0);
    EXPECT_NE(list.State(1) & STATE_SYSTEM_UNAVAILABLE, 0);
  });
}

// Selecting a row makes it the current row and the list's selection
// together, and with the focus flag gives the list the focus.
TEST_F(ModListAccessibleTest, SelectingMovesTheCurrentRowAndTheListsSelection) {
  RunDialog(main, [&](CTolvaneDlg& d) {
    const AccessibleReader list(List(d));
    ASSERT_TRUE(list);
    SetFocus(d.GetDlgItem(IDC_INSTALL_MOD));
    EXPECT_EQ(list.Focus(), -1);

    ASSERT_EQ(list.Select(SELFLAG_TAKESELECTION, 3), S_OK);
    EXPECT_EQ(d.m_nCurSel, 2);
    EXPECT_EQ(SendMessageW(List(d), LB_GETCURSEL, 0, 0), 2);
    EXPECT_NE(GetFocus(), List(d));
    EXPECT_EQ(list.Selection(), 3);

    ASSERT_EQ(list.Select(SELFLAG_TAKEFOCUS | SELFLAG_TAKESELECTION, 2), S_OK);
    EXPECT_EQ(d.m_nCurSel, 1);
    EXPECT_EQ(SendMessageW(List(d), LB_GETCURSEL, 0, 0), 1);
    EXPECT_EQ(GetFocus(), List(d));
    EXPECT_EQ(list.Focus(), 2);
    EXPECT_EQ(list.Selection(), 2);
    EXPECT_EQ(list.State(2), kRowStates | STATE_SYSTEM_CHECKED | STATE_SYSTEM_SELECTED | STATE_SYSTEM_FOCUSED);
    EXPECT_EQ(list.State(3) & (STATE_SYSTEM_SELECTED | STATE_SYSTEM_FOCUSED), 0);

    // One selected row at most.
    for (const long flags : {SELFLAG_ADDSELECTION, SELFLAG_EXTENDSELECTION, SELFLAG_REMOVESELECTION}) {
      EXPECT_EQ(list.Select(flags, 1), E_INVALIDARG) << flags;
    }
    EXPECT_EQ(d.m_nCurSel, 1);
  });
}

TEST_F(ModListAccessibleTest, RowsLieWhereTheyAreDrawnAndFollowOneAnother) {
  RunDialog(main, [&](CTolvaneDlg& d) {
    const AccessibleReader list(List(d));
    ASSERT_TRUE(list);
    for (long child = 1; child <= 3; ++child) {
      SCOPED_TRACE(child);
      RECT row = ItemRect(d, static_cast<int>(child - 1));
      MapWindowPoints(List(d), HWND_DESKTOP, reinterpret_cast<POINT*>(&row), 2);
      const RECT located = list.Location(child);
      EXPECT_TRUE(EqualRect(&located, &row));
      VARIANT hit;
      ASSERT_EQ(list.get()->accHitTest((row.left + row.right) / 2, (row.top + row.bottom) / 2, &hit), S_OK);
      EXPECT_EQ(hit.vt, VT_I4);
      EXPECT_EQ(hit.lVal, child);
    }
    const struct {
      long direction;
      long start;
      std::optional<long> end;
    } moves[] = {
        {NAVDIR_FIRSTCHILD, CHILDID_SELF, 1}, {NAVDIR_LASTCHILD, CHILDID_SELF, 3}, {NAVDIR_NEXT, 1, 2},
        {NAVDIR_DOWN, 2, 3},                  {NAVDIR_NEXT, 3, std::nullopt},      {NAVDIR_PREVIOUS, 2, 1},
        {NAVDIR_UP, 1, std::nullopt},         {NAVDIR_LEFT, 2, std::nullopt},
    };
    for (const auto& move : moves) {
      SCOPED_TRACE(std::to_string(move.direction) + " from " + std::to_string(move.start));
      VARIANT end;
      const HRESULT result = list.get()->accNavigate(move.direction, ChildId(move.start), &end);
      EXPECT_EQ(result, move.end ? S_OK : S_FALSE);
      EXPECT_EQ(end.vt, move.end ? VT_I4 : VT_EMPTY);
      if (move.end) {
        EXPECT_EQ(end.lVal, *move.end);
      }
    }
  });
}

// What the list tells clients of its rows, heard by a hook of this thread:
// the events that name a row (the system's own for the list itself aside).
class RowEvents {
 public:
  struct Event {
    DWORD event;
    long child;
    bool operator==(const Event& o) const { return event == o.event && child == o.child; }
  };
  explicit RowEvents(HWND list) : hook_(SetWinEventHook(EVENT_OBJECT_REORDER, EVENT_OBJECT_STATECHANGE, nullptr, Record,
                                                        GetCurrentProcessId(), GetCurrentThreadId(),
                                                        WINEVENT_OUTOFCONTEXT)) {
    list_ = list;
    seen_.clear();
  }
  RowEvents(const RowEvents&) = delete;
  RowEvents& operator=(const RowEvents&) = delete;
  ~RowEvents() { UnhookWinEvent(hook_); }
  // Those seen since the last call, once the thread's messages (the hook's
  // among them) have been handled for a moment.
  std::vector<Event> Take() {
    for (int round = 0; round < 10; ++round) {
      MSG message;
      while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
      Sleep(20);
    }
    return std::exchange(seen_, {});
  }

 private:
  static void CALLBACK Record(HWINEVENTHOOK, DWORD event, HWND window, LONG object, LONG child, DWORD, DWORD) {
    if (window == list_ && object == OBJID_CLIENT && (child != CHILDID_SELF || event == EVENT_OBJECT_REORDER)) {
      seen_.push_back({event, child});
    }
  }
  static inline HWND list_ = nullptr;
  static inline std::vector<Event> seen_;
  HWINEVENTHOOK hook_;
};

using Events = std::vector<RowEvents::Event>;

// Selecting announces the row once, focused only when the list has the
// focus; a switch tells its row's new state, a switch that fails tells
// nothing; a rebuild tells of new children and the current row among them.
TEST_F(ModListAccessibleTest, ClientsHearOfEachChangeOnce) {
  RunDialog(main, [&](CTolvaneDlg& d) {
    const AccessibleReader list(List(d));
    ASSERT_TRUE(list);
    SetFocus(d.GetDlgItem(IDC_INSTALL_MOD));
    RowEvents events(List(d));
    ASSERT_EQ(events.Take(), Events{});

    ASSERT_EQ(list.Select(SELFLAG_TAKESELECTION, 3), S_OK);
    EXPECT_EQ(events.Take(), (Events{{EVENT_OBJECT_SELECTION, 3}}));
    ASSERT_EQ(list.Select(SELFLAG_TAKEFOCUS | SELFLAG_TAKESELECTION, 1), S_OK);
    EXPECT_EQ(events.Take(), (Events{{EVENT_OBJECT_SELECTION, 1}, {EVENT_OBJECT_FOCUS, 1}}));

    ASSERT_EQ(list.DoDefaultAction(1), S_OK);
    EXPECT_EQ(events.Take(), (Events{{EVENT_OBJECT_STATECHANGE, 1}}));
    MakeMod("Mods/SaltPepper");  // in the way of the switch
    ASSERT_EQ(list.DoDefaultAction(3), S_OK);
    EXPECT_EQ(dialog.window.messages.size(), 1u);
    EXPECT_EQ(events.Take(), Events{});

    d.SendMessage(WM_SYSCOMMAND, SC_HOTKEY);
    EXPECT_EQ(events.Take(), (Events{{EVENT_OBJECT_REORDER, CHILDID_SELF}, {EVENT_OBJECT_FOCUS, 1}, {EVENT_OBJECT_SELECTION, 1}}));
  });
}

// A client may hold the object after the dialog has gone: every call then
// answers E_FAIL, and its release is the last.
TEST_F(ModListAccessibleTest, AfterTheListHasGoneEveryCallFails) {
  std::unique_ptr<AccessibleReader> held;
  RunDialog(main, [&](CTolvaneDlg& d) {
    held = std::make_unique<AccessibleReader>(List(d));
    ASSERT_TRUE(*held);
    ASSERT_EQ(held->ChildCount(), 3);
  });
  ASSERT_TRUE(held && *held);
  IAccessible& list = *held->get();
  long count = -1;
  EXPECT_EQ(list.get_accChildCount(&count), E_FAIL);
  BSTR name = nullptr;
  EXPECT_EQ(list.get_accName(ChildId(CHILDID_SELF), &name), E_FAIL);
  EXPECT_EQ(list.get_accName(ChildId(1), &name), E_FAIL);
  VARIANT focus;
  EXPECT_EQ(list.get_accFocus(&focus), E_FAIL);
  EXPECT_EQ(list.accDoDefaultAction(ChildId(1)), E_FAIL);
  EXPECT_EQ(list.accSelect(SELFLAG_TAKESELECTION, ChildId(1)), E_FAIL);
  EXPECT_TRUE(GameExists("inactivemods/Anchors"));
  held.reset();
}

// The logo reads as a named picture, the separators not at all.
TEST_F(ModListTest, DecorationsReadAsAPictureAndNothing) {
  RunDialog(main, [&](CTolvaneDlg& d) { ExpectDecorationsAsRead([&d](int id) { return d.GetDlgItem(id); }); });
}

// Access keys, as the dialog's message loop hands them on: Alt+M reaches
// the list through its label, Alt+I starts an install (its file dialog
// answered by the test's window, which picks nothing).
TEST_F(ModListTest, AccessKeysReachTheListAndTheInstall) {
  RunDialog(main, [&](CTolvaneDlg& d) {
    const HWND install = d.GetDlgItem(IDC_INSTALL_MOD);
    const auto altKey = [&](wchar_t key) {
      MSG message{};
      message.hwnd = GetFocus();
      message.message = WM_SYSCHAR;
      message.wParam = key;
      message.lParam = LPARAM{1} | (LPARAM{1} << 29);  // Alt held
      return IsDialogMessageW(d.GetSafeHwnd(), &message);
    };
    SetFocus(install);
    ASSERT_EQ(GetFocus(), install);
    EXPECT_TRUE(altKey(L'm'));
    EXPECT_EQ(GetFocus(), List(d));
    ASSERT_TRUE(dialog.window.archiveRequests.empty());
    EXPECT_TRUE(altKey(L'i'));
    WaitForInstalls(d);
    EXPECT_EQ(dialog.window.archiveRequests.size(), 1u);
  });
}

}  // namespace
}  // namespace tolvane::testing
