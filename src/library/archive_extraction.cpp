#include "library/archive_extraction.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <exception>
#include <limits>
#include <memory>
#include <mutex>
#include <optional>
#include <string_view>
#include <system_error>
#include <thread>
#include <unordered_set>
#include <vector>

#include "library/bounded_path.h"
#include "library/extraction_faults.h"
#include "library/platform/file_stream.h"
#include "library/platform/linux_host.h"
#include "library/unicode.h"
#include "library/zip/central_directory.h"
#include "library/zip/cp437.h"
#include "library/zip/end_records.h"
#include "library/zip/entry_batches.h"
#include "library/zip/entry_data.h"
#include "library/zip/entry_name.h"
#include "library/zip/entry_placement.h"
#include "library/zip/name_clashes.h"

namespace tolvane {
namespace {

constexpr unsigned kMostWorkers = 16;
// Wine's server makes files one at a time: with 20,000 small files, more
// than four workers only waited on it longer.
constexpr unsigned kMostWorkersUnderWine = 4;
// Folders above files already made, kept so that files alternating between
// folders do not make each one again; past this many it starts afresh.
constexpr std::size_t kMadeFoldersKept = 1024;

// Where an entry goes, or why it is left out. An entry with neither names
// the destination itself ("./"): there is nothing to write.
struct EntryTarget {
  std::optional<zip::EntryPath> path;
  ExtractionOutcome fault = ExtractionOutcome::kWhole;
  bool pathTooLong = false;
};

// Every extracted path stays within the library's path limit, on every
// platform alike, so that later steps can reach what was written.
bool FitsBelow(const std::wstring& destination, const zip::EntryPath& path) {
  std::size_t units = Utf16Length(destination);
  for (const std::wstring& name : path.names) units += 1 + Utf16Length(name);
  return units < PathBuffer::kCapacity;
}

bool NamesDestinationItself(std::wstring_view name) {
  return !name.empty() && name.find_first_not_of(L"./\\") == std::wstring_view::npos &&
         name.find(L"..") == std::wstring_view::npos && (name.back() == L'/' || name.back() == L'\\');
}

EntryTarget TargetOf(const zip::CentralRecord& record, std::uint64_t dataOffset, const std::wstring& destination) {
  if (dataOffset == zip::kUnplaced) return {std::nullopt, ExtractionOutcome::kDamagedEntry};
  if (record.IsEncrypted() || !zip::IsSupportedMethod(record.method))
    return {std::nullopt, ExtractionOutcome::kUnreadableEntry};
  if (record.IsSymbolicLink()) return {std::nullopt, ExtractionOutcome::kUnsafeEntry};
  const std::optional<std::wstring> name = zip::DecodeEntryName(record.name, record.HasUtf8Name());
  if (!name) return {std::nullopt, ExtractionOutcome::kUnsafeEntry};
  std::optional<zip::EntryPath> path = zip::SanitizeEntryName(*name);
  if (!path || !FitsBelow(destination, *path)) {
    if (NamesDestinationItself(*name)) return {};
    return {std::nullopt, ExtractionOutcome::kUnsafeEntry, path.has_value()};
  }
  path->folder = path->folder || (record.HasFolderAttribute() && record.size == 0);
  return {std::move(path)};
}

// A name that is not well-formed UTF-8 is still shown, read as code page 437.
std::wstring ShownName(const zip::CentralRecord& record) {
  return zip::DecodeEntryName(record.name, record.HasUtf8Name()).value_or(zip::Cp437ToWide(record.name));
}

ExtractionResult Failed(ExtractionOutcome outcome) {
  ExtractionResult result;
  result.outcome = outcome;
  return result;
}

// The fault of the entry first in the archive's order, whichever pass or
// worker met it.
class FirstFault {
 public:
  void Note(std::size_t index, ExtractionOutcome fault, const zip::CentralRecord& record,
            bool pathTooLong = false) {
    if (fault == ExtractionOutcome::kWhole || index >= index_) return;
    index_ = index;
    result_.outcome = fault;
    result_.entry = ShownName(record);
    result_.encrypted = record.IsEncrypted();
    result_.method = record.method;
    result_.pathTooLong = pathTooLong;
  }
  void Take(const FirstFault& other) {
    if (other.index_ < index_) *this = other;
  }
  const ExtractionResult& Result() const { return result_; }

