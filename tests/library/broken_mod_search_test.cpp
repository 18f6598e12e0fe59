#include "library/broken_mod_search.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <iostream>
#include <random>
#include <set>

#include "library/search_setup.h"
#include "library/search_texts.h"

namespace tolvane {
namespace {

using Culprits = std::vector<std::size_t>;
using On = std::vector<bool>;

std::vector<Suspect> SuspectsOf(std::size_t count) {
  std::vector<Suspect> suspects;
  for (std::size_t i = 0; i < count; ++i)
    suspects.push_back({L"mod_" + std::to_wstring(i), L"Mod " + std::to_wstring(i)});
  return suspects;
}

BrokenModSearch Started(std::size_t count) { return *BrokenModSearch::Start(SuspectsOf(count)); }

std::size_t CeilLog2(std::size_t n) {
  std::size_t log = 0;
  while ((std::size_t{1} << log) < n) ++log;
  return log;
}

// The most tests after the baseline for k mods that break the game only together.
std::size_t Bound(std::size_t suspects, std::size_t k) { return k * (CeilLog2(suspects) + 1); }

bool AllOn(const On& on, const Culprits& mods) {
  return std::all_of(mods.begin(), mods.end(), [&](std::size_t mod) { return on[mod]; });
}

std::size_t CountOn(const On& on) { return static_cast<std::size_t>(std::count(on.begin(), on.end(), true)); }

struct Played {
  std::size_t answers = 0;  // "still there" and "gone", the baseline's included
  std::size_t skips = 0;
  std::size_t checkSkips = 0;  // skips of a test of the mods found alone
  std::size_t setUp = 0;       // every test set up
};

// A player for whom the problem is there exactly when all the culprits are
// on, and who cannot tell when `skip` says so. Checks at every test what
// holds for every search: the count says at most as many tests as it will
// take, and a test set up right after a skip differs from it unless only
// that one test can decide.
Played Play(
    BrokenModSearch& search, const Culprits& culprits,
    const std::function<bool()>& skip = [] { return false; }) {
  Played played;
  std::optional<On> skipped;
  std::size_t skippedRemaining = 0;
  while (search.Running() && played.setUp < 100000) {
    const On on = search.CurrentTest();
    ++played.setUp;
    EXPECT_EQ(search.TestNumber(), played.setUp);
    EXPECT_GE(search.MostTests(), search.TestNumber());
    // Only two tests can come again: every suspect on, or the mods found
    // alone with one suspect left beside them.
    if (skipped && *skipped == on) {
      EXPECT_TRUE(CountOn(on) == on.size() || skippedRemaining <= CountOn(on) + 1)
          << "a skipped test set up again";
    }
    skipped.reset();
    if (skip()) {
      ++played.skips;
      if (CountOn(on) > 0 && search.RemainingSuspects() == CountOn(on)) ++played.checkSkips;
      skipped = on;
      skippedRemaining = search.RemainingSuspects();
      search.Answer(SearchAnswer::kCantTell);
      continue;
    }
    ++played.answers;
    search.Answer(AllOn(on, culprits) ? SearchAnswer::kStillThere : SearchAnswer::kGone);
  }
  EXPECT_FALSE(search.Running());
  return played;
}

std::wstring Names(const Culprits& culprits) {
  std::wstring names;
  for (const std::size_t culprit : culprits)
    names += (names.empty() ? L"" : L", ") + (L"Mod " + std::to_wstring(culprit));
  return names;
}

std::wstring FoundText(const Culprits& culprits) {
  if (culprits.size() == 1) return L"Found it: \"" + Names(culprits) + L"\" breaks the game.";
  return L"Found them: these mods break the game together: " + Names(culprits) + L".";
}

// One culprit at the first, the middle and the last place, and mods that
// break the game only together: named, exactly, within the bound.
TEST(BrokenModSearch, NamesTheCulpritsWithinTheBound) {
  const struct {
    std::size_t suspects;
    Culprits culprits;
  } cases[] = {
      {2, {0}},
      {2, {1}},
      {2, {0, 1}},
      {3, {0}},
      {3, {1}},
      {3, {2}},
      {3, {0, 2}},
      {3, {1, 2}},
      {3, {0, 1, 2}},
      {64, {0}},
      {64, {32}},
      {64, {63}},
      {64, {0, 63}},
      {64, {31, 32}},
      {64, {62, 63}},
      {64, {0, 31, 63}},
      {64, {61, 62, 63}},
      {1000, {0}},
      {1000, {500}},
      {1000, {999}},
      {1000, {0, 999}},
      {1000, {499, 500}},
      {1000, {0, 500, 999}},
      {1000, {997, 998, 999}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.suspects) + " suspects, culprits from " + std::to_string(c.culprits[0]));
    BrokenModSearch search = Started(c.suspects);
    const Played played = Play(search, c.culprits);
    EXPECT_EQ(search.End(), SearchEnd::kFound);
    EXPECT_EQ(search.Culprits(), c.culprits);
    EXPECT_LE(played.answers - 1, Bound(c.suspects, c.culprits.size()));
    EXPECT_EQ(SearchPanelText(search), FoundText(c.culprits));
    EXPECT_EQ(CulpritFolders(search).size(), c.culprits.size());
    EXPECT_EQ(CulpritFolders(search)[0], L"mod_" + std::to_wstring(c.culprits[0]));
  }
}

// Every place of one culprit, every pair and triple of culprits where there
// are few suspects, and a spread of them where there are many: the worst
// count of tests after the baseline, printed per number of suspects.
TEST(BrokenModSearch, WorstCasePerNumberOfSuspects) {
  const auto spread = [](std::size_t n) {
    std::set<std::size_t> places{0, 1, 2, n / 3, n / 2 - 1, n / 2, n / 2 + 1, n - 3, n - 2, n - 1};
    return std::vector<std::size_t>(places.begin(), places.end());
  };
  const auto worst = [](std::size_t n, const std::vector<Culprits>& sets) {
    std::size_t most = 0;
    for (const Culprits& culprits : sets) {
      BrokenModSearch search = Started(n);
      const Played played = Play(search, culprits);
      EXPECT_EQ(search.Culprits(), culprits);
      most = std::max(most, played.answers - 1);
    }
    return most;
  };
  for (const std::size_t n : {2, 3, 4, 5, 7, 8, 9, 12, 16, 17, 33, 64, 100, 1000}) {
    const std::vector<std::size_t> places = spread(n);
    std::vector<Culprits> ones, twos, threes;
    for (std::size_t a = 0; a < n; ++a) {
      ones.push_back({a});
      for (std::size_t b = a + 1; b < n && n <= 64; ++b) {
        twos.push_back({a, b});
        for (std::size_t c = b + 1; c < n && n <= 17; ++c) threes.push_back({a, b, c});
      }
    }
    for (std::size_t a = 0; a < places.size() && n > 64; ++a) {
      for (std::size_t b = a + 1; b < places.size(); ++b) twos.push_back({places[a], places[b]});
    }
    for (std::size_t a = 0; a < places.size() && n > 17; ++a) {
      for (std::size_t b = a + 1; b < places.size(); ++b) {
        for (std::size_t c = b + 1; c < places.size(); ++c)
          threes.push_back({places[a], places[b], places[c]});
      }
    }
    const std::size_t one = worst(n, ones), two = twos.empty() ? 0 : worst(n, twos),
                      three = threes.empty() ? 0 : worst(n, threes);
    EXPECT_LE(one, Bound(n, 1)) << n;
    EXPECT_LE(two, Bound(n, 2)) << n;
    EXPECT_LE(three, Bound(n, 3)) << n;
    std::cout << n << " suspects: at worst " << one << " tests after the baseline for one mod (bound "
              << Bound(n, 1) << ")";
    if (two > 0) std::cout << ", " << two << " for two together (bound " << Bound(n, 2) << ")";
    if (three > 0) std::cout << ", " << three << " for three together (bound " << Bound(n, 3) << ")";
    std::cout << "\n";
  }
}

TEST(BrokenModSearch, ABrokenBaselineEndsTheSearch) {
  BrokenModSearch search = Started(64);
  EXPECT_EQ(search.CurrentTest(), On(64, false));
  EXPECT_EQ(SwitchesFromPreviousTest(search).disable.size(), 64u);
  EXPECT_TRUE(SwitchesFromPreviousTest(search).enable.empty());
  search.Answer(SearchAnswer::kStillThere);
  EXPECT_EQ(search.End(), SearchEnd::kNotFromSuspects);
  EXPECT_TRUE(search.Culprits().empty());
  EXPECT_EQ(search.TestNumber(), 1u);
  EXPECT_EQ(SearchPanelText(search),
            L"The problem happens with all 64 suspects off: it does not come from them.");
}

// The panel for one culprit among 64: the count of tests stays, the
// suspects in question halve, and the last test checks the one found.
TEST(BrokenModSearch, PanelTextCountsTheTestsAndTheSuspectsLeft) {
  BrokenModSearch search = Started(64);
  const std::size_t remaining[] = {64, 64, 32, 16, 8, 4, 2, 1};
  for (std::size_t test = 1; test <= 8; ++test) {
    SCOPED_TRACE(test);
    ASSERT_TRUE(search.Running());
    EXPECT_EQ(SearchPanelText(search),
              L"Test " + std::to_wstring(test) + L" of at most 8\n" + std::to_wstring(remaining[test - 1]) +
                  L" of 64 suspects remain.\n" + L"Start Orlath and check: is the problem still there?");
    search.Answer(search.CurrentTest()[40] ? SearchAnswer::kStillThere : SearchAnswer::kGone);
  }
  EXPECT_EQ(SearchPanelText(search), L"Found it: \"Mod 40\" breaks the game.");
  EXPECT_EQ(search.TestNumber(), 8u);
}

// "Can't tell" at random: the same mods are named, and the answers needed
// stay within the bound (the baseline's own counted apart) but for one for
// each skip of a check of the mods found; other skips add none.
TEST(BrokenModSearch, CantTellAtRandomKeepsTheBound) {
  const struct {
    std::size_t suspects;
    Culprits culprits;
  } cases[] = {
      {2, {0}},      {2, {1}},          {3, {2}},      {3, {0, 2}},      {64, {20}},
      {64, {0, 63}}, {64, {5, 40, 41}}, {1000, {999}}, {1000, {3, 600}},
  };
  std::mt19937 random(20240501);
  std::size_t skips = 0, checkSkips = 0;
  for (const auto& c : cases) {
    for (int run = 0; run < 40; ++run) {
      SCOPED_TRACE(std::to_string(c.suspects) + " suspects, run " + std::to_string(run));
      BrokenModSearch search = Started(c.suspects);
      const Played played = Play(search, c.culprits, [&] { return random() % 3 == 0; });
      EXPECT_EQ(search.End(), SearchEnd::kFound);
      EXPECT_EQ(search.Culprits(), c.culprits);
      EXPECT_LE(played.answers, 1 + Bound(c.suspects, c.culprits.size()) + played.checkSkips);
      EXPECT_EQ(played.setUp, played.answers + played.skips);
      skips += played.skips;
      checkSkips += played.checkSkips;
    }
  }
  EXPECT_GT(checkSkips, 20u);
  EXPECT_GT(skips, checkSkips + 100);
}

// "Test 3 of at most 9" for one culprit: the count never falls short of
// the tests the search takes unless the player skips after it, never grows
// on an answer, and grows by at most two on a skip.
TEST(BrokenModSearch, AtMostHoldsForOneCulprit) {
  std::mt19937 random(99);
  for (const std::size_t n : {2, 3, 5, 64, 1000}) {
    for (std::size_t culprit = 0; culprit < n; culprit += 1 + n / 40) {
      SCOPED_TRACE(std::to_string(n) + " suspects, culprit " + std::to_string(culprit));
      for (int run = 0; run < 10; ++run) {
        BrokenModSearch search = Started(n);
        std::vector<std::size_t> most;
        std::vector<bool> skipped;
        while (search.Running()) {
          most.push_back(search.MostTests());
          skipped.push_back(run > 0 && random() % 4 == 0);
          const bool stillThere = search.CurrentTest()[culprit];
          search.Answer(skipped.back() ? SearchAnswer::kCantTell
                        : stillThere   ? SearchAnswer::kStillThere
                                       : SearchAnswer::kGone);
        }
        bool skipFollows = false;
        for (std::size_t test = most.size(); test-- > 0;) {
          skipFollows = skipFollows || skipped[test];
          if (!skipFollows) {
            EXPECT_LE(search.TestNumber(), most[test]) << test;
          }
          if (test + 1 == most.size()) continue;
          EXPECT_LE(most[test + 1], most[test] + (skipped[test] ? 2 : 0)) << test;
        }
      }
    }
  }
}

// A skip right at the baseline, and one at each of the tests of a search of
// one culprit: the next test differs each time.
TEST(BrokenModSearch, TheTestAfterASkipDiffers) {
  for (std::size_t skipAt = 1; skipAt <= 8; ++skipAt) {
    SCOPED_TRACE(skipAt);
    BrokenModSearch search = Started(64);
    std::size_t test = 0;
    while (search.Running()) {
      const On on = search.CurrentTest();
      if (++test == skipAt) {
        search.Answer(SearchAnswer::kCantTell);
        EXPECT_NE(search.CurrentTest(), on);
        EXPECT_EQ(search.Answered().back().answer, SearchAnswer::kCantTell);
        EXPECT_EQ(search.Answered().back().on, on);
        continue;
      }
      search.Answer(on[17] ? SearchAnswer::kStillThere : SearchAnswer::kGone);
    }
    EXPECT_EQ(search.Culprits(), Culprits{17});
  }
}

// The problem never comes back, not even with every suspect on, as the
// player found it: the answers disagree.
TEST(BrokenModSearch, AProblemThatDoesNotComeBackWithEverySuspectOnEndsIt) {
  for (const std::size_t n : {2, 3, 64, 1000}) {
    SCOPED_TRACE(n);
    BrokenModSearch search = Started(n);
    while (search.Running()) search.Answer(SearchAnswer::kGone);
    EXPECT_EQ(search.End(), SearchEnd::kAnswersDisagree);
    EXPECT_EQ(search.Answered().back().on, On(n, true));
    EXPECT_LE(search.Answered().size() - 1, Bound(n, 2));
    EXPECT_EQ(SearchPanelText(search), L"The answers disagree: the problem may not happen every time.");
  }
}

// Answers at random, as a problem that comes and goes gives them: the
// search always ends, and what it concludes rests on answers given. A mod
// set named was answered "still there" (or a part of it was), and with any
// one of its mods off "gone" (or more than that was).
TEST(BrokenModSearch, AnswersAtRandomEndInAResultTheAnswersSupport) {
  std::mt19937 random(7);
  std::set<SearchEnd> ends;
  for (int run = 0; run < 3000; ++run) {
    const std::size_t n = 2 + random() % 11;
    BrokenModSearch search = Started(n);
    while (search.Running() && search.Answered().size() < 1000) {
      const std::uint32_t pick = random() % 7;
      search.Answer(pick < 3   ? SearchAnswer::kGone
                    : pick < 6 ? SearchAnswer::kStillThere
                               : SearchAnswer::kCantTell);
    }
    ASSERT_FALSE(search.Running());
    ends.insert(search.End());
    const std::vector<AnsweredTest>& answered = search.Answered();
    const auto within = [](const On& part, const On& whole) {
      for (std::size_t i = 0; i < part.size(); ++i) {
        if (part[i] && !whole[i]) return false;
      }
      return true;
    };
    const auto answeredSo = [&](SearchAnswer answer, const std::function<bool(const On&)>& test) {
      return std::any_of(answered.begin(), answered.end(),
                         [&](const AnsweredTest& a) { return a.answer == answer && test(a.on); });
    };
    if (search.End() == SearchEnd::kFound) {
      On named(n, false);
      for (const std::size_t culprit : search.Culprits()) named[culprit] = true;
      EXPECT_TRUE(answeredSo(SearchAnswer::kStillThere, [&](const On& on) { return within(on, named); }));
      for (const std::size_t culprit : search.Culprits()) {
        On without = named;
        without[culprit] = false;
        EXPECT_TRUE(answeredSo(SearchAnswer::kGone, [&](const On& on) { return within(without, on); }));
      }
    } else if (search.End() == SearchEnd::kNotFromSuspects) {
      EXPECT_TRUE(answeredSo(SearchAnswer::kStillThere, [](const On& on) { return CountOn(on) == 0; }));
    } else {
      ASSERT_EQ(search.End(), SearchEnd::kAnswersDisagree);
      EXPECT_EQ(answered.back().answer, SearchAnswer::kGone);
      EXPECT_EQ(CountOn(answered.back().on), n);
    }
  }
  EXPECT_EQ(ends, (std::set<SearchEnd>{SearchEnd::kFound, SearchEnd::kNotFromSuspects,
                                       SearchEnd::kAnswersDisagree}));
}

TEST(BrokenModSearch, StopEndsItAtAnyTest) {
  BrokenModSearch search = Started(64);
  search.Answer(SearchAnswer::kGone);
  search.Answer(SearchAnswer::kCantTell);
  const On third = search.CurrentTest();
  search.Answer(SearchAnswer::kStop);
  EXPECT_EQ(search.End(), SearchEnd::kStopped);
  EXPECT_EQ(search.Answered().size(), 3u);
  EXPECT_EQ(search.Answered().back().answer, SearchAnswer::kStop);
  EXPECT_EQ(search.CurrentTest(), third);
  search.Answer(SearchAnswer::kStillThere);
  EXPECT_EQ(search.Answered().size(), 3u);
  EXPECT_EQ(SearchPanelText(search), L"The search was stopped.");
  EXPECT_TRUE(CulpritFolders(search).empty());
}

TEST(BrokenModSearch, NeedsTwoSuspects) {
  EXPECT_EQ(BrokenModSearch::Start({}), std::nullopt);
  EXPECT_EQ(BrokenModSearch::Start(SuspectsOf(1)), std::nullopt);
  EXPECT_EQ(
      SearchRefusal({}),
      L"The search for a broken mod looks among the active mods that the list shows, and it shows none.");
  EXPECT_EQ(
      SearchRefusal({{L"ships", L"Big Ships"}}),
      L"The search for a broken mod needs at least two active mods in the list, and it shows only \"Big "
      L"Ships\". To see whether that mod breaks the game, disable it and start Orlath.");
  EXPECT_EQ(SearchRefusal(SuspectsOf(2)), std::nullopt);
}

TEST(BrokenModSearch, ConfirmationNamesTheSuspectsAndTheMostTests) {
  EXPECT_EQ(
      SearchConfirmation(64),
      L"Search for the mod that breaks the game among the 64 active mods shown?\n\n"
      L"Tolvane will turn these mods off and on for a series of tests. Before each answer, start Orlath and "
      L"check whether the problem happens.\n\n"
      L"Your mods as they are now are saved first, as the set \"Before the search\", and given back at the "
      L"end "
      L"or whenever you stop.\n\n"
      L"A mod that needs another (a patch for a base mod) may be blamed when its base is off.\n\n"
      L"The search takes at most 8 tests if one mod causes the problem, and at most 7 more for each further "
      L"mod that causes it only together with others.");
  const struct {
    std::size_t suspects, one, further;
  } counts[] = {{2, 3, 2}, {3, 4, 3}, {64, 8, 7}, {65, 9, 8}, {1000, 12, 11}};
  for (const auto& c : counts) {
    EXPECT_EQ(MostTestsForOneMod(c.suspects), c.one) << c.suspects;
    EXPECT_EQ(MostTestsPerFurtherMod(c.suspects), c.further) << c.suspects;
    EXPECT_EQ(MostTestsPerFurtherMod(c.suspects), Bound(c.suspects, 1)) << c.suspects;
    EXPECT_EQ(Started(c.suspects).MostTests(), c.one) << c.suspects;
  }
}

}  // namespace
}  // namespace tolvane
