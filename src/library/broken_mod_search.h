#pragma once

// The guided search for the mod, or the mods together, that break the game:
// a pure state machine fed the player's answers. The suspects are the
// active mods the list showed when the search began; every other mod stays
// as it is throughout. Each test turns some suspects on and the rest off;
// the player starts Orlath and answers whether the problem is still there.
//
// The method. The first test turns every suspect off (the baseline): when
// the problem is still there, it does not come from them. Otherwise the
// search looks for a smallest set of suspects that brings the problem back,
// taking the player's word that it happens with all of them on. It keeps
// the suspects in an order and finds, by halving, the shortest front part of
// them that brings the problem back (with the mods found so far on): the
// last mod of that part is needed. That mod is found; a test with only the
// mods found on then tells whether they are all; if not, the halving goes
// on among the suspects before it. So k mods that break the game only
// together are named within k x (ceil(log2 N) + 1) tests after the baseline,
// and every mod named is needed: the problem is gone with any one of them
// off.
//
// A test that earlier answers already decide is never set up (a test whose
// mods include all of a "still there" test's; one whose mods all lie within
// a "gone" test's): its answer is taken. So answers can only disagree when
// the problem is gone with every suspect on, as the player found it
// before the search; the search then ends.
//
// "Can't tell" counts as no answer, and the next test differs from the
// skipped one. In a halving, the suspects still open are reordered so that
// the same split turns others on (or the split moves by one): the answers
// still needed stay as many. A skipped check of the mods found is followed
// by a halving of the suspects beyond them, and comes again after a "still
// there": that may add one answer. So a skip adds at most one answer; the
// baseline's adds none. A test that alone can decide (every suspect on, or
// the mods found with one suspect left beside them) is set up again.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace tolvane {

enum class SearchAnswer { kStillThere, kGone, kCantTell, kStop };

enum class SearchEnd {
  kRunning,
  kFound,            // Culprits() break the game (together, when several)
  kNotFromSuspects,  // the problem happens with every suspect off
  kAnswersDisagree,  // the problem was gone with every suspect on
  kStopped,          // the player stopped the search
};

struct Suspect {
  std::wstring folder;  // the mod's folder name
  std::wstring name;    // the mod as the list shows it: what the texts name
};

// A test as it was set up, and the player's answer to it.
struct AnsweredTest {
  std::vector<bool> on;  // per suspect, in the suspects' order
  SearchAnswer answer = SearchAnswer::kCantTell;
};

class BrokenModSearch {
 public:
  // The search at its first test; nullopt for fewer than two suspects.
  static std::optional<BrokenModSearch> Start(std::vector<Suspect> suspects);

  const std::vector<Suspect>& Suspects() const { return suspects_; }
  SearchEnd End() const { return end_; }
  bool Running() const { return end_ == SearchEnd::kRunning; }

  // Which suspects the test set up now turns on, in the suspects' order.
  // Once the search has ended: the last test that was set up.
  const std::vector<bool>& CurrentTest() const { return current_; }
  // The tests set up before the current one, with their answers, in order.
  const std::vector<AnsweredTest>& Answered() const { return answered_; }
  // The current test's number, from 1 for the baseline; skipped tests count.
  // Once the search has ended: the last test's.
  std::size_t TestNumber() const { return answered_.size() + (Running() ? 1 : 0); }
  // How many tests the search takes at most, the current one included, if
  // the problem comes from no more mods than those found so far and the one
  // the halving looks for now. It grows when a test shows that one more is
  // needed, and by at most two with each skip (the skipped test, and the
  // answer it may add).
  std::size_t MostTests() const;
  // The suspects still in question: at the baseline all of them; then the
  // mods found so far and those among which the halving looks now; while a
  // test checks whether the mods found are all, those alone. (When one more
  // mod is needed, the suspects before the last one found come back into
  // question.)
  std::size_t RemainingSuspects() const;
  // When the search found them: the suspects to blame (indices into
  // Suspects(), in its order); otherwise empty.
  std::vector<std::size_t> Culprits() const;

  // The answer to the current test; nothing once the search has ended.
  void Answer(SearchAnswer answer);

 private:
  explicit BrokenModSearch(std::vector<Suspect> suspects);

  std::vector<bool> TestOf(std::ptrdiff_t length) const;
  std::ptrdiff_t SplitLength() const;
  std::optional<bool> Implied(const std::vector<bool>& on) const;
  void Take(bool stillThere);
  void Skip();
  void Resolve();
  void Advance();

  std::vector<Suspect> suspects_;
  // The mods found so far: on in every test from now on.
  std::vector<std::size_t> required_;
  // The suspects still in question, in the order the halving cuts them.
  std::vector<std::size_t> candidates_;
  // The halving looks for the smallest L for which the found mods with the
  // first L candidates bring the problem back. lo_: an L known not to (-1:
  // not even 0 is known); hi_: one known to (candidates + 1: not even all
  // of them are known to, as the player's word only covers every suspect
  // on, and only the first search rests on it).
  std::ptrdiff_t lo_ = -1;
  std::ptrdiff_t hi_ = 0;
  bool checkFirst_ = true;  // the found mods alone are tested before any halving
  bool lowSplit_ = false;   // a skip moved the split one down
  SearchEnd end_ = SearchEnd::kRunning;
  std::vector<bool> current_;
  std::vector<AnsweredTest> answered_;
  // The tests answered "still there" (true) or "gone" (false).
  std::vector<std::pair<std::vector<bool>, bool>> known_;
};

// The most tests a search among `suspects` takes when one mod causes the
// problem, the baseline included: ceil(log2 N) + 2; and how many more each
// further mod that causes it only together with others can add:
// ceil(log2 N) + 1.
std::size_t MostTestsForOneMod(std::size_t suspects);
std::size_t MostTestsPerFurtherMod(std::size_t suspects);

}  // namespace tolvane
