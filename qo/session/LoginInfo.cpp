#include "qo/session/LoginInfo.h"

#include <cstdlib>
#include <cstring>

#include "NXProxy2/TSObject.h"
#include "QOVObj/QOVObj.h"
#include "crypt/DataProtect.h"
#include "qo/session/MgrMv.h"
#include "win/Module.h"
#include "win/Path.h"
#include "win/Profile.h"
#include "win/Registry.h"
#include "win/TextUtil.h"
#include "win/WinApp.h"

namespace {

constexpr char kSettings[] = "Settings";
constexpr char kQov[] = "Qov";
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

std::string Base64Encode(const std::string& bytes) {
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  for (size_t i = 0; i < bytes.size(); i += 3) {
    const size_t n = std::min<size_t>(3, bytes.size() - i);
    uint32_t v = 0;
    for (size_t k = 0; k < 3; ++k)
      v = (v << 8) | (k < n ? static_cast<unsigned char>(bytes[i + k]) : 0u);
    out += kAlphabet[(v >> 18) & 63];
    out += kAlphabet[(v >> 12) & 63];
    out += n > 1 ? kAlphabet[(v >> 6) & 63] : '=';
    out += n > 2 ? kAlphabet[v & 63] : '=';
  }
  return out;
}

int Base64Value(char c) {
  const char* p = std::strchr(kAlphabet, c);
  return c && p ? static_cast<int>(p - kAlphabet) : -1;
}

// Every byte decoded; a group with a character outside the alphabet (or padding that is not at
// its end) is skipped, and a text whose length is not a multiple of four gives nothing.
std::string Base64Decode(const std::string& text) {
  std::string out;
  if (text.size() % 4 != 0) return out;
  for (size_t i = 0; i < text.size(); i += 4) {
    int v[4];
    int pad = 0;
    bool bad = false;
    for (int k = 0; k < 4; ++k) {
      const char c = text[i + k];
      if (c == '=' && k >= 2) {
        ++pad;
        v[k] = 0;
      } else {
        v[k] = pad ? -1 : Base64Value(c);
        if (v[k] < 0) bad = true;
      }
    }
    if (bad || (pad == 1 && text[i + 3] != '=')) continue;
    const uint32_t bits = (v[0] << 18) | (v[1] << 12) | (v[2] << 6) | v[3];
    out += static_cast<char>((bits >> 16) & 0xFF);
    if (pad < 2) out += static_cast<char>((bits >> 8) & 0xFF);
    if (pad < 1) out += static_cast<char>(bits & 0xFF);
  }
  return out;
}

std::string UpToZero(const std::string& bytes) { return bytes.substr(0, bytes.find('\0')); }

// A section of the program's key under HKEY_CURRENT_USER ("Software\key\profile\section").
// Without an application object or registry key nothing is read or written.
class CSection {
 public:
  explicit CSection(const char* section) {
    CWinApp* app = AfxGetApp();
    if (app && !app->m_pszRegistryKey.empty())
      m_path = "Software\\" + app->m_pszRegistryKey + "\\" + app->m_pszProfileName + "\\" + section;
  }

  bool ReadText(const char* name, std::string& out) const {
    return !m_path.empty() && win::RegReadString(HKEY_CURRENT_USER, m_path, name, out);
  }
  bool ReadNumber(const char* name, int& out) const {
    DWORD v = 0;
    if (m_path.empty() || !win::RegReadDword(HKEY_CURRENT_USER, m_path, name, v)) return false;
    out = static_cast<int>(v);
    return true;
  }
  int Number(const char* name, int absent) const {
    int v = absent;
    ReadNumber(name, v);
    return v;
  }
  void WriteText(const char* name, const std::string& value) const {
    if (!m_path.empty()) win::RegWriteString(HKEY_CURRENT_USER, m_path, name, value);
  }
  void WriteNumber(const char* name, int value) const {
    if (!m_path.empty())
      win::RegWriteDword(HKEY_CURRENT_USER, m_path, name, static_cast<DWORD>(value));
  }

