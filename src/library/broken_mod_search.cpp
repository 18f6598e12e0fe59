#include "library/broken_mod_search.h"

#include <algorithm>

namespace tolvane {
namespace {

// ceil(log2 outcomes): the tests a halving takes to pick one of them.
std::size_t HalvingTests(std::ptrdiff_t outcomes) {
  std::size_t tests = 0;
  for (std::ptrdiff_t reach = 1; reach < outcomes; reach *= 2) ++tests;
  return tests;
}

bool Within(const std::vector<bool>& part, const std::vector<bool>& whole) {
  for (std::size_t i = 0; i < part.size(); ++i) {
    if (part[i] && !whole[i]) return false;
  }
  return true;
}

}  // namespace

std::optional<BrokenModSearch> BrokenModSearch::Start(std::vector<Suspect> suspects) {
  if (suspects.size() < 2) return std::nullopt;
  return BrokenModSearch(std::move(suspects));
}

// The baseline is the test of the found mods alone, before any is found.
BrokenModSearch::BrokenModSearch(std::vector<Suspect> suspects)
    : suspects_(std::move(suspects)), hi_(static_cast<std::ptrdiff_t>(suspects_.size())) {
  for (std::size_t i = 0; i < suspects_.size(); ++i) candidates_.push_back(i);
  current_ = TestOf(0);
}

std::size_t BrokenModSearch::MostTests() const {
  const std::size_t number = TestNumber();
  if (!Running()) return number;
  if (checkFirst_) return required_.empty() ? number + HalvingTests(hi_) + 1 : number;
  // Each answer leaves a halving of what it keeps open and the check of the
  // mod found; with the found mods' own test still open (lo_ = -1), a
  // "still there" brings that test first.
  const std::ptrdiff_t split = SplitLength();
  const std::size_t gone = HalvingTests(hi_ - split) + 1;
  if (lo_ >= 0) return number + std::max(HalvingTests(split - lo_) + 1, gone);
  if (!required_.empty()) return number + 1;
  return number + std::max(1 + HalvingTests(split) + 1, gone);
}

std::size_t BrokenModSearch::RemainingSuspects() const {
  if (checkFirst_ && !required_.empty()) return required_.size();
  const std::ptrdiff_t open =
      std::min(hi_, static_cast<std::ptrdiff_t>(candidates_.size())) - std::max<std::ptrdiff_t>(lo_, 0);
  return required_.size() + static_cast<std::size_t>(open);
}

std::vector<std::size_t> BrokenModSearch::Culprits() const {
  if (end_ != SearchEnd::kFound) return {};
  std::vector<std::size_t> culprits = required_;
  std::sort(culprits.begin(), culprits.end());
  return culprits;
}

void BrokenModSearch::Answer(SearchAnswer answer) {
  if (!Running()) return;
  answered_.push_back({current_, answer});
  switch (answer) {
    case SearchAnswer::kStop:
      end_ = SearchEnd::kStopped;
      return;
    case SearchAnswer::kCantTell:
      Skip();
      break;
    case SearchAnswer::kStillThere:
    case SearchAnswer::kGone: {
      const bool stillThere = answer == SearchAnswer::kStillThere;
      // The player found the problem with every suspect on.
      if (!stillThere && std::all_of(current_.begin(), current_.end(), [](bool on) { return on; })) {
        end_ = SearchEnd::kAnswersDisagree;
        return;
      }
      known_.emplace_back(current_, stillThere);
      Take(stillThere);
      break;
    }
  }
  Advance();
}

// The found mods with the first `length` candidates on.
std::vector<bool> BrokenModSearch::TestOf(std::ptrdiff_t length) const {
  std::vector<bool> on(suspects_.size(), false);
  for (const std::size_t mod : required_) on[mod] = true;
  for (std::ptrdiff_t i = 0; i < length; ++i) on[candidates_[static_cast<std::size_t>(i)]] = true;
  return on;
}

// The middle of what is still open, so that either answer halves it. While
// the found mods' own test is open, the halving splits what lies beyond it,
// and that test comes again after a "still there".
std::ptrdiff_t BrokenModSearch::SplitLength() const {
  if (checkFirst_) return 0;
  const std::ptrdiff_t first = std::max<std::ptrdiff_t>(lo_, 0);
  const std::ptrdiff_t outcomes = hi_ - first;
  return first + (lowSplit_ ? outcomes / 2 : (outcomes + 1) / 2);
}

// The problem comes back when a set of mods is on, and then with any mods
// added: the answer a test must get from what was answered before.
std::optional<bool> BrokenModSearch::Implied(const std::vector<bool>& on) const {
  for (const auto& [tested, stillThere] : known_) {
    if (stillThere ? Within(tested, on) : Within(on, tested)) return stillThere;
  }
  return std::nullopt;
}

void BrokenModSearch::Take(bool stillThere) {
  (stillThere ? hi_ : lo_) = SplitLength();
  checkFirst_ = lo_ == -1;
  lowSplit_ = false;
}

// Reordering only the open candidates keeps what is known of the shorter
// and the longer front parts, and turns the same number of others on.
void BrokenModSearch::Skip() {
  if (checkFirst_) {
    checkFirst_ = false;
    return;
  }
  const std::ptrdiff_t first = std::max<std::ptrdiff_t>(lo_, 0);
  const std::ptrdiff_t last = std::min(hi_, static_cast<std::ptrdiff_t>(candidates_.size()));
  const std::ptrdiff_t turnedOn = SplitLength() - first;
  if (turnedOn > 0 && turnedOn < last - first) {
    std::rotate(candidates_.begin() + first, candidates_.begin() + first + turnedOn,
                candidates_.begin() + last);
  } else {
    lowSplit_ = !lowSplit_;
  }
}

// The halving has found L = hi_. With L = 0 the found mods alone bring the
// problem back. Otherwise the L-th candidate is needed (the found mods with
// the first L - 1 do not bring it back), and it joins them; the search goes
// on among the candidates before it. The player's word covers only every
// suspect on: unless an answer shows the problem with these mods on, the
// halving keeps one more outcome, "not even with all of them". (It is never
// found: the test with all of them on is then every suspect on.)
void BrokenModSearch::Resolve() {
  const std::ptrdiff_t length = hi_;
  if (length == 0) {
    end_ = required_.empty() ? SearchEnd::kNotFromSuspects : SearchEnd::kFound;
    return;
  }
  const bool shown = Implied(TestOf(length)) == true;
  required_.push_back(candidates_[static_cast<std::size_t>(length - 1)]);
  candidates_.resize(static_cast<std::size_t>(length - 1));
  lo_ = -1;
  hi_ = length - 1 + (shown ? 0 : 1);
  checkFirst_ = true;
  lowSplit_ = false;
}

void BrokenModSearch::Advance() {
  while (Running()) {
    if (hi_ - lo_ == 1) {
      Resolve();
      continue;
    }
    // Only the found mods' own test can tell 0 from 1.
    if (lo_ == -1 && hi_ == 1) checkFirst_ = true;
    std::vector<bool> on = TestOf(SplitLength());
    if (const std::optional<bool> implied = Implied(on)) {
      Take(*implied);
      continue;
    }
    current_ = std::move(on);
    return;
  }
}

std::size_t MostTestsForOneMod(std::size_t suspects) { return MostTestsPerFurtherMod(suspects) + 1; }

std::size_t MostTestsPerFurtherMod(std::size_t suspects) {
  return HalvingTests(static_cast<std::ptrdiff_t>(suspects)) + 1;
}

}  // namespace tolvane
