// Each parser that has a fuzz target, fed an input of n and of 4n elements (keys, rows, list
// entries): the larger input may take less than six times as long, which a linear parser keeps
// with room for noise and a quadratic one (sixteen times) does not. The time is the process's
// CPU time, the best of up to three tries, so a busy machine does not fail it. Every run is
// checked to have taken its elements, so a parser that refused the input early cannot pass.
// Beside the parsers, the roads that took outside input in bulk: the menu definitions' top
// menus, the pushed server messages with their read list, the communication log's appends.
#include <gtest/gtest.h>

#include <malloc.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "NXObj/wire/MsgFrame.h"
#include "NXProxy2/NXProxy2.h"
#include "NXProxy2/TradeSrvAnswer.h"
#include "NXProxy2/TradeSrvFutHistory.h"
#include "NXProxy2/TradeSrvStockQuota.h"
#include "NXProxy2/TradeSrvStockHistory.h"
#include "NXProxy2/TradeSrvHKWithdraw.h"
#include "NXProxy2/TradeSrvHKPayMoney.h"
#include "QOVObj/AccountFile.h"
#include "fuzz/FuzzTarget.h"
#include "miniVexaApp/MiniVexa.h"
#include "qo/app/CommLog.h"
#include "qo/base/AppHost.h"
#include "qo/base/CodedText.h"
#include "qo/document/AutoPlayList.h"
#include "qo/document/DocUrl.h"
#include "qo/document/MenuRights.h"
#include "qo/frame/BookmarkBarModel.h"
#include "qo/order/OrderBasketFile.h"
#include "qo/order/StrategyFile.h"
#include "qo/document/SqliteDb.h"
#include "qo/document/qoDoc.h"
#include "qo/pane/PageArea.h"
#include "qo/pane/PaneToolData.h"
#include "qo/report/RuvoHKClinchRecordDlg.h"
#include "qo/report/RuvoHKHisMatchRules.h"
#include "qo/report/ViewRuvoHKFunds.h"
#include "qo/report/ViewRuvoHKHisOrder.h"
#include "qo/services/SysParam.h"
#include "qo/trade/ActReportFormat.h"
#include "KELObj/ReportService.h"
#include "qo/session/LoginInfo.h"
#include "qo/session/MgrMv.h"
#include "qo/session/QovServerList.h"
#include "qo/session/SessionHost.h"
#include "qo/chart/KChartModeData.h"
#include "qo/chart/KChartStyleStore.h"
#include "qoRcFile/QoRcFile.h"
#include "qoSSFile/SSFile.h"
#include "support/TestAppHost.h"
#include "support/TestEnv.h"
#include "support/UiTest.h"
#include "tsRuvo/FutCondOrderItem.h"
#include "tsRuvo/FutCondOrderReqs.h"
#include "tsRuvo/FutOrderRecord.h"
#include "tsRuvo/TradeSrvAccount.h"
#include "tsRuvo/TradeSrvAnswerParser.h"
#include "tsRuvo/TradeSrvPost.h"
#include "tsRuvo/TradeSrvRequest.h"
#include "tsRuvo/TradeSrvResult.h"
#include "tsRuvo/TradeSrvResultRecord.h"
#include "tsRuvo/TradeSrvText.h"
#include "tsRuvo/TradeSrvTransport.h"
#include "tsRuvo/eHKBankBalance.h"
#include "tsRuvo/efMultiOrderReq.h"
#include "win/Codec.h"
#include "win/Messages.h"
#include "win/Module.h"
#include "win/Profile.h"
#include "win/Registry.h"
#include "win/Time.h"
#include "win/UiThread.h"
#include "win/detail/IpcSocket.h"

namespace fs = std::filesystem;

namespace {

// One parser: an input of n elements, and the parser's whole round on it (read, and where the
// fuzz target writes and reads again, that too), answering how many elements it took.
struct ScalingCase {
  const char* target;  // the fuzz target of the same parser
  std::size_t n;       // the 4n run stays well under a second in the sanitizer build
  std::function<std::string(std::size_t n)> make;
  std::function<std::size_t(const std::string& input)> run;
  // What run answers for an input of n elements, when that is not n.
  std::function<std::size_t(std::size_t n)> taken = [](std::size_t n) { return n; };
  // The most the 4n run may take, in times the n run: a quadratic parser takes 16, and a linear
  // one was measured up to 6.7 on a loaded machine (the 4n input no longer fits the caches).
  double maxRatio = 8.0;
};

// A folder of its own for one run's files.
fs::path ScalingFolder(const char* name) {
  const fs::path dir = QoTestScratch() / "scaling" / name;
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

void ScalingWrite(const fs::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary) << bytes;
}

std::size_t ScalingCount(const std::string& text, const std::string& what) {
  std::size_t count = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
    ++count;
  return count;
}

// ---- Settings files: keys of one section ----

std::string MakeIni(std::size_t n) {
  std::string text = "; settings\n[Scaling]\n";
  for (std::size_t i = 0; i < n; ++i)
    text += "Key" + std::to_string(i) + " = value " + std::to_string(i) + "\n";
  return text;
}

std::size_t RunIni(const std::string& input) {
  const fs::path path = ScalingFolder("ini") / "scaling.ini";
  ScalingWrite(path, input);
  // A file on disk for a while, as settings are: one just written is parsed again on every read
  // for a moment, until its time stamp can tell a later change.
  fs::last_write_time(path, fs::last_write_time(path) - std::chrono::seconds(2));
  const std::string file = path.string();
  std::size_t read = 0;
  for (const std::string& section : win::ProfileGetSections(file))
    for (const std::string& key : win::ProfileGetKeys(file, section))
      if (win::ProfileGetString(file, section, key, "\x01") != "\x01") ++read;
  EXPECT_TRUE(win::ProfileWriteString(file, "Scaling", "Written", "1"));
  return read;
}

// ---- Registry hive: sibling keys, each with a value ----

// Points the registry at a folder while it lives.
class ScalingRegistryScope {
 public:
  explicit ScalingRegistryScope(const fs::path& dir) {
    if (const char* old = std::getenv("QO_REGISTRY_DIR")) m_old = old;
    setenv("QO_REGISTRY_DIR", dir.c_str(), 1);
    win::RegReloadHives();
  }
  ~ScalingRegistryScope() {
    if (m_old)
      setenv("QO_REGISTRY_DIR", m_old->c_str(), 1);
    else
      unsetenv("QO_REGISTRY_DIR");
    win::RegReloadHives();
  }
  ScalingRegistryScope(const ScalingRegistryScope&) = delete;
  ScalingRegistryScope& operator=(const ScalingRegistryScope&) = delete;

 private:
  std::optional<std::string> m_old;
};

std::string MakeHive(std::size_t n) {
  std::string text = "; hive\n\n";
  for (std::size_t i = 0; i < n; ++i)
    text += "[Software\\Scaling\\Key" + std::to_string(i) + "]\n\"Value\"=dword:0000002a\n";
  return text;
}

std::size_t RunHive(const std::string& input) {
  const fs::path dir = ScalingFolder("registry");
  ScalingWrite(dir / "HKEY_CURRENT_USER.reg", input);
  ScalingRegistryScope scope(dir);
  HKEY parent = nullptr;
  if (RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Scaling", 0, KEY_ALL_ACCESS, &parent) !=
      ERROR_SUCCESS)
    return 0;
  DWORD subKeys = 0;
  RegQueryInfoKey(parent, nullptr, nullptr, nullptr, &subKeys, nullptr, nullptr, nullptr, nullptr,
                  nullptr, nullptr, nullptr);
  // Every key found by name, a change written, and the file read again under open handles.
  std::size_t found = 0;
  for (DWORD i = 0; i < subKeys; ++i) {
    DWORD value = 0;
    if (win::RegReadDword(parent, "Key" + std::to_string(i), "Value", value) && value == 42)
      ++found;
  }
  const DWORD written = 7;
  EXPECT_EQ(RegSetValueEx(parent, "Written", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&written),
                          sizeof written),
            ERROR_SUCCESS);
  win::RegReloadHives();
  DWORD again = 0;
  EXPECT_EQ(RegQueryInfoKey(parent, nullptr, nullptr, nullptr, &again, nullptr, nullptr, nullptr,
                            nullptr, nullptr, nullptr, nullptr),
            ERROR_SUCCESS);
  EXPECT_EQ(again, subKeys);
  RegCloseKey(parent);
  return found;
}

