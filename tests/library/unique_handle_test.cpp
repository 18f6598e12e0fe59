/*
 * Checks UniqueHandle's ownership rules by plugging in test traits whose Close appends each closed
 * handle to the global g_closed. Each test then compares g_closed with the exact closes it
 * expects. SetUp empties the vector first, so every test sees only its own closes.
 */
#include "library/platform/unique_handle.h"

#include <gtest/gtest.h>

#include <type_traits>
#include <utility>
#include <vector>

namespace tolvane {
namespace {

// Handles are small numbers; -1 is invalid; every close is recorded.
std::vector<int> g_closed;

// These traits supply what UniqueHandle is built on: the handle type, its invalid value and how to
// close it. Recording closes in order lets the tests check both how many there were and their
// sequence.
struct CountedTraits {
  using Handle = int;
  static Handle Invalid() noexcept { return -1; }
  static void Close(Handle handle) noexcept { g_closed.push_back(handle); }
};
using Counted = UniqueHandle<CountedTraits>;

class UniqueHandleTest : public ::testing::Test {
 protected:
  // g_closed is global and outlives each test, so without this clear one test's closes would show
  // up in the next one's expectation.
  void SetUp() override { g_closed.clear(); }
};

// Compile-time rules: ownership can be moved but never copied, and moves cannot throw.
static_assert(!std::is_copy_constructible_v<Counted> && !std::is_copy_assignable_v<Counted>);
static_assert(std::is_nothrow_move_constructible_v<Counted> && std::is_nothrow_move_assignable_v<Counted>);

TEST_F(UniqueHandleTest, ClosesOnceWhenItGoes) {
  { Counted handle(7); }
  { Counted empty; }
  // Only 7 is recorded, so an empty, default-built handle closes nothing when it goes.
  EXPECT_EQ(g_closed, std::vector<int>({7}));
}

TEST_F(UniqueHandleTest, MoveHandsOverWithoutClosing) {
  Counted source(3);
  Counted target(std::move(source));
  EXPECT_FALSE(source.valid());
  EXPECT_EQ(target.get(), 3);
  EXPECT_TRUE(g_closed.empty());

  Counted other(4);
  other = std::move(target);  // 4 closes, 3 moves over
  EXPECT_EQ(other.get(), 3);
  EXPECT_EQ(g_closed, std::vector<int>({4}));
}

TEST_F(UniqueHandleTest, SelfMoveKeepsTheHandle) {
  Counted handle(5);
  Counted& alias = handle;
  // Moving through a reference makes this a self-move assignment, which must keep 5 without
  // closing it or leaving the handle empty.
  handle = std::move(alias);
  EXPECT_EQ(handle.get(), 5);
  EXPECT_TRUE(g_closed.empty());
}

TEST_F(UniqueHandleTest, ReleaseGivesUpWithoutClosing) {
  Counted handle(9);
  EXPECT_EQ(handle.release(), 9);
  EXPECT_FALSE(handle);
  EXPECT_TRUE(g_closed.empty());
}

TEST_F(UniqueHandleTest, ResetClosesTheOldHandleOnly) {
  Counted handle(1);
  // The expected {1, 2} comes from two steps: reset(2) closes 1, and the first reset() closes 2.
  handle.reset(2);
  handle.reset();
  handle.reset();  // nothing held: nothing closed
  EXPECT_EQ(g_closed, std::vector<int>({1, 2}));
}

}  // namespace
}  // namespace tolvane
