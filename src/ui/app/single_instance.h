#pragma once

// One Tolvane per user session: every run shares the game's staging
// folders. A second start hands its archives to the running dialog and ends.

#include <string>
#include <vector>

#include "ui/install/archive_handover.h"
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

// Hands the archives to the running dialog, which installs them as one
// drop, and brings that dialog to the front (all it does without archives).
// A handover that names a game folder the running dialog does not manage is
// refused there: the player is told, and nothing is installed.
void HandOverToRunningInstance(const Handover& handover);

}  // namespace tolvane
