#pragma once
// The server-group service: the quote engine's current server group and the other groups the
// login service offers, and the switch to another one. The switch itself belongs to the real-time
// quote connection's manager, which the creator hands in (this layer sits below the managers).
// Held through a shared pointer. UI thread.

#include <functional>
#include <string>
#include <vector>

#include "win/Types.h"

class CServerGroupChangeSvcImpl {
 public:
  // Asks the real-time quote connection's manager to switch to a group; false (nothing asked)
  // while there is no such manager.
  using Switcher = std::function<bool(const std::string& groupId)>;

  explicit CServerGroupChangeSvcImpl(Switcher switcher = Switcher());
  virtual ~CServerGroupChangeSvcImpl() = default;

  // Login information items 29 and 30.
  virtual std::string CurrentServerGroupID();
  virtual std::string CurrentServerGroupName();
  // Items 31 and 32 split at commas, without the current id (name); empty pieces dropped.
  virtual std::vector<std::string> OtherServerGroupIDs();
  virtual std::vector<std::string> OtherServerGroupNames();
  // FALSE without the manager (no switcher, or it answers false); else TRUE once asked.
  virtual BOOL HandleChangeServerGroup(const std::string& id);

 private:
  Switcher m_switcher;
};
