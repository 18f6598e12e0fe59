#include "library/text_search.h"

#include <cstdint>
#include <cstring>

namespace tolvane {
namespace {

// Sixteen bytes compared at once, in the compiler's vector extension (SSE2
// on x86-64, whichever vectors another target has).
constexpr std::size_t kBlock = 16;
using Bytes = unsigned char __attribute__((vector_size(kBlock)));
using Lanes = std::uint64_t __attribute__((vector_size(kBlock)));
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__,
              "a block's first byte is the low byte of its first lane");

Bytes Load(const char* at) {
  Bytes bytes;
  std::memcpy(&bytes, at, kBlock);
  return bytes;
}

Bytes Splat(char c) { return Bytes{} + static_cast<unsigned char>(c); }

// Whether the word stands at one of the block's places flagged in `lanes`
// (0xFF in each byte of a candidate place).
bool AnyCandidateHolds(const char* block, Lanes lanes, std::string_view word) {
  for (std::size_t half = 0; half < 2; ++half) {
    for (std::uint64_t places = lanes[half] & 0x0101010101010101u; places != 0; places &= places - 1) {
      const std::size_t place = half * 8 + static_cast<std::size_t>(__builtin_ctzll(places)) / 8;
      if (std::memcmp(block + place, word.data(), word.size()) == 0) return true;
    }
  }
  return false;
}

}  // namespace

// A place is a candidate when the word's first, middle and last bytes stand
// where they would: a search for the first byte alone (std::string_view's)
// stops every few bytes for a common letter and costs five times as much on
// long descriptions, while three bytes rarely agree by chance. Two blocks a
// step: most steps then hold no candidate and cost one test. A word of one
// byte takes the same path: the C run time's memchr on Windows reads a byte
// at a time.
bool HoldsBytes(std::string_view text, std::string_view word) {
  const std::size_t length = word.size();
  if (length == 0) return true;
  if (text.size() < length) return false;
  const std::size_t middle = length / 2;
  const Bytes first = Splat(word[0]);
  const Bytes inMiddle = Splat(word[middle]);
  const Bytes last = Splat(word[length - 1]);
  const auto candidates = [&](const char* block) {
    return (Load(block) == first) & (Load(block + middle) == inMiddle) & (Load(block + length - 1) == last);
  };
  const std::size_t places = text.size() - length + 1;
  std::size_t at = 0;
  for (; at + 2 * kBlock <= places; at += 2 * kBlock) {
    const char* block = text.data() + at;
    const auto low = candidates(block);
    const auto high = candidates(block + kBlock);
    const Lanes either = reinterpret_cast<Lanes>(low | high);
    if ((either[0] | either[1]) == 0) continue;
    if (AnyCandidateHolds(block, reinterpret_cast<Lanes>(low), word) ||
        AnyCandidateHolds(block + kBlock, reinterpret_cast<Lanes>(high), word)) {
      return true;
    }
  }
  return text.substr(at).find(word) != std::string_view::npos;
}

}  // namespace tolvane
