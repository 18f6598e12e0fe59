#include "library/text_search.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace tolvane {
namespace {

using namespace std::string_literals;

TEST(HoldsBytes, FindsAWordAnywhereInTheText) {
  const std::string text = "the quick brown fox jumps over the lazy dog, then sleeps";  // 56 bytes
  const struct {
    std::string word;
    bool held;
  } cases[] = {
      {"", true},          {"t", true},     {"z", true},         {"q", true},      {"!", false},
      {"the", true},       {"quick", true}, {"fox j", true},     {"sleeps", true},  // ends the text
      {"sleepsx", false},                                                           // runs past it
      {"lazy dog", true},                                                           // crosses a block of 16
      {"lazy cat", false}, {"tee", false},  // first and last bytes agree often
      {"t e", false},      {text, true},    {text + " ", false},
  };
  for (const auto& c : cases) EXPECT_EQ(HoldsBytes(text, c.word), c.held) << c.word;
  EXPECT_FALSE(HoldsBytes("", "a"));
  EXPECT_TRUE(HoldsBytes("", ""));
  EXPECT_TRUE(HoldsBytes("a\0b"s, "\0b"s));
  EXPECT_FALSE(HoldsBytes("ab\0"s, "b\0c"s));
}

// Every word of up to six bytes over a small alphabet, in texts of every
// length up to 80, against the standard library's search: places at every
// offset of a block and across blocks, candidates that fail late.
TEST(HoldsBytes, AgreesWithAPlainSearch) {
  std::uint32_t seed = 12345;
  const auto next = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    return seed >> 24;
  };
  const char alphabet[] = {'a', 'b', 'c', '\0'};
  for (std::size_t length = 0; length <= 80; ++length) {
    for (int round = 0; round < 20; ++round) {
      std::string text;
      for (std::size_t i = 0; i < length; ++i) text.push_back(alphabet[next() % 4]);
      for (std::size_t size = 1; size <= 6; ++size) {
        std::string word;
        for (std::size_t i = 0; i < size; ++i) word.push_back(alphabet[next() % 3]);
        ASSERT_EQ(HoldsBytes(text, word), text.find(word) != std::string::npos) << length << " " << word;
        if (text.size() >= size) {
          const std::string inside = text.substr(next() % (text.size() - size + 1), size);
          ASSERT_TRUE(HoldsBytes(text, inside)) << length;
        }
      }
    }
  }
}

}  // namespace
}  // namespace tolvane
