#pragma once
// CAlertNotifyKindHelper: which of the two alert notification kinds the symbol-alert windows
// may offer, and their names. Kind 1 is always offered; kind 0 (the strategy store) only when
// the report service is off and both strategy-store addresses are known.

#include <functional>
#include <string>
#include <vector>

class IVexaApp;

class CAlertNotifyKindHelper {
 public:
  static constexpr int kStoreKind = 0;
  static constexpr int kLocalKind = 1;
  static constexpr unsigned kStoreKindText = 63878;
  static constexpr unsigned kLocalKindText = 64520;

  // The environment the answers depend on; the process-wide helper reads the program's own.
  struct Sources {
    std::function<bool()> reportServiceOn;
    std::function<std::string()> storeUrl;
    std::function<std::string()> storeApiUrl;
  };

  CAlertNotifyKindHelper(IVexaApp* pApp, Sources sources);

  bool IsKindAvailable(int nKind) const;
  std::string GetKindText(int nKind) const;
  // Clears the list, then lists the available kinds in order; TRUE when none is.
  bool GetAvailableKinds(std::vector<int>& kinds) const;
  IVexaApp* GetApp() const { return m_pApp; }

 private:
  IVexaApp* m_pApp;  // not owned
  Sources m_sources;
};

// The process's helper, made at the first call with that call's host object.
CAlertNotifyKindHelper* GetAlertNotifyKindHelper(IVexaApp* pApp);
