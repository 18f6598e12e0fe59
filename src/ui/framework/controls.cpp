/*
 * Reads one list-box row's text through the two standard messages.
 */
#include "ui/framework/controls.h"

namespace tolvane {

std::wstring CListBox::GetText(int row) const {
  const LRESULT length = SendMessage(LB_GETTEXTLEN, static_cast<WPARAM>(row));
  if (length == LB_ERR) return {};
  // This leaves room for the terminator LB_GETTEXT writes; for "abc" the length is 3, the buffer
  // 4, 3 characters are copied, and the string is resized to 3.
  std::wstring text(static_cast<size_t>(length) + 1, L'\0');
  const LRESULT copied = SendMessage(LB_GETTEXT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(text.data()));
  text.resize(copied == LB_ERR ? 0 : static_cast<size_t>(copied));
  return text;
}

}  // namespace tolvane
