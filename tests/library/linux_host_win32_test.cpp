// The Linux facts as Wine gives them to a Windows program.

#include "library/platform/linux_host.h"

#include <windows.h>

#include <gtest/gtest.h>

#include "library/platform/file_system.h"
#include "library/platform/folder_identity.h"
#include "library/platform/wine_bridge.h"
#include "library/unicode.h"

namespace tolvane {
namespace {

// WINEHOMEDIR changed for a while. This program never recycles, and Wine
// reads the variable for its Trash only at a process's first recycling.
class ScopedWineHome {
 public:
  // Keeps the prior value, or nullopt when the variable was unset, so the destructor can put it
  // back.
  explicit ScopedWineHome(const wchar_t* value) : saved_(wine::EnvironmentVariable(L"WINEHOMEDIR")) {
    SetEnvironmentVariableW(L"WINEHOMEDIR", value);
  }
  ScopedWineHome(const ScopedWineHome&) = delete;
  ScopedWineHome& operator=(const ScopedWineHome&) = delete;
  // A nullptr value makes SetEnvironmentVariableW delete the variable, so an unset variable is
  // unset again.
  ~ScopedWineHome() { SetEnvironmentVariableW(L"WINEHOMEDIR", saved_ ? saved_->c_str() : nullptr); }

 private:
  std::optional<std::wstring> saved_;
};

TEST(SystemLinuxHost, WineGivesTheHomeAndConvertsLinuxPaths) {
  const SystemLinuxHost host;
  if (!host.UnderWine()) GTEST_SKIP() << "not under Wine";
  const std::optional<std::wstring> home = host.HomeFolder();
  ASSERT_TRUE(home.has_value());
  EXPECT_TRUE(IsFolder(*home)) << *home;
  const std::optional<std::string> linuxHome = wine::UnixPath(*home);
  ASSERT_TRUE(linuxHome.has_value());
  ASSERT_EQ(linuxHome->front(), '/');
  // Round trip: the Windows home turned into its Unix path and back must name the same folder.
  // Folder identity is compared because the two spellings may differ.
  const std::optional<std::wstring> converted = host.FileSystemPath(Utf8ToWide(*linuxHome).value());
  ASSERT_TRUE(converted.has_value());
  EXPECT_EQ(IdentifyFolder(*converted), IdentifyFolder(*home));
}

TEST(SystemLinuxHost, WineHomeFromItsNtPath) {
  if (!SystemLinuxHost().UnderWine()) GTEST_SKIP() << "not under Wine";
  const struct {
    const wchar_t* wineHomeDir;  // nullptr: unset
    std::optional<std::wstring> home;
  } cases[] = {
      {L"\\??\\Z:\\home\\ana", L"Z:\\home\\ana"},
      {L"\\??\\unix\\home\\ana", L"\\\\?\\unix\\home\\ana"},
      {L"\\??\\", std::nullopt},
      {L"Z:\\home\\ana", std::nullopt},
      {nullptr, std::nullopt},
  };
  for (const auto& c : cases) {
    // Each pass sets the variable for its own case and restores it when the pass ends.
    const ScopedWineHome wineHome(c.wineHomeDir);
    EXPECT_EQ(SystemLinuxHost().HomeFolder(), c.home) << (c.wineHomeDir ? c.wineHomeDir : L"(unset)");
  }
}

}  // namespace
}  // namespace tolvane