 private:
  std::size_t index_ = std::numeric_limits<std::size_t>::max();
  ExtractionResult result_;
};

// The central directory, with where each entry's data lies.
struct Listing {
  zip::DirectoryLocation location;
  std::vector<std::uint64_t> dataOffsets;  // in directory order; kUnplaced for an entry left out
  bool holdsCountedEntries = true;
};

Listing ReadListing(const ReadOnlyFile& archive, const zip::DirectoryLocation& location) {
  return {location, zip::PlaceEntries(archive, location), zip::HoldsCountedEntries(archive, location)};
}

enum class Work : unsigned char { kNone, kFolder, kFile };

// What every entry asks for, found by one pass over the directory before
// anything is written.
struct Survey {
  std::vector<std::uint64_t> recordOffsets;  // where each entry's central record starts
  std::vector<Work> work;
  std::uint64_t declared = 0;  // the bytes the files declare, which inflating never exceeds
  FirstFault leftOut;          // of the entries that cannot be written
  zip::NameClashes clashes;
  zip::EntryBatches batches;
};

Survey SurveyEntries(const ReadOnlyFile& archive, const Listing& listing, const std::wstring& destination) {
  Survey survey;
  zip::CentralDirectoryReader reader(archive, listing.location);
  zip::CentralRecord record;
  for (std::size_t i = 0; i < listing.dataOffsets.size(); ++i) {
    const std::uint64_t offset = reader.Offset();
    if (!reader.Next(record)) break;
    const EntryTarget target = TargetOf(record, listing.dataOffsets[i], destination);
    survey.leftOut.Note(i, target.fault, record, target.pathTooLong);
    survey.recordOffsets.push_back(offset);
    survey.work.push_back(!target.path ? Work::kNone : target.path->folder ? Work::kFolder : Work::kFile);
    if (!target.path) continue;
    if (!target.path->folder) {
      survey.declared += std::min(record.size, UINT64_MAX - survey.declared);
      survey.batches.AddFile(i, *target.path, record.size);
    }
    survey.clashes.Add(i, *target.path);
  }
  survey.clashes.Finish();
  survey.batches.Finish(survey.work.size());
  return survey;
}

// nullopt when the bytes fit; a volume whose free space cannot be read is
// written to as far as it goes.
std::optional<ExtractionResult> NoRoomFor(const std::wstring& destination, std::uint64_t bytes) {
  const std::optional<std::uint64_t> free = FreeSpaceForExtraction(destination);
  if (!free || bytes <= *free) return std::nullopt;
  ExtractionResult result;
  result.outcome = ExtractionOutcome::kNoSpace;
  result.requiredBytes = bytes;
  result.freeBytes = *free;
  return result;
}

// The entries still to write, which the workers take in the archive's
// order a batch at a time, and what the caller is told: before each entry,
// the bytes written by then, one call at a time. Side by side, the folders
// are made beforehand and the later files of a name are written with the
// first.
class EntryQueue {
 public:
  EntryQueue(const Survey& survey, bool sideBySide, const ExtractionProgress& progress)
      : survey_(survey), sideBySide_(sideBySide), progress_(progress) {}

