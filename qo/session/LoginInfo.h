#pragma once
// The login record: the user's login identity, the entitlement texts the data service hands out
// at login, the trade-login choices, the network settings and a few flags of the current login.
// One record lives in the service-manager owner (GetLoginInfo); it is read and written on the UI
// thread only.
//
// Persistence: section "Settings" of the program's key under HKEY_CURRENT_USER ("UserAuto" in
// section "Qov"). Texts are stored Base64-encoded, except "LoginSerial", "UserAuto",
// "RTMsgReaded" and "ForceLogout"; the credentials ("Password", "Key", "TradePWD",
// "TradeFutOptPass", "AuthPwd") are sealed with the per-user data protection first and are never
// stored readable or logged. A credential still stored in plain Base64 is accepted and is sealed
// at the next save.
//
// Text fields have one accessor each, named after the field, taking a new value and returning a
// copy of the field: an empty value leaves the field as it is, so an accessor never clears a
// field (the logout clears AutoLogoutTime by assigning it).

#include <map>
#include <string>
#include <vector>

#include "win/Types.h"

struct NXP_QUOTE_ACC_INFO;

class CTradeLoginSetting {
 public:
  // Load (non-zero) or save (zero) the trade-login values.
  void SerializeRegistry(int bLoad);

  std::string m_strTradePID;         // personal id (method 1)
  std::string m_strTradeIVACNO;      // investor account number (method 2)
  std::string m_strTradeFOID;        // futures and options account (method 4)
  std::string m_strTradeGenID;       // general login id (method 8)
  std::string m_strTradePWD;         // credential
  std::string m_strTradeBID;         // branch of an account-number login
  std::string m_strTradeFutOptPass;  // credential
  std::string m_strSpare;            // not stored
  int m_nTradeMethod = 0;            // NXP_LOGIN_METHOD_*
  int m_nTradeRemAcc = 1;            // remember the trade account
  int m_nTradeFutOptContinue = 0;    // go on to the futures login after the stock login
  int m_nTradeKeepPass = 0;
  int m_nTradeKeepFutOptPass = 0;
  int m_nTestAccount = 0;        // not stored
  std::string m_strTitleText;    // not stored: shown in brackets after the title
  std::string m_strLoginSerial;  // from the first hyphen of the typed id; plain text
};

class CProxySetting {
 public:
  virtual ~CProxySetting() = default;
  // Load (non-zero) or save (zero) the eight values, all stored as encoded texts.
  void SerializeRegistry(int bLoad);

  int m_nAutoProxy = 1;  // 1 detect the proxy, 0 use the fields below
  std::string m_strProxyIP;
  int m_nProxyPort = 0;
  int m_nAuthProxy = 0;
  std::string m_strAuthID;
  std::string m_strAuthPwd;    // credential
  int m_nAutoRT = 1;           // choose the real-time transport automatically
  int m_nNonAutoRTOption = 1;  // when m_nAutoRT is 0: 1 HTTP streaming, 0 HTTP pulling
};

class CLoginInfo {
 public:
  CLoginInfo() = default;

  // Load (non-zero) or save (zero) the whole record, its two settings and login-information
  // items 18 to 22.
  void SerializeRegistry(int bLoad);

  std::string Name(const std::string& value = std::string());
  std::string Password(const std::string& value = std::string());
  std::string Key(const std::string& value = std::string());
  std::string AppID(const std::string& value = std::string());
  std::string ExchID(const std::string& value = std::string());
  std::string NewsID(const std::string& value = std::string());
  std::string LastAuthTime(const std::string& value = std::string());
  std::string DefExch(const std::string& value = std::string());
  std::string DefExchPush(const std::string& value = std::string());
  std::string UserIDFull(const std::string& value = std::string());
  std::string ServerTime(const std::string& value = std::string());
  std::string AutoLogoutTime(const std::string& value = std::string());
  std::string TradeFutOptPass(const std::string& value = std::string());
  std::string RTConnectParam(const std::string& value = std::string());
  // The broker's web login (the frame manager's web login hooks): its user ("a"), second value
  // ("b") and launch token ("c"). Not stored.
  std::string WebUser(const std::string& value = std::string());
  std::string WebValue(const std::string& value = std::string());
  std::string WebToken(const std::string& value = std::string());
  // The trade login's branch code and password (the re-login of another account): a non-empty
  // text is stored; the stored value is returned.
  std::string SetBranch(const std::string& value);
  std::string SetPassword(const std::string& value);

