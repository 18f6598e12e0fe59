/*
 * The place is a fresh temporary folder's path, and an unreadable value is a file named by the
 * value in UTF-8.
 */
#include "support/settings_place.h"

#include "library/unicode.h"
#include "support/temp_folder.h"

namespace tolvane::testing {

SettingsPlace::SettingsPlace() : folder_(std::make_unique<TempFolder>()), place_(folder_->Path()) {}

SettingsPlace::~SettingsPlace() = default;

void SettingsPlace::PutUnreadable(std::wstring_view name) const {
  folder_->WriteFile(WideToUtf8(name), "\xff\xfe");
}

}  // namespace tolvane::testing