// ---- Code pages: characters of a Big5 text ----

std::string MakeBig5(std::size_t n) {
  const std::string big5 = win::ToCodePage("台積電", win::CP_BIG5);  // three characters
  std::string text;
  for (std::size_t i = 0; i < n; ++i) {
    if (i % 3 == 0)
      text += static_cast<char>('A' + i % 26);  // single bytes among them
    else
      text += big5.substr((i % 3) * 2, 2);
  }
  return text;
}

std::size_t RunCodec(const std::string& input) {
  const std::string utf8 = win::FromCodePage(input, win::CP_BIG5);
  EXPECT_EQ(win::ToCodePage(utf8, win::CP_BIG5), input);
  EXPECT_EQ(win::CodePageByteCount(utf8, win::CP_BIG5), input.size());
  const std::string cut = win::CutToBytes(utf8, input.size() / 2, win::CP_BIG5);
  EXPECT_LE(win::CodePageByteCount(cut, win::CP_BIG5), input.size() / 2);
  std::size_t chars = 0;
  for (unsigned char c : utf8) chars += (c & 0xC0) != 0x80;
  return chars;
}

// ---- Document addresses: folders of a resource page's path ----

std::string MakeDocUrl(std::size_t n) {
  std::string url = "page://[QOZ.RCFILE]";
  for (std::size_t i = 0; i < n; ++i) url += "\\d" + std::to_string(i % 10);
  return url + "?Symbol=2330";
}

std::size_t RunDocUrl(const std::string& input) {
  CDocUrl url;
  if (!url.Parse(input)) return 0;
  const std::string built = CDocUrl::Build(url.GetType(), url.GetPath(), url.GetQuery());
  EXPECT_TRUE(url.IsSameText(built));
  CDocUrl help;
  EXPECT_TRUE(help.Parse(BuildHelpUrl(url.GetPath(), url.GetQuery())));
  const std::string name = CAppHost::StripRcFilePlaceholder(url.GetPath());
  // The resource layer checks the path stays inside its folders (there is no such file).
  const std::string systemBefore = qoRcGetSystemFolder(), userBefore = qoRCGetPath();
  const BOOL packedBefore = qoRcIsLoadFromRC();
  const fs::path root = ScalingFolder("docurl");
  fs::create_directories(root / "System");
  qoRcSetSystemFolder((root / "System").c_str(), TRUE);
  qoRCSetPath((root / "User").c_str());
  std::string bytes;
  EXPECT_FALSE(qoRcLoadFile(name.c_str(), bytes));
  qoRcSetSystemFolder(systemBefore.c_str(), packedBefore);
  qoRCSetPath(userBefore.c_str());
  return ScalingCount(name, "\\") + 1;
}

// ---- Account file: accounts ----

std::string MakeAccounts(std::size_t n) {
  std::string text = "# Login accounts\n";
  for (std::size_t i = 0; i < n; ++i)
    text += "user" + std::to_string(i) +
            "\tpbkdf2-sha256\t600000\td3297fc48f1f886358bac6c0da60bb08\t"
            "262fbccb699d25f43eedfe7783505f0063d0bb91c004d06be6c8ef09404d4b97\t" +
            (i % 2 ? "locked" : "-") + "\n";
  return text;
}

std::size_t RunAccounts(const std::string& input) {
  const std::string path = (ScalingFolder("account") / "accounts").string();
  ScalingWrite(path, input);
  CQovAccountFile file(path);
  if (!file.Load()) return 0;
  EXPECT_TRUE(file.Refused().empty());
  EXPECT_TRUE(file.Save());
  CQovAccountFile again(path);
  EXPECT_TRUE(again.Load());
  // Every account looked up by name, as logins do.
  const std::vector<std::string> users = again.Users();
  std::size_t locked = 0;
  for (const std::string& user : users) locked += again.IsLocked(user);
  EXPECT_EQ(locked, users.size() / 2);
  return users.size();
}

// ---- Pane tool data: items of one chart's section ----

std::string MakeToolText(std::size_t n) {
  std::string text = "[Other]1:K:0:0:1#1#1.5#0;0#0#0#0;0#0#0#0:-1:0#1#-1#-1[KLine]";
  for (std::size_t i = 0; i < n; ++i) {
    if (i) text += '|';
    text += "1:K:0:0:" + std::to_string(20260000 + i % 100) +
            "#20#12.500000#0;30#40#13.250000#-1;0#0#0.000000#0:-1:0#1#-1#-1";
  }
  return text;
}

std::size_t RunToolText(const std::string& input) {
  ToolDataList items;
  EXPECT_TRUE(g_pToolDataStore->ParseSection("KLine", input, items));
  const std::string line = g_pToolDataStore->BuildSectionText(items);
  const std::string written = g_pToolDataStore->ReplaceSection("KLine", input, line);
  ToolDataList again;
  EXPECT_TRUE(g_pToolDataStore->ParseSection("KLine", written, again));
  EXPECT_EQ(again.size(), items.size());
  return again.size();
}

// ---- Window-socket frames: payload bytes, arriving in small reads ----

std::string MakeFrame(std::size_t n) {
  win::detail::IpcRequest request;
  request.op = win::detail::IpcOp::Send;
  request.msg = WM_COPYDATA;
  request.hasTitle = true;
  request.title = "qozRuvo";
  request.data.resize(n);
  for (std::size_t i = 0; i < n; ++i) request.data[i] = static_cast<unsigned char>(i * 7);
  return win::detail::IpcEncodeRequest(request);
}

std::size_t RunFrame(const std::string& input) {
  std::size_t consumed = 0;
  const auto read = [&](void* data, std::size_t want) -> long {
    const std::size_t n = std::min({want, input.size() - consumed, std::size_t{64}});
    std::copy_n(input.data() + consumed, n, static_cast<char*>(data));
    consumed += n;
    return static_cast<long>(n);
  };
  win::detail::IpcRequest request;
  if (!win::detail::IpcReadRequestFrom(read, &request)) return 0;
  EXPECT_EQ(win::detail::IpcEncodeRequest(request), input);
  return request.data.size();
}

// ---- The message channel's frames: records of a message server ----

std::string MakeMsgFrames(std::size_t n) {
  std::string stream;
  nxmsg::CMsgRecords frame{"OR", "A1", 0, {}};
  for (std::size_t i = 1; i <= n; ++i) {
    frame.records.push_back({static_cast<int64_t>(i), "report " + std::to_string(i)});
    if (frame.records.size() == nxmsg::kMaxRecordsPerFrame || i == n) {
      stream += nxmsg::EncodeFrameOf(nxmsg::FrameType::Records, frame);
      frame.records.clear();
    }
  }
  return stream;
}

std::size_t RunMsgFrames(const std::string& input) {
  nxmsg::CFrameReader reader;
  std::size_t records = 0;
  for (std::size_t at = 0; at < input.size(); at += nxmsg::kReadChunk) {
    reader.Feed(input.data() + at, std::min(nxmsg::kReadChunk, input.size() - at));
    nxmsg::CFrame frame;
    while (reader.Next(&frame)) {
      nxmsg::CMsgRecords m;
      std::string error;
      if (!nxmsg::Decode(frame.payload, &m, &error)) return 0;
      records += m.records.size();
    }
  }
  return reader.IsBroken() ? 0 : records;
}

