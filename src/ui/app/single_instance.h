#pragma once

// One Tolvane per user session: every run shares the game's staging
// folders. A second start hands its archives to the running dialog and ends.

#include <string>
#include <vector>

#include "ui/win32/handles.h"

namespace tolvane {

class SingleInstance {
 public:
  SingleInstance();
  // False when another Tolvane of this session holds the claim.
  bool IsFirst() const { return first_; }

 private:
  win32::KernelObject mutex_;
  bool first_;
};

// Hands `archives` to the running dialog, which installs them as one drop,
// and brings that dialog to the front (all it does without archives).
void HandOverToRunningInstance(const std::vector<std::wstring>& archives);

}  // namespace tolvane
