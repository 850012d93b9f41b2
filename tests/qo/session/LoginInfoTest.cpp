// The login record's settings in the registry: what a save writes and a load reads back, the
// sealing of credentials, the lenient reading of stored Base64 texts, the trade-login and proxy
// rules and the small stored values of the real-time messages.

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "SessionTestApp.h"
#include "qo/session/LoginInfo.h"
#include "qo/session/MgrMv.h"
#include "support/TestEnv.h"

namespace {

using LoginInfoTest = SessionAppTest;

// Joins the raw bytes of the files in the scratch registry folder, so a search finds a secret
// whatever value it was stored under. The order of the files does not matter for that. The folder
// must exist, as the iterator throws otherwise, so this is called after a save.
std::string HiveText() {
  std::string all;
  for (const auto& e : std::filesystem::directory_iterator(QoTestScratch() / "registry")) {
    std::ifstream in(e.path(), std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    all += s.str();
  }
  return all;
}

// A filled record is saved with 0, the raw registry values are checked, and a fresh record is
// loaded with 1. The fields left out of the registry must then come back empty.
TEST_F(LoginInfoTest, SaveAndLoadRoundTripKeepsStoredFieldsAndDropsTheOthers) {
  CLoginInfo saved;
  saved.m_strName = "陳大文";
  saved.m_strPassword = "pw-Secret-1";
  saved.m_strKey = "mv-key-XYZ";
  saved.m_strAppID = "A1,A2";
  saved.m_strExchID = "1,2,3";
  saved.m_strNewsID = "N1";
  saved.m_strLastAuthTime = "20261216093000";
  saved.m_strDefExch = "1,3";
  saved.m_strDefExchPush = "3";
  saved.m_strUserIDFull = "QOZ-0001";
  saved.m_strServerTime = "20261216-093000";
  saved.m_strAutoLogoutTime = "20261216-180000";
  // Only the record's copy of this password is set, yet after the load the trade setting holds it
  // too: both are read from the one stored TradeFutOptPass.
  saved.m_strTradeFutOptPass = "fo-Secret-2";
  saved.m_nSysMsgSeq = 42;
  saved.m_nAutoPro = 1;
  saved.m_nShowPopup = 0;
  saved.m_nActReportStyle = 3;
  CTradeLoginSetting& t = saved.m_tradeLoginSetting;
  t.m_strTradePID = "A123456789";
  t.m_strTradeIVACNO = "9800123";
  t.m_strTradeFOID = "F001";
  t.m_strTradeGenID = "gen";
  t.m_strTradePWD = "trade-Secret-3";
  t.m_strTradeBID = "9800";
  t.m_nTradeMethod = 2;
  t.m_nTradeFutOptContinue = 1;
  // Without the two keep flags the save would leave the trade and futures passwords out, and the
  // round trip would lose them.
  t.m_nTradeKeepPass = 1;
  t.m_nTradeKeepFutOptPass = 1;
  t.m_strLoginSerial = "-01";
  CProxySetting proxy;
  proxy.m_nAutoProxy = 0;
  proxy.m_strProxyIP = "10.0.0.8";
  proxy.m_nProxyPort = 3128;
  proxy.m_nAuthProxy = 1;
  proxy.m_strAuthID = "proxyuser";
  proxy.m_strAuthPwd = "proxy-Secret-4";
  proxy.m_nAutoRT = 0;
  proxy.m_nNonAutoRTOption = 0;
  // Handing over the proxy setting also derives m_nRTMode: an m_nAutoRT of 0 gives mode 1.
  saved.SetProxySetting(proxy);
  EXPECT_EQ(saved.m_nRTMode, 1);
  // The index matches the number in the getter's name, so this 7 is read by GetLoginInfoInt19 and
  // stored as ActReportAuto. Number 18 has a setter of its own and is stored as AutoTrade.
  saved.SetLoginInfoInt(19, 7);
  saved.SetLoginInfoInt(20, 2);
  saved.SetLoginInfoInt(21, 0);
  saved.SetLoginInfoInt(22, 0);
  saved.SetLoginInfoInt18(5);
  saved.SerializeRegistry(0);

  // Plain texts and numbers as stored.
  EXPECT_EQ(Text("Name"), B64("陳大文"));
  EXPECT_EQ(Text("LoginSerial"), "-01");
  EXPECT_EQ(Text("ProxyPort"), B64("3128"));
  EXPECT_EQ(Number("TradeMethod"), 2);
  EXPECT_EQ(Number("AutoTrade"), 5);
  EXPECT_EQ(Number("ActReportAuto"), 7);
  // Server time and logout time belong to the running session, so they are not stored and load as
  // empty texts below.
  EXPECT_FALSE(HasValue("ServerTime"));
  EXPECT_FALSE(HasValue("AutoLogoutTime"));
  // Credentials never in the clear, not even as plain Base64.
  const std::string hives = HiveText();
  for (const char* secret :
       {"pw-Secret-1", "mv-key-XYZ", "fo-Secret-2", "trade-Secret-3", "proxy-Secret-4"}) {
    SCOPED_TRACE(secret);
    EXPECT_EQ(hives.find(secret), std::string::npos);
    EXPECT_EQ(hives.find(B64(secret)), std::string::npos);
  }

  // Set to 0 after the save, so that the 7 and 5 expected below have to come from the registry and
  // not from anything the two records might share.
  saved.SetLoginInfoInt(19, 0);
  saved.SetLoginInfoInt18(0);
  CLoginInfo loaded;
  loaded.SerializeRegistry(1);
  EXPECT_EQ(loaded.m_strName, "陳大文");
  EXPECT_EQ(loaded.m_strPassword, "pw-Secret-1");
  EXPECT_EQ(loaded.m_strKey, "mv-key-XYZ");
  EXPECT_EQ(loaded.m_strAppID, "A1,A2");
  EXPECT_EQ(loaded.m_strExchID, "1,2,3");
  EXPECT_EQ(loaded.m_strNewsID, "N1");
  EXPECT_EQ(loaded.m_strLastAuthTime, "20261216093000");
  EXPECT_EQ(loaded.m_strDefExch, "1,3");
  EXPECT_EQ(loaded.m_strDefExchPush, "3");
  EXPECT_EQ(loaded.m_strUserIDFull, "QOZ-0001");
  // Loading also fills a second copy of the user id, and likewise the shown message number starts
  // at the stored one.
  EXPECT_EQ(loaded.m_strSavedUserIDFull, "QOZ-0001");
  EXPECT_EQ(loaded.m_strServerTime, "");
  EXPECT_EQ(loaded.m_strAutoLogoutTime, "");
  EXPECT_EQ(loaded.m_strTradeFutOptPass, "fo-Secret-2");
  EXPECT_EQ(loaded.m_nSysMsgSeq, 42);
  EXPECT_EQ(loaded.m_nSysMsgSeqShown, 42);
  EXPECT_EQ(loaded.m_nAutoPro, 1);
  EXPECT_EQ(loaded.m_nShowPopup, 0);
  EXPECT_EQ(loaded.GetActReportStyle(), 3);
  EXPECT_EQ(loaded.GetLoginInfoInt19(), 7);
  EXPECT_EQ(loaded.GetLoginInfoInt20(), 2);
  EXPECT_EQ(loaded.GetLoginInfoInt21(), 0);
  EXPECT_EQ(loaded.GetLoginInfoInt22(), 0);
  EXPECT_EQ(loaded.GetLoginInfoInt18(), 5);
  // The mode is worked out again from the loaded m_nAutoRT of 0.
  EXPECT_EQ(loaded.m_nRTMode, 1);
  const CTradeLoginSetting& lt = loaded.m_tradeLoginSetting;
  EXPECT_EQ(lt.m_strTradePID, "A123456789");
  EXPECT_EQ(lt.m_strTradeIVACNO, "9800123");
  EXPECT_EQ(lt.m_strTradeFOID, "F001");
  EXPECT_EQ(lt.m_strTradeGenID, "gen");
  EXPECT_EQ(lt.m_strTradePWD, "trade-Secret-3");
  EXPECT_EQ(lt.m_strTradeBID, "9800");
  EXPECT_EQ(lt.m_strTradeFutOptPass, "fo-Secret-2");
  EXPECT_EQ(lt.m_nTradeMethod, 2);
  // This test never sets the flag; it is on by default, and the account fields above are stored
  // because of it.
  EXPECT_EQ(lt.m_nTradeRemAcc, 1);
  EXPECT_EQ(lt.m_nTradeFutOptContinue, 1);
  EXPECT_EQ(lt.m_nTradeKeepPass, 1);
  EXPECT_EQ(lt.m_nTradeKeepFutOptPass, 1);
  EXPECT_EQ(lt.m_strLoginSerial, "-01");
  CProxySetting lp;
  loaded.GetProxySetting(lp);
  EXPECT_EQ(lp.m_nAutoProxy, 0);
  EXPECT_EQ(lp.m_strProxyIP, "10.0.0.8");
  EXPECT_EQ(lp.m_nProxyPort, 3128);
  EXPECT_EQ(lp.m_nAuthProxy, 1);
  EXPECT_EQ(lp.m_strAuthID, "proxyuser");
  EXPECT_EQ(lp.m_strAuthPwd, "proxy-Secret-4");
  EXPECT_EQ(lp.m_nAutoRT, 0);
  EXPECT_EQ(lp.m_nNonAutoRTOption, 0);

  // The seal key is the user's alone.
  struct stat st {};
  ASSERT_EQ(::stat((QoTestScratch() / "home/.config/qozRuvo/protect.key").c_str(), &st), 0);
  // The mask removes the file type bits, which leaves read and write for the owner and nothing for
  // others.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

// Missing values are treated in two ways: the name keeps what the field held, while the numbers
// and the default exchanges are given their defaults.
TEST_F(LoginInfoTest, AnEmptyRegistryLoadsTheDefaults) {
  CLoginInfo info;
  info.m_strName = "kept";
  info.SerializeRegistry(1);
  EXPECT_EQ(info.m_strName, "kept") << "a missing value leaves the field";
  EXPECT_EQ(info.m_nSysMsgSeq, 0);
  EXPECT_EQ(info.m_nAutoPro, 0);
  EXPECT_EQ(info.m_nShowPopup, 1);
  EXPECT_EQ(info.GetActReportStyle(), 1);
  EXPECT_EQ(info.GetLoginInfoInt19(), 12);
  EXPECT_EQ(info.GetLoginInfoInt20(), 0);
  EXPECT_EQ(info.GetLoginInfoInt21(), 1);
  EXPECT_EQ(info.GetLoginInfoInt22(), 1);
  EXPECT_EQ(info.m_strDefExch, CMgrMv::GetDefaultExchanges());
  // Without this check the comparison above would also pass if both texts were empty.
  EXPECT_FALSE(info.m_strDefExch.empty());
  EXPECT_EQ(info.m_tradeLoginSetting.m_nTradeRemAcc, 1);
  EXPECT_EQ(info.m_proxySetting.m_nAutoProxy, 1);
  EXPECT_EQ(info.m_proxySetting.m_nAutoRT, 1);
  EXPECT_EQ(info.m_proxySetting.m_nNonAutoRTOption, 1);
  EXPECT_EQ(info.m_nRTMode, 0);
}

// The text is decoded in groups of four. A bad group is skipped and the rest still counts, but a
// length that is not a multiple of four rejects the whole text. When nothing can be decoded, the
// field keeps its value.
TEST_F(LoginInfoTest, StoredBase64IsReadLeniently) {
  struct Case {
    const char* stored;
    const char* name;  // the loaded Name; "kept" when the field stays
  } cases[] = {
      {"QQ==", "A"},                             // one letter
      {"QQ=", "kept"},                           // length not a multiple of four
      {"QUJD", "ABC"},     {"Q!==QUJD", "ABC"},  // a group with a foreign character is skipped
      {"QQ=AQUJD", "ABC"},                       // padding inside a group
      {"QQBC", "A"},                             // "A\0B": ends at the zero byte
      {"", "kept"},        {"!!!!", "kept"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    SetText("Name", c.stored);
    // A new record for each case keeps a name loaded earlier from passing as the result of this
    // one.
    CLoginInfo info;
    info.m_strName = "kept";
    info.SerializeRegistry(1);
    EXPECT_EQ(info.m_strName, c.name);
  }
}

// Loading accepts the unsealed form and saving writes the sealed one, so an old setting is
// converted by its first load and save.
TEST_F(LoginInfoTest, CredentialsInPlainBase64AreAcceptedAndSealedAtTheNextSave) {
  SetText("Password", B64("old-plain"));
  CLoginInfo info;
  info.SerializeRegistry(1);
  EXPECT_EQ(info.m_strPassword, "old-plain");
  info.SerializeRegistry(0);
  EXPECT_NE(Text("Password"), B64("old-plain"));
  CLoginInfo again;
  again.SerializeRegistry(1);
  EXPECT_EQ(again.m_strPassword, "old-plain");

  // A seal that was changed does not open: the field keeps its value.
  std::string stored = Text("Password");
  // The new character is sure to differ: an 'A' becomes 'B' and anything else becomes 'A'.
  stored[stored.size() / 2] = stored[stored.size() / 2] == 'A' ? 'B' : 'A';
  SetText("Password", stored);
  CLoginInfo tampered;
  tampered.m_strPassword = "before";
  tampered.SerializeRegistry(1);
  // The damaged text is not taken as plain Base64 either, so it cannot get in by the path for
  // unsealed passwords.
  EXPECT_EQ(tampered.m_strPassword, "before");
}

TEST_F(LoginInfoTest, WithoutRememberedAccountOnlyPasswordAndBranchAreKept) {
  // Stored beforehand to tell "not written" from "written empty": the save must leave this text
  // alone although the setting holds "-new".
  SetText("LoginSerial", "-untouched");
  CLoginInfo info;
  CTradeLoginSetting& t = info.m_tradeLoginSetting;
  t.m_nTradeRemAcc = 0;
  t.m_strTradePID = "A123456789";
  t.m_strTradeIVACNO = "9800123";
  t.m_strTradeFOID = "F001";
  t.m_strTradeGenID = "gen";
  t.m_strTradePWD = "tp";
  t.m_nTradeKeepPass = 1;
  t.m_strTradeBID = "9800";
  t.m_strTradeFutOptPass = "fo-trade";
  t.m_strLoginSerial = "-new";
  t.m_nTradeMethod = 8;
  // The trade setting is saved by itself first; the whole record follows further down, because it
  // holds a futures password of its own that must be dropped too.
  t.SerializeRegistry(0);
  for (const char* name :
       {"TradePID", "TradeIVACNO", "TradeFOID", "TradeGenID", "TradeFutOptPass"}) {
    SCOPED_TRACE(name);
    // The value may be missing or empty; either way nothing of the account is left.
    EXPECT_TRUE(!HasValue(name) || Text(name).empty()) << Text(name);
  }
  EXPECT_EQ(Text("TradeBID"), B64("9800"));
  // The password is sealed, so the test can only ask for some text here; the load at the end shows
  // that it is the right one.
  EXPECT_NE(Text("TradePWD"), "");
  EXPECT_EQ(Text("LoginSerial"), "-untouched");
  EXPECT_EQ(Number("TradeRemAcc"), 0);
  EXPECT_EQ(Number("TradeMethod"), 8);

  // The record's own futures password goes with the account as well: it is not kept.
  info.m_strTradeFutOptPass = "fo-record";
  info.SerializeRegistry(0);
  EXPECT_FALSE(HasValue("TradeFutOptPass"));
  CLoginInfo loaded;
  loaded.SerializeRegistry(1);
  EXPECT_EQ(loaded.m_strTradeFutOptPass, "");
  EXPECT_EQ(loaded.m_tradeLoginSetting.m_strTradePWD, "tp");
  EXPECT_EQ(loaded.m_tradeLoginSetting.m_strTradePID, "") << "not remembered";
  // The registry still holds "-untouched", but the load passes over it while the account is not
  // remembered.
  EXPECT_EQ(loaded.m_tradeLoginSetting.m_strLoginSerial, "") << "read only with the account";
}

// A password is on disk only while its keep choice is on: a save with the choice off writes none
// and empties one kept before, also when this session never held it.
TEST_F(LoginInfoTest, PasswordsAreStoredOnlyWhileTheUserKeepsThem) {
  // This record keeps both passwords. Saving it again before a case puts them back, so an empty
  // value afterwards is the work of that case's save.
  CLoginInfo before;
  before.m_tradeLoginSetting.m_nTradeKeepPass = 1;
  before.m_tradeLoginSetting.m_nTradeKeepFutOptPass = 1;
  before.m_tradeLoginSetting.m_strTradePWD = "trade-kept";
  before.m_tradeLoginSetting.m_strTradeFutOptPass = "fo-kept";
  before.m_strTradeFutOptPass = "fo-record";
  before.SerializeRegistry(0);
  ASSERT_NE(Text("TradePWD"), "");
  ASSERT_NE(Text("TradeFutOptPass"), "");

  struct Case {
    const char* what;
    const char* password;  // held by the session; empty: none typed
    int keepPass, keepFutOpt;
    bool tradeKept, futOptKept;
  } cases[] = {
      {"both off, typed now", "typed", 0, 0, false, false},
      {"both off, none typed", "", 0, 0, false, false},
      {"password kept only", "typed", 1, 0, true, false},
      {"futures password kept only", "typed", 0, 1, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    before.SerializeRegistry(0);  // both kept again
    CLoginInfo info;
    info.m_tradeLoginSetting.m_strTradePWD = c.password;
    info.m_tradeLoginSetting.m_strTradeFutOptPass = c.password;
    // The futures password is held by the record and by its trade setting, and both go to the same
    // stored value. Both are filled, so a save that took the choice into account for one of them
    // alone would show.
    info.m_strTradeFutOptPass = c.password;
    info.m_tradeLoginSetting.m_nTradeKeepPass = c.keepPass;
    info.m_tradeLoginSetting.m_nTradeKeepFutOptPass = c.keepFutOpt;
    info.SerializeRegistry(0);
    // Text is compared by emptiness because a sealed password has no fixed form to compare with.
    EXPECT_EQ(Text("TradePWD").empty(), !c.tradeKept);
    EXPECT_EQ(Text("TradeFutOptPass").empty(), !c.futOptKept);
  }
}

// A first text without digits reads as 1, like a missing one, and not as 0. The mode becomes 1 for
// a stored "0" and stays 0 for "2". For the second text "1" and a missing value give 1, while "5"
// and "-1" give 0.
TEST_F(LoginInfoTest, TransportChoicesFromStoredTexts) {
  struct Case {
    const char* autoRT;  // nullptr: missing
    const char* nonAutoRT;
    int wantAutoRT, wantRTMode, wantNonAutoRT;
  } cases[] = {
      {"auto", "1", 1, 0, 1},  // a word without digits
      {"0", "1", 0, 1, 1},    {"2", "0", 2, 0, 0},  {nullptr, nullptr, 1, 0, 1},
      {"1", "5", 1, 0, 0},    {"1", "-1", 1, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.autoRT ? c.autoRT : "(missing)");
    CWinApp& app = m_app;
    // A null entry name deletes the whole section, so nothing from the case before remains. The
    // row with both values missing depends on it.
    app.WriteProfileString("Settings", nullptr, nullptr);
    if (c.autoRT) SetText("AutoRT", B64(c.autoRT));
    if (c.nonAutoRT) SetText("NonAutoRTOption", B64(c.nonAutoRT));
    CLoginInfo info;
    // The 7 is expected in no row, which shows that the load sets this field even when nothing is
    // stored.
    info.m_proxySetting.m_nAutoRT = 7;
    info.SerializeRegistry(1);
    EXPECT_EQ(info.m_proxySetting.m_nAutoRT, c.wantAutoRT);
    EXPECT_EQ(info.m_nRTMode, c.wantRTMode);
    EXPECT_EQ(info.m_proxySetting.m_nNonAutoRTOption, c.wantNonAutoRT);
  }
}

TEST_F(LoginInfoTest, AutomaticUserNameIsTrimmedAndKeepsALoadedPassword) {
  SetText("Password", B64("own-pw"));
  SetText("AutoPro", "1");  // a text, not a number: counts as absent
  // The automatic name lies in the section "Qov", not with the other settings. Blanks and tabs
  // around it are removed.
  SetText("UserAuto", "  guest01 \t", "Qov");
  CLoginInfo info;
  info.SerializeRegistry(1);
  EXPECT_EQ(info.m_strName, "guest01");
  EXPECT_EQ(info.m_strPassword, "own-pw");
  // The value 2 marks an automatic user. It comes from UserAuto, because the stored AutoPro text
  // is ignored.
  EXPECT_EQ(info.m_nAutoPro, 2);
  // An automatic user is not saved as an automatic login.
  info.SerializeRegistry(0);
  EXPECT_EQ(Number("AutoPro"), 0);
}

// These calls both read and write: a mode flag, a value of -1 or an empty text selects reading,
// and other arguments are stored and handed back.
TEST_F(LoginInfoTest, RealTimeMessageValues) {
  CLoginInfo info;
  SetText("RTMsgReaded", "a 1 X;;b 2 Y;");
  std::vector<std::string> read = {"stale"};
  info.SerializeReadMessages(read, 1);
  // The list is replaced, so "stale" goes, and the empty entries between and after the semicolons
  // are dropped. Writing it back therefore gives a text without the extra separators.
  EXPECT_EQ(read, (std::vector<std::string>{"a 1 X", "b 2 Y"}));
  info.SerializeReadMessages(read, 0);
  EXPECT_EQ(Text("RTMsgReaded"), "a 1 X;b 2 Y");

  // A value never stored reads as 0, so a caller cannot tell it from a stored 0. The numbers are
  // kept by source name, which is why "OTHER" still reads 0 after "SRC" was set.
  EXPECT_EQ(info.RTMsgValue("SRC", -1), 0);
  EXPECT_FALSE(HasValue("RTMsg-SRC")) << "reading writes nothing";
  EXPECT_EQ(info.RTMsgValue("SRC", 17), 17);
  EXPECT_EQ(info.RTMsgValue("SRC", -1), 17);
  EXPECT_EQ(info.RTMsgValue("OTHER", -1), 0);

  EXPECT_EQ(info.ForceLogoutTime(""), "");
  EXPECT_EQ(info.ForceLogoutTime("20261216 093000"), "20261216 093000");
  EXPECT_EQ(info.ForceLogoutTime(""), "20261216 093000");
}

TEST_F(LoginInfoTest, AccessorsNeverClearAndValueMapSkipsEmptyEntries) {
  CLoginInfo info;
  EXPECT_EQ(info.ServerTime("20261216-090000"), "20261216-090000");
  // An empty argument means "read", so these accessors cannot be used to empty a field.
  EXPECT_EQ(info.ServerTime(""), "20261216-090000");
  EXPECT_EQ(info.DefExch(), "");
  // An entry needs both a name and a value, so just A is kept.
  info.SetValueMap({{"A", "1"}, {"B", ""}, {"", "x"}});
  std::map<std::string, std::string> out = {{"old", "v"}};
  // The caller's map is replaced and not added to, which is why "old" is gone afterwards.
  info.GetValueMap(out);
  EXPECT_EQ(out, (std::map<std::string, std::string>{{"A", "1"}}));
}

}  // namespace
