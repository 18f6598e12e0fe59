// Archives that reach the dialog other than through its button: dropped on
// it, named on the command line, or handed over by a second start. Each
// batch installs as one drop, never while another install runs.

#include <windows.h>

#include <shellapi.h>

#include "library/mod_install.h"
#include "ui/app_handles.h"
#include "ui/archive_handover.h"
#include "ui/tolvane_dlg.h"

namespace tolvane {
namespace {

std::vector<std::wstring> DroppedPaths(HDROP drop) {
  std::vector<std::wstring> paths;
  const UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
  for (UINT i = 0; i < count; ++i) {
    std::wstring path(DragQueryFileW(drop, i, nullptr, 0) + 1, L'\0');
    path.resize(DragQueryFileW(drop, i, path.data(), static_cast<UINT>(path.size())));
    paths.push_back(std::move(path));
  }
  return paths;
}

}  // namespace

void CTolvaneDlg::StartArchiveIntake() { DragAcceptFiles(m_hWnd, TRUE); }

void CTolvaneDlg::QueueArchives(std::vector<std::wstring> archives) {
  m_queuedArchives.push_back(std::move(archives));
  if (m_hWnd != nullptr) PostMessageW(m_hWnd, kInstallQueuedMessage, 0, 0);
}

// A modal dialog shows once its message loop first runs idle: archives named
// at start wait for that. The dialog is disabled while an install runs and
// while any of its boxes is open; the message boxes of an install pass on
// the messages that arrive meanwhile.
bool CTolvaneDlg::CanInstallQueued() const { return IsWindowVisible(m_hWnd) && IsWindowEnabled(); }

// A drop while an install runs is passed over.
MessageResult CTolvaneDlg::OnDropFiles(WPARAM wParam, LPARAM) {
  const win32::DropHandle drop(reinterpret_cast<HDROP>(wParam));
  if (!IsWindowEnabled()) return 0;
  const std::vector<std::wstring> paths = DroppedPaths(drop.get());
  tolvane::InstallArchives(Context(), paths, m_nCurSel);
  return 0;
}

// What a second start hands over waits for any install in progress.
MessageResult CTolvaneDlg::OnCopyData(WPARAM, LPARAM lParam) {
  const auto* block = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
  std::optional<std::vector<std::wstring>> archives;
  if (block != nullptr) archives = ReadHandoverBlock(*block);
  if (!archives) return FALSE;
  QueueArchives(std::move(*archives));
  return TRUE;
}

MessageResult CTolvaneDlg::OnInstallQueued(WPARAM, LPARAM) {
  if (m_queuedArchives.empty() || !CanInstallQueued()) return 0;
  const std::vector<std::wstring> archives = std::move(m_queuedArchives.front());
  m_queuedArchives.pop_front();
  if (!m_queuedArchives.empty()) PostMessageW(m_hWnd, kInstallQueuedMessage, 0, 0);
  tolvane::InstallArchives(Context(), archives, m_nCurSel);
  return 0;
}

// Shown, or enabled again after an install or a box: what waited may go.
MessageResult CTolvaneDlg::OnShownOrEnabled(WPARAM wParam, LPARAM) {
  if (wParam != FALSE && !m_queuedArchives.empty()) PostMessageW(m_hWnd, kInstallQueuedMessage, 0, 0);
  return std::nullopt;
}

}  // namespace tolvane
