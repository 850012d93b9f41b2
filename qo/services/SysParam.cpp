#include "qo/services/SysParam.h"

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>

#include <pugixml.hpp>

#include "QOVProxy/QOVProxy.h"
#include "qo/base/AppHost.h"
#include "qo/base/AppLog.h"
#include "qo/base/FontSizes.h"
#include "qo/base/QovCommands.h"
#include "qo/base/RegistryManager.h"
#include "qo/base/StockMgrLink.h"
#include "qoRcFile/QoRcFile.h"
#include "feed/DBData.h"
#include "qoStock/StockKey.h"
#include "qoTitle/QOTitleMgr.h"
#include "qoUtil/XmlDoc.h"
#include "win/Codec.h"
#include "win/MessageBox.h"
#include "win/Module.h"
#include "win/Path.h"
#include "win/Registry.h"
#include "win/TextUtil.h"
#include "win/WinApp.h"

namespace {

constexpr UINT kTextFaceString = 36021;
constexpr UINT kDigitFaceString = 36022;
// Values per item in memory and in files we write; the older attribute format had seven.
constexpr int kColorValues = 3;
constexpr int kOldColorValues = 7;
// Category 45 had no entry in the older attribute format.
constexpr int kOldFormatMissingCategory = 45;
const int kSymbolDefaults[kColorValues] = {16777215, 0, 0};
const int kFieldDefaults[kColorValues] = {-1, -1, -1};

// A whole decimal number (blanks around it allowed). The value is kept as a 16-bit signed
// integer, as every number of the parameters file is.
bool ParseShort(const std::string& text, int& out) {
  const std::string t = win::Trim(text);
  if (t.empty()) return false;
  size_t i = (t[0] == '-' || t[0] == '+') ? 1 : 0;
  if (i == t.size()) return false;
  for (size_t k = i; k < t.size(); ++k)
    if (t[k] < '0' || t[k] > '9') return false;
  errno = 0;
  const long long v = std::strtoll(t.c_str(), nullptr, 10);
  if (errno == ERANGE) return false;
  out = static_cast<int16_t>(static_cast<uint16_t>(static_cast<unsigned long long>(v)));
  return true;
}

bool IsWholeNumber(const std::string& text) {
  int ignored = 0;
  return ParseShort(text, ignored);
}

std::string Join(const std::vector<std::string>& parts, size_t from, size_t to, char sep) {
  std::string out;
  for (size_t i = from; i < to; ++i) {
    if (i > from) out += sep;
    out += parts[i];
  }
  return out;
}

std::string JoinNumbers(const std::vector<int>& numbers, char sep) {
  std::string out;
  for (size_t i = 0; i < numbers.size(); ++i) {
    if (i) out += sep;
    out += std::to_string(numbers[i]);
  }
  return out;
}


// The attribute both files' root elements carry: equal values mark a pair written together.
constexpr char kGenerationAttr[] = "Generation";

// A mark no earlier save used, so that two saves (also of two running instances) never share one.
std::string NewGeneration() {
  static std::mt19937_64 engine(
      (static_cast<uint64_t>(std::random_device{}()) << 32) ^
      static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()));
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(engine()));
  return text;
}

// The mark of a parsed file's root element; empty without one.
std::string GenerationOf(CXmlDoc& doc, const char* rootPath) {
  return doc.GetDocument().select_node(rootPath).node().attribute(kGenerationAttr).value();
}

// The declaration both files begin with.
std::string FileHeader() {
  if (CAppHost* app = GetAppHost()) return app->GetRegionCaption();
  return CAppHost::FormatRegionCaption(qoRCFileGetRegion());
}

// Bytes go to disk in the code page the declaration names, so the reader decodes them back.
UINT HeaderCodePage(const std::string& header) {
  if (header.find("big5") != std::string::npos) return win::CP_BIG5;
  if (header.find("gb2312") != std::string::npos || header.find("gbk") != std::string::npos)
    return win::CP_GBK;
  return win::CP_UTF8;
}

std::string EncodeFile(const std::string& header, const std::string& body) {
  return header + win::ToCodePage(body, HeaderCodePage(header));
}

