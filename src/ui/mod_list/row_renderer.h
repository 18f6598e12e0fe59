#pragma once

// The mod list's rows: their heights and their drawing, from what the
// catalog read of each mod's readme at the last rebuild.

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "library/mod_catalog.h"
#include "library/readme_reader.h"
#include "ui/drawing/dpi_resources.h"
#include "ui/framework/controls.h"
#include "ui/mod_list/measure_dc.h"
#include "ui/win32/offscreen_canvas.h"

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

  // Sets the height of a row from what the catalog holds for it. A row
  // measured before for the same rebuild, list width and scale keeps its
  // height: a narrowing refills the list without measuring again.
  void Measure(MEASUREITEMSTRUCT& item) const;
  // The rows measured so far (not answered from the kept heights).
  std::size_t RowsMeasured() const { return measured_; }

  // Draws the whole row; `selected` draws it highlighted and with its readme
  // link. True when the link was drawn.
  bool Draw(const DRAWITEMSTRUCT& item, bool selected) const;

  // What the row's readme says, as drawn; empty for an index without a row.
  ModReadmeInfo ReadmeOf(int row) const;

 private:
  HWND Owner() const;
  int ListWidth() const;
  UINT MeasuredHeight(const CatalogRow& row) const;

  // Heights by row of the catalog's AllRows(), 0 where not measured yet,
  // for one rebuild (its revision), list width and scale.
  struct KeptHeights {
    std::uint64_t revision = 0;
    int width = -1;
    double scale = 0;
    std::vector<UINT> heights;
  };
  UINT& KeptHeightOf(int allRow) const;

  const CListBox& list_;
  const DpiResources& dpi_;
  const ModCatalog& catalog_;
  std::optional<MeasureDc> fillDc_;
  std::optional<int> fillWidth_;
  mutable KeptHeights kept_;
  mutable win32::OffscreenCanvas canvas_;
  mutable std::size_t measured_ = 0;
};

}  // namespace tolvane
