/*
 * Shows the mod sets menu and carries out the command picked. Each Show makes a Session that takes
 * the saved sets once. Build derives every set item's id from that list, and Carry decodes the
 * picked id against the same list, so ids and names match within one opening. The leading items
 * are asked for anew at each opening and run their own callbacks. An apply, once the player says
 * Yes, hands its plan to the PlanRunner.
 */
#include "ui/dialog/mod_sets_menu.h"

#include "library/mod_set_store.h"
#include "library/mod_set_text.h"
#include "library/yes_no_question.h"
#include "ui/dialog/set_name_dialog.h"
#include "ui/framework/file_dialog.h"
#include "ui/win32/clipboard.h"
#include "ui/win32/handles.h"
#include "ui/win32/literal_text.h"

namespace tolvane {
namespace {

constexpr wchar_t kSetFilesFilter[] = L"Mod sets (*.txt)|*.txt||";
constexpr wchar_t kSetFileExtension[] = L"txt";
constexpr wchar_t kNoClipboard[] =
    L"The clipboard could not be opened: another program may be using it. Try again in a moment.";

enum FixedCommand : UINT {
  kSaveCommand = 1,
  kImportCommand,
  kCopyCommand,
  kApplyClipboardCommand,
  // Set ids run in three blocks of the set count: with three sets, 5 to 7 apply, 8 to 10 delete
  // and 11 to 13 export.
  kFirstSetCommand,  // then each set's apply, delete and export, in turn
  // The dialog's own items, each in turn; far above any set's.
  kLeadingCommand = 0x8000,
};

std::wstring LeftOutMessage(const std::wstring& name, const std::vector<std::wstring>& leftOut) {
  std::wstring text =
      L"The set \"" + name + L"\" was saved without these mods, whose folder names a set cannot hold:";
  // Each mod left out goes on a line of its own below the sentence.
  for (const std::wstring& mod : leftOut) text += L"\n" + mod;
  return text;
}

}  // namespace

// One opening of the menu: the sets as listed then, and the command picked.
class ModSetsMenu::Session {
 public:
  Session(ModSetsMenu& menu, CWnd& owner, DialogWindow& window)
      : menu_(menu),
        owner_(owner),
        window_(window),
        sets_(ModSetMenuItems(menu.game_, CatalogMods(menu.catalog_))) {}

  void Run(HWND button, bool canSwitch) {
    std::vector<LeadingItem> leading;
    if (menu_.leading_) leading = menu_.leading_();
    const win32::MenuHandle menu = Build(leading, canSwitch);
    RECT place{};
    GetWindowRect(button, &place);
    // The button's rectangle is the area to avoid. With TPM_VERTICAL the menu opens below the
    // button, or above it where the screen has no room.
    TPMPARAMS avoid{sizeof(avoid), place};
    const UINT command = static_cast<UINT>(
        TrackPopupMenuEx(menu.get(), TPM_RETURNCMD | TPM_LEFTALIGN | TPM_TOPALIGN | TPM_VERTICAL, place.left,
                         place.bottom, owner_.GetSafeHwnd(), &avoid));
    // The difference is unsigned, so it wraps for ids below kLeadingCommand; the first test sends
    // those to Carry. Zero (nothing picked) and any id past the leading items go there too, and
    // Carry ignores them.
    const std::size_t item = command - kLeadingCommand;
    if (command < kLeadingCommand || item >= leading.size()) return Carry(command);
    // A leading item without a callback does nothing when picked.
    if (leading[item].run) leading[item].run();
  }

 private:
  UINT ApplyCommand(std::size_t set) const { return kFirstSetCommand + static_cast<UINT>(set); }
  UINT DeleteCommand(std::size_t set) const { return ApplyCommand(sets_.size() + set); }
  // Export ids sit two set counts above the apply ids; delete ids sit one set count above them.
  UINT ExportCommand(std::size_t set) const { return ApplyCommand(2 * sets_.size() + set); }