// Attribute readers of the parameters element. A present value that is not a number fails
// the whole load.
class CParamReader {
 public:
  explicit CParamReader(const pugi::xml_node& node) : m_node(node) {}

  bool Has(const char* name) const { return static_cast<bool>(m_node.attribute(name)); }
  std::string Text(const char* name) const { return m_node.attribute(name).value(); }

  // Required number: absent or not a number fails.
  bool Number(const char* name, int& out) const { return Has(name) && ParseShort(Text(name), out); }
  bool Bool(const char* name, int& out) const {
    int v = 0;
    if (!Number(name, v)) return false;
    out = v > 0 ? 1 : 0;
    return true;
  }
  // Optional forms: an absent attribute keeps the value.
  bool OptNumber(const char* name, int& out) const { return !Has(name) || Number(name, out); }
  bool OptBool(const char* name, int& out) const { return !Has(name) || Bool(name, out); }
  bool OptBool(const char* name, BYTE& out) const {
    int v = out;
    if (!OptBool(name, v)) return false;
    out = static_cast<BYTE>(v);
    return true;
  }
  bool OptFontSize(const char* name, int& out) const {
    if (!Has(name)) return true;
    if (!Number(name, out)) return false;
    if (out < GetSmallestFontSize() || out > GetLargestFontSize()) out = GetDefaultFontSize();
    return true;
  }
  // A comma list of numbers; empty parts are passed over.
  bool OptNumberList(const char* name, std::vector<int>& out) const {
    if (!Has(name)) return true;
    std::vector<int> list;
    for (const std::string& part : win::Split(Text(name), ',')) {
      if (win::Trim(part).empty()) continue;
      int v = 0;
      if (!ParseShort(part, v)) return false;
      list.push_back(v);
    }
    out = list;
    return true;
  }

 private:
  pugi::xml_node m_node;
};

}  // namespace

CSysParam::CSysParam() { SetDefaults(); }

CSysParam::~CSysParam() = default;

void CSysParam::SetDefaults() {
  m_nInvalidIDType = 1;
  m_nCustom0 = 1;
  m_nCustom1 = 1;
  m_strCustomPage0.clear();
  m_strCustomPage1.clear();
  m_nDefaultFont = GetDefaultFontSize();
  m_strTextFont = win::LoadStringText(kTextFaceString);
  m_strDigitFont = win::LoadStringText(kDigitFaceString);
  m_strSymbolColor.clear();
  m_strFieldColor.clear();
  m_nAutoSavePage = 1;
  m_nKeyBoardType = 0;
  m_nRemRecentSymbol = 1;
  m_nSingleTab = 1;
  m_nSingleBigTab = 0;
  m_nSingleFrameDockingInspect = 1;
  m_nDefExchMode = 0;
  for (int i = 0; i < 3; ++i) {
    m_nHomePageType[i] = 0;
    m_strHomePageUrl[i].clear();
  }
  m_nLastPage = 0;
  m_nLastTVMode = 1;
  m_nUseLastPage = 0;
  m_nMiniWarningMsg = 0;
  m_nSaveSettingByAcc = 0;
  m_nGridLineType = 0;
  m_nShowDataUpdateBkClr = 0;
  m_nNewsFont = GetDefaultFontSize();
  m_bShowTSEKData = 0;
  m_nAlertHistDlgShow = 0;
  m_bShowSimQuote = 1;
}

std::string CSysParam::ParamFilePath() const { return m_strDataFolder + "\\SysParam.xml"; }

std::string CSysParam::ColorFilePath() const { return m_strDataFolder + "\\SysColor.xml"; }

std::string CSysParam::ColorBackupPath() const { return ColorFilePath() + ".prev"; }

BOOL CSysParam::LoadFromFolder(const std::string& folder) {
  m_strDataFolder = folder;
  return Load(ParamFilePath());
}

BOOL CSysParam::Reload() { return Load(ParamFilePath()); }

