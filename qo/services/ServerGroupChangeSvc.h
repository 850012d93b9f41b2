#pragma once
// The server-group service as the communication status dialog and its group chooser use it:
// the current group, the other groups the login service offers, and the switch.

#include <string>
#include <vector>

#include "win/Types.h"

class CServerGroupChangeSvc {
 public:
  virtual ~CServerGroupChangeSvc() = default;
  virtual std::string CurrentServerGroupID() = 0;
  virtual std::string CurrentServerGroupName() = 0;
  virtual std::vector<std::string> OtherServerGroupIDs() = 0;
  virtual std::vector<std::string> OtherServerGroupNames() = 0;
  // FALSE when nothing can switch; TRUE once the switch was asked for, found or not.
  virtual BOOL HandleChangeServerGroup(const std::string& id) = 0;
};
