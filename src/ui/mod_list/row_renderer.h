#pragma once

// The mod list's rows: their heights and their drawing, from what the
// catalog read of each mod's readme at the last rebuild.

#include <windows.h>

#include <optional>
#include <string>

#include "library/mod_catalog.h"
#include "library/readme_reader.h"
#include "ui/drawing/dpi_resources.h"
#include "ui/framework/controls.h"
#include "ui/mod_list/measure_dc.h"

namespace tolvane {

class RowRenderer {
 public:
  RowRenderer(const CListBox& list, const DpiResources& dpi, const ModCatalog& catalog)
      : list_(list), dpi_(dpi), catalog_(catalog) {}

  // Whether `itemId` names a row of the list (WM_DRAWITEM and
  // WM_MEASUREITEM also come for -1 and for rows being removed).
  bool IsRow(UINT itemId) const;

  // The rows added between these are measured in one device context of
  // the list's owner.
  void BeginFill();
  void EndFill();

  // Sets the height of a row from what the catalog holds for it.
  void Measure(MEASUREITEMSTRUCT& item) const;

  // Draws the whole row; `selected` draws it highlighted and with its readme
  // link. True when the link was drawn.
  bool Draw(const DRAWITEMSTRUCT& item, bool selected) const;

  // What the row's readme says, as drawn; empty for an index without a row.
  ModReadmeInfo ReadmeOf(int row) const;

 private:
  HWND Owner() const;

  const CListBox& list_;
  const DpiResources& dpi_;
  const ModCatalog& catalog_;
  std::optional<MeasureDc> fillDc_;
};

}  // namespace tolvane