BOOL CSysParam::Load(const std::string& path) {
  const int saveByAcc = m_nSaveSettingByAcc;
  const std::vector<int> exch = m_arrUserDefExch;
  const std::vector<int> exchOrder = m_arrUserDefExchOrder;
  SetDefaults();
  CXmlDoc doc;
  BOOL ok = CXMLHelper::ParseXMLFile(path, doc);
  if (ok) {
    pugi::xml_node root = doc.GetDocument().select_node("/SysParam").node();
    if (root) m_strGeneration = root.attribute(kGenerationAttr).value();
    ok = root && ReadParams(root);
  }
  if (!ok) {
    // A half-read file must not leave half its values behind.
    SetDefaults();
    m_arrUserDefExch = exch;
    m_arrUserDefExchOrder = exchOrder;
    m_nSaveSettingByAcc = saveByAcc;
  }
  return ok;
}

BOOL CSysParam::ReadParams(const pugi::xml_node& root) {
  const CParamReader r(root);
  if (!r.Number("InvalidIDType", m_nInvalidIDType) || !r.Bool("Custom0", m_nCustom0) ||
      !r.Bool("Custom1", m_nCustom1) || !r.Has("CustomPage0") || !r.Has("CustomPage1"))
    return FALSE;
  m_strCustomPage0 = r.Text("CustomPage0");
  m_strCustomPage1 = r.Text("CustomPage1");
  if (!r.Number("DefaultFont", m_nDefaultFont)) return FALSE;
  if (m_nDefaultFont < GetSmallestFontSize() || m_nDefaultFont > GetLargestFontSize())
    m_nDefaultFont = GetDefaultFontSize();

  if (r.Has("TextFont")) m_strTextFont = r.Text("TextFont");
  if (r.Has("DigitFont")) m_strDigitFont = r.Text("DigitFont");
  if (m_strTextFont.empty()) m_strTextFont = win::LoadStringText(kTextFaceString);
  if (m_strDigitFont.empty()) m_strDigitFont = win::LoadStringText(kDigitFaceString);

  if (ReadColorFile() == 2) {
    TakeOldColorAttrs(root);
    WriteColorFile(TRUE);
  }

  if (!r.OptBool("AutoSavePage", m_nAutoSavePage) || !r.OptBool("KeyBoardType", m_nKeyBoardType) ||
      !r.OptBool("RemRecentSymbol", m_nRemRecentSymbol) ||
      !r.OptNumber("DefExchMode", m_nDefExchMode) ||
      !r.OptNumberList("UserDefExch", m_arrUserDefExch) ||
      !r.OptNumberList("UserDefExchOrder", m_arrUserDefExchOrder))
    return FALSE;

  if (r.Has("HomePageType")) {
    const std::vector<std::string> parts = win::Split(r.Text("HomePageType"), ',');
    for (size_t i = 0; i < parts.size() && i < 3; ++i)
      if (!ParseShort(parts[i], m_nHomePageType[i])) return FALSE;
  }
  if (r.Has("HomePageUrl")) {
    const std::vector<std::string> parts = win::Split(r.Text("HomePageUrl"), '$');
    for (size_t i = 0; i < parts.size() && i < 3; ++i) m_strHomePageUrl[i] = parts[i];
  }

  if (!r.OptBool("LastPage", m_nLastPage) || !r.OptBool("SingleTab", m_nSingleTab)) return FALSE;
  // A new page never starts with the single big tab, whatever was stored.
  m_nSingleBigTab = 0;
  if (!r.OptBool("SingleFrameDockingInspect", m_nSingleFrameDockingInspect) ||
      !r.OptBool("LastTVMode", m_nLastTVMode) || !r.OptBool("MiniWarningMsg", m_nMiniWarningMsg))
    return FALSE;
  m_nUseLastPage = m_nLastPage;
  if (!r.OptBool("UseLastPage", m_nUseLastPage) ||
      !r.OptBool("SaveSettingByAcc", m_nSaveSettingByAcc) ||
      !r.OptNumber("GridLineType", m_nGridLineType) ||
      !r.OptNumber("ShowDataUpdateBkClr", m_nShowDataUpdateBkClr) ||
      !r.OptFontSize("NewsFont", m_nNewsFont) || !r.OptBool("ShowTSEKData", m_bShowTSEKData) ||
      !r.OptBool("AlertHistDlgShow", m_nAlertHistDlgShow) ||
      !r.OptBool("ShowSimQuote", m_bShowSimQuote))
    return FALSE;
  return TRUE;
}

