#pragma once

// The mod list (control 1001) as a view of its own: it measures and draws
// the rows, keeps the dialog's current row from presses and keys, shows the
// hand over the selected row's readme link, turns clicks, keys and the
// context menu into the row operations, owns the list's subclass, and
// answers and informs assistive technology.

#include <windows.h>

#include <string>

#include "library/mod_catalog.h"
#include "library/mod_narrowing.h"
#include "library/game_folder_in_use.h"
#include "library/type_ahead.h"
#include "library/window_seams.h"
#include "ui/drawing/dpi_resources.h"
#include "ui/win32/accessible_object.h"
#include "ui/framework/controls.h"
#include "ui/mod_list/mod_list_accessible.h"
#include "ui/mod_list/row_layout.h"
#include "ui/mod_list/row_renderer.h"

namespace tolvane {

// What the list's clicks, keys and menu do to a row; an index that names no
// row changes nothing.
class ModRowActions {
 public:
  virtual void ToggleModState(int row) = 0;
  virtual void DeleteMod(int row) = 0;
  virtual void OpenModReadme(int row) = 0;
  virtual void OpenModFolder(int row) = 0;
  // Every mod shown to `target` ("Enable all shown"), after a question.
  virtual void SwitchAllShown(ModState target) = 0;

 protected:
  ~ModRowActions() = default;
};

// The dialog's current row, which the view reads and writes in place: the
// row drawn as selected and acted on (-1: none), and the one before the
// latest press.
struct CurrentRow {
  int& current;
  int& previous;
};

class ModListView final : private AccessibleListActions {
 public:
  ModListView(CurrentRow row, ModRowActions& actions, const DpiResources& dpi, const ModCatalog& catalog,
              const ModListFilter& filter, const GameFolderInUse& game);
  ModListView(const ModListView&) = delete;
  ModListView& operator=(const ModListView&) = delete;
  ~ModListView();

  // Takes over the list window; on the list's own (UI) thread.
  void Attach(HWND list);

  // A rebuild's rows: added between BeginFill and EndFill, in the
  // catalog's order, each measured from the catalog as it is added; its
  // index returned. SetRowData sets a row's item data.
  void BeginFill(int rows);
  void EndFill() { renderer_.EndFill(); }
  int AddRow(const std::wstring& text);
  void SetRowData(int row, std::intptr_t data);

  // WM_MEASUREITEM and WM_DRAWITEM of the list, forwarded by its owner.
  void OnMeasureItem(MEASUREITEMSTRUCT& item) const;
  void OnDrawItem(const DRAWITEMSTRUCT& item);

  // Measures every row again for the list's width as it is now, in place:
  // the rows, the selection and the scroll position stay.
  void MeasureRowsAgain();

  // The rows measured so far, not answered from the heights kept.
  std::size_t RowsMeasured() const { return renderer_.RowsMeasured(); }
  // The list's accessible name; empty: its label's.
  void SetAccessibleName(std::wstring name) { accessible_.SetName(std::move(name)); }

  // Whether the last paint of the selected row showed its readme link.
  bool ReadmeLinkShown() const { return readmeLink_; }

  // Scrolls the least that shows the whole row, by the rows' real heights
  // (its top part when it is taller than the list).
  void ScrollIntoView(int row);

 private:
  static LRESULT CALLBACK ModListProc(HWND list, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT Default(UINT message, WPARAM wParam, LPARAM lParam) const;
  void Detach();

  LRESULT PaintRows(UINT message, WPARAM wParam, LPARAM lParam);
  bool AwaitsPaint(const RECT& row) const;
  RowLayout LayoutOf(int row) const;
  LRESULT OnSetCursor() const;
  void SetCurrentRowFromPress(LPARAM point);
  void RunClickTests(LPARAM point);
  void FollowCurrentRow();
  void SwitchMod(int row) override;
  void SelectRow(int row, bool takeFocus) override;
  void FocusList() override;
  void AnnounceCurrentRow();
  void OnFocusGained();
  void OnRowsChanged();
  void OnRowsReplaced();
  void OnKeyDown(WPARAM key, LPARAM keyData);
  void OnChar(wchar_t typed);
  LRESULT OnGetDlgCode(WPARAM wParam, LPARAM lParam);
  bool HasReadme(int row) const;
  void OpenReadmeIfAny(int row);
  POINT MenuPosition(LPARAM position) const;
  void ShowContextMenu(LPARAM position);
  void AppendSwitchAll(HMENU menu, ModState target, UINT command, const wchar_t* keys) const;
  void PaintEmptyList(HDC dc) const;

  CurrentRow row_;
  ModRowActions& actions_;
  const DpiResources& dpi_;
  const ModCatalog& catalog_;
  const ModListFilter& filter_;  // what an empty list says the filter hid
  const GameFolderInUse& game_;  // where the empty list says the game folder is
  CListBox list_;
  WNDPROC listProc_ = nullptr;  // the list's own procedure, while attached
  RowRenderer renderer_;
  HCURSOR arrow_ = nullptr;
  HCURSOR hand_ = nullptr;
  bool readmeLink_ = false;
  bool painting_ = false;  // within the list box's own paint of its rows
  ModListAccessible accessible_{list_, renderer_, row_.current, *this};
  AccessibleHost accessibleHost_{accessible_};
  int announcedRow_ = -1;
  bool rowsReplacedPosted_ = false;
  TypeAhead typeAhead_;
};

}  // namespace tolvane