  // An encoded text; empty when missing or undecodable.
  std::string Decoded(const char* name) const {
    std::string stored;
    if (!ReadText(name, stored)) return std::string();
    return UpToZero(Base64Decode(stored));
  }
  // A sealed credential; one still in plain Base64 is taken as it stands. Empty when missing or
  // when the seal does not open.
  std::string Credential(const char* name) const {
    std::string stored;
    if (!ReadText(name, stored)) return std::string();
    const std::string bytes = Base64Decode(stored);
    if (!win::IsProtectedData(bytes)) return UpToZero(bytes);
    std::string plain;
    if (!CryptUnprotectData(bytes, plain)) return std::string();
    return UpToZero(plain);
  }
  // Loads into field unless the stored text is empty.
  void LoadText(const char* name, std::string& field, bool credential = false) const {
    std::string v = credential ? Credential(name) : Decoded(name);
    if (!v.empty()) field = std::move(v);
  }

  // Empties a stored value; one that is missing or already empty stays as it is.
  void WipeText(const char* name) const {
    std::string stored;
    if (ReadText(name, stored) && !stored.empty()) WriteText(name, std::string());
  }

  void WriteEncoded(const char* name, const std::string& value) const {
    WriteText(name, Base64Encode(value));
  }
  // Sealed, then encoded. When no seal can be made the value is not written at all: a
  // credential is never stored readable.
  void WriteCredential(const char* name, const std::string& value) const {
    if (value.empty()) {
      WriteText(name, std::string());
      return;
    }
    std::string sealed;
    if (CryptProtectData(value, sealed)) WriteText(name, Base64Encode(sealed));
  }

 private:
  std::string m_path;
};

// The installation's password of automatic users: "AutoUserPassword" of section "Qov" in
// "\qo.ini"; none when the installation sets none.
std::string AutoUserPassword() {
  char buffer[64] = {};
  GetPrivateProfileString("Qov", "AutoUserPassword", "", buffer, sizeof buffer,
                          (win::GetModuleFolder() + "\\qo.ini").c_str());
  return buffer;
}

std::string Accessor(std::string& field, const std::string& value) {
  if (!value.empty()) field = value;
  return field;
}

}  // namespace

// ---- CTradeLoginSetting ----

void CTradeLoginSetting::SerializeRegistry(int bLoad) {
  const CSection reg(kSettings);
  // A password is kept only while its keep choice is on; the choice off also wipes one kept
  // before, even when this session never held it.
  enum class Kept { Always, WithAccount, PasswordChoice, FutOptChoice };
  struct Text {
    const char* name;
    std::string* field;
    bool credential;
    Kept kept;
  } texts[] = {
      {"TradePID", &m_strTradePID, false, Kept::WithAccount},
      {"TradeIVACNO", &m_strTradeIVACNO, false, Kept::WithAccount},
      {"TradeFOID", &m_strTradeFOID, false, Kept::WithAccount},
      {"TradeGenID", &m_strTradeGenID, false, Kept::WithAccount},
      {"TradePWD", &m_strTradePWD, true, Kept::PasswordChoice},
      {"TradeBID", &m_strTradeBID, false, Kept::Always},
      {"TradeFutOptPass", &m_strTradeFutOptPass, true, Kept::FutOptChoice},
  };
  if (bLoad) {
    for (const Text& t : texts) reg.LoadText(t.name, *t.field, t.credential);
    m_nTradeMethod = reg.Number("TradeMethod", 0);
    m_nTradeRemAcc = reg.Number("TradeRemAcc", 1);
    m_nTradeFutOptContinue = reg.Number("TradeFutOptContinue", 0);
    m_nTradeKeepPass = reg.Number("TradeKeepPass", 0);
    m_nTradeKeepFutOptPass = reg.Number("TradeKeepFutOptPass", 0);
    if (m_nTradeRemAcc) {
      std::string serial;
      if (reg.ReadText("LoginSerial", serial) && !serial.empty()) m_strLoginSerial = serial;
    }
    return;
  }
  for (const Text& t : texts) {
    bool permitted = true;
    switch (t.kept) {
      case Kept::Always:
        break;
      case Kept::WithAccount:
        permitted = m_nTradeRemAcc != 0;
        break;
      case Kept::PasswordChoice:
        permitted = m_nTradeKeepPass != 0;
        break;
      case Kept::FutOptChoice:
        permitted = m_nTradeRemAcc != 0 && m_nTradeKeepFutOptPass != 0;
        break;
    }
    if (!permitted && t.credential) {
      reg.WipeText(t.name);
      continue;
    }
    if (t.field->empty()) continue;
    if (!permitted) {
      reg.WriteText(t.name, std::string());  // forget what is not to be remembered
    } else if (t.credential) {
      reg.WriteCredential(t.name, *t.field);
    } else {
      reg.WriteEncoded(t.name, *t.field);
    }
  }
  reg.WriteNumber("TradeMethod", m_nTradeMethod);
  reg.WriteNumber("TradeRemAcc", m_nTradeRemAcc);
  reg.WriteNumber("TradeFutOptContinue", m_nTradeFutOptContinue);
  reg.WriteNumber("TradeKeepPass", m_nTradeKeepPass);
  reg.WriteNumber("TradeKeepFutOptPass", m_nTradeKeepFutOptPass);
  if (m_nTradeRemAcc) reg.WriteText("LoginSerial", m_strLoginSerial);
}

