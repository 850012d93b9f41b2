#pragma once
// The quote engine's refresh session as the data refresh windows use it: one object that tests
// replace. Every call may run on a worker thread; only the engine's refresh functions and its
// exchange table are touched.

#include <string>
#include <utility>
#include <vector>

#include "win/Types.h"

// The refresh kinds: what a page item, a progress line and an engine call stand for.
namespace refresh_kind {
constexpr DWORD kSettingFirst = 0x10000;
constexpr DWORD kSettingSecond = 0x20000;
constexpr DWORD kSettingThird = 0x80000;
constexpr DWORD kSettingAll = 0xB0000;
constexpr DWORD kExchangeBase = 0x400000;  // + the exchange id (low 16 bits)
constexpr DWORD kGroup = 0x800000;
}  // namespace refresh_kind

// wParam of QOM_WORKER_ENDED (1447) from a refresh worker besides 1 (success) and 0.
constexpr int kRefreshProgress = 2;

// Where the session is fetched from: the database server of the quote server record and the
// login's quote-engine key (never logged).
struct CRefreshLogin {
  std::string host;
  std::string key;
};

class CRefreshEngine {
 public:
  virtual ~CRefreshEngine() = default;
  virtual int Begin(const CRefreshLogin& login);
  virtual int RefreshSetting(DWORD mask, DWORD* refreshed, int mode);
  virtual int RefreshSymbol(const std::vector<UINT>& ids, std::vector<UINT>& refreshed, int mode1,
                            int mode2);
  virtual int RefreshGroup(DWORD mask, DWORD* refreshed, int mode, const std::string& groups);
  virtual int End();
  virtual int Abort();
  // The exchange table (id, name) in the engine's order; FALSE when the engine has none.
  virtual BOOL GetExchanges(std::vector<std::pair<int, std::string>>& exchanges);
};

// The program's engine (the real refresh functions).
CRefreshEngine* GetRefreshEngine();