  // The entries of the next batch, [first, end); nullopt once every batch
  // is taken or the extraction ends.
  std::optional<std::pair<std::size_t, std::size_t>> Take() {
    const std::lock_guard<std::mutex> lock(mutex_);
    if (next_ == survey_.batches.Count() || stopped_ || ended_) return std::nullopt;
    return survey_.batches.Range(next_++);
  }
  // Whether the worker holding entry `index` writes it now.
  bool Wants(std::size_t index) const {
    if (survey_.work[index] == Work::kFolder) return !sideBySide_;
    return survey_.work[index] == Work::kFile && !(sideBySide_ && survey_.clashes.FollowsAnother(index));
  }
  // Before each entry written.
  bool MayGoOn() {
    const std::lock_guard<std::mutex> lock(mutex_);
    return TellLocked();
  }
  void Add(std::size_t bytes) { written_ += bytes; }
  // After a worker failed: the others take nothing more.
  void Abandon() {
    const std::lock_guard<std::mutex> lock(mutex_);
    ended_ = true;
  }
  bool Stopped() const {
    const std::lock_guard<std::mutex> lock(mutex_);
    return stopped_;
  }
  // Once every entry was written: whether the caller lets the extraction end whole.
  bool TellEnd() {
    const std::lock_guard<std::mutex> lock(mutex_);
    return Tell(std::min<std::uint64_t>(written_, survey_.declared));
  }

 private:
  // Once the total is written, only the end tells it.
  bool TellLocked() {
    if (stopped_ || ended_) return false;
    const std::uint64_t written = std::min<std::uint64_t>(written_, survey_.declared);
    if (survey_.declared > 0 && written == survey_.declared) return true;
    return Tell(written);
  }
  bool Tell(std::uint64_t written) {
    stopped_ = stopped_ || (progress_ && !progress_(written, survey_.declared));
    return !stopped_;
  }

  const Survey& survey_;
  const bool sideBySide_;
  const ExtractionProgress& progress_;
  mutable std::mutex mutex_;
  std::size_t next_ = 0;
  bool stopped_ = false;
  bool ended_ = false;
  std::atomic<std::uint64_t> written_{0};
};

// nullopt when the bytes were written; else kDiskFull when the volume has
// no room left for them (the files' real needs passed the free space that
// their declared sizes fitted), kWriteFailed for any other cause.
std::optional<ExtractionOutcome> WriteFailure(FolderWriter& destination, const std::wstring& folder,
                                              const unsigned char* data, std::size_t size) {
  if (!ExtractionMayWrite(size)) return ExtractionOutcome::kDiskFull;
  if (destination.Write(data, size)) return std::nullopt;
  const std::optional<std::uint64_t> free = FreeSpaceForExtraction(folder);
  return free && *free < size ? ExtractionOutcome::kDiskFull : ExtractionOutcome::kWriteFailed;
}

// What one worker needs: the archive read through a window and a directory
// buffer of its own, an inflate state, and a writer.
struct WorkerTools {
  const ReadOnlyFile& archive;
  FolderWriter& destination;
  zip::CentralDirectoryReader directory;
  zip::EntryDecoder decoder;

  WorkerTools(const ReadOnlyFile& file, FolderWriter& writer, const zip::DirectoryLocation& location)
      : archive(file), destination(writer), directory(file, location) {}
};

// What every worker shares.
struct Extraction {
  bool sideBySide;
  const std::wstring& destinationFolder;
  const Listing& listing;
  const Survey& survey;
  EntryQueue& queue;
};

// Takes entries from the queue until none is left, noting the faults met.
class Worker {
 public:
  Worker(const Extraction& extraction, WorkerTools& tools) : extraction_(extraction), tools_(tools) {}

  const FirstFault& Faults() const { return faults_; }
  std::exception_ptr Failure() const { return failure_; }

  // A failure (no memory) ends every worker and is kept for the caller.
  void Run() noexcept {
    try {
      while (const auto batch = extraction_.queue.Take()) {
        if (!ExtractBatch(batch->first, batch->second)) return;
      }
    } catch (...) {
      failure_ = std::current_exception();
      extraction_.queue.Abandon();
    }
  }

 private:
  // False once the extraction ends.
  bool ExtractBatch(std::size_t first, std::size_t end) {
    EntryQueue& queue = extraction_.queue;
    for (std::size_t index = first; index < end; ++index) {
      if (!queue.Wants(index)) continue;
      if (!queue.MayGoOn()) return false;
      Extract(index);
      if (!extraction_.sideBySide) continue;
      for (const std::size_t later : extraction_.survey.clashes.LaterOfName(index)) {
        if (!queue.MayGoOn()) return false;
        Extract(later);
      }
    }
    return true;
  }