// ---- CProxySetting ----

void CProxySetting::SerializeRegistry(int bLoad) {
  const CSection reg(kSettings);
  if (bLoad) {
    const std::string autoProxy = reg.Decoded("AutoProxy");
    reg.LoadText("ProxyIP", m_strProxyIP);
    const std::string port = reg.Decoded("ProxyPort");
    const std::string authProxy = reg.Decoded("AuthProxy");
    reg.LoadText("AuthID", m_strAuthID);
    reg.LoadText("AuthPwd", m_strAuthPwd, true);
    std::string autoRT = reg.Decoded("AutoRT");
    std::string nonAutoRT = reg.Decoded("NonAutoRTOption");
    if (!autoProxy.empty()) m_nAutoProxy = std::atoi(autoProxy.c_str());
    if (!port.empty()) m_nProxyPort = std::atoi(port.c_str());
    if (!authProxy.empty()) m_nAuthProxy = std::atoi(authProxy.c_str());
    if (autoRT.empty()) autoRT = "1";
    if (nonAutoRT.empty()) nonAutoRT = "1";
    m_nAutoRT = std::atoi(autoRT.c_str());
    // Only an explicit "0" turns the automatic choice off; a word without digits does not.
    if (m_nAutoRT == 0 && autoRT != "0") m_nAutoRT = 1;
    m_nNonAutoRTOption = std::atoi(nonAutoRT.c_str());
    if (m_nNonAutoRTOption != 0 && m_nNonAutoRTOption != 1) m_nNonAutoRTOption = 0;
    return;
  }
  reg.WriteEncoded("AutoProxy", std::to_string(m_nAutoProxy));
  reg.WriteEncoded("ProxyIP", m_strProxyIP);
  reg.WriteEncoded("ProxyPort", std::to_string(m_nProxyPort));
  reg.WriteEncoded("AuthProxy", std::to_string(m_nAuthProxy));
  reg.WriteEncoded("AuthID", m_strAuthID);
  reg.WriteCredential("AuthPwd", m_strAuthPwd);
  reg.WriteEncoded("AutoRT", std::to_string(m_nAutoRT));
  reg.WriteEncoded("NonAutoRTOption", std::to_string(m_nNonAutoRTOption));
}

// ---- CLoginInfo ----

std::string CLoginInfo::Name(const std::string& v) { return Accessor(m_strName, v); }
std::string CLoginInfo::Password(const std::string& v) { return Accessor(m_strPassword, v); }
std::string CLoginInfo::SetBranch(const std::string& v) {
  return Accessor(m_tradeLoginSetting.m_strTradeBID, v);
}
std::string CLoginInfo::SetPassword(const std::string& v) {
  return Accessor(m_tradeLoginSetting.m_strTradePWD, v);
}
std::string CLoginInfo::Key(const std::string& v) { return Accessor(m_strKey, v); }
std::string CLoginInfo::AppID(const std::string& v) { return Accessor(m_strAppID, v); }
std::string CLoginInfo::ExchID(const std::string& v) { return Accessor(m_strExchID, v); }
std::string CLoginInfo::NewsID(const std::string& v) { return Accessor(m_strNewsID, v); }
std::string CLoginInfo::LastAuthTime(const std::string& v) {
  return Accessor(m_strLastAuthTime, v);
}
std::string CLoginInfo::DefExch(const std::string& v) { return Accessor(m_strDefExch, v); }
std::string CLoginInfo::DefExchPush(const std::string& v) { return Accessor(m_strDefExchPush, v); }
std::string CLoginInfo::UserIDFull(const std::string& v) { return Accessor(m_strUserIDFull, v); }
std::string CLoginInfo::ServerTime(const std::string& v) { return Accessor(m_strServerTime, v); }
std::string CLoginInfo::AutoLogoutTime(const std::string& v) {
  return Accessor(m_strAutoLogoutTime, v);
}
std::string CLoginInfo::TradeFutOptPass(const std::string& v) {
  return Accessor(m_strTradeFutOptPass, v);
}
std::string CLoginInfo::WebUser(const std::string& v) { return Accessor(m_strWebUser, v); }
std::string CLoginInfo::WebValue(const std::string& v) { return Accessor(m_strWebValue, v); }
std::string CLoginInfo::WebToken(const std::string& v) { return Accessor(m_strWebToken, v); }
std::string CLoginInfo::RTConnectParam(const std::string& v) {
  return Accessor(m_strRTConnectParam, v);
}