  void GetProxySetting(CProxySetting& setting) const { setting = m_proxySetting; }
  // Copies the setting in, then UpdateRTMode.
  void SetProxySetting(const CProxySetting& setting);
  // RTMode 1 when AutoRT is 0, else 0.
  void UpdateRTMode();

  // The login data of a trade login (trade-login edition): its texts through the accessors (an
  // empty slot leaves the field), the message sequence unless it is -1, and the value map.
  void FillFromLoginBlock(const NXP_QUOTE_ACC_INFO& block);
  void SetValueMap(const std::map<std::string, std::string>& values) { m_valueMap = values; }
  // Empties values and copies every entry whose key and value are both non-empty.
  void GetValueMap(std::map<std::string, std::string>& values) const;

  // Login-information items of the login service, as numbers.
  int SetLoginInfoInt(int nItem, int nValue);
  int GetLoginInfoInt(int nItem);
  int SetLoginInfoInt18(int n) { return SetLoginInfoInt(18, n); }
  int SetLoginInfoInt19(int n) { return SetLoginInfoInt(19, n); }
  int SetLoginInfoInt20(int n) { return SetLoginInfoInt(20, n); }
  int SetLoginInfoInt21(int n) { return SetLoginInfoInt(21, n); }
  int SetLoginInfoInt22(int n) { return SetLoginInfoInt(22, n); }
  int GetLoginInfoInt18() { return GetLoginInfoInt(18); }
  int GetLoginInfoInt19() { return GetLoginInfoInt(19); }
  int GetLoginInfoInt20() { return GetLoginInfoInt(20); }
  int GetLoginInfoInt21() { return GetLoginInfoInt(21); }
  int GetLoginInfoInt22() { return GetLoginInfoInt(22); }
  void SetActReportStyle(int n) { m_nActReportStyle = n; }
  int GetActReportStyle() const { return m_nActReportStyle; }

  // "AutoTrade" and item 18.
  void SerializeAutoTrade(int bLoad);
  // "RTMsgReaded": the real-time messages already read, joined by semicolons.
  void SerializeReadMessages(std::vector<std::string>& messages, int bLoad);
  // "RTMsg-<source>": nValue other than -1 is written and returned; -1 reads the stored number
  // (0 when absent) without writing.
  int RTMsgValue(const std::string& source, int nValue);
  // "ForceLogout": a non-empty text is written and returned; an empty one reads the stored text.
  std::string ForceLogoutTime(const std::string& text);

  std::string m_strName;
  std::string m_strPassword;  // credential
  std::string m_strKey;       // credential: the quote engine's authorisation key ("MVKey")
  std::string m_strAppID;
  std::string m_strExchID;
  std::string m_strNewsID;
  std::string m_strLastAuthTime;
  std::string m_strDefExch;
  std::string m_strDefExchPush;
  std::string m_strUserIDFull;
  std::string m_strServerTime;       // not stored
  std::string m_strAutoLogoutTime;   // not stored; "%Y%m%d-%H%M%S"
  std::string m_strTradeFutOptPass;  // credential
  int m_nSysMsgSeq = 0;              // last system message the user confirmed
  int m_nDataRefreshed = 0;          // not stored
  int m_nAutoPro = 0;                // 0 off, 1 automatic login, 2 automatic user
  int m_nAppInitReported = 0;        // not stored
  int m_nSysMsgSeqShown = 0;         // not stored
  int m_nRTMode = 0;                 // not stored: 0 automatic, 1 fixed, 2 HTTP automatic
  CTradeLoginSetting m_tradeLoginSetting;
  CProxySetting m_proxySetting;
  int m_nShowPopup = 1;
  std::map<std::string, std::string> m_valueMap;  // not stored
  std::string m_strSavedUserIDFull;               // "UserIDFull" as last loaded
  std::string m_strRTConnectParam;                // not stored
  int m_nActReportStyle = 1;
  int m_nWebLogin = 0;         // not stored: a broker's web page logged the user in
  std::string m_strWebBroker;  // not stored: the broker code of that login
  std::string m_strWebUser;    // not stored
  std::string m_strWebValue;   // not stored
  std::string m_strWebToken;   // not stored: a secret, never logged
};