// Before a save replaces the colour file: when the files there are a whole pair, a copy of the
// colour file, for a load after a save cut short between the two files. keptMark gets the mark
// that pairs the parameters with the colours a load would take now, for a save that writes no
// colour file.
void CSysParam::KeepCommittedColorFile(const std::string& paramPath, std::string& keptMark) const {
  keptMark.clear();
  CXmlDoc colors;
  if (!CXMLHelper::ParseXMLFile(ColorFilePath(), colors)) return;
  const std::string colorMark = GenerationOf(colors, "/SysColor");
  keptMark = colorMark;
  CXmlDoc params;
  if (!CXMLHelper::ParseXMLFile(paramPath, params)) return;
  const pugi::xml_node root = params.GetDocument().select_node("/SysParam").node();
  if (!root) return;
  const std::string paramMark = root.attribute(kGenerationAttr).value();
  if (paramMark != colorMark) {
    // A pair already broken: the copy of the last whole one stays, and so does the pairing.
    keptMark = paramMark;
    return;
  }
  std::string bytes;
  if (!win::ReadFileBytes(ColorFilePath(), bytes) || !win::WriteFileAtomic(ColorBackupPath(), bytes))
    QoLog().Write(QOLOG_WARNING, "CSysParam::Save: cannot keep a copy of %s",
                  ColorFilePath().c_str());
}

BOOL CSysParam::Save(const std::string& path) {
  std::string keptMark;
  KeepCommittedColorFile(path, keptMark);
  m_strGeneration = NewGeneration();
  // Colours first: the parameters file then commits the pair. Colours not written leave the
  // colours a load takes as they are.
  if (!WriteColorFile(FALSE)) m_strGeneration = keptMark;

  const auto flag = [](int v) { return std::string(v ? "1" : "0"); };
  const std::pair<const char*, std::string> attrs[] = {
      {"InvalidIDType", std::to_string(m_nInvalidIDType)},
      {"Custom0", flag(m_nCustom0)},
      {"Custom1", flag(m_nCustom1)},
      {"CustomPage0", m_strCustomPage0},
      {"CustomPage1", m_strCustomPage1},
      {"DefaultFont", std::to_string(m_nDefaultFont)},
      {"TextFont", m_strTextFont},
      {"DigitFont", m_strDigitFont},
      {"AutoSavePage", std::to_string(m_nAutoSavePage)},
      {"KeyBoardType", std::to_string(m_nKeyBoardType)},
      {"RemRecentSymbol", std::to_string(m_nRemRecentSymbol)},
      {"DefExchMode", std::to_string(m_nDefExchMode)},
      {"UserDefExch", JoinNumbers(m_arrUserDefExch, ',')},
      {"UserDefExchOrder", JoinNumbers(m_arrUserDefExchOrder, ',')},
      {"HomePageType",
       JoinNumbers({m_nHomePageType[0], m_nHomePageType[1], m_nHomePageType[2]}, ',')},
      {"HomePageUrl", m_strHomePageUrl[0] + "$" + m_strHomePageUrl[1] + "$" + m_strHomePageUrl[2]},
      {"LastPage", std::to_string(m_nLastPage)},
      {"SingleTab", std::to_string(m_nSingleTab)},
      {"SingleBigTab", std::to_string(m_nSingleBigTab)},
      {"SingleFrameDockingInspect", std::to_string(m_nSingleFrameDockingInspect)},
      {"LastTVMode", std::to_string(m_nLastTVMode)},
      {"MiniWarningMsg", std::to_string(m_nMiniWarningMsg)},
      {"UseLastPage", std::to_string(m_nUseLastPage)},
      {"SaveSettingByAcc", std::to_string(m_nSaveSettingByAcc)},
      {"GridLineType", std::to_string(m_nGridLineType)},
      {"ShowDataUpdateBkClr", std::to_string(m_nShowDataUpdateBkClr)},
      {"NewsFont", std::to_string(m_nNewsFont)},
      {"ShowTSEKData", flag(m_bShowTSEKData)},
      {"AlertHistDlgShow", std::to_string(m_nAlertHistDlgShow)},
      {"ShowSimQuote", flag(m_bShowSimQuote)},
      {kGenerationAttr, m_strGeneration},
  };
  std::string body = "<SysParam ";
  bool first = true;
  for (const auto& [name, value] : attrs) {
    // No mark to pair with: written as files without one always were.
    if (name == kGenerationAttr && value.empty()) continue;
    if (!first) body += ' ';
    first = false;
    body += name;
    body += "='" + win::EscapeXmlAttribute(value) + "'";
  }
  body += " />\n";
  return win::WriteFileAtomic(path, EncodeFile(FileHeader(), body)) ? TRUE : FALSE;
}