void CLoginInfo::FillFromLoginBlock(const NXP_QUOTE_ACC_INFO& b) {
  auto slot = [](const char* text, size_t size) { return std::string(text, strnlen(text, size)); };
#define QO_SLOT(field) slot(b.field, sizeof b.field)
  ExchID(QO_SLOT(szExchID));
  NewsID(QO_SLOT(szNewsID));
  AppID(QO_SLOT(szAppID));
  LastAuthTime(QO_SLOT(szLastAuthTime));
  Key(QO_SLOT(szKey));
  DefExch(QO_SLOT(szDefExch));
  DefExchPush(QO_SLOT(szDefExchPush));
  UserIDFull(QO_SLOT(szUserIDFull));
  ServerTime(QO_SLOT(szServerTime));
  AutoLogoutTime(QO_SLOT(szAutoLogoutTime));
  RTConnectParam(QO_SLOT(szRTConnectParam));
  if (const std::string seq = QO_SLOT(szSysMsgSeq); !seq.empty()) {
    const int n = std::atoi(seq.c_str());
    if (n != -1) m_nSysMsgSeq = m_nSysMsgSeqShown = n;
  }
#undef QO_SLOT
  if (b.pValues)
    SetValueMap(*b.pValues);
  else
    m_valueMap.clear();
}

void CLoginInfo::SetProxySetting(const CProxySetting& setting) {
  m_proxySetting = setting;
  UpdateRTMode();
}

void CLoginInfo::UpdateRTMode() { m_nRTMode = m_proxySetting.m_nAutoRT == 0 ? 1 : 0; }

void CLoginInfo::GetValueMap(std::map<std::string, std::string>& values) const {
  values.clear();
  for (const auto& [key, value] : m_valueMap)
    if (!key.empty() && !value.empty()) values.emplace(key, value);
}

int CLoginInfo::SetLoginInfoInt(int nItem, int nValue) {
  return QOVSetLoginInfo(nItem, std::to_string(nValue).c_str());
}

int CLoginInfo::GetLoginInfoInt(int nItem) {
  char buffer[31] = {};
  QOVGetLoginInfo(nItem, buffer, sizeof buffer);
  return std::atoi(buffer);
}

