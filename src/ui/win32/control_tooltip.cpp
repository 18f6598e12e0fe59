/*
 * Attaches one tooltip window to a single dialog control. The tool is known by the control's
 * handle, and the control is subclassed so the tooltip sees mouse moves itself. The text is kept
 * in text_, so text set before Attach is used when the tool is added. Text reads back what the
 * tooltip actually holds.
 */
#include "ui/win32/control_tooltip.h"

#include <commctrl.h>

namespace tolvane::win32 {
namespace {

// A path is one long word: the tip wraps only past the screen's width.
constexpr int kMaxTipWidth = 1200;

}  // namespace

void ControlTooltip::Attach(HWND dialog, HWND control) {
  dialog_ = dialog;
  control_ = control;
  // Parented to the dialog. TTS_ALWAYSTIP shows the tip even while the dialog is inactive, and
  // TTS_NOPREFIX keeps ampersands as written.
  tooltip_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP,
                             CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, dialog, nullptr,
                             GetModuleHandleW(nullptr), nullptr);
  if (tooltip_ == nullptr) return;
  SendMessageW(tooltip_, TTM_SETMAXTIPWIDTH, 0, kMaxTipWidth);
  TOOLINFOW tool = ToolInfo(text_.c_str());
  SendMessageW(tooltip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

void ControlTooltip::SetText(const std::wstring& text) {
  text_ = text;
  if (tooltip_ == nullptr) return;
  TOOLINFOW tool = ToolInfo(text_.c_str());
  SendMessageW(tooltip_, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
}

std::wstring ControlTooltip::Text() const {
  if (tooltip_ == nullptr) return {};
  // Read into a 1024-character buffer, so a longer text is cut. The length is then taken up to the
  // first NUL.
  std::wstring text(1024, L'\0');
  TOOLINFOW tool = ToolInfo(text.data());
  SendMessageW(tooltip_, TTM_GETTEXTW, text.size(), reinterpret_cast<LPARAM>(&tool));
  text.resize(wcslen(text.c_str()));
  return text;
}

TOOLINFOW ControlTooltip::ToolInfo(const wchar_t* text) const {
  TOOLINFOW tool{};
  tool.cbSize = sizeof(tool);
  // TTF_IDISHWND makes uId the control's handle, so the tool covers the whole control. Every
  // message builds this same identity to find the tool.
  tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  tool.hwnd = dialog_;
  tool.uId = reinterpret_cast<UINT_PTR>(control_);
  tool.lpszText = const_cast<wchar_t*>(text);
  return tool;
}

}  // namespace tolvane::win32
