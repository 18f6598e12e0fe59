#include "support/fake_dialog.h"

#include <algorithm>
#include <stdexcept>

namespace tolvane::testing {
namespace {

// The library must never ask for a row that does not exist.
template <typename Rows>
auto& RowAt(Rows& rows, int row) {
  if (row < 0 || row >= static_cast<int>(rows.size())) throw std::out_of_range("no such row");
  return rows[static_cast<std::size_t>(row)];
}

}  // namespace

int FakeModList::AddString(const std::wstring& text) {
  rows.push_back(Row{text, 0});
  return GetCount() - 1;
}

// Rows of a rebuild are added only while it fills, and fills never nest.
void FakeModList::BeginFill(int) {
  if (filling) throw std::logic_error("fill begun twice");
  filling = true;
  ++fills;
}

void FakeModList::SetItemData(int row, std::intptr_t data) { RowAt(rows, row).data = data; }

std::intptr_t FakeModList::GetItemData(int row) const { return RowAt(rows, row).data; }

std::wstring FakeModList::GetText(int row) const { return RowAt(rows, row).text; }

void FakeModList::SetCurSel(int row) {
  if (!redraw) ++movesWhileSuspended;
  selected = row >= 0 && row < GetCount() ? row : -1;
}

// As a list box: the top row is a row, and the last page is full.
void FakeModList::SetTopIndex(int row) {
  if (!redraw) ++movesWhileSuspended;
  topIndex = std::clamp(row, 0, std::max(0, GetCount() - visibleRows));
}

void FakeModList::ScrollIntoView(int row) {
  if (row < 0 || row >= GetCount()) return;
  if (row < topIndex) SetTopIndex(row);
  if (row >= topIndex + visibleRows) SetTopIndex(row - visibleRows + 1);
}

void FakeModList::Invalidate(bool eraseBackground) {
  ++invalidations;
  if (eraseBackground) ++erasingInvalidations;
}

std::vector<std::wstring> FakeModList::Describe() const {
  std::vector<std::wstring> described;
  for (const Row& row : rows) described.push_back(row.data == 1 ? row.text + L"*" : row.text);
  return described;
}

int FakeDialogWindow::ShowMessage(const std::wstring& text, const std::wstring& caption, unsigned style) {
  messages.push_back({text, caption, style, list != nullptr ? list->Describe() : std::vector<std::wstring>{}});
  if (messages.size() <= answers.size()) return answers[messages.size() - 1];
  return defaultAnswer;
}

std::optional<std::wstring> FakeDialogWindow::ChooseArchive(const ArchiveDialogRequest& request) {
  archiveRequests.push_back(request);
  return archiveChoice;
}

}  // namespace tolvane::testing
