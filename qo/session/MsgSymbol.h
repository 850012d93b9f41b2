#pragma once
// One subscription of the message channels: a message id and key, the library's handle and
// header, and the subscription's records as texts with the indexes that changed in the last
// update. The message-service manager owns it; the windows of notice 1144 read it during the
// notice.

#include <mutex>
#include <string>
#include <vector>

#include "NXObj/NXMsg.h"
#include "win/Types.h"

class CMsgSymbol {
 public:
  CMsgSymbol(int nServiceIndex, int nNumber, const std::string& msgId, const std::string& msgKey,
             const std::string& extraText, int nAddFlag);
  ~CMsgSymbol();
  CMsgSymbol(const CMsgSymbol&) = delete;
  CMsgSymbol& operator=(const CMsgSymbol&) = delete;

  // Subscribes in the library (NXAddMsg, then the handle). FALSE when the library refuses.
  BOOL Subscribe();
  // Lets the library's handle go, and the subscription too when id and key are not empty.
  void Release();

  // Reads records nFirst (1-based) to nFirst + nCount - 1 of the library: the records grow to
  // take them, and the indexes of stored records whose text changed are noted. TRUE when any
  // record was stored; FALSE without a handle, when the library holds fewer records or gives
  // none.
  BOOL UpdateData(int nFirst, int nCount);
  // The header read again and the records emptied (a reset of the subscription).
  void Reset();
  void Clear();
  // Every record counts as changed (range 0 to the record count).
  void MarkAllChanged();
  BOOL IsChanged(int nIndex) const;
  BOOL SetInstData(const std::string& text);
  BOOL SetDynamicInstData(const std::string& text);

  int m_nServiceIndex = 0;
  int m_nNumber = -1;
  std::string m_strMsgID;
  std::string m_strMsgKey;
  std::string m_strAccount;  // the account text of the server record after the subscribe
  std::string m_strExtra;
  int m_nAddFlag = 0;
  HMSGSYMBOL m_hSymbol = nullptr;
  MsgHeader m_header{};
  int m_nValue = 0;
  int m_nRefCount = 0;
  std::vector<std::string> m_arrRecords;
  std::vector<unsigned> m_arrChanged;
  int m_nFirstIndex = 0;  // 0-based first index of the last update
  int m_nCount = 0;       // records read in the last update

  // The last instance or dynamic data; the manager's worker writes it, so it is read here.
  std::string GetInstData() const;
  // Which record of the message library the last dynamic data is: its reset count and 1-based
  // index (0 when the notice named none). Written with the dynamic data.
  void SetDynamicIndex(int nResets, int nIndex);
  int GetDynamicIndex(int* pResets) const;

 private:
  mutable std::mutex m_instLock;
  std::string m_strInstData;
  int m_nDynamicResets = 0;
  int m_nDynamicIndex = 0;
};