void CLoginInfo::SerializeRegistry(int bLoad) {
  const CSection reg(kSettings);
  struct Text {
    const char* name;
    std::string* field;
    bool credential;
  } texts[] = {
      {"Name", &m_strName, false},
      {"Password", &m_strPassword, true},
      {"Key", &m_strKey, true},
      {"AppID", &m_strAppID, false},
      {"ExchID", &m_strExchID, false},
      {"NewsID", &m_strNewsID, false},
      {"LastAuthTime", &m_strLastAuthTime, false},
      {"DefExch", &m_strDefExch, false},
      {"DefExchPush", &m_strDefExchPush, false},
      {"UserIDFull", &m_strUserIDFull, false},
  };
  struct Item {
    const char* name;
    int item;
    int absent;
  } items[] = {
      {"ActReportAuto", 19, 12},
      {"ActReportWarn", 20, 0},
      {"ActReportLight", 21, 1},
      {"ActReportSound", 22, 1},
  };

  if (bLoad) {
    m_tradeLoginSetting.SerializeRegistry(1);
    m_proxySetting.SerializeRegistry(1);
    for (const Text& t : texts) reg.LoadText(t.name, *t.field, t.credential);
    if (!m_strUserIDFull.empty()) m_strSavedUserIDFull = m_strUserIDFull;
    reg.LoadText("TradeFutOptPass", m_strTradeFutOptPass, true);
    if (m_strDefExch.empty()) m_strDefExch = CMgrMv::GetDefaultExchanges();
    int seq = -1;
    if (reg.ReadNumber("SysMsgSeq", seq) && seq != -1) m_nSysMsgSeq = m_nSysMsgSeqShown = seq;
    m_nAutoPro = reg.Number("AutoPro", 0) == 1 ? 1 : 0;
    std::string autoUser;
    CSection(kQov).ReadText("UserAuto", autoUser);
    autoUser = win::Trim(autoUser, " \t\r\n\v\f");
    if (!autoUser.empty()) {
      m_strName = autoUser;
      if (m_strPassword.empty()) m_strPassword = AutoUserPassword();
      m_nAutoPro = 2;
    }
    m_nShowPopup = reg.Number("ShowPopup", 1);
    for (const Item& i : items) SetLoginInfoInt(i.item, reg.Number(i.name, i.absent));
    m_nActReportStyle = reg.Number("ActReportStyle", 1);
    UpdateRTMode();
    SerializeAutoTrade(1);
    return;
  }

  m_tradeLoginSetting.SerializeRegistry(0);
  m_proxySetting.SerializeRegistry(0);
  for (const Text& t : texts) {
    if (t.field->empty()) continue;
    if (t.credential)
      reg.WriteCredential(t.name, *t.field);
    else
      reg.WriteEncoded(t.name, *t.field);
  }
  // After the trade-login setting's own write, so this field is the value that remains; kept
  // only while the user keeps the futures password, as the trade-login setting's own.
  const CTradeLoginSetting& trade = m_tradeLoginSetting;
  if (!trade.m_nTradeRemAcc || !trade.m_nTradeKeepFutOptPass)
    reg.WipeText("TradeFutOptPass");
  else if (!m_strTradeFutOptPass.empty())
    reg.WriteCredential("TradeFutOptPass", m_strTradeFutOptPass);
  reg.WriteNumber("SysMsgSeq", m_nSysMsgSeq);
  reg.WriteNumber("AutoPro", m_nAutoPro == 1 ? 1 : 0);
  reg.WriteNumber("ShowPopup", m_nShowPopup);
  for (const Item& i : items) reg.WriteNumber(i.name, GetLoginInfoInt(i.item));
  reg.WriteNumber("ActReportStyle", m_nActReportStyle);
  SerializeAutoTrade(0);
}

void CLoginInfo::SerializeAutoTrade(int bLoad) {
  const CSection reg(kSettings);
  if (bLoad) {
    int value = 0;
    if (reg.ReadNumber("AutoTrade", value)) SetLoginInfoInt(18, value);
  } else {
    reg.WriteNumber("AutoTrade", GetLoginInfoInt(18));
  }
}

void CLoginInfo::SerializeReadMessages(std::vector<std::string>& messages, int bLoad) {
  const CSection reg(kSettings);
  if (bLoad) {
    std::string stored;
    reg.ReadText("RTMsgReaded", stored);
    messages = win::Split(stored, ';', win::SplitEmpty::Drop);
    return;
  }
  std::string joined;
  for (size_t i = 0; i < messages.size(); ++i) {
    if (i) joined += ';';
    joined += messages[i];
  }
  reg.WriteText("RTMsgReaded", joined);
}

int CLoginInfo::RTMsgValue(const std::string& source, int nValue) {
  const CSection reg(kSettings);
  const std::string name = "RTMsg-" + source;
  if (nValue != -1) {
    reg.WriteNumber(name.c_str(), nValue);
    return nValue;
  }
  return reg.Number(name.c_str(), 0);
}

std::string CLoginInfo::ForceLogoutTime(const std::string& text) {
  const CSection reg(kSettings);
  if (!text.empty()) {
    reg.WriteText("ForceLogout", text);
    return text;
  }
  std::string stored;
  reg.ReadText("ForceLogout", stored);
  return stored;
}
