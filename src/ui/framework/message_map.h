#pragma once

// A dialog's message map: a table of the messages it handles, searched in
// order; the first matching entry handles the message.

#include <windows.h>

#include <cstddef>
#include <optional>

namespace tolvane {

// A handler's answer; nullopt asks for the dialog's default processing.
using MessageResult = std::optional<LRESULT>;

template <class T>
struct MessageMapEntry {
  UINT message;
  UINT id;    // WM_COMMAND: the control's id
  UINT code;  // WM_COMMAND: the notification code
  MessageResult (*dispatch)(T&, WPARAM, LPARAM);

  bool Matches(UINT m, WPARAM wParam) const {
    if (m != message) return false;
    return m != WM_COMMAND || (LOWORD(wParam) == id && HIWORD(wParam) == code);
  }
};

namespace message_map_detail {
template <class M>
struct MemberOf;
template <class C, class F>
struct MemberOf<F C::*> {
  using Class = C;
};
template <auto Handler>
using ClassOf = typename MemberOf<decltype(Handler)>::Class;
}  // namespace message_map_detail

// WM_COMMAND from control `id` with notification `code`: void Handler().
template <auto Handler>
constexpr MessageMapEntry<message_map_detail::ClassOf<Handler>> OnCommand(UINT id, UINT code) {
  using T = message_map_detail::ClassOf<Handler>;
  return {WM_COMMAND, id, code, [](T& self, WPARAM, LPARAM) -> MessageResult {
            (self.*Handler)();
            return 0;
          }};
}

// Any message with its raw parameters: MessageResult Handler(WPARAM, LPARAM).
template <auto Handler>
constexpr MessageMapEntry<message_map_detail::ClassOf<Handler>> OnMessage(UINT message) {
  using T = message_map_detail::ClassOf<Handler>;
  return {message, 0, 0, [](T& self, WPARAM wParam, LPARAM lParam) { return (self.*Handler)(wParam, lParam); }};
}

// WM_DRAWITEM or WM_MEASUREITEM: void Handler(int controlId, Item*), with
// Item the message's DRAWITEMSTRUCT or MEASUREITEMSTRUCT.
template <auto Handler, class Item>
constexpr MessageMapEntry<message_map_detail::ClassOf<Handler>> OnItemMessage(UINT message) {
  using T = message_map_detail::ClassOf<Handler>;
  return {message, 0, 0, [](T& self, WPARAM wParam, LPARAM lParam) -> MessageResult {
            (self.*Handler)(static_cast<int>(wParam), reinterpret_cast<Item*>(lParam));
            return TRUE;
          }};
}

// The first entry of `map` that handles the message, or null.
template <class T, std::size_t N>
const MessageMapEntry<T>* FindMessageEntry(const MessageMapEntry<T> (&map)[N], UINT message, WPARAM wParam) {
  for (const MessageMapEntry<T>& entry : map) {
    if (entry.Matches(message, wParam)) return &entry;
  }
  return nullptr;
}

}  // namespace tolvane