  void Extract(std::size_t index) {
    tools_.directory.MoveTo(extraction_.survey.recordOffsets[index]);
    if (!tools_.directory.Next(record_)) {
      faults_.Note(index, ExtractionOutcome::kDamagedEntry, zip::CentralRecord{});
      return;
    }
    const EntryTarget target =
        TargetOf(record_, extraction_.listing.dataOffsets[index], extraction_.destinationFolder);
    // An entry left out was noted by the survey.
    if (target.path) faults_.Note(index, Write(*target.path, extraction_.listing.dataOffsets[index]), record_);
  }

  ExtractionOutcome Write(const zip::EntryPath& path, std::uint64_t dataOffset) {
    FolderWriter& destination = tools_.destination;
    if (path.folder) {
      return destination.MakeFolders(path.names) ? ExtractionOutcome::kWhole : ExtractionOutcome::kWriteFailed;
    }
    if (!destination.BeginFile(path.names)) return ExtractionOutcome::kWriteFailed;
    std::optional<ExtractionOutcome> writeFailed;
    const bool whole = tools_.decoder.Decode(
        tools_.archive, record_, dataOffset, [&](const unsigned char* data, std::size_t size) {
          writeFailed = WriteFailure(destination, extraction_.destinationFolder, data, size);
          extraction_.queue.Add(size);
          return !writeFailed;
        });
    if (!whole) {
      destination.DiscardFile();
      return writeFailed.value_or(ExtractionOutcome::kDamagedEntry);
    }
    if (!ExtractionMayCommit()) {
      destination.DiscardFile();
      return ExtractionOutcome::kWriteFailed;
    }
    return destination.CommitFile() ? ExtractionOutcome::kWhole : ExtractionOutcome::kWriteFailed;
  }