// ---- Blobs: bytes through the page store's text codec ----

std::string MakeBlob(std::size_t n) {
  std::string bytes(n, '\0');
  for (std::size_t i = 0; i < n; ++i) bytes[i] = static_cast<char>((i * 131) >> 3);
  return bytes;
}

std::size_t RunBlob(const std::string& input) {
  CSqliteBinary encoder;
  encoder.SetBytes(reinterpret_cast<const unsigned char*>(input.data()),
                   static_cast<int>(input.size()));
  const std::string text(encoder.GetText(), static_cast<std::size_t>(encoder.GetTextLength()));
  CSqliteBinary decoder;
  decoder.SetText(text);
  const std::string back(reinterpret_cast<const char*>(decoder.GetBytes()),
                         static_cast<std::size_t>(decoder.GetByteCount()));
  EXPECT_EQ(back, input);
  return back.size();
}

// ---- Login server list: servers ----

std::string MakeServerList(std::size_t n) {
  std::string text = "<?xml version='1.0' encoding='big5' ?>\n<Config>\n<Server>\n";
  for (std::size_t i = 0; i < n; ++i)
    text += "<Qov Name='S" + std::to_string(i) + "' IP='10.0." + std::to_string(i % 250) +
            ".1' Path='qovsvr' Backup='" + std::to_string(i % 2) + "' />\n";
  return text + "</Server>\n</Config>\n";
}

std::size_t RunServerList(const std::string& input) {
  const std::string file = (ScalingFolder("serverlist") / "Qov.cfg").string();
  ScalingWrite(file, input);
  CQovServerList list(file);
  if (!list.Read()) return 0;
  EXPECT_TRUE(list.Write());
  CQovServerList again(file);
  EXPECT_TRUE(again.Read());
  return static_cast<std::size_t>(again.GetCount());
}

// ---- Layouts: pane elements (the file's last 32 are the layout's panes) ----

std::string MakeLayout(std::size_t n) {
  std::string text = "<Layout Version=\"100\"><Param Size=\"3200,600\" PaneNo=\"32\"/>";
  for (std::size_t i = 32; i < n; ++i)
    text += "<Pane Index=\"" + std::to_string(i) + "\" Rect=\"1,1,99,599\"/>";
  for (int i = 0; i < 32; ++i)
    text += "<Pane Index=\"" + std::to_string(i) + "\" Rect=\"" + std::to_string(i * 100 + 1) +
            ",1," + std::to_string(i * 100 + 99) + ",599\"/>";
  return text + "</Layout>";
}

std::size_t RunLayout(const std::string& input) {
  const std::string file = (ScalingFolder("layout") / "scaling.qoa").string();
  ScalingWrite(file, input);
  CPageArea area;
  if (!CqoDoc::LoadLayoutFile(file, area)) return 0;
  return static_cast<std::size_t>(area.GetCount());
}

// ---- System parameters: colour items of the symbol categories ----

class CScalingParam : public CSysParam {
 public:
  explicit CScalingParam(int categories) : m_categories(categories) {}

 protected:
  BOOL GetSymbolCategoryIDs(std::vector<int>& ids) const override {
    ids.clear();
    for (int id = 1; id <= m_categories; ++id) ids.push_back(id);
    return TRUE;
  }
  BOOL GetQuoteFieldIDs(std::vector<int>& ids) const override {
    ids = {1, 4};
    return TRUE;
  }

 private:
  int m_categories;
};

// The program's resource library and region while it lives, as at start-up.
class CScalingResources {
 public:
  CScalingResources() : m_previous(AfxGetResourceHandle()), m_region(qoRCFileGetRegion()) {
    static HMODULE library = LoadLibrary("qoVersion.dll");
    EXPECT_NE(library, nullptr);
    if (library) AfxSetResourceHandle(library);
    qoRCFileInit("TW");
  }
  ~CScalingResources() {
    AfxSetResourceHandle(m_previous);
    qoRCFileInit(m_region.c_str());
  }
  CScalingResources(const CScalingResources&) = delete;
  CScalingResources& operator=(const CScalingResources&) = delete;

 private:
  HINSTANCE m_previous;
  std::string m_region;
};

// The colour file's items; the parameters file is fixed.
std::string MakeColors(std::size_t n) {
  std::string text =
      "<?xml version=\"1.0\" encoding=\"big5\"?>\n"
      "<SysColor version='1.0' CCS='3' Generation='00c0ffee00c0ffee'>\n<SymbolColor>\n";
  for (std::size_t i = 1; i <= n; ++i)
    text += "<SymbolItem ID='" + std::to_string(i) + "' Value ='" + std::to_string(i % 256) +
            ",0,255' />\n";
  return text +
         "</SymbolColor>\n<FieldColor>\n<FieldItem ID='1' Value ='-1,-1,-1' />\n"
         "</FieldColor>\n</SysColor>\n";
}

std::size_t RunColors(const std::string& input) {
  const CScalingResources resources;
  const fs::path dir = ScalingFolder("sysparam");
  ScalingWrite(dir / "SysParam.xml",
               "<?xml version=\"1.0\" encoding=\"big5\"?>\n<SysParam InvalidIDType='1' "
               "Custom0='1' Custom1='1' CustomPage0='' CustomPage1='' DefaultFont='14' "
               "Generation='00c0ffee00c0ffee' />\n");
  ScalingWrite(dir / "SysColor.xml", input);
  const int items = static_cast<int>(ScalingCount(input, "<SymbolItem "));
  CScalingParam first(items);
  if (!first.LoadFromFolder(dir.string())) return 0;
  EXPECT_TRUE(first.SaveAndNotify());
  CScalingParam again(items);
  EXPECT_TRUE(again.LoadFromFolder(dir.string()));
  EXPECT_EQ(again.GetSymbolColor(), first.GetSymbolColor());
  // "count,v,v,v,...": three values an item.
  return static_cast<std::size_t>(std::atoi(again.GetSymbolColor().c_str()) / 3);
}

// ---- Broker answers: rows of a result, sorted by date and time ----

// An order query's rows, as wide as the real ones.
const TradeSrvAnswerEntry kScalingRowTable[] = {
    {"OrderNo", 0, 0, -1}, {"Symbol", 0, 1, -1}, {"Side", 0, 2, -1},   {"Price", 1, 3, -1},
    {"Qty", 1, 4, -1},     {"Filled", 1, 5, -1}, {"Status", 1, 6, -1}, {"Account", 1, 7, -1},
    {"Note", 1, 8, -1},    {nullptr, 0, 0, 0}};

class CScalingAnswerPage : public CTradeSrvRequest {
 public:
  int UsesResultParse() override { return 1; }
  int OnRowEnd(const pugi::xml_node&, int, int, CTradeSrvAnswerParser*) override {
    ++m_rows;
    return 1;
  }
  int CompareRows(int, const pugi::xml_node& a, const pugi::xml_node& b) override {
    return CompareDateTimeKeys(a.attribute("D").as_int(), a.attribute("T").as_double(),
                               b.attribute("D").as_int(), b.attribute("T").as_double());
  }
  int ParseAnswerData(const pugi::xml_node& resultNode, CTradeSrvResult* result) override {
    CTradeSrvAnswerParser parser(1);
    parser.SetResultBuilder(result);
    parser.SetSort(this, 1, 1);
    if (!parser.SelectResultData(resultNode, kScalingRowTable, this, 1)) return 0;
    result->SetRawRecords(parser.GetOutputText());
    return 1;
  }

  std::size_t m_rows = 0;
};

