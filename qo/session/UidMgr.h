#pragma once
// Trade user ids (UIDs) of the customer: for each trading service its primary and associated
// UIDs with their accounts, certificate requirements, login state and authorisation key; the
// association file of a primary UID; the identity header lines of broker pages.
// UI thread only.

#include <memory>
#include <string>
#include <vector>

#include "NXProxy2/TSObject.h"

// One UID of a service.
class CUidRecord {
 public:
  std::vector<std::unique_ptr<NXP_ACCOUNT_RECORD>> m_arrAccounts;
  std::string m_strUid;
  std::string m_strDispUid;
  std::vector<std::unique_ptr<NXP_CA_RECORD>> m_arrCA;
  int m_nSpare = -1;
  int m_nLoginState = 0;     // 1 while logged in
  std::string m_strAuthKey;  // a secret: never logged or shown

  void FreeAccountsAndCA();
};

// The UIDs of one trading service.
class CUidMgr {
 public:
  explicit CUidMgr(const std::string& tsid = std::string());
  virtual ~CUidMgr();
  CUidMgr(const CUidMgr&) = delete;
  CUidMgr& operator=(const CUidMgr&) = delete;

  std::string m_strTSID;
  std::string m_strTSName;
  std::string m_strCurrentUid;
  std::string m_strMainUid;
  int m_nMultiUID = 0;

  // The record whose UID equals the text exactly, or null.
  CUidRecord* FindByUid(const std::string& uid) const;
  int GetUidCount() const { return static_cast<int>(m_list.size()); }
  CUidRecord* GetUidAt(int index) const;

  // Adds (or replaces, same kind and text without regard to case) an account under its UID;
  // the UID is added when missing. 1, or 0 without an account.
  int AddAccount(const NXP_ACCOUNT_RECORD* account);
  // Appends a UID unless it is there; the record either way.
  CUidRecord* AddUid(const std::string& uid, const std::string& dispUid);
  // Removes the account with the same text from its UID's record. 1.
  int RemoveAccount(const NXP_ACCOUNT_RECORD* account);
  // The account of the UID with that text (without regard to case), or null.
  NXP_ACCOUNT_RECORD* FindAccount(const std::string& uid, const std::string& account) const;
  // Frees the UID's accounts and certificate requirements; with bRemove also the record. 1.
  int RemoveUid(const std::string& uid, BOOL bRemove);
  // Frees every record's accounts and certificate requirements; with bRemove every record. 1.
  int Clear(BOOL bRemove);

  // Appended as a copy unless a byte-identical one is held. 1, or 0 without the UID.
  int AddCA(const std::string& uid, const NXP_CA_RECORD* ca);
  int ClearCA(const std::string& uid);

  std::string GetCurrentUid() const { return m_strCurrentUid; }
  void SetCurrentUid(const std::string& uid) { m_strCurrentUid = uid; }
  // Stores a non-empty UID as the primary one; returns the primary UID.
  std::string SetMainUid(const std::string& uid);
  int GetMultiUID() const { return m_nMultiUID; }
  void SetMultiUID(int n) { m_nMultiUID = n; }

  // 0 (or empty) when the UID is not held.
  void SetLoginState(const std::string& uid, int state);
  int GetLoginState(const std::string& uid) const;
  void SetAuthKey(const std::string& uid, const std::string& key);
  std::string GetAuthKey(const std::string& uid) const;

  // Exchanges the places of two UIDs in the list; 0 unless both are held.
  int Swap(const std::string& uidA, const std::string& uidB);

  // Load (bLoad non-zero) or save the association file of the primary UID. 1 on success; a save
  // with fewer than two UIDs writes nothing and succeeds.
  int Serialize(BOOL bLoad);
  // "<program folder>/USER/UID/<MainUid>.uid"; empty when MainUid cannot name a file there.
  std::string GetAssocFilePath() const;

  // The identity header lines for a broker page request; empty when CurrentUid has no record.
  std::string BuildHeaders(const std::string& accountId) const;

 private:
  std::vector<std::unique_ptr<CUidRecord>> m_list;
};

// Every trading service's CUidMgr, in the order the services were added. Each operation takes
// the service id first; a missing service, UID or index changes nothing.
class CUidMgrArray {
 public:
  CUidMgrArray() = default;
  virtual ~CUidMgrArray() = default;
  CUidMgrArray(const CUidMgrArray&) = delete;
  CUidMgrArray& operator=(const CUidMgrArray&) = delete;

  CUidMgr* FindTradeService(const std::string& tsid) const;
  // Appends a service unless one has the id; the service either way.
  CUidMgr* AddTradeService(const std::string& tsid);
  // Replaces the name when it is non-empty; 0 when the service does not exist.
  int SetTradeServiceName(const std::string& tsid, const std::string& name);
  int GetCount() const { return static_cast<int>(m_arr.size()); }

  // Adds the service when missing, then the UID. 1, or 0 for an empty service id.
  int AddUid(const std::string& tsid, const std::string& uid, const std::string& dispUid);
  int AddAccount(const std::string& tsid, const NXP_ACCOUNT_RECORD* account);
  int RemoveAccount(const std::string& tsid, const NXP_ACCOUNT_RECORD* account);
  NXP_ACCOUNT_RECORD* FindAccount(const std::string& tsid, const std::string& uid,
                                  const std::string& account) const;
  int RemoveUid(const std::string& tsid, const std::string& uid, BOOL bRemove);
  int ClearTradeService(const std::string& tsid, BOOL bRemove);
  int GetUidCount(const std::string& tsid) const;
  CUidRecord* GetUidAt(const std::string& tsid, int index) const;
  int GetAccountCount(const std::string& tsid, const std::string& uid) const;
  NXP_ACCOUNT_RECORD* GetAccountAt(const std::string& tsid, const std::string& uid,
                                   int index) const;

  // True when any UID of any service holds an account of the kind whose text equals the text
  // (without regard to case) or, with bPrefix, begins with it (as written).
  bool HasAccount(int kind, const std::string& account, BOOL bPrefix) const;

 private:
  std::vector<std::unique_ptr<CUidMgr>> m_arr;
};

// The program's collection; lives until the program ends.
CUidMgrArray& GetUidMgrArray();
