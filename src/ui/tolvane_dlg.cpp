/*
 * Runs the main dialog and hands each button, list notification and mod action to the free
 * functions of the mod operations, each given a DialogContext built from the dialog's folders and
 * seams. OnInitDialog publishes the dialog in g_pMainDlg, which the subclassed list procedure
 * reads, then sets up painting, cursors, COM, DPI-scaled resources and fonts before filling the
 * list. Each message passes WindowProc first, which keeps the F5 hot key and folds DPI changes
 * into one timer-driven rebuild, and then the base dialog, which reaches the message map through
 * OnWndMsg.
 */
#include "ui/tolvane_dlg.h"

#include <objbase.h>
#include <uxtheme.h>

#include "library/mod_catalog.h"
#include "library/mod_install.h"
#include "library/mod_operations.h"
#include "library/mod_support.h"
#include "res/resource.h"
#include "ui/framework/paint_dc.h"

namespace tolvane {

// ModListProc passes every message straight on while this is null.
CTolvaneDlg* g_pMainDlg = nullptr;

namespace {

// Each WM_DPICHANGED sets this same timer again, which replaces the pending one, so only the last
// change of a burst fires it.
constexpr UINT_PTR kDpiTimer = 1;

// The entries bound to OnNothing take those notifications and do nothing with them.
const MessageMapEntry<CTolvaneDlg> kMessageMap[] = {
    OnMessage<&CTolvaneDlg::OnSysCommand>(WM_SYSCOMMAND),
    OnMessage<&CTolvaneDlg::OnPaint>(WM_PAINT),
    OnMessage<&CTolvaneDlg::OnQueryDragIcon>(WM_QUERYDRAGICON),
    OnCommand<&CTolvaneDlg::OnNothing>(IDC_INSTALLED_LABEL, BN_CLICKED),
    OnCommand<&CTolvaneDlg::InstallNewMod>(IDC_INSTALL_MOD, BN_CLICKED),
    OnItemMessage<&CTolvaneDlg::OnDrawItem, DRAWITEMSTRUCT>(WM_DRAWITEM),
    OnCommand<&CTolvaneDlg::OnNothing>(IDC_SEPARATOR_TOP, BN_CLICKED),
    OnCommand<&CTolvaneDlg::OpenGameFolder>(IDC_OPEN_GAME_FOLDER, BN_CLICKED),
    OnCommand<&CTolvaneDlg::OnNothing>(IDC_MOD_LIST, LBN_SELCHANGE),
    OnCommand<&CTolvaneDlg::OpenModPortal>(IDC_GET_MODS, BN_CLICKED),
    OnCommand<&CTolvaneDlg::SetModSupport>(IDC_MOD_SUPPORT, BN_CLICKED),
    OnItemMessage<&CTolvaneDlg::OnMeasureItem, MEASUREITEMSTRUCT>(WM_MEASUREITEM),
    OnMessage<&CTolvaneDlg::OnDropFiles>(WM_DROPFILES),
    OnMessage<&CTolvaneDlg::OnCopyData>(WM_COPYDATA),
    OnMessage<&CTolvaneDlg::OnInstallQueued>(CTolvaneDlg::kInstallQueuedMessage),
    OnMessage<&CTolvaneDlg::OnShownOrEnabled>(WM_ENABLE),
    OnMessage<&CTolvaneDlg::OnShownOrEnabled>(WM_SHOWWINDOW),
};

}  // namespace

CTolvaneDlg::CTolvaneDlg(const KnownFolders& folders, CWnd* parent)
    : CDialog(IDD_TOLVANE_DIALOG, parent),
      m_hIcon(LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDR_MAINFRAME))),
      m_folders(folders) {}

CTolvaneDlg::~CTolvaneDlg() {
  // Cleared only while it still points here, so ModListProc never reaches a destroyed dialog.
  if (g_pMainDlg == this) g_pMainDlg = nullptr;
}

// Built afresh at each call from references to members; m_pWindowSeam must be set by then.
DialogContext CTolvaneDlg::Context() { return {m_folders, m_modListSeam, m_modSupportSeam, *m_pWindowSeam}; }

void CTolvaneDlg::DoDataExchange(CDataExchange* exchange) {
  CDialog::DoDataExchange(exchange);
  DDX_Control(exchange, IDC_MOD_LIST, m_listMods);
  DDX_Control(exchange, IDC_MOD_SUPPORT, m_checkModSupport);
}

