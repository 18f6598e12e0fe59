#pragma once

// The mod list's rows: their heights and their drawing. A row's readme is
// read afresh at every measure and every paint; nothing is cached.

#include <windows.h>

#include <optional>
#include <string>

#include "library/platform/known_folders.h"
#include "library/readme_reader.h"
#include "library/window_seams.h"
#include "ui/dpi_resources.h"
#include "ui/framework/controls.h"
#include "ui/mod_list/measure_dc.h"

namespace tolvane {

class RowRenderer {
 public:
  RowRenderer(const CListBox& list, const DpiResources& dpi, const KnownFolders& folders)
      : list_(list), dpi_(dpi), folders_(folders) {}

  // Whether `itemId` names a row of the list (WM_DRAWITEM and
  // WM_MEASUREITEM also come for -1 and for rows being removed).
  bool IsRow(UINT itemId) const;

  // The rows added between these are measured in one device context of
  // the list's owner.
  void BeginFill();
  void EndFill();
  // The row being added: its text, and where its folder was listed. Its
  // measure then asks the list nothing (every message to the subclassed
  // list costs a server round trip under Wine). Without one, the measured
  // row's text is read from the list and its readme looked for in both
  // roots.
  struct AddedRow {
    std::wstring text;
    ListedFolders listed;
  };
  void ExpectRow(std::optional<AddedRow> row) { added_ = std::move(row); }

  // Sets the height of the row being added, from its readme.
  void Measure(MEASUREITEMSTRUCT& item) const;

  // Draws the whole row; `selected` draws it highlighted and with its readme
  // link. True when the link was drawn.
  bool Draw(const DRAWITEMSTRUCT& item, bool selected) const;

  // The readme of a row's mod, read as drawing reads it.
  ModReadmeInfo ReadmeOf(int row) const;

 private:
  const CListBox& list_;
  const DpiResources& dpi_;
  HWND Owner() const;
  AddedRow RowBeingMeasured(UINT itemId) const;

  const KnownFolders& folders_;
  std::optional<MeasureDc> fillDc_;
  std::optional<AddedRow> added_;
};

}  // namespace tolvane
