/*
 * Runs the platform's settings store in a private place: missing keys read as nullopt, values
 * round-trip, writes replace, removal forgets one key only, and a value of another type reads as
 * none.
 */
#include "library/platform/settings_store.h"

#include <gtest/gtest.h>

#include "support/settings_place.h"

namespace tolvane {
namespace {

using testing::SettingsPlace;

// The real store of each backend, in a place of the test's own.
TEST(SystemSettingsStore, KeepsReplacesAndForgetsStrings) {
  SettingsPlace place;
  SystemSettingsStore store(place.place());
  EXPECT_EQ(store.Read(L"GameFolder"), std::nullopt);
  EXPECT_TRUE(store.Remove(L"GameFolder"));  // nothing kept: nothing to forget

  // Non-ASCII text, including a character outside the Basic Multilingual Plane, must come back
  // unchanged.
  ASSERT_TRUE(store.Write(L"GameFolder", L"D:\\Spiele\\\u00d6rlath \u2013 \U0001F600"));
  // An empty string is kept as a value, which is not the same as nullopt.
  ASSERT_TRUE(store.Write(L"Other", L""));
  EXPECT_EQ(store.Read(L"GameFolder"), L"D:\\Spiele\\\u00d6rlath \u2013 \U0001F600");
  EXPECT_EQ(store.Read(L"Other"), L"");

  ASSERT_TRUE(store.Write(L"GameFolder", L"E:\\x"));
  EXPECT_EQ(store.Read(L"GameFolder"), L"E:\\x");
  // Line feeds and a length past 5000 characters must survive too.
  const std::wstring lines = L"one\ntwo\n" + std::wstring(5000, L'p');
  ASSERT_TRUE(store.Write(L"Other", lines));
  EXPECT_EQ(store.Read(L"Other"), lines);

  EXPECT_TRUE(store.Remove(L"GameFolder"));
  EXPECT_EQ(store.Read(L"GameFolder"), std::nullopt);
  EXPECT_EQ(store.Read(L"Other"), lines);
}

TEST(SystemSettingsStore, AValueThatIsNoStringReadsAsNone) {
  SettingsPlace place;
  place.PutUnreadable(L"GameFolder");
  const SystemSettingsStore store(place.place());
  EXPECT_EQ(store.Read(L"GameFolder"), std::nullopt);
}

}  // namespace
}  // namespace tolvane
