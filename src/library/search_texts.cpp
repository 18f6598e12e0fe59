/*
 * Builds the wide-character texts the broken-mod search shows: the refusal when too few suspects
 * are listed, the question before it starts, the panel text while it runs or after it ends, and
 * the message naming how the mods on disk differ from the current test. Each public function only
 * reads a BrokenModSearch or a suspect count and formats; none changes the search. The panel text
 * picks between its running form and EndText by Running(), and the end text picks its wording by
 * End().
 */
#include "library/search_texts.h"

#include <algorithm>

#include "library/work_outcome.h"

namespace tolvane {
namespace {

std::wstring Count(std::size_t count) { return std::to_wstring(count); }

std::wstring Quoted(const std::wstring& name) { return L"\"" + name + L"\""; }

std::wstring FoundText(const BrokenModSearch& search) {
  const std::vector<std::size_t> culprits = search.Culprits();
  // One culprit is quoted in a sentence of its own; otherwise the names follow the colon unquoted,
  // the first after a space and each further one after ", ", so A and B give " A, B" and then ".".
  if (culprits.size() == 1) {
    return L"Found it: " + Quoted(search.Suspects()[culprits[0]].name) + L" breaks the game.";
  }
  std::wstring text = L"Found them: these mods break the game together:";
  for (std::size_t i = 0; i < culprits.size(); ++i) {
    text += (i == 0 ? L" " : L", ") + search.Suspects()[culprits[i]].name;
  }
  return text + L".";
}

std::wstring EndText(const BrokenModSearch& search) {
  switch (search.End()) {
    case SearchEnd::kFound:
      return FoundText(search);
    case SearchEnd::kNotFromSuspects:
      return L"The problem happens with all " + Count(search.Suspects().size()) +
             L" suspects off: it does not come from them.";
    case SearchEnd::kAnswersDisagree:
      return L"The answers disagree: the problem may not happen every time.";
    // kStopped and kRunning break out of the switch to the stopped text below it, which any End()
    // value not handled above also reaches.
    case SearchEnd::kStopped:
    case SearchEnd::kRunning:
      break;
  }
  return L"The search was stopped.";
}

std::wstring DifferenceLine(const Suspect& suspect, const SetUpDifference& difference) {
  // wantedOn is what the test wants, so the sentence states the opposite as what is on disk now: a
  // suspect the test wants on is reported as off.
  if (!difference.installed) return Quoted(suspect.name) + L" is no longer installed.";
  return Quoted(suspect.name) +
         (difference.wantedOn ? L" is off; the test has it on." : L" is on; the test has it off.");
}

}  // namespace

std::optional<std::wstring> SearchRefusal(const std::vector<Suspect>& suspects) {
  if (suspects.empty()) {
    return L"The search for a broken mod looks among the active mods that the list shows, and it shows none.";
  }
  // Zero suspects and one get different texts; the one-suspect text names that mod and suggests
  // testing it by hand.
  if (suspects.size() == 1) {
    return L"The search for a broken mod needs at least two active mods in the list, and it shows only " +
           Quoted(suspects[0].name) +
           L". To see whether that mod breaks the game, disable it and start Orlath.";
  }
  return std::nullopt;
}

std::wstring SearchConfirmation(std::size_t suspects) {
  const std::wstring mostTests = L"The search takes at most " + Count(MostTestsForOneMod(suspects)) +
                                 L" tests if one mod causes the problem, and at most " +
                                 Count(MostTestsPerFurtherMod(suspects)) +
                                 L" more for each further mod that causes it only together with others.";
  return L"Search for the mod that breaks the game among the " + Count(suspects) +
         L" active mods shown?\n\n" +
         L"Tolvane will turn these mods off and on for a series of tests. Before each answer, "
         L"start Orlath and check whether the problem happens.\n\n" +
         L"Your mods as they are now are saved first, as the set \"Before the search\", "
         L"and given back at the end or whenever you stop.\n\n" +
         L"A mod that needs another (a patch for a base mod) may be blamed when its base is off.\n\n" +
         mostTests;
}

std::wstring SearchPanelText(const BrokenModSearch& search) {
  if (!search.Running()) return EndText(search);
  return L"Test " + Count(search.TestNumber()) + L" of at most " + Count(search.MostTests()) + L"\n" +
         Count(search.RemainingSuspects()) + L" of " + Count(search.Suspects().size()) +
         L" suspects remain.\n" + L"Start Orlath and check: is the problem still there?";
}

std::wstring DifferencesText(const BrokenModSearch& search, const std::vector<SetUpDifference>& differences) {
  std::wstring text =
      L"The mods in the game's folder are not as test " + Count(search.TestNumber()) + L" set them up:";
  // Only the first min(size, kMostItemsShown) differences get a line; when some are left over,
  // AndMore is given the full count of differences, not the number left out.
  const std::size_t shown = std::min(differences.size(), kMostItemsShown);
  for (std::size_t i = 0; i < shown; ++i) {
    text += L"\n" + DifferenceLine(search.Suspects()[differences[i].suspect], differences[i]);
  }
  if (differences.size() > shown) text += L"\n" + AndMore(differences.size());
  return text;
}

}  // namespace tolvane