BOOL CSysParam::SaveAndNotify() {
  if (!Save(ParamFilePath())) return FALSE;
  QOVCall("", -1, QOV_CMD_SYSPARAM_SAVED, "");
  return TRUE;
}

BOOL CSysParam::SetAlertHistDlgShowAndSave(BOOL bShow) {
  m_nAlertHistDlgShow = bShow;
  return SaveAndNotify();
}

// ---- Colour lists ----

BOOL CSysParam::GetSymbolCategoryIDs(std::vector<int>& ids) const {
  ids.clear();
  const StockInfoArray* records = CStockKey::GetInfoArray(INFO_SYMBOL_CATEGORIES);
  if (!records) return FALSE;
  for (const StockInfoRecord& rec : *records)
    ids.push_back(rec.empty() ? 0 : std::atoi(rec[0].c_str()));
  return TRUE;
}

BOOL CSysParam::GetQuoteFieldIDs(std::vector<int>& ids) const {
  ids.clear();
  IStockMgrLink* hub = GetStockMgrLink();
  CQOTitleMgr* titles = hub ? hub->GetTitleMgr() : nullptr;
  if (!titles) return FALSE;
  // The field table in its order: its groups are contiguous runs of it.
  for (const std::string& group : titles->GetFieldGroupNames()) {
    std::vector<int> fields;
    titles->GetFieldGroupContent(group, fields);
    ids.insert(ids.end(), fields.begin(), fields.end());
  }
  return TRUE;
}

int CSysParam::ReadColorFile() {
  CXmlDoc file;
  if (!CXMLHelper::ParseXMLFile(ColorFilePath(), file)) return 2;
  CXmlDoc older;
  CXmlDoc* used = &file;
  if (const std::string mark = GenerationOf(file, "/SysColor"); mark != m_strGeneration) {
    // Written by a save that did not get to its parameters file.
    if (CXMLHelper::ParseXMLFile(ColorBackupPath(), older) &&
        GenerationOf(older, "/SysColor") == m_strGeneration) {
      QoLog().Write(QOLOG_WARNING,
                    "CSysParam: %s (mark '%s') is not the pair of the parameters (mark '%s'); "
                    "reading the colours saved with them",
                    ColorFilePath().c_str(), mark.c_str(), m_strGeneration.c_str());
      used = &older;
    } else {
      QoLog().Write(QOLOG_WARNING,
                    "CSysParam: %s (mark '%s') is not the pair of the parameters (mark '%s'); "
                    "the colours are the defaults",
                    ColorFilePath().c_str(), mark.c_str(), m_strGeneration.c_str());
      older.LoadStringA("<SysColor/>");
      used = &older;
    }
  }
  CXmlDoc& doc = *used;
  pugi::xml_node root = doc.GetDocument().select_node("/SysColor").node();
  int ccs = 0;
  if (root) ParseShort(root.attribute("CCS").value(), ccs);
  // The version is not used: CCS says what the items hold.
  const int symbols = ReadColorList(doc.GetDocument(), TRUE, ccs);
  const int fields = ReadColorList(doc.GetDocument(), FALSE, ccs);
  return symbols == 1 && fields == 1 ? 1 : 0;
}