  win32::MenuHandle Build(const std::vector<LeadingItem>& leading, bool canSwitch) const {
    win32::MenuHandle owned(CreatePopupMenu());
    const HMENU menu = owned.get();
    for (std::size_t item = 0; item < leading.size(); ++item) {
      AppendMenuW(menu, leading[item].enabled ? 0 : MF_GRAYED, kLeadingCommand + static_cast<UINT>(item),
                  leading[item].text.c_str());
    }
    if (!leading.empty()) AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    for (std::size_t set = 0; set < sets_.size(); ++set) {
      // Without `canSwitch` the apply items are greyed but still show the check mark.
      const UINT flags = (sets_[set].checked ? MF_CHECKED : 0) | (canSwitch ? 0 : MF_GRAYED);
      AppendMenuW(menu, flags, ApplyCommand(set), win32::LiteralText(sets_[set].name).c_str());
    }
    // The placeholder has id 0 and is greyed, so it can never be picked.
    if (sets_.empty()) AppendMenuW(menu, MF_GRAYED, 0, L"No saved sets");
    AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(menu, 0, kSaveCommand, L"Save active mods as a set...");
    AppendSetsSubmenu(menu, L"Delete a set", [this](std::size_t set) { return DeleteCommand(set); });
    AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(menu, 0, kImportCommand, L"Import a set from a file...");
    AppendSetsSubmenu(menu, L"Export a set to a file...",
                      [this](std::size_t set) { return ExportCommand(set); });
    AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(menu, 0, kCopyCommand, L"Copy active mods as text");
    // The clipboard is opened only when `canSwitch` holds, since otherwise the item is greyed
    // whatever it holds.
    const bool clipboardSet = canSwitch && ClipboardHoldsASet();
    AppendMenuW(menu, clipboardSet ? 0 : MF_GRAYED, kApplyClipboardCommand,
                L"Apply a set from the clipboard");
    return owned;
  }

  // Once appended, a submenu is the menu's own and goes with it.
  template <class CommandOf>
  void AppendSetsSubmenu(HMENU menu, const wchar_t* text, CommandOf commandOf) const {
    win32::MenuHandle sets(CreatePopupMenu());
    for (std::size_t set = 0; set < sets_.size(); ++set) {
      AppendMenuW(sets.get(), 0, commandOf(set), win32::LiteralText(sets_[set].name).c_str());
    }
    const UINT flags = MF_POPUP | (sets_.empty() ? MF_GRAYED : 0);
    // The handle is released only after AppendMenuW succeeds. If the append fails, it still frees
    // the submenu.
    if (AppendMenuW(menu, flags, reinterpret_cast<UINT_PTR>(sets.get()), text)) static_cast<void>(sets.release());
  }

  bool ClipboardHoldsASet() const {
    const std::optional<std::wstring> text = win32::ReadClipboardText(owner_.GetSafeHwnd());
    return text && BeginsWithModSetHeader(*text);
  }

  void Carry(UINT command) {
    switch (command) {
      case 0:
        return;
      case kSaveCommand:
        return SaveActiveMods();
      case kImportCommand:
        return Import();
      case kCopyCommand:
        return CopyActiveMods();
      case kApplyClipboardCommand:
        return ApplyClipboardSet();
      default:
        break;
    }
    const std::size_t index = command - kFirstSetCommand;
    const std::size_t count = sets_.size();
    // With three sets, command 9 gives index 4. That is at least the count but below twice it, so
    // it deletes sets_[1].
    if (index < count) return ApplySet(sets_[index].name);
    if (index < 2 * count) return Delete(sets_[index - count].name);
    if (index < 3 * count) return Export(sets_[index - 2 * count].name);
  }

  void Tell(const std::wstring& text, unsigned style = DialogWindow::kOkError) {
    window_.ShowMessage(text, std::wstring(kModSetsCaption), style);
  }
  void TellProblem(const ModSetChange& change) {
    // A change that succeeded tells nothing.
    if (!change.done) Tell(change.problem);
  }

  // Asked again, with what was typed, until the name is one a set can have
  // and the player keeps it over a set of that name, or cancels.
  std::optional<std::wstring> AskSetName(const wchar_t* caption, std::wstring name) {
    for (;;) {
      std::optional<std::wstring> typed = SetNameDialog(caption, name, &owner_).Ask();
      if (!typed) return std::nullopt;
      name = std::move(*typed);
      // A name a set cannot have shows why, then the dialog opens again with that name typed in.
      if (const std::optional<std::wstring> why = WhyNotASetName(name)) {
        Tell(*why);
        continue;
      }
      // Saying No to replacing a set of that name reopens the dialog with the name, to be changed
      // or cancelled.
      if (ModSetExists(menu_.game_, name) && !PlayerSaysYes(window_, ReplaceSetQuestion(name))) continue;
      return name;
    }
  }