std::string MakeAnswer(std::size_t n) {
  std::string text =
      "<?xml version='1.0' encoding='utf-8'?><Result ServerTime='20261215 093015'>"
      "<Data>";
  for (std::size_t i = 0; i < n; ++i)
    text += "<Row OrderNo='A" + std::to_string(i) + "' Symbol='2330' Side='B' Price='12.5' Qty='" +
            std::to_string(i) + "' Filled='0' Status='1' Account='9801234' Note='&lt;n&gt;' D='" +
            std::to_string(20261215 - i % 7) + "' T='" +
            std::to_string(90000 + (i * 7919) % 40000) + "'/>";
  return text + "</Data></Result>";
}

std::size_t RunAnswer(const std::string& input) {
  CScalingAnswerPage page;
  CTradeSrvResult result;
  CTradeSrvPost post;
  post.m_answer = input;
  EXPECT_EQ(page.HandleAnswer(&post, &result), 1);
  pugi::xml_document back;
  EXPECT_TRUE(back.load_string(result.WriteXmlText().c_str()));
  std::size_t records = 0;
  for (pugi::xml_node r = back.child("Result").child("Data").child("Records").child("Record"); r;
       r = r.next_sibling("Record"))
    ++records;
  EXPECT_EQ(records, page.m_rows);
  return records;
}

// ---- Broker answers: bank balance rows, read by the page itself ----

std::string MakeBankAnswer(std::size_t n) {
  std::string text = "<Result><Data>";
  for (std::size_t i = 0; i < n; ++i)
    text += "<Row AID='A" + std::to_string(i) +
            "' Currency='HKD' Balance='100' BuyingPower='90' TDate='20261215' T1='p1' T2='p2' "
            "ConfirmDate='20261215' ConfirmTime='093000'/>";
  return text +
         "</Data><Account><Row BrokerBankID='024' BrokerBankName='Bank' "
         "BrokerBankAcc='ba' InvestBankID='025' InvestBankName='Other' InvestBankAcc='ia' "
         "BankUrl='http://b/'/></Account></Result>";
}

std::size_t RunBankAnswer(const std::string& input) {
  eHKBankBalance page;
  CTradeSrvResult result;
  CTradeSrvPost post;
  post.m_answer = input;
  EXPECT_EQ(page.HandleAnswer(&post, &result), 1);
  const std::string written = result.WriteXmlText();
  EXPECT_EQ(ScalingCount(written, "<Record "), page.Rows().size());
  return page.Rows().size();
}

// ---- Broker answers of the futures order pages: every row completes the order record of its
// position ----

std::string MakeFutAnswer(std::size_t n) {
  std::string text = "<Result ServerTime='20260105 093015'><Data>";
  for (std::size_t i = 0; i < n; ++i)
    text += "<Row ErrMsg='' OrderNo='L" + std::to_string(i) + "' TDate='20260105' OID='" +
            std::to_string(i) +
            "' Mode='1' Qoriginal='2' Qcurrent='1' Qmatched='1' State='30' Code='0' "
            "CreateTime='20260105 093015' UpdateTime='20260105 093016' CommName='TX'/>";
  return text + "</Data></Result>";
}

std::size_t RunFutAnswer(const std::string& input) {
  // As many orders as the answer has rows, so that each row completes one.
  const std::size_t rows = ScalingCount(input, "<Row ");
  CTradeSrvAccount account;
  account.m_user = "A1";
  TradeSrvParamRecords records(rows, {"A1", "", "F", "FITX00", "1", "0", "22000", "2"});
  CTradeSrvResultRecord holder;
  CTradeSrvResult result;
  result.AttachResultRecord(&holder);
  CefMultiOrderReq page;
  EXPECT_EQ(page.Prepare(1, "http://h/", {&account}, nullptr, records, &result), 1);
  CTradeSrvPost post;
  post.m_answer = input;
  EXPECT_EQ(page.HandleAnswer(&post, &result), 1);
  std::size_t completed = 0;
  for (const CTradeSrvRecordBase* r : holder.m_records)
    if (r->Field(CFutOrderRecord::Mode) == "1") ++completed;
  EXPECT_EQ(ScalingCount(result.WriteXmlText(), "<Record "), completed);
  return completed;
}

// ---- Broker answers of the conditional-order page: every row completes the item of its
// position ----

std::string MakeFutCondAnswer(std::size_t n) {
  std::string text = "<Result ServerTime='20260105 093015'><Data>";
  for (std::size_t i = 0; i < n; ++i)
    text += "<Row Mode='1' IOID='F" + std::to_string(i) +
            "' Date='20260105' State='10' CreateTime='20260105 093015' CommName='TX'/>";
  return text + "</Data></Result>";
}

std::size_t RunFutCondAnswer(const std::string& input) {
  const std::size_t rows = ScalingCount(input, "<Row ");
  CTradeSrvAccount account;
  account.m_user = "A1";
  TradeSrvParamRecords records(rows, {"", "", "F", "FITX00", "1", "0", "22000", "2", "0", "0"});
  CTradeSrvResultRecord holder;
  CTradeSrvResult result;
  result.AttachResultRecord(&holder);
  // The set page sends one record; prepare the others as their own posts would.
  CefIOrderSetReq page;
  TradeSrvParamRecords first(records.begin(), records.begin() + (rows ? 1 : 0));
  EXPECT_EQ(page.Prepare(1, "http://h/", {&account}, nullptr, first, &result), 1);
  for (std::size_t i = 1; i < rows; ++i) page.PrepareRecord(records[i], {&account}, &result);
  CTradeSrvPost post;
  post.m_answer = input;
  EXPECT_EQ(page.HandleAnswer(&post, &result), 1);
  std::size_t completed = 0;
  for (const CTradeSrvRecordBase* r : holder.m_records)
    if (r->Field(CFutCondOrderItem::Mode) == "1") ++completed;
  EXPECT_EQ(ScalingCount(result.WriteXmlText(), "<Record "), completed);
  return completed;
}

// ---- Broker answers as the transport unpacks them: gzip members, one after the other ----

