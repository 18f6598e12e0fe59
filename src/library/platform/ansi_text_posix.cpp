#include "library/platform/ansi_text.h"

#include <array>
#include <cstring>
#include <cwchar>
#include <cwctype>

#include "library/unicode.h"

namespace tolvane {
namespace {

constexpr std::size_t kInvalid = static_cast<std::size_t>(-1);
constexpr std::size_t kIncomplete = static_cast<std::size_t>(-2);

// mbrtowc costs tens of nanoseconds a byte. A byte that is a whole character
// by itself (all of ASCII, in every locale glibc offers) always decodes the
// same way from the initial state, so it is looked up once per call.
class SingleByteCharacters {
 public:
  SingleByteCharacters() { characters_.fill(kUnknown); }

  // The character `byte` stands for by itself, or WEOF.
  std::wint_t Of(unsigned char byte) {
    std::wint_t& character = characters_[byte];
    if (character == kUnknown) character = std::btowc(byte);
    return character;
  }

 private:
  static constexpr std::wint_t kUnknown = 0xFFFFFFFE;  // neither a character nor WEOF
  std::array<std::wint_t, 256> characters_;
};

}  // namespace

// A byte that does not begin a character of the locale's set becomes one
// U+FFFD and decoding goes on with the next byte, as Windows goes on past a
// bad sequence.
std::wstring DecodeAnsi(const std::string& bytes) {
  const char* next = bytes.c_str();
  const char* const end = next + std::strlen(next);
  std::wstring text;
  text.reserve(static_cast<std::size_t>(end - next));
  SingleByteCharacters singles;
  std::mbstate_t state{};
  bool initialState = true;
  while (next < end) {
    const std::wint_t single = initialState ? singles.Of(static_cast<unsigned char>(*next)) : WEOF;
    if (single != WEOF) {
      text.push_back(static_cast<wchar_t>(single));
      ++next;
      continue;
    }
    wchar_t c = 0;
    const std::size_t used = std::mbrtowc(&c, next, static_cast<std::size_t>(end - next), &state);
    if (used == kInvalid || used == kIncomplete) {
      text.push_back(kReplacementCharacter);
      state = std::mbstate_t{};
      ++next;
    } else {
      text.push_back(c);
      next += used;
    }
    initialState = std::mbsinit(&state) != 0;
  }
  return text;
}

bool IsSystemSpace(wchar_t c) { return std::iswspace(static_cast<std::wint_t>(c)) != 0; }

}  // namespace tolvane