  void SaveActiveMods() {
    const std::optional<std::wstring> name = AskSetName(L"Save mod set", L"");
    if (!name) return;
    const ModSetChange change = SaveModSet(menu_.game_, *name, ActiveModNames(menu_.catalog_));
    TellProblem(change);
    // Mods left out are told only after a save that succeeded, as information rather than an
    // error.
    if (change.done && !change.leftOut.empty())
      Tell(LeftOutMessage(*name, change.leftOut), DialogWindow::kOkInformation);
  }

  void Delete(const std::wstring& name) {
    if (PlayerSaysYes(window_, DeleteSetQuestion(name))) TellProblem(DeleteModSet(menu_.game_, name));
  }

  // The file is read before a name is asked: one that is no set goes no
  // further.
  void Import() {
    const std::optional<std::wstring> path =
        PickFileToOpen({L"Import a mod set", kSetFilesFilter, kSetFileExtension, L""}, &owner_);
    if (!path) return;
    const ParsedModSet set = ReadModSetFile(*path);
    // A file that is no set is refused here, before a name is asked.
    if (set.refusal) return Tell(RefusalMessage(*set.refusal, *path));
    const std::optional<std::wstring> name = AskSetName(L"Import mod set", SetNameOfFile(*path));
    if (name) TellProblem(ImportModSet(menu_.game_, *path, *name));
  }

  void Export(const std::wstring& name) {
    // The file name offered is the set's name followed by kModSetExtension.
    const std::optional<std::wstring> path = PickFileToSave(
        {L"Export a mod set", kSetFilesFilter, kSetFileExtension, name + std::wstring(kModSetExtension)},
        &owner_);
    if (path) TellProblem(ExportModSet(menu_.game_, name, *path));
  }

  void CopyActiveMods() {
    const ModSetWriting writing = WriteModSetText(ActiveModNames(menu_.catalog_));
    // A clipboard that cannot be written is told as one another program holds.
    if (!win32::WriteClipboardText(owner_.GetSafeHwnd(), writing.text)) Tell(kNoClipboard);
  }

  void ApplySet(const std::wstring& name) {
    const ParsedModSet set = ReadModSet(menu_.game_, name);
    // The refusal names the set's file, or no path when ModSetPath finds none.
    if (set.refusal)
      return Tell(RefusalMessage(*set.refusal, ModSetPath(menu_.game_, name).value_or(L"")));
    ModSetPlan plan = PlanModSetOnDisk(menu_.game_, set);
    // The runner hears the set's name. For the clipboard's set the name is empty.
    if (PlayerSaysYes(window_, ApplySetQuestion(name, plan))) menu_.runPlan_(name, std::move(plan));
  }

  // The clipboard is read again: it may have changed while the menu was open.
  void ApplyClipboardSet() {
    const std::optional<std::wstring> text = win32::ReadClipboardText(owner_.GetSafeHwnd());
    if (!text) return Tell(kNoClipboard);
    const ParsedModSet set = ParseModSetText(*text);
    if (set.refusal) return Tell(RefusalMessage(*set.refusal, L""));
    ModSetPlan plan = PlanModSetOnDisk(menu_.game_, set);
    if (PlayerSaysYes(window_, ApplyClipboardSetQuestion(plan))) menu_.runPlan_(L"", std::move(plan));
  }

  ModSetsMenu& menu_;
  CWnd& owner_;
  DialogWindow& window_;
  const std::vector<ModSetMenuItem> sets_;
};

ModSetsMenu::ModSetsMenu(const GameFolderInUse& game, const ModCatalog& catalog, PlanRunner runPlan)
    : game_(game), catalog_(catalog), runPlan_(std::move(runPlan)) {}

void ModSetsMenu::Show(CWnd& owner, HWND button, DialogWindow& window, bool canSwitch) {
  // The Session lives only through Run, so every question and command of this opening ends before
  // Show returns.
  Session(*this, owner, window).Run(button, canSwitch);
}

}  // namespace tolvane