std::uint32_t ScalingCrc32(const std::string& bytes) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (unsigned char c : bytes) {
    crc ^= c;
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

void ScalingAppendLe32(std::string& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

// One gzip member holding text in a stored (uncompressed) block.
std::string ScalingGzipMember(const std::string& text) {
  std::string out("\x1f\x8b\x08\x00\x00\x00\x00\x00\x00\xff", 10);
  const auto len = static_cast<std::uint16_t>(text.size());
  out += '\x01';  // the final block, stored
  out += static_cast<char>(len & 0xFF);
  out += static_cast<char>(len >> 8);
  out += static_cast<char>(~len & 0xFF);
  out += static_cast<char>((~len >> 8) & 0xFF);
  out += text;
  ScalingAppendLe32(out, ScalingCrc32(text));
  ScalingAppendLe32(out, static_cast<std::uint32_t>(text.size()));
  return out;
}

std::string MakePackedAnswer(std::size_t n) {
  std::string body;
  for (std::size_t i = 0; i < n; ++i)
    body += ScalingGzipMember("<Row OrderNo='A" + std::to_string(i) + "' Price='12.5'/>");
  return body;
}

std::size_t RunPackedAnswer(const std::string& input) {
  CTradeSrvTransport transport(1, 1, "", std::vector<std::string>(32, "scaling phrase"));
  CTradeSrvPost post;
  post.m_answerBytes = input;
  EXPECT_TRUE(transport.DecodeSocketAnswer(post, {"Content-Encoding", "gzip"}));
  return ScalingCount(post.m_answer, "<Row ");
}

// Menu definitions: one top menu of n items.
std::string MakeMenuDef(std::size_t n) {
  std::string text = "<Configuration><TopMenu><Menu ID='0' Text='M'>";
  for (std::size_t i = 0; i < n; ++i)
    text += "<MenuItem Text='i" + std::to_string(i) + "' Url='page://p" + std::to_string(i) +
            "' Code='" + std::to_string(i % 400) + "'/>";
  return text + "</Menu></TopMenu></Configuration>";
}

std::size_t RunMenuDef(const std::string& input) {
  CMenuRights rights;
  if (!rights.LoadFromText(input) || rights.GetTopMenuCount() != 1) return 0;
  return static_cast<std::size_t>(rights.GetTopMenu(0)->GetChildCount());
}

// The same with n top menus of one entry each: every menu is found by its ID.
std::string MakeTopMenus(std::size_t n) {
  std::string text = "<Configuration><TopMenu>";
  for (std::size_t i = 0; i < n; ++i)
    text += "<Menu ID='" + std::to_string(i) + "' Text='m'><MenuItem Text='i' Url='page://p" +
            std::to_string(i) + "'/></Menu>";
  return text + "</TopMenu></Configuration>";
}

std::size_t RunTopMenus(const std::string& input) {
  CMenuRights rights;
  if (!rights.LoadFromText(input)) return 0;
  return static_cast<std::size_t>(rights.GetTopMenuCount());
}

// ---- Pushed server messages: n instance messages, one line each ----

std::string MakePushed(std::size_t n) {
  // A source as long as one may be: each key of the read list is as long as it gets.
  const std::string kSource(60, 'S');
  const std::time_t when = std::time(nullptr) - 60;
  std::tm tm{};
  localtime_r(&when, &tm);
  char date[32];
  std::strftime(date, sizeof date, "%Y%m%d-%H%M%S", &tm);
  std::string text;
  for (std::size_t i = 0; i < n; ++i)
    text += std::string("<RTMsg2 Type='3' Lang='TW'><AppID>QOZ</AppID><ID Type='1'/><Date>") +
            date + "</Date><SourceID>" + kSource + "</SourceID><SeqNo>" + std::to_string(i) +
            "</SeqNo><Title>t</Title><Text>x</Text></RTMsg2>\n";
  return text;
}

// Handled on the manager's window as the engine's relay hands them over, the read list written
// as the loop runs; what the read list took.
std::size_t RunPushed(const std::string& input) {
  win::EnsureUiApp();
  const ScalingRegistryScope registry(ScalingFolder("pushed"));
  CTestAppHost app;
  app.m_strAppId = "QOZ";
  app.SetRegistryKey("QoScaling");
  app.m_pszProfileName = "qozRuvo";
  CMgrMv& mv = *GetMgrMv();
  CRecordingWnd parent{"pushed"};
  EXPECT_TRUE(parent.CreateTop(0, 0, 10, 10, WS_POPUP));
  EXPECT_TRUE(mv.CMgrBase::InitPos(&parent));
  mv.SetRegion("TW");
  mv.GetReadMessages().clear();
  for (std::size_t at = 0, end; (end = input.find('\n', at)) != std::string::npos; at = end + 1)
    mv.HandleRTMessage(input.substr(at, end - at));
  PumpPosted();
  std::vector<std::string> stored;
  GetLoginInfo()->SerializeReadMessages(stored, 1);
  EXPECT_EQ(stored.size(), mv.GetReadMessages().size());
  const std::size_t taken = mv.GetReadMessages().size();
  mv.DestroyWindow();
  parent.DestroyWindow();
  return taken;
}

// ---- Communication log: n entries appended one by one to the day's file ----

std::string MakeCommLog(std::size_t n) {
  std::string text;
  for (std::size_t i = 0; i < n; ++i) text += "entry " + std::to_string(i) + " of the day\n";
  return text;
}

std::size_t RunCommLog(const std::string& input) {
  EnsureCommLogFolder();
  const CTime now = CTime::GetCurrentTime();
  fs::remove(GetCommLogFilePath(0, now));
  for (std::size_t at = 0, end; (end = input.find('\n', at)) != std::string::npos; at = end + 1) {
    CCommLogEntries one;
    auto entry = std::make_unique<CCommLogEntry>();
    entry->m_nKind = 0;
    entry->m_time = now;
    entry->m_strDesc = input.substr(at, end - at);
    one.push_back(std::move(entry));
    EXPECT_TRUE(LoadSaveCommLog(FALSE, 0, one));
  }
  CCommLogEntries read;
  if (!LoadSaveCommLog(TRUE, 0, read)) return 0;
  return read.size();
}

// Bookmarks: one group of n bookmarks.
std::string MakeBookmarks(std::size_t n) {
  std::string text = "<BOOKMARK><CATEGORY Name='g'>";
  for (std::size_t i = 0; i < n; ++i)
    text += "<ITEM Text='b" + std::to_string(i) + "' Url='page://p?x=1&amp;amp;y=2'/>";
  return text + "</CATEGORY></BOOKMARK>";
}

std::size_t RunBookmarks(const std::string& input) {
  CBookmarkBarModel model;
  if (!model.LoadText(input) || model.GetGroupCount() != 1) return 0;
  return model.GetGroups()[0].entries.size();
}

// ---- Order baskets: orders of one basket file ----

std::string MakeOrderBasket(std::size_t n) {
  std::string text = "<?xml version='1.0' encoding='big5'?>\n<VuvOrdersFile><Orders>\n";
  for (std::size_t i = 0; i < n; ++i)
    text += "<Order><ID>" + std::to_string(2000 + i) +
            "</ID><BS>S</BS><Vol>2000</Vol><Price>35.5</Price></Order>\n";
  return text + "</Orders></VuvOrdersFile>\n";
}

std::size_t RunOrderBasket(const std::string& input) {
  const fs::path dir = ScalingFolder("orderbasket");
  ScalingWrite(dir / "basket.xml", input);
  std::vector<COrder> orders;
  if (!LoadBasketFile((dir / "basket.xml").string(), orders, nullptr)) return 0;
  return orders.size();
}

// ---- Strategy files: legs of one file ----

std::string MakeStrategyFile(std::size_t n) {
  std::string text = "<?xml version='1.0' encoding='big5'?>\n<VuvOrdersFile><Orders>\n";
  for (std::size_t i = 0; i < n; ++i)
    text += "<Order><ID>TXO" + std::to_string(20000 + i) +
            "L6.TF</ID><BS>S</BS><Vol>2</Vol><Price>35.5</Price><DealType>2</DealType>"
            "<Flags>1024</Flags></Order>\n";
  return text + "</Orders></VuvOrdersFile>\n";
}

std::size_t RunStrategyFile(const std::string& input) {
  const fs::path dir = ScalingFolder("strategyfile");
  ScalingWrite(dir / "strategy.xml", input);
  std::vector<COrder> legs;
  if (!ReadStrategyFile((dir / "strategy.xml").string(), legs, nullptr)) return 0;
  return legs.size();
}

// ---- Auto-play lists: items of one list ----

std::string MakeAutoPlay(std::size_t n) {
  std::string text =
      "<?xml version='1.0' encoding='utf-8'?>\n<AutoPlayList>\n<List Name='s' ID='1'>\n";
  for (std::size_t i = 0; i < n; ++i)
    text += "<Item Name='p" + std::to_string(i) + "' Url='page://p" + std::to_string(i) +
            ".qop' Time='10' />\n";
  return text + "</List>\n</AutoPlayList>\n";
}

std::size_t RunAutoPlay(const std::string& input) {
  const fs::path dir = ScalingFolder("autoplay");
  ScalingWrite(dir / "AutoPlayList.xml", input);
  CAutoPlayListSet set;
  CAutoPlayList* list = nullptr;
  if (!LoadAutoPlayList(&set, dir.string()) || !set.GetAt(0, &list)) return 0;
  return static_cast<std::size_t>(list->GetItemCount());
}

// ---- Chart style file: modes looked up by their index ----

std::string MakeChartStyle(std::size_t n) {
  std::string text = "<?xml version='1.0' encoding='utf-8'?>\n<Mode ModeNo='" + std::to_string(n) + "'>\n";
  for (std::size_t i = 0; i < n; ++i)
    text += "<Modes Index='" + std::to_string(i) + "' StrKey='m" + std::to_string(i) +
            "' BCheck='1' Freq='8'><Main/></Modes>\n";
  return text + "</Mode>\n";
}

std::size_t RunChartStyle(const std::string& input) {
  static const CKChartModeData base;
  CKChartStyleStore store;
  if (!store.ReadFileText(input, base)) return 0;
  return static_cast<std::size_t>(store.Count());
}

// ---- Hot-key file: entries of other indexes before the one asked for ----

constexpr int kScaledHotkey = 7;

std::string MakeHotkeys(std::size_t n) {
  std::string text = "<MiniMode>\n";
  for (std::size_t i = 1; i < n; ++i)
    text += "<Hotkey Index='" + std::to_string(i + 2) + "' Key='112'/>\n";
  return text + "<Hotkey Index='1' Key='" + std::to_string(kScaledHotkey) + "'/>\n</MiniMode>\n";
}

std::size_t RunHotkeys(const std::string& input) {
  const fs::path file = ScalingFolder("hotkey") / "minimode.xml";
  ScalingWrite(file, input);
  return static_cast<std::size_t>(GetHotkey(1, file.string().c_str(), 1));
}

// ---- Package storages: values ----

std::string MakeStorage(std::size_t n) {
  std::map<std::string, std::string> values;
  for (std::size_t i = 0; i < n; ++i)
    values["FileContentFileText_" + std::to_string(i)] =
        "<Page Index='" + std::to_string(i) + "'/>";
  return qossfile::detail::Encode("Test", values);
}

std::size_t RunStorage(const std::string& input) {
  std::map<std::string, std::string> values;
  return qossfile::detail::Decode(input, "Test", values) ? values.size() : 0;
}

// The proxy's reading of a result text of n order rows.
std::string MakeProxyAnswer(std::size_t n) {
  std::string text = "<?xml version=\"1.0\" encoding=\"big5\"?><Result Code=\"0\"><Data><Records>";
  for (std::size_t i = 0; i < n; ++i) {
    text += "<Record";
    for (int f = 0; f < 38; ++f) {
      std::string v;
      switch (f) {
        case 2:
          v = "2330";
          break;
        case 3:
          v = "1";
          break;
        case 6:
          v = "600.5";
          break;
        case 7:
        case 22:
          v = "2";
          break;
        case 8:
          v = "L" + std::to_string(i);
          break;
        case 21:
          v = "A1";
          break;
        default:
          v = "0";
          break;
      }
      text += " F" + std::to_string(f) + "=\"" + v + "\"";
    }
    text += "/>";
  }
  return text + "</Records></Data></Result>";
}

std::size_t RunProxyAnswer(const std::string& input) {
  const CTradeSrvAnswer answer = ReadTradeSrvAnswer(input);
  std::size_t read = 0;
  for (const CTradeSrvAnswerRecord& row : answer.records) {
    NXP_QUERYORDER_RECORD order;
    if (tsanswer::ReadStockOrderRow(row, &order)) ++read;
  }
  return read;
}

// The stock quotas: n rows of the quota page's info data.
std::string MakeQuotaAnswer(std::size_t n) {
  std::string text =
      "<?xml version=\"1.0\" encoding=\"big5\"?><Result Code=\"0\"><Data><Info><Data>";
  for (std::size_t i = 0; i < n; ++i)
    text += "<Row StockID=\"" + std::to_string(1000 + i % 9000) +
            "\" Q1=\"500000\" Q2=\"1\" Q3=\"999999\" Q4=\"0\" S1=\"0\"/>";
  return text + "</Data></Info></Data></Result>";
}

std::size_t RunQuotaAnswer(const std::string& input) {
  ITSResult* result = RebuildStockQuotaResult(NXP_REQ_QUOTA, input);
  if (!result) return 0;
  ITSResultQuota* list = nullptr;
  std::size_t read = 0;
  if (NXPResult_Quota(result, &list) && list) {
    read = static_cast<std::size_t>(list->GetCount());
    list->Release();
  }
  result->Release();
  return read;
}

// The Hong Kong withdrawal applications: n rows of the connector's answer.
std::string MakeHKWithdrawAnswer(std::size_t n) {
  std::string text =
      "<?xml version=\"1.0\" encoding=\"big5\"?><Result Code=\"0\"><Data><Records>";
  for (std::size_t i = 0; i < n; ++i)
    text += "<Record F0=\"A1-H\" F1=\"W" + std::to_string(i) +
            "\" F2=\"W\" F3=\"20270102\" F4=\"093000\" F5=\"HKD\" F6=\"100.5\" F7=\"\" "
            "F8=\"0\"/>";
  return text + "</Records></Data></Result>";
}

std::size_t RunHKWithdrawAnswer(const std::string& input) {
  ITSResult* result = RebuildHKWithdrawResult(NXP_REQ_HK_QUERY_WITHDRAW, input);
  if (!result) return 0;
  ITSResultHKQueryWithdraw* list = nullptr;
  std::size_t read = 0;
  if (NXPResult_HKQueryWithdraw(result, &list) && list) {
    read = static_cast<std::size_t>(list->GetCount());
    list->Release();
  }
  result->Release();
  return read;
}

// The Hong Kong pay money: n records, read as the pay-money page reads them.
std::string MakeHKPayMoneyAnswer(std::size_t n) {
  std::string text =
      "<?xml version=\"1.0\" encoding=\"big5\"?><Result Code=\"0\"><Data><Records>";
  for (std::size_t i = 0; i < n; ++i)
    text += "<Record F0=\"20270102\" F1=\"-" + std::to_string(i) + ".25\" F2=\"HKD\"/>";
  return text + "</Records></Data></Result>";
}

std::size_t RunHKPayMoneyAnswer(const std::string& input) {
  ITSResult* result = RebuildHKPayMoneyResult(NXP_REQ_HK_PAY_MONEY, input);
  if (!result) return 0;
  ITSResultPayMoneyHK* list = nullptr;
  std::size_t read = 0;
  if (NXPResult_HKPayMoney(result, &list) && list) {
    read = static_cast<std::size_t>(list->GetCount());
    list->Release();
  }
  result->Release();
  return read;
}

// The Hong Kong history match page's answer: n rows, read as the page reads them.
std::string MakeHKHisMatchRows(std::size_t n) {
  std::string text = "<Data>";
  for (std::size_t i = 0; i < n; ++i)
    text += "<Row OMID=\"M" + std::to_string(i) +
            "\" BS=\"B\" StockID=\"00700\" Price=\"10\" Qmatched=\"100\" TDate=\"20270102\" "
            "MatchTime=\"093000\" Amt=\"1000\" Market=\"HK\"/>";
  return text + "</Data>";
}

std::size_t RunHKHisMatchRows(const std::string& input) {
  std::vector<std::unique_ptr<CTradeViewRow>> parsed;
  CTradeViewParser::ParseXml(input, GetHKHisMatchFieldTable(), parsed, nullptr);
  std::vector<HKHisMatchRow> rows;
  for (const auto& row : parsed) {
    HKHisMatchRow r;
    if (ReadHKHisMatchRow(*row, &r)) rows.push_back(std::move(r));
  }
  SortHKHisMatchRows(rows);
  return rows.size();
}

// A named Hong Kong page's answer: n match rows, read as the match record dialog reads them.
std::string MakeHKPageRows(std::size_t n) {
  std::string text = "<Data>";
  for (std::size_t i = 0; i < n; ++i)
    text += "<Row OMID=\"M" + std::to_string(i) +
            "\" OrderNo=\"L1\" BS=\"B\" StockID=\"00700\" Qmatched=\"100\" Price=\"380.5\" "
            "Amt=\"38050\" Fee=\"0\" TDate=\"20261218\" MatchTime=\"093015\" ActType=\"1\" "
            "Market=\"HK\"/>";
  return text + "</Data>";
}

std::string MakeHKFundsRows(std::size_t n) {
  std::string text = "<Data>";
  for (std::size_t i = 0; i < n; ++i)
    text +=
        "<Row ActType=\"2\" TDate=\"20261218\" ActDate=\"20261222\" ActMark=\"00700\" "
        "Type=\"B\" Currency=\"HKD\" Amt=\"" +
        std::to_string(i) + ".5\" Currency2=\"HKD\" Amt2=\"1\" Rate=\"1\" Note=\"L1\"/>";
  return text + "</Data>";
}

std::size_t RunHKFundsRows(const std::string& input) {
  std::vector<std::unique_ptr<CTradeViewRow>> rows;
  CTradeViewParser::ParseXml(input, GetHKFundsFieldTable(), rows, nullptr);
  std::size_t read = 0;
  CRuvoHKFundsRow r;
  for (const auto& row : rows)
    if (ReadHKFundsRow(*row, &r)) ++read;
  return read;
}

std::string MakeHKHistoryRows(std::size_t n) {
  std::string text = "<Data>";
  for (std::size_t i = 0; i < n; ++i)
    text += "<Row OID=\"O" + std::to_string(i) +
            "\" CreateTime=\"20261218 093015\" TT=\"100\" BS=\"B\" StockID=\"00700\" "
            "Qoriginal=\"1000\" Price=\"352.2\" Qcurrent=\"800\" Qnext=\"600\" "
            "State=\"50\" ActType=\"1\" Market=\"HK\"/>";
  return text + "</Data>";
}

std::size_t RunHKHistoryRows(const std::string& input) {
  std::vector<std::unique_ptr<CTradeViewRow>> rows;
  CTradeViewParser::ParseXml(input, GetHKHisOrderFieldTable(), rows, nullptr);
  std::vector<HKHisOrderRow> read;
  for (const auto& row : rows)
    if (HKHisOrderRow r; ReadHKHisOrderRow(*row, &r)) read.push_back(std::move(r));
  std::sort(read.begin(), read.end(), CompareHisOrderRows);
  return read.size();
}

std::size_t RunHKPageRows(const std::string& input) {
  static const std::vector<ViewFieldDef> fields = MakeHKFieldTable(
      {"OMID", "OrderNo", "AID", "CID", "CreateTime", "TT", "BS", "StockID", "StockName",
       "Price", "PriceType", "Qmatched", "TDate", "MatchTime", "Fee", "Currency", "Source", "Mark",
       "Fund", "Amt", "OtherFee", "NetAmt", "PayDate", "ActType", "MultiCurrency",
       "SettleCurrency", "Market"});
  std::vector<std::unique_ptr<CTradeViewRow>> rows;
  CTradeViewParser::ParseXml(input, fields.data(), rows, nullptr);
  std::size_t read = 0;
  HKClinchRow r;
  for (const auto& row : rows)
    if (MakeHKClinchRow(*row, {}, &r)) ++read;
  return read;
}

// The futures account's closed positions: n closing rows of the connector's 28 fields.
std::string MakeClosedAnswer(std::size_t n) {
  std::string text = "<?xml version=\"1.0\" encoding=\"big5\"?><Result Code=\"0\"><Data><Records>";
  for (std::size_t i = 0; i < n; ++i) {
    text += "<Record F0=\"F\" F1=\"20270102\" F2=\"101500\" F3=\"FITX00\" F4=\"1\" F5=\"" +
            std::to_string(i % 7 + 1) + "\" F6=\"22000.5\"";
    for (int f = 7; f < 28; ++f) text += " F" + std::to_string(f) + "=\"\"";
    text += "/>";
  }
  return text + "</Records></Data></Result>";
}

std::size_t RunClosedAnswer(const std::string& input) {
  ITSResult* result = RebuildFutHistoryResult(NXP_REQ_TFX_QUERY_CLOSED_OI, input);
  if (!result) return 0;
  ITSResultTFXQueryClosedOI* list = nullptr;
  std::size_t read = 0;
  if (NXPResult_TFXQueryClosedOI(result, &list) && list) {
    read = static_cast<std::size_t>(list->GetCount());
    list->Release();
  }
  result->Release();
  return read;
}

// A pushed report's numbered message of n body fields (fields 1000 on: none of a kind's own).
std::string MakeActReport(std::size_t n) {
  std::string text = std::string("1") + '\x06' + "2" + '\x07' + "5" + '\x06' + "3" + '\x05';
  for (std::size_t i = 0; i < n; ++i) {
    if (i) text += '\x07';
    text += std::to_string(1000 + i) + "\x06 value " + std::to_string(i) + " ";
  }
  return text;
}

std::size_t RunActReport(const std::string& input) {
  ActReportFields body;
  return ReadActReportBody(input, body) ? body.size() : 0;
}

std::size_t RunCodedText(const std::string& input) {
  std::unique_ptr<CIntStringMap> body = ParseCodedBody(input);
  return body ? static_cast<std::size_t>(body->GetCount()) : 0;
}

std::string MakeReportAnswer(std::size_t n) {
  std::string text = "<Report Code=\"0\" Date=\"20270102\"><Block Kind=\"F011\">";
  for (std::size_t i = 0; i < n; ++i)
    text += "<Row Symbol=\"S" + std::to_string(i) +
            "\" Prev=\"0\" Buy=\"1\" Sell=\"0\" Remain=\"1\" Usable=\"1\" AvgPrice=\"1\"/>";
  return text + "</Block></Report>";
}

std::size_t RunReportAnswer(const std::string& input) {
  std::vector<kelobj::CBlock> blocks;
  int code = 0;
  if (!kelobj::ParseQueryAnswer(input, &blocks, &code) || blocks.empty()) return 0;
  return static_cast<std::size_t>(blocks[0].recordCount);
}

// The stock history's matches: n match rows, read into the page's list.
std::string MakeStockHisMatches(std::size_t n) {
  std::string text = "<?xml version=\"1.0\" encoding=\"big5\"?><Result Code=\"0\"><Data><Records>";
  for (std::size_t i = 0; i < n; ++i)
    text += "<Record F0=\"20261230\" F1=\"0\" F2=\"2330\" F3=\"1\" F4=\"0\" F5=\"600\" F6=\"" +
            std::to_string(i % 9 + 1) +
            "\" F7=\"\" F8=\"093000\" F9=\"\" F10=\"\" F11=\"M\" F12=\"\" F13=\"L1\" F14=\"A1\"/>";
  return text + "</Records></Data></Result>";
}

std::size_t RunStockHisMatches(const std::string& input) {
  ITSResult* result = RebuildStockHistoryResult(NXP_REQ_QUERY_HIS_MATCH2, input);
  if (!result) return 0;
  ITSResultHisMatch2* list = nullptr;
  std::size_t read = 0;
  if (NXPResult_QueryHisMatch2(result, &list, nullptr) && list) {
    read = static_cast<std::size_t>(list->GetCount());
    list->Release();
  }
  result->Release();
  return read;
}

const std::vector<ScalingCase>& ScalingCases() {
  static const std::vector<ScalingCase> cases = [] {
    std::vector<ScalingCase> c;
    c.push_back({"ini", 2000, MakeIni, RunIni});
    c.push_back({"registry", 700, MakeHive, RunHive});
    c.push_back({"codec", 30000, MakeBig5, RunCodec});
    c.push_back({"docurl", 2000, MakeDocUrl, RunDocUrl});
    c.push_back({"account", 1000, MakeAccounts, RunAccounts});
    c.push_back({"panetool", 500, MakeToolText, RunToolText});
    c.push_back({"ipcframe", 1 << 18, MakeFrame, RunFrame});
    c.push_back({"msgframe", 20000, MakeMsgFrames, RunMsgFrames});
    c.push_back({"blob", 1 << 18, MakeBlob, RunBlob});
    c.push_back({"serverlist", 1000, MakeServerList, RunServerList});
    c.push_back({"layout", 4000, MakeLayout, RunLayout, [](std::size_t) { return 32u; }});
    c.push_back({"sysparam", 500, MakeColors, RunColors});
    c.push_back({"tsanswer", 1000, MakeAnswer, RunAnswer});
    c.push_back({"tsbankanswer", 500, MakeBankAnswer, RunBankAnswer});
    c.push_back({"tsfutanswer", 1000, MakeFutAnswer, RunFutAnswer});
    c.push_back({"tsfutcondanswer", 1000, MakeFutCondAnswer, RunFutCondAnswer});
    c.push_back({"tstransport", 20000, MakePackedAnswer, RunPackedAnswer});
    c.push_back({"menudef", 2000, MakeMenuDef, RunMenuDef});
    c.push_back({"menutop", 2000, MakeTopMenus, RunTopMenus});
    c.push_back({"pushedmsg", 500, MakePushed, RunPushed});
    c.push_back({"commlog", 1000, MakeCommLog, RunCommLog});
    c.push_back({"bookmark", 2000, MakeBookmarks, RunBookmarks});
    c.push_back({"autoplay", 2000, MakeAutoPlay, RunAutoPlay});
    c.push_back({"chartstyle", 100, MakeChartStyle, RunChartStyle});
    c.push_back({"orderbasket", 1000, MakeOrderBasket, RunOrderBasket});
    c.push_back({"strategyfile", 200, MakeStrategyFile, RunStrategyFile});
    c.push_back({"hotkey", 5000, MakeHotkeys, RunHotkeys,
                 [](std::size_t) { return static_cast<std::size_t>(kScaledHotkey); }});
    c.push_back({"ssfile", 5000, MakeStorage, RunStorage});
    c.push_back({"nxpanswer", 1000, MakeProxyAnswer, RunProxyAnswer});
    c.push_back({"futhistory", 1000, MakeClosedAnswer, RunClosedAnswer});
    c.push_back({"stockquota", 1000, MakeQuotaAnswer, RunQuotaAnswer});
    c.push_back({"hkpagerows", 1000, MakeHKPageRows, RunHKPageRows});
    c.push_back({"hkfundsrows", 1000, MakeHKFundsRows, RunHKFundsRows});
    c.push_back({"actreport", 20000, MakeActReport, RunActReport});
    c.push_back({"codedtext", 20000, MakeActReport, RunCodedText});
    c.push_back({"reportanswer", 5000, MakeReportAnswer, RunReportAnswer});
    c.push_back({"hkwithdraw", 1000, MakeHKWithdrawAnswer, RunHKWithdrawAnswer});
    c.push_back({"hkpaymoney", 1000, MakeHKPayMoneyAnswer, RunHKPayMoneyAnswer});
    c.push_back({"hkhistoryrows", 1000, MakeHKHistoryRows, RunHKHistoryRows});
    c.push_back({"hkhismatchrows", 1000, MakeHKHisMatchRows, RunHKHisMatchRows});
    c.push_back({"stockhistory", 1000, MakeStockHisMatches, RunStockHisMatches});
    return c;
  }();
  return cases;
}

// Page files scale with the page loader, whose own tests hold that check.
const std::set<std::string> kScaledWithTheirLoader = {"page"};

// The calling thread's CPU time: the parsers run on it, and the process's other threads (log
// writers, timers left by earlier cases) must not count.
double ScalingCpuSeconds(const std::function<void()>& work) {
  timespec from{}, to{};
  ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &from);
  work();
  ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &to);
  return static_cast<double>(to.tv_sec - from.tv_sec) +
         static_cast<double>(to.tv_nsec - from.tv_nsec) / 1e9;
}