int CSysParam::ReadColorList(const pugi::xml_node& doc, BOOL bSymbols, int nCCS) {
  std::map<int, std::string> values;
  for (const pugi::xpath_node& n : doc.select_nodes(bSymbols ? "/SysColor/SymbolColor/SymbolItem"
                                                             : "/SysColor/FieldColor/FieldItem")) {
    const pugi::xml_node item = n.node();
    int id = 0;
    if (item.attribute("ID") && !ParseShort(item.attribute("ID").value(), id)) continue;
    values[id] = item.attribute("Value").value();
  }
  std::string& list = bSymbols ? m_strSymbolColor : m_strFieldColor;
  std::vector<int> ids;
  if (!(bSymbols ? GetSymbolCategoryIDs(ids) : GetQuoteFieldIDs(ids)) || ids.empty()) {
    list.clear();
    return 1;
  }
  const int* defaults = bSymbols ? kSymbolDefaults : kFieldDefaults;
  std::vector<std::string> out;
  for (int id : ids) {
    int count = 0;
    if (auto it = values.find(id); it != values.end()) {
      std::vector<std::string> parts;
      if (!it->second.empty()) parts = win::Split(it->second, ',');
      for (const std::string& part : parts)
        if (!IsWholeNumber(part)) return 0;
      count = nCCS;
      // Files of more values per item (the older format) give their first three.
      if (nCCS > kColorValues && static_cast<int>(parts.size()) == nCCS) {
        parts.resize(kColorValues);
        count = kColorValues;
      }
      out.insert(out.end(), parts.begin(), parts.end());
    }
    for (int pos = count < 0 ? 0 : count; pos < kColorValues; ++pos)
      out.push_back(std::to_string(defaults[pos]));
  }
  if (out.size() != ids.size() * kColorValues) return 0;
  list = std::to_string(out.size()) + "," + Join(out, 0, out.size(), ',');
  return 1;
}

void CSysParam::TakeOldColorAttrs(const pugi::xml_node& param) {
  if (param.attribute("SymbolColor")) m_strSymbolColor = param.attribute("SymbolColor").value();
  if (param.attribute("FieldColor")) m_strFieldColor = param.attribute("FieldColor").value();
}

BOOL CSysParam::WriteColorFile(BOOL bConvert) {
  const size_t n = bConvert ? kOldColorValues : kColorValues;
  const std::string symbolList = m_strSymbolColor;
  const std::string fieldList = m_strFieldColor;
  // Lists in the older format serve this conversion only: a list the converted file does not
  // give back must not be taken for one of three values per item.
  if (bConvert) {
    m_strSymbolColor.clear();
    m_strFieldColor.clear();
  }
  const auto item = [](const char* tag, int id, const std::string& value) {
    return "<" + std::string(tag) + " ID='" + std::to_string(id) + "' Value ='" +
           win::EscapeXmlAttribute(value) + "' />\n";
  };

  std::vector<int> categories;
  if (!GetSymbolCategoryIDs(categories)) return FALSE;
  std::string symbols;
  if (!symbolList.empty()) {
    const std::vector<std::string> values = win::Split(symbolList, ',');
    size_t next = 1;
    for (int id : categories) {
      if (bConvert && id == kOldFormatMissingCategory) continue;
      // A list shorter than the items leaves the rest to their defaults.
      if (next + n > values.size()) break;
      symbols += item("SymbolItem", id, Join(values, next, next + n, ','));
      next += n;
    }
  }

  std::vector<int> fieldIDs;
  if (!GetQuoteFieldIDs(fieldIDs)) return FALSE;
  std::string fields;
  if (!fieldList.empty()) {
    const std::vector<std::string> values = win::Split(fieldList, ',');
    size_t count = fieldIDs.size();
    if (bConvert) {
      if (values.size() < 2) return FALSE;
      int total = 0;
      ParseShort(values[0], total);
      count = total > 0 ? static_cast<size_t>(total) / kOldColorValues : 0;
    }
    size_t next = 1;
    for (size_t i = 0; i < count && i < fieldIDs.size(); ++i) {
      if (next + n > values.size()) break;
      fields += item("FieldItem", fieldIDs[i], Join(values, next, next + n, ','));
      next += n;
    }
  }

  const std::string mark = m_strGeneration.empty()
                               ? std::string()
                               : " " + std::string(kGenerationAttr) + "='" +
                                     win::EscapeXmlAttribute(m_strGeneration) + "'";
  const std::string body = "<SysColor version='1.0' CCS='" + std::to_string(n) + "'" + mark +
                           ">\n<SymbolColor>\n" + symbols + "</SymbolColor>\n<FieldColor>\n" +
                           fields + "</FieldColor>\n</SysColor>";
  if (!win::WriteFileAtomic(ColorFilePath(), EncodeFile(FileHeader(), body))) return FALSE;
  if (bConvert) ReadColorFile();
  return TRUE;
}