BOOL CTolvaneDlg::OnInitDialog() {
  // Published before the list is subclassed below, since ModListProc reads it for every list
  // message.
  g_pMainDlg = this;
  CDialog::OnInitDialog();
  // Needed before RowBuffer's BeginBufferedPaint when rows are drawn.
  BufferedPaintInit();
  m_hCursorArrow = LoadCursorW(nullptr, IDC_ARROW);
  m_hCursorHand = LoadCursorW(nullptr, IDC_HAND);
  CoInitialize(nullptr);  // the apartment lives as long as the thread
  // Comes before the fonts are sent to the controls and the list is filled and measured, which use
  // the current scale.
  UpdateDpiResources();
  // The list's old procedure is kept so that CallPrevious can forward whatever ModListProc does
  // not take.
  g_pfnPrevListProc = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(
      GetDlgItem(IDC_MOD_LIST), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(ModListProc)));
  SendMessage(WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(m_hIcon));
  SendMessage(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(m_hIcon));
  SetControlFonts();
  RefreshModList();
  ReadModSupport(Context());
  StartArchiveIntake();
  m_refreshKey.Attach(m_hWnd);  // F5 where the hot key is refused
  return TRUE;  // the focus goes to the first enabled tab stop
}

void CTolvaneDlg::SetControlFonts() const {
  // The TRUE asks each control to redraw at once in its new font.
  const auto setFont = [this](int id, const win32::FontHandle& font) {
    ::SendMessageW(GetDlgItem(id), WM_SETFONT, reinterpret_cast<WPARAM>(font.get()), TRUE);
  };
  setFont(IDC_INSTALLED_LABEL, m_fontTitle);
  setFont(IDC_SELECTED_LABEL, m_fontTitle);
  setFont(IDC_MOD_SUPPORT, m_fontText);
  setFont(IDC_INSTALL_MOD, m_fontText);
  setFont(IDC_OPEN_GAME_FOLDER, m_fontText);
  setFont(IDC_GET_MODS, m_fontText);
}

void CTolvaneDlg::InstallNewMod() { tolvane::InstallNewMod(Context(), m_nCurSel, m_nActivateChoice); }
void CTolvaneDlg::OpenGameFolder() { tolvane::OpenGameFolder(Context()); }
void CTolvaneDlg::OpenModPortal() { tolvane::OpenModPortal(Context()); }
void CTolvaneDlg::SetModSupport() { tolvane::SetModSupport(Context()); }
void CTolvaneDlg::RefreshModList() { tolvane::RefreshModList(Context(), m_nCurSel); }

MessageResult CTolvaneDlg::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam) {
  return RouteMessage(*this, kMessageMap, message, wParam, lParam);
}

// F5 is a window hot key held only while the dialog is active; a burst of
// DPI changes is folded into one rebuild by timer 1. Every message then goes
// on as usual.
MessageResult CTolvaneDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_NCACTIVATE:
      // WM_SETHOTKEY returns 1 only when the key was set; on deactivation F5 is cleared and counts
      // as not held, whatever is returned.
      m_refreshKey.SetHotKeyHeld(SendMessage(WM_SETHOTKEY, wParam != 0 ? VK_F5 : 0) == 1 && wParam != 0);
      break;
    case WM_SYSCOMMAND:
      // The refresh is ignored while the dialog is disabled.
      if (wParam == SC_HOTKEY && IsWindowEnabled()) RefreshModList();
      break;
    case WM_DPICHANGED:
      SetTimer(m_hWnd, kDpiTimer, 1, nullptr);
      break;
    case WM_TIMER:
      if (wParam == kDpiTimer) OnDpiTimer();
      break;
    default:
      break;
  }
  return CDialog::WindowProc(message, wParam, lParam);
}

void CTolvaneDlg::OnDpiTimer() {
  // Killed first so that a burst leads to a single rebuild.
  KillTimer(m_hWnd, kDpiTimer);
  UpdateDpiResources();
  SetControlFonts();
  InvalidateRect(GetDlgItem(IDC_LOGO), nullptr, TRUE);
  // Refilling the list measures its rows again at the new scale; the list is then repainted with
  // its background erased.
  RefreshModList();
  m_listMods.Invalidate(true);
}

MessageResult CTolvaneDlg::OnSysCommand(WPARAM, LPARAM) { return std::nullopt; }

MessageResult CTolvaneDlg::OnPaint(WPARAM, LPARAM) {
  // Only the minimized window is painted here; otherwise no result is returned and the base dialog
  // paints.
  if (!IsIconic(m_hWnd)) return std::nullopt;
  PaintMinimized();
  return 0;
}

void CTolvaneDlg::PaintMinimized() {
  CPaintDC dc(m_hWnd);
  SendMessage(WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc.GetSafeHdc()));
  const int cx = GetSystemMetrics(SM_CXICON);
  const int cy = GetSystemMetrics(SM_CYICON);
  RECT client{};
  GetClientRect(m_hWnd, &client);
  // The +1 rounds the half up: a client 33 wide and an icon 32 wide give (33 - 32 + 1) / 2 = 1.
  const int x = (client.right - client.left - cx + 1) / 2;
  const int y = (client.bottom - client.top - cy + 1) / 2;
  DrawIcon(dc.GetSafeHdc(), x, y, m_hIcon);
}

MessageResult CTolvaneDlg::OnQueryDragIcon(WPARAM, LPARAM) { return reinterpret_cast<LRESULT>(m_hIcon); }

}  // namespace tolvane
