#pragma once

// The mod list's rows: their heights and their drawing. A row's readme is
// read afresh at every measure and every paint; nothing is cached.

#include <windows.h>

#include "library/platform/known_folders.h"
#include "library/readme_reader.h"
#include "ui/dpi_resources.h"
#include "ui/framework/controls.h"

namespace tolvane {

class RowRenderer {
 public:
  RowRenderer(const CListBox& list, const DpiResources& dpi, const KnownFolders& folders)
      : list_(list), dpi_(dpi), folders_(folders) {}

  // Whether `itemId` names a row of the list (WM_DRAWITEM and
  // WM_MEASUREITEM also come for -1 and for rows being removed).
  bool IsRow(UINT itemId) const;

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
  const KnownFolders& folders_;
};

}  // namespace tolvane
