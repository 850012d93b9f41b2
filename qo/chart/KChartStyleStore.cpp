/*
 * Keeps the chart style modes in three containers: the modes by name, their tick flags by name,
 * and the list of names that gives the order. Indexes refer to that list, and lookups by name
 * ignore case. Load fills all three from the user's XML file, or from the installation's file when
 * the user's cannot be read; Save builds the whole text in memory before it touches the file. The
 * store owns the modes and hands them out as plain pointers.
 */
#include "qo/chart/KChartStyleStore.h"

#include <pugixml.hpp>

#include "qo/base/AppHost.h"
#include "qo/base/AppLog.h"
#include "qo/chart/KChartModeData.h"
#include "qo/document/UserFolders.h"
#include "qoCommon/QoCommon.h"
#include "qoUtil/AttrSet.h"
#include "qoUtil/XmlDoc.h"
#include "win/Codec.h"
#include "win/Path.h"
#include "win/TextCase.h"

namespace {

constexpr const char* kStyleFileName = "\\ChartStyle.xml";
constexpr int kErrUnparsable = 35052;

// A caption supplied by the application takes the place of the built-in XML declaration; otherwise
// code page 936 gives gb2312 and every other one big5.
std::string StyleFileHeader() {
  if (CAppHost* app = GetAppHost()) {
    const std::string caption = app->GetRegionCaption();
    if (!caption.empty()) return caption;
  }
  return GetXmlCodePage() == 936 ? "<?xml version=\"1.0\" encoding=\"gb2312\"?>\n"
                                 : "<?xml version=\"1.0\" encoding=\"big5\"?>\n";
}

// The folder part of a native path ("" for a bare name).
std::string FolderOf(const std::string& native) {
  const size_t slash = native.find_last_of('/');
  return slash == std::string::npos ? std::string() : native.substr(0, slash);
}

}  // namespace

CKChartStyleStore::CKChartStyleStore() = default;
// Defined here because deleting the modes needs the full CKChartModeData type.
CKChartStyleStore::~CKChartStyleStore() = default;

void CKChartStyleStore::SetPaths(const std::string& userPath, const std::string& defaultPath) {
  m_strUserPath = userPath;
  m_strDefaultPath = defaultPath;
}

std::string CKChartStyleStore::GetUserPath() const {
  // A path from SetPaths wins over the user folders; with neither, the result is empty.
  if (!m_strUserPath.empty()) return m_strUserPath;
  CUserFolders* folders = GetUserFolders();
  return folders ? folders->GetDataFolder() + kStyleFileName : std::string();
}

std::string CKChartStyleStore::GetDefaultPath() const {
  if (!m_strDefaultPath.empty()) return m_strDefaultPath;
  CUserFolders* folders = GetUserFolders();
  return folders ? folders->GetSystemFolder() + kStyleFileName : std::string();
}

void CKChartStyleStore::Clear() {
  m_modes.clear();
  m_checked.clear();
  m_order.clear();
}

CKChartStyleStore::ModeMap::const_iterator CKChartStyleStore::FindEntry(
    const std::string& name) const {
  for (auto it = m_modes.begin(); it != m_modes.end(); ++it)
    if (win::EqualNoCase(it->first, name)) return it;
  return m_modes.end();
}

// The name must be new, so check Contains first: a repeated name would replace the mode but enter
// the order twice.
void CKChartStyleStore::Add(const std::string& name, const CKChartModeData& data) {
  m_modes[name] = std::make_unique<CKChartModeData>(data);
  m_order.push_back(name);
}

void CKChartStyleStore::Remove(const std::string& name) {
  auto it = FindEntry(name);
  if (it != m_modes.end()) m_modes.erase(it);
  for (auto o = m_order.begin(); o != m_order.end(); ++o) {
    if (!win::EqualNoCase(*o, name)) continue;
    m_order.erase(o);
    // The loop must end here, since erase has made its iterator invalid.
    break;
  }
}

// The pointer stays the store's and dies with its mode, be it through Remove, Clear, ReplaceModes
// or another Add under the name.
CKChartModeData* CKChartStyleStore::Find(const std::string& name) const {
  auto it = FindEntry(name);
  return it == m_modes.end() ? nullptr : it->second.get();
}

BOOL CKChartStyleStore::Contains(const std::string& name) const {
  return FindEntry(name) != m_modes.end();
}

void CKChartStyleStore::SetChecked(const std::string& name, int nFlag) {
  // Setting "TREND" updates the flag kept for "Trend" instead of adding a second one.
  for (auto& [key, flag] : m_checked) {
    if (!win::EqualNoCase(key, name)) continue;
    flag = nFlag;
    return;
  }
  m_checked[name] = nFlag;
}

int CKChartStyleStore::IsChecked(const std::string& name) const {
  for (const auto& [key, flag] : m_checked)
    if (win::EqualNoCase(key, name)) return flag;
  return 0;
}

int CKChartStyleStore::CountChecked() const {
  int n = 0;
  // Goes through the modes, not the flags, because Remove and ReplaceModes leave flags behind.
  for (const auto& entry : m_modes)
    if (IsChecked(entry.first) == 1) ++n;
  return n;
}