  const Extraction& extraction_;
  WorkerTools& tools_;
  zip::CentralRecord record_;
  FirstFault faults_;
  std::exception_ptr failure_;
};

// Folders are made before any file, in the archive's order, so that workers
// writing side by side find each one there: every folder entry, with its
// outcome, and the folders above each file (whose own write tells when they
// could not be made). False when the caller stopped it.
bool MakeFolders(const Extraction& extraction, WorkerTools& tools, FirstFault& faults) {
  std::unordered_set<std::wstring> made;
  zip::CentralRecord record;
  for (std::size_t i = 0; i < extraction.survey.work.size(); ++i) {
    if (extraction.survey.work[i] == Work::kNone) continue;
    tools.directory.MoveTo(extraction.survey.recordOffsets[i]);
    if (!tools.directory.Next(record)) return true;
    const EntryTarget target = TargetOf(record, extraction.listing.dataOffsets[i], extraction.destinationFolder);
    if (!target.path) continue;
    std::vector<std::wstring> folder = target.path->names;
    if (target.path->folder) {
      if (!extraction.queue.MayGoOn()) return false;
      const bool madeHere = tools.destination.MakeFolders(folder);
      faults.Note(i, madeHere ? ExtractionOutcome::kWhole : ExtractionOutcome::kWriteFailed, record);
      continue;
    }
    folder.pop_back();
    std::wstring key;
    for (const std::wstring& name : folder) key += name + L'/';
    if (folder.empty() || made.count(key) != 0) continue;
    if (made.size() >= kMadeFoldersKept) made.clear();
    made.insert(key);
    tools.destination.MakeFolders(folder);
  }
  return true;
}

// No more workers than batches to write, and one when they cannot write
// side by side or when a disk that fills up is played.
unsigned WorkersFor(unsigned asked, const Survey& survey, bool sideBySide) {
  if (!sideBySide || survey.batches.Count() <= 1 || ExtractionBudgetsInForce()) return 1;
  return static_cast<unsigned>(std::min<std::size_t>(std::clamp(asked, 1u, kMostWorkers), survey.batches.Count()));
}

// Runs `count` workers, the calling thread one of them, each helper with a
// handle on the archive and a writer of its own; fewer when the system
// gives no more.
FirstFault RunWorkers(unsigned count, const Extraction& extraction, WorkerTools& own) {
  std::vector<std::unique_ptr<ReadOnlyFile>> files;
  std::vector<std::unique_ptr<FolderWriter>> writers;
  std::vector<std::unique_ptr<WorkerTools>> tools;
  std::vector<std::unique_ptr<Worker>> workers;
  workers.push_back(std::make_unique<Worker>(extraction, own));
  for (unsigned i = 1; i < count; ++i) {
    std::unique_ptr<ReadOnlyFile> file = own.archive.Another();
    auto writer = std::make_unique<FolderWriter>(extraction.destinationFolder);
    if (!file->IsOpen() || !writer->IsOpen()) break;
    tools.push_back(std::make_unique<WorkerTools>(*file, *writer, extraction.listing.location));
    workers.push_back(std::make_unique<Worker>(extraction, *tools.back()));
    files.push_back(std::move(file));
    writers.push_back(std::move(writer));
  }
  std::vector<std::thread> threads;
  threads.reserve(workers.size());
  for (std::size_t i = 1; i < workers.size(); ++i) {
    try {
      threads.emplace_back(&Worker::Run, workers[i].get());
    } catch (const std::system_error&) {
      break;  // the threads started and this one take every entry
    }
  }
  workers.front()->Run();
  for (std::thread& thread : threads) thread.join();
  FirstFault faults;
  for (const std::unique_ptr<Worker>& worker : workers) {
    if (worker->Failure()) std::rethrow_exception(worker->Failure());
    faults.Take(worker->Faults());
  }
  return faults;
}

}  // namespace

unsigned DefaultExtractionWorkers() {
  const unsigned most = SystemLinuxHost().UnderWine() ? kMostWorkersUnderWine : kMostWorkers;
  return std::clamp(std::thread::hardware_concurrency(), 1u, most);
}

// The central directory is read before anything is written: its count and
// every entry's placement are checked (overlaps can only be seen across all
// entries), the declared sizes are added up against the free space, and the
// names are compared. Then the folders are made, and workers write the files
// side by side; entries of one name go to one worker, in the archive's
// order, so that the later one is written last. Where a file's name is also
// a folder's, only the archive's order can say which one is written: one
// worker then writes everything in that order.
ExtractionResult ExtractArchive(const std::wstring& archivePath, const std::wstring& destinationFolder,
                                const ExtractionProgress& progress, unsigned workers) {
  const ReadOnlyFile archive(archivePath);
  if (!archive.IsOpen()) return Failed(ExtractionOutcome::kNotAnArchive);
  const std::optional<zip::DirectoryLocation> directory = zip::LocateCentralDirectory(archive);
  if (!directory) {
    return Failed(zip::EndsEarly(archive) ? ExtractionOutcome::kIncomplete
                                          : ExtractionOutcome::kNotAnArchive);
  }
  FolderWriter destination(destinationFolder);
  if (!destination.IsOpen()) return Failed(ExtractionOutcome::kNoDestination);
  const Listing listing = ReadListing(archive, *directory);
  const Survey survey = SurveyEntries(archive, listing, destinationFolder);
  if (std::optional<ExtractionResult> full = NoRoomFor(destinationFolder, survey.declared)) return *full;
  const bool sideBySide = !survey.clashes.FileMeetsFolder();
  EntryQueue queue(survey, sideBySide, progress);
  const Extraction extraction{sideBySide, destinationFolder, listing, survey, queue};
  WorkerTools own(archive, destination, listing.location);
  FirstFault faults = survey.leftOut;
  if (sideBySide && !MakeFolders(extraction, own, faults)) return Failed(ExtractionOutcome::kStopped);
  faults.Take(RunWorkers(WorkersFor(workers, survey, sideBySide), extraction, own));
  if (queue.Stopped() || !queue.TellEnd()) return Failed(ExtractionOutcome::kStopped);
  if (!listing.holdsCountedEntries) return Failed(ExtractionOutcome::kDamagedEntry);
  return faults.Result();
}

}  // namespace tolvane