BOOL CSysParam::LoadColors() {
  CXmlDoc doc;
  if (!CXMLHelper::ParseXMLFile(ParamFilePath(), doc)) return FALSE;
  pugi::xml_node root = doc.GetDocument().select_node("/SysParam").node();
  if (!root) return FALSE;
  // The colours to check are the pair of this file.
  m_strGeneration = root.attribute(kGenerationAttr).value();
  switch (ReadColorFile()) {
    case 1:
      return TRUE;
    case 2:
      TakeOldColorAttrs(root);
      return WriteColorFile(TRUE);
    default:
      return FALSE;
  }
}

// ---- Moving to another user folder ----

void CSysParam::RelocateUserFolder(const std::string& oldFolder, const std::string& newFolder) {
  if (oldFolder.empty() || newFolder.empty()) return;
  const std::string path = newFolder + "\\Data\\SysParam.xml";
  std::string bytes;
  if (!win::ReadFileBytes(path, bytes)) {
    MessageBox(nullptr, (path + " is not exist!").c_str(), "File not exist!", MB_OK);
    return;
  }
  // Replace in the file's own text: a folder name of double-byte characters must not match
  // inside other characters, and the names are stored as attribute text.
  const size_t declEnd = bytes.find("?>");
  const UINT cp =
      HeaderCodePage(declEnd == std::string::npos ? std::string() : bytes.substr(0, declEnd));
  const std::string text = win::FromCodePage(bytes, cp);
  const std::string from = win::EscapeXmlAttribute(oldFolder);
  const std::string to = win::EscapeXmlAttribute(newFolder);
  std::vector<std::string> lines = win::Split(text, '\n');
  // The break after the last line starts no line of its own.
  if (lines.size() > 1 && lines.back().empty()) lines.pop_back();
  std::string out;
  for (const std::string& raw : lines) {
    std::string line = win::Trim(raw);
    for (size_t at = line.find(from); at != std::string::npos; at = line.find(from, at + to.size()))
      line.replace(at, from.size(), to);
    out += line + "\n";
  }
  SetFileAttributes(path.c_str(), FILE_ATTRIBUTE_NORMAL);
  if (!win::WriteFileAtomic(path, win::ToCodePage(out, cp))) {
    MessageBox(nullptr, ("Can not write to " + path).c_str(), "Can not write file!", MB_OK);
  }
}

// ---- Registry ----

// Through the application's registry manager: read with read access only, written with write
// access, under the section "Settings" of the program's key.
int CSysParam::GetUseMultiMarket() const {
  CRegistryManager reg(HKEY_CURRENT_USER, KEY_READ);
  DWORD value = 0;
  return reg.GetProfileDword("Settings", "UseMultiMarket", &value) ? static_cast<int>(value) : 0;
}

void CSysParam::SetUseMultiMarket(int value) {
  CRegistryManager reg(HKEY_CURRENT_USER, KEY_WRITE);
  reg.WriteProfileDword("Settings", "UseMultiMarket", static_cast<DWORD>(value));
}

// ---- The rest ----

void CSysParam::GetFontFaces(std::string& textFace, std::string& digitFace) const {
  textFace = m_strTextFont;
  digitFace = m_strDigitFont;
}

void CSysParam::SetFontFaces(const std::string& textFace, const std::string& digitFace) {
  m_strTextFont = textFace;
  m_strDigitFont = digitFace;
}

int CSysParam::GetHomePageType(int index) const {
  return index >= 0 && index < 3 ? m_nHomePageType[index] : 0;
}

void CSysParam::SetHomePageType(int index, int type) {
  if (index >= 0 && index < 3) m_nHomePageType[index] = type;
}

std::string CSysParam::GetHomePageUrl(int index) const {
  return index >= 0 && index < 3 ? m_strHomePageUrl[index] : std::string();
}

void CSysParam::SetHomePageUrl(int index, const std::string& text) {
  if (index >= 0 && index < 3) m_strHomePageUrl[index] = text;
}

CSysParam* GetSysParam() {
  static CSysParam param;
  return &param;
}
