#include "qo/app/CommLog.h"

#include <cstdio>
#include <sstream>

#include <pugixml.hpp>

#include "toolkit/ReportRecordItem.h"
#include "win/Module.h"
#include "win/Path.h"

IMPLEMENT_DYNCREATE(CCommLogRecord, CXTPReportRecord)

namespace {

constexpr UINT kCommLogRealTimeText = 37172;
constexpr UINT kCommLogActReportText = 37173;
constexpr const char kCommLogRoot[] = "CommLog";
constexpr const char kCommLogElement[] = "Log";
constexpr const char kCommLogKindAttr[] = "CommLogType";
constexpr const char kCommLogTimeAttr[] = "Time";
constexpr const char kCommLogDescAttr[] = "Desc";
// Only the program reads these files: any fixed form that reads back unchanged serves.
constexpr const char kCommLogTimeFormat[] = "%Y-%m-%d %H:%M:%S";

CTime ParseCommLogTime(const char* text) {
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
  if (std::sscanf(text, "%d-%d-%d %d:%d:%d", &y, &mo, &d, &h, &mi, &s) != 6) return CTime();
  return CTime(y, mo, d, h, mi, s);
}

bool LoadCommLogDocument(const std::string& path, pugi::xml_document& doc) {
  std::string bytes;
  if (!win::ReadFileBytes(path, bytes)) return false;
  return doc.load_buffer(bytes.data(), bytes.size()) && doc.child(kCommLogRoot);
}

BOOL AppendCommLogEntry(const std::string& path, const CCommLogEntry& entry) {
  pugi::xml_document doc;
  // A missing (or unreadable) file starts a new document.
  if (!LoadCommLogDocument(path, doc)) {
    doc.reset();
    doc.append_child(kCommLogRoot);
  }
  pugi::xml_node log = doc.child(kCommLogRoot).append_child(kCommLogElement);
  log.append_attribute(kCommLogKindAttr) = static_cast<unsigned>(entry.m_nKind);
  log.append_attribute(kCommLogTimeAttr) = entry.m_time.Format(kCommLogTimeFormat).c_str();
  log.append_attribute(kCommLogDescAttr) = entry.m_strDesc.c_str();
  std::ostringstream out;
  doc.save(out, "\t", pugi::format_default, pugi::encoding_utf8);
  return win::WriteFileAtomic(path, out.str(), 0600) ? TRUE : FALSE;
}

}  // namespace

std::string GetCommLogFolder() { return win::GetUserStateFolder() + "/CommLog"; }

void EnsureCommLogFolder() {
  const std::string folder = GetCommLogFolder();
  const DWORD attributes = ::GetFileAttributes(folder.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) return;
  win::CreateDirectories(folder);
}

std::string GetCommLogFilePath(int nKind, CTime day) {
  return GetCommLogFolder() + "/" + (nKind == 1 ? "CommActRpt" : "CommRT") + day.Format("%Y%m%d") +
         ".xml";
}

BOOL LoadSaveCommLog(BOOL bLoad, int nKind, CCommLogEntries& entries) {
  if (bLoad) {
    entries.clear();
    pugi::xml_document doc;
    if (!LoadCommLogDocument(GetCommLogFilePath(nKind, CTime::GetCurrentTime()), doc)) return FALSE;
    for (pugi::xml_node log : doc.child(kCommLogRoot).children(kCommLogElement)) {
      auto entry = std::make_unique<CCommLogEntry>();
      entry->m_nKind = static_cast<int>(log.attribute(kCommLogKindAttr).as_uint());
      entry->m_time = ParseCommLogTime(log.attribute(kCommLogTimeAttr).value());
      entry->m_strDesc = log.attribute(kCommLogDescAttr).value();
      entries.push_back(std::move(entry));
    }
    return TRUE;
  }
  BOOL ok = TRUE;
  for (const auto& entry : entries) {
    if (!entry) continue;
    // The day is taken at each write: entries after midnight go to the next day's file.
    if (!AppendCommLogEntry(GetCommLogFilePath(nKind, CTime::GetCurrentTime()), *entry)) ok = FALSE;
  }
  return ok;
}

// ---- The grid record ----

std::string CCommLogRecord::KindName(int nKind) {
  return win::LoadStringText(nKind != 0 ? kCommLogActReportText : kCommLogRealTimeText);
}

CCommLogRecord::CCommLogRecord() {
  AddItem(new CXTPReportRecordItemDateTime(CTime::GetCurrentTime()));
  AddItem(new CXTPReportRecordItemText());
  AddItem(new CXTPReportRecordItemText());
}

CCommLogRecord::CCommLogRecord(std::unique_ptr<CCommLogEntry> pEntry)
    : m_pEntry(std::move(pEntry)) {
  const CCommLogEntry& entry = *m_pEntry;
  auto* time = new CXTPReportRecordItemDateTime(entry.m_time);
  time->SetFormatString("%Y/%m/%d %H:%M:%S");
  AddItem(time);
  AddItem(new CXTPReportRecordItemText(KindName(entry.m_nKind)));
  AddItem(new CXTPReportRecordItemText(entry.m_strDesc));
}

CCommLogRecord::~CCommLogRecord() = default;