std::string CKChartStyleStore::NameAt(int nIndex) const {
  if (nIndex < 0 || nIndex >= Count()) return {};
  return m_order[static_cast<size_t>(nIndex)];
}

// Destroys the old modes but leaves order and flags alone; the caller rebuilds those, as the
// manager dialog does with ClearOrder, AppendName and SetChecked.
void CKChartStyleStore::ReplaceModes(ModeMap modes) { m_modes = std::move(modes); }

BOOL CKChartStyleStore::Load(const CKChartModeData& base) {
  Clear();
  const std::string userPath = win::NativePath(GetUserPath());
  std::string bytes;
  if (!win::ReadFileBytes(userPath, bytes)) {
    // The user's first use: start from the installation's styles.
    const std::string defaultPath = win::NativePath(GetDefaultPath());
    if (!win::ReadFileBytes(defaultPath, bytes)) {
      QoLog().Write(QOLOG_WARNING, "CKChartStyleStore: no chart style file at %s or %s",
                    userPath.c_str(), defaultPath.c_str());
      return FALSE;
    }
    win::CreateDirectories(FolderOf(userPath));
    // A failed copy is only logged: the bytes are already in memory and are parsed all the same.
    if (!win::WriteFileAtomic(userPath, bytes, 0600))
      QoLog().Write(QOLOG_WARNING, "CKChartStyleStore: cannot copy the default styles to %s",
                    userPath.c_str());
  }
  if (!ReadFileText(bytes, base)) {
    QoLog().Write(QOLOG_ERROR, "CKChartStyleStore: %s is not a chart style file; not loaded",
                  userPath.c_str());
    return FALSE;
  }
  return TRUE;
}

BOOL CKChartStyleStore::ReadFileText(const std::string& bytes, const CKChartModeData& base) {
  Clear();
  CXmlDoc doc;
  if (!doc.LoadStringA(bytes) || std::string(doc.GetRootElement().name()) != "Mode") {
    _qoSetErrCode(kErrUnparsable);
    return FALSE;
  }
  CAttrSetPtr root(CXmlAttrSet::Create(doc, FALSE));
  if (!root) return FALSE;
  int count = 0;
  // A missing ModeNo means no modes, and the read still succeeds.
  if (!root->GetAttrInt("ModeNo", count)) count = 0;
  // Checked before any mode is taken, so that a bad mode refuses the file whole.
  struct Read {
    std::string name;
    int check = 0;
    std::unique_ptr<CKChartModeData> data;
  };
  std::vector<Read> read;
  // Declared outside the loop, so the first mode is loaded over base and each later one over its
  // predecessor.
  CKChartModeData work(base);
  for (int i = 0; i < count; ++i) {
    CAttrSetPtr mode(root->GetChildByKey("Modes", "Index", std::to_string(i)));
    // Modes are numbered from 0 without gaps: with ModeNo 3 but only 0 and 1 present, two are
    // loaded.
    if (!mode) break;
    int check = 0, freq = 0;
    // Both attributes must be present; Freq is read only for this test.
    if (!mode->GetAttrInt("BCheck", check) || !mode->GetAttrInt("Freq", freq)) {
      Clear();
      return FALSE;
    }
    Read r;
    // A mode without its main chart keeps what was read before it.
    work.LoadChartStyle(mode.get(), kFileVersion, r.name, r.check);
    r.check = check;
    r.data = std::make_unique<CKChartModeData>(work);
    read.push_back(std::move(r));
  }
  for (Read& r : read) {
    m_modes[r.name] = std::move(r.data);
    m_order.push_back(r.name);
    m_checked[r.name] = r.check;
  }
  return TRUE;
}

BOOL CKChartStyleStore::BuildFileText(std::string& bytes) const {
  CXmlDoc doc;
  if (!doc.LoadStringA("<Mode/>")) return FALSE;
  CAttrSetPtr root(CXmlAttrSet::Create(doc, TRUE));
  if (!root) return FALSE;
  root->SetAttrInt("ModeNo", Count());
  for (int i = 0; i < Count(); ++i) {
    const std::string name = NameAt(i);
    const CKChartModeData* data = Find(name);
    // A name in the order without a mode fails the whole build. The caller's bytes are assigned
    // only at the end, so a failure leaves them untouched.
    if (!data) return FALSE;
    CAttrSetPtr mode(root->GetChildByKey("Modes", "Index", std::to_string(i)));
    if (!mode || !data->SaveChartStyle(mode.get(), kFileVersion, name, IsChecked(name)))
      return FALSE;
  }
  std::string xml;
  if (!root->GetSaveXml(xml)) return FALSE;
  bytes = win::ToCodePage(StyleFileHeader(), GetXmlCodePage()) + xml;
  return TRUE;
}

BOOL CKChartStyleStore::Save() {
  std::string bytes;
  // Nothing is written unless the whole text could be built, so a failed build leaves the file on
  // disk as it was.
  if (!BuildFileText(bytes)) return FALSE;
  const std::string userPath = win::NativePath(GetUserPath());
  win::CreateDirectories(FolderOf(userPath));
  if (!win::WriteFileAtomic(userPath, bytes, 0600)) {
    QoLog().Write(QOLOG_ERROR, "CKChartStyleStore: cannot write %s", userPath.c_str());
    return FALSE;
  }
  return TRUE;
}