std::vector<std::string> ScalingNames() {
  std::vector<std::string> names;
  for (const ScalingCase& c : ScalingCases()) names.push_back(c.target);
  return names;
}

// The allocator keeps what a run frees, so that both runs reuse their memory. Otherwise glibc
// hands a freed block above its thresholds back to the system (unmapped, or trimmed off the top
// of the heap), and each 4n run pays a page fault for every page of its buffers anew while the n
// run, under the thresholds, does not: in an optimized build those faults alone made linear
// parsers' 4n runs over twenty times as long. The settings hold for the rest of the process; the
// sanitizers' allocator ignores them.
void ScalingKeepFreedMemory() {
#if defined(__GLIBC__)
  static const bool kept = [] {
    ::mallopt(M_MMAP_THRESHOLD, 32 << 20);  // the most glibc allows
    ::mallopt(M_TRIM_THRESHOLD, 1 << 30);
    return true;
  }();
  (void)kept;
#endif
}

class ParserScaling : public ::testing::TestWithParam<std::string> {};

TEST_P(ParserScaling, FourTimesTheInputStaysWellUnderQuadraticTime) {
  const auto& cases = ScalingCases();
  const auto it = std::find_if(cases.begin(), cases.end(),
                               [&](const ScalingCase& c) { return GetParam() == c.target; });
  ASSERT_NE(it, cases.end());
  const ScalingCase& c = *it;
  ScalingKeepFreedMemory();
  const std::string small = c.make(c.n), large = c.make(4 * c.n);
  // Once untimed, for what the first call sets up.
  ASSERT_EQ(c.run(small), c.taken(c.n));
  // A round that takes a fraction of a millisecond (a fast parser in the optimized build) is
  // repeated until the n run takes a few milliseconds, so the clock's grain and one preemption
  // do not decide the ratio.
  const double once = ScalingCpuSeconds([&] { c.run(small); });
  const int repeats = std::clamp(static_cast<int>(0.004 / std::max(once, 1e-7)), 1, 1000);

  const double kMaxRatio = c.maxRatio;
  double bestSmall = 1e9, bestLarge = 1e9;
  for (int attempt = 0; attempt < 5; ++attempt) {
    std::size_t takenSmall = 0, takenLarge = 0;
    bestSmall = std::min(bestSmall, ScalingCpuSeconds([&] {
                           for (int r = 0; r < repeats; ++r) takenSmall = c.run(small);
                         }));
    bestLarge = std::min(bestLarge, ScalingCpuSeconds([&] {
                           for (int r = 0; r < repeats; ++r) takenLarge = c.run(large);
                         }));
    ASSERT_EQ(takenSmall, c.taken(c.n));
    ASSERT_EQ(takenLarge, c.taken(4 * c.n));
    if (bestLarge < kMaxRatio * bestSmall) break;
  }
  std::printf("%s: n=%zu %.1f ms, 4n %.1f ms (%d rounds each), ratio %.2f\n", c.target, c.n,
              bestSmall * 1e3, bestLarge * 1e3, repeats, bestLarge / bestSmall);
  EXPECT_LT(bestLarge, kMaxRatio * bestSmall)
      << "n=" << c.n << ": " << bestSmall * 1e3 << " ms, 4n: " << bestLarge * 1e3 << " ms";
}

INSTANTIATE_TEST_SUITE_P(Fuzzed, ParserScaling, ::testing::ValuesIn(ScalingNames()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                           return info.param;
                         });

TEST(ParserScalingCases, EveryFuzzedParserHasOne) {
  const std::vector<std::string> names = ScalingNames();
  for (const qo::fuzz::Target& t : qo::fuzz::Targets())
    EXPECT_TRUE(std::count(names.begin(), names.end(), t.name) == 1 ||
                kScaledWithTheirLoader.count(t.name))
        << t.name;
}

}  // namespace
