#pragma once
// The alert library's manager as the program reaches it: its start with the user's data and
// sound folders, the application id and the parent window, its end, the engine notices it is
// given, its message filter and idle time, and the manager interface that the plug-ins' host
// object hands out. The alert engine itself (conditions, history windows, sounds) is not part of
// this system: the manager keeps what it is given, watches nothing, and has no interface to hand
// out (getAlertMgr answers null).
//
// The program derives its alert manager from it and overrides the three operations through
// which the library reaches the program. UI thread.

#include <map>
#include <memory>
#include <shared_mutex>
#include <string>
#include <vector>

#include "win/Types.h"

class CQOSymbolListMgr;
class CStockKey;
class CWnd;
struct MSG;

// One alert condition of the user's: a field of a symbol against a value.
struct QoAlertCondition {
  std::string symbol;  // the symbol id ("2330.TW")
  int field = 0;       // the quote field (48 the trade price, 79 the change ratio, 52 the volume)
  int type = 0;        // 0 at or above, 1 at or below, 2 the price is reached from either side
  std::string value;   // the value, a decimal text
  int active = 1;      // 0: kept but not watched
  bool operator==(const QoAlertCondition& o) const {
    return symbol == o.symbol && field == o.field && type == o.type && value == o.value &&
           active == o.active;
  }
};

// The alert item of one symbol: its conditions in the order stored.
struct QoAlertItem {
  std::vector<QoAlertCondition> conditions;
};
// The lock of the alert map, shared with the alert library's threads.
using CRWLock = std::shared_mutex;

class IAlertMgr {
 public:
  virtual ~IAlertMgr() = default;
};

class CQoAlertMgr {
 public:
  explicit CQoAlertMgr(int nFlag = 1);
  virtual ~CQoAlertMgr();

  // ---- What the library asks of the program ----
  // The symbol-list manager of the program's market-data hub; null without one.
  virtual CQOSymbolListMgr* GetSymbolListMgr() { return nullptr; }
  // The hub's first symbol list; 0 without one.
  virtual int GetSymbolListFirst() { return 0; }
  // An order placed from an alert: the symbol, the price flag ('0': the price is kept), the
  // price (999999999 the market price) and the side (1 sell).
  virtual void PlaceAlertOrder(const std::string& symbolId, int nPriceFlag, double dPrice,
                               int nSide) {
    (void)symbolId;
    (void)nPriceFlag;
    (void)dPrice;
    (void)nSide;
  }

  // ---- The library's own operations ----
  // Starts the library for the user's data folder, the application id, the parent window and
  // the sound folder. TRUE.
  BOOL Init(const std::string& dataFolder, const std::string& appId, CWnd* pParent,
            const std::string& soundFolder);
  void Fini();
  BOOL IsInit() const { return m_bInit; }
  // Makes the manager's stock key anew, the key the alert engine reads the watched symbols'
  // quotes through; it lives until Fini. TRUE.
  BOOL GetNewStockKey();
  CStockKey* GetStockKey() const { return m_pStockKey.get(); }
  // An engine notice (type, record): nothing is watched without the alert engine.
  void OnMVSDataNotify(WPARAM nType, LPARAM pRecord);
  // TRUE when the library consumed the message (never without the alert engine).
  BOOL FilterAlertMsg(MSG* pMsg);
  void AlertIdleProc();
  // The folders set again (after a login or a change of the per-account setting).
  void ResetFolder(const std::string& dataFolder, const std::string& soundFolder);

  // The alert setup dialog over the conditions stored in the folder ("AlertSetting.xml"),
  // opened at the symbol (empty: none); OK stores them. TRUE when the stored conditions changed.
  // The conditions are kept, but no alert engine watches them yet: the dialog says so.
  BOOL SetupAlert(const std::string& folder, const std::string& symbol, CWnd* pOwner);
  // The alert history of the user folder: no alert engine records one yet, so the user is told
  // so (over the owner, or the screen without one). FALSE.
  BOOL AlertHistory(const std::string& folder, CWnd* pOwner);
  // The conditions last read or stored.
  const std::vector<QoAlertCondition>& GetAlertConditions() const { return m_conditions; }
  // The conditions last read or stored, by symbol id; read and written only under AlertWLock.
  static std::map<std::string, QoAlertItem>& AlertMap();
  static CRWLock& AlertWLock();
  // Reads the folder's conditions; a missing file gives none, a damaged one is set aside as
  // "AlertSetting.xml.bad" and gives none. FALSE in both cases.
  BOOL LoadAlertSettings(const std::string& folder);
  // Writes the conditions to the folder; FALSE when the file cannot be written.
  BOOL SaveAlertSettings(const std::string& folder, const std::vector<QoAlertCondition>& list);
  static constexpr const char* kSettingsFile = "AlertSetting.xml";

  const std::string& GetDataFolder() const { return m_strDataFolder; }
  const std::string& GetSoundFolder() const { return m_strSoundFolder; }
  const std::string& GetAppId() const { return m_strAppId; }
  CWnd* GetAlertParent() const { return m_pAlertParent; }
  int GetFlag() const { return m_nFlag; }

  // The manager interface; null while the library has no alert engine.
  IAlertMgr* getAlertMgr() { return m_pAlertMgr; }
  // Whether alert messages may pop up (0 while the program is in its mini or hidden mode).
  void SetShowAletMsg(int bShow) { m_nShowAlertMsg = bShow ? 1 : 0; }
  int GetShowAletMsg() const { return m_nShowAlertMsg; }
  // The system parameter that lets an alert open the alert history window (the program's
  // "AlertHistDlgShow"); the alert engine reads it when an alert fires.
  void SetAlertHistSys(BOOL bShow) { m_bAlertHistSys = bShow ? TRUE : FALSE; }
  BOOL GetAlertHistSys() const { return m_bAlertHistSys; }

 protected:
  IAlertMgr* m_pAlertMgr = nullptr;  // not owned
  int m_nShowAlertMsg = 1;
  BOOL m_bAlertHistSys = FALSE;

 private:
  int m_nFlag;
  BOOL m_bInit = FALSE;
  std::string m_strDataFolder;
  std::string m_strSoundFolder;
  std::string m_strAppId;
  CWnd* m_pAlertParent = nullptr;  // not owned
  std::vector<QoAlertCondition> m_conditions;
  std::unique_ptr<CStockKey> m_pStockKey;
};
