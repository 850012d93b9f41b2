#pragma once
// The host of the trading model's market-if-touched tasks: the accounts whose MIT agreement is
// in force and the working UID's accounts the tasks may run for. The tasks themselves come with
// the quick-trade screens; until then the model has no host (CDealMgr::GetMITTaskMgr is null).

#include <string>

class IMITHost2 {
 public:
  virtual void SetAccountAuthorized(const std::string& account) = 0;
  virtual void RegisterAccount(const std::string& uid, const std::string& account,
                               const std::string& text, int flag, int value) = 0;

 protected:
  ~IMITHost2() = default;
};
