// Narrowing a catalog of 5,000 mods as the player types, shaped as the
// catalog benchmark's game folder: every second mod has a readme with a name
// and a description cut at the catalog's 2,048 characters; three quarters
// are active. One keystroke folds the filter and searches the texts that the
// index folded once per rebuild; the index's folding is timed on its own.
// Target: well under a millisecond a keystroke.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "library/mod_catalog.h"
#include "library/mod_filter.h"
#include "library/mod_narrowing.h"

namespace {

using tolvane::CatalogRow;
using tolvane::ModCatalog;
using tolvane::ModFilter;
using tolvane::ModNarrowing;
using tolvane::ModShow;

constexpr int kMods = 5000;

std::wstring Description() {
  std::wstring text;
  while (text.size() < tolvane::kShownTextLimit) text += L"A description that goes on for a while. ";
  text.resize(tolvane::kShownTextLimit);
  return text;
}

const ModCatalog& Catalog() {
  static const ModCatalog catalog = [] {
    std::vector<CatalogRow> rows;
    const std::wstring description = Description();
    for (int i = 0; i < kMods; ++i) {
      CatalogRow row{{L"Mod" + std::to_wstring(i), i % 4 == 3 ? tolvane::kModInactive : tolvane::kModActive},
                     {}};
      if (i % 2 == 0) row.readme = {L"Mod " + std::to_wstring(i), description};
      rows.push_back(std::move(row));
    }
    ModCatalog made;
    made.Replace(std::move(rows));
    return made;
  }();
  return catalog;
}

// One keystroke: the filter's text as it stands after it. The index is
// folded before the timing starts.
void BM_FilterKeystroke(benchmark::State& state, ModFilter filter) {
  const ModCatalog& catalog = Catalog();
  ModNarrowing narrowing;
  narrowing.Narrow(catalog, {});
  for (auto _ : state) {
    narrowing.Narrow(catalog, filter);
    benchmark::DoNotOptimize(narrowing.Shown().data());
  }
  state.counters["shown"] = narrowing.Count().shown;
}

// What a rebuild adds: every row's three texts folded once.
void BM_FilterIndexRebuild(benchmark::State& state) {
  const ModCatalog& catalog = Catalog();
  tolvane::ModSearchIndex index;
  for (auto _ : state) {
    index.Rebuild(catalog);
    benchmark::DoNotOptimize(index.Count());
  }
}

// Words found at once in every row, in the descriptions only, in a few
// rows, in one, and in none (every description then searched to its end,
// the worst case: common letters agree most often by chance).
BENCHMARK_CAPTURE(BM_FilterKeystroke, one_letter_in_every_row, ModFilter{L"m", ModShow::kAll});
BENCHMARK_CAPTURE(BM_FilterKeystroke, in_the_descriptions, ModFilter{L"while", ModShow::kAll});
BENCHMARK_CAPTURE(BM_FilterKeystroke, quoted_in_the_descriptions,
                  ModFilter{L"\"goes on for\"", ModShow::kAll});
BENCHMARK_CAPTURE(BM_FilterKeystroke, two_words_in_a_few_rows, ModFilter{L"mod 12", ModShow::kAll});
BENCHMARK_CAPTURE(BM_FilterKeystroke, in_one_row, ModFilter{L"mod4321", ModShow::kAll});
BENCHMARK_CAPTURE(BM_FilterKeystroke, in_no_row, ModFilter{L"zebra", ModShow::kAll});
BENCHMARK_CAPTURE(BM_FilterKeystroke, common_letters_in_no_row, ModFilter{L"tea", ModShow::kAll});
BENCHMARK_CAPTURE(BM_FilterKeystroke, accents_typed_in_no_row,
                  ModFilter{L"d\u00E9scriptions", ModShow::kAll});
BENCHMARK_CAPTURE(BM_FilterKeystroke, active_mods_only, ModFilter{L"", ModShow::kActive});
BENCHMARK_CAPTURE(BM_FilterKeystroke, nothing_narrows, ModFilter{L"", ModShow::kAll});
BENCHMARK(BM_FilterIndexRebuild)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
