#pragma once
// The login service's state in this process, shared by its two libraries: QOVObj writes the
// session, QOVProxy answers from it. Every access holds the lock of LockState().

#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "QOVProxy/QOVProxy.h"

namespace qov {

// Items by number and extra key ("" for plain items). Login information and user information
// share their numbers.
using ItemMap = std::map<std::pair<int, std::string>, std::string>;

struct CQovState {
  bool bLoginRunning = false;
  bool bLoggedIn = false;
  std::string strUser;
  ItemMap sessionItems;  // what the service granted; gone at logout
  ItemMap programItems;  // set by the program; they win over the service's and stay
  std::map<std::string, std::string> extra;       // user extra values by name
  std::map<std::string, std::string> tradeExtra;  // of the last trade login, by name
  std::string strExtra;                           // the last trade login's extra text
  bool bHaveMVS = false;
  QOV_MVSINFO mvs{};
  int nConnState = 0;
  bool bHaveInitState = false;
  int nAppInitState = 0;
  HWND hNotify = nullptr;
  std::string strLastError;
  // The report and message services a publisher named (QOVSetKELInfo).
  bool bHaveKEL = false;
  int nKELType = 0;
  std::string strKELServer;
  std::vector<QOV_KELSERVER> kelServers;
  std::string strKELBID, strKELText2, strKELAIDs;
};

std::unique_lock<std::mutex> LockState();
// The state; the caller holds the lock.
CQovState& State();
// The item as the program sees it: its own value first, then the service's. Lock held.
const std::string* FindItem(const CQovState& s, int item, const std::string& key);
// Keeps a notice record for QOVGetNotify and posts QOV_NOTIFY_MESSAGE (type, key) to the window.
// False (record dropped) when the window takes no message. Lock not held.
bool PostNoticeRecord(HWND hWnd, int type, const void* record, size_t size);
// Forgets everything: session, items, notices, registration (QOVFini). Lock not held.
void ResetState();

}  // namespace qov
