#include "qo/session/MsgHistory.h"

#include <pugixml.hpp>

#include <cstdio>
#include <sstream>

#include "qo/base/AppLog.h"
#include "qo/base/SharedUtil.h"
#include "qoUtil/XmlDoc.h"
#include "win/Codec.h"
#include "win/Path.h"
#include "win/TextUtil.h"

namespace {

constexpr char kMsgRecTimeFormat[] = "%Y/%m/%d %H:%M:%S";

std::string HistoryTimeText(std::time_t t) {
  std::tm tm{};
  localtime_r(&t, &tm);
  char text[32] = {};
  std::strftime(text, sizeof text, kMsgRecTimeFormat, &tm);
  return text;
}

bool ParseHistoryTime(const std::string& text, std::time_t& t) {
  std::tm tm{};
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  if (std::sscanf(text.c_str(), "%d/%d/%d %d:%d:%d", &year, &month, &day, &hour, &minute,
                  &second) != 6 ||
      year < 1970 || month < 1 || month > 12 || day < 1 || day > 31)
    return false;
  tm.tm_year = year - 1900;
  tm.tm_mon = month - 1;
  tm.tm_mday = day;
  tm.tm_hour = hour;
  tm.tm_min = minute;
  tm.tm_sec = second;
  tm.tm_isdst = -1;
  t = std::mktime(&tm);
  return t != static_cast<std::time_t>(-1);
}

bool IsTaiwanRegion(const std::string& region) { return region.empty() || region == "TW"; }

std::string ChildText(const pugi::xml_node& node, const char* name) {
  return node.child(name).text().as_string();
}

void AddChild(pugi::xml_node& node, const char* name, const std::string& text) {
  node.append_child(name).text().set(text.c_str());
}

}  // namespace

std::string GetMsgRecFolder() { return GetModuleFolder() + "\\MsgRec\\"; }

bool EnsureMsgRecFolder() { return win::CreateDirectories(win::NativePath(GetMsgRecFolder())); }

std::string MsgRecFileName(const std::string& folder, std::time_t t) {
  std::tm tm{};
  localtime_r(&t, &tm);
  char day[16] = {};
  std::strftime(day, sizeof day, "%Y%m%d", &tm);
  char name[1024] = {};
  std::snprintf(name, sizeof name, "%sMSGREC%s.xml", folder.c_str(), day);
  return name;
}

void StoreMessages(CHistoryMessageList& messages, const std::string& region) {
  const bool taiwan = IsTaiwanRegion(region);
  const char* encoding = taiwan ? "big5" : "gb2312";
  const UINT codePage = taiwan ? win::CP_BIG5 : win::CP_GB2312;
  const std::string folder = GetMsgRecFolder();
  for (auto& message : messages) {
    if (!message) continue;
    if (!message->m_bTimeValid) {
      message->m_tTime = std::time(nullptr);
      message->m_bTimeValid = true;
    }
    const std::string file = MsgRecFileName(folder, message->m_tTime);
    CXmlDoc existing;
    pugi::xml_document doc;
    if (existing.LoadFile(file) && std::string(existing.GetRootElement().name()) == "MsgRec")
      doc.reset(existing.GetDocument());
    pugi::xml_node root = doc.child("MsgRec");
    if (!root) {
      doc.reset();
      root = doc.append_child("MsgRec");
    }
    pugi::xml_node msg = root.append_child("Msg");
    msg.append_attribute("IDType").set_value(message->m_strIDType.c_str());
    msg.append_attribute("ID").set_value(message->m_strID.c_str());
    msg.append_attribute("AppID").set_value(message->m_strAppID.c_str());
    AddChild(msg, "Source", message->m_strSource);
    AddChild(msg, "SeqNo", message->m_strSeqNo);
    AddChild(msg, "Title", message->m_strTitle);
    AddChild(msg, "Content", message->m_strContent);
    AddChild(msg, "Link", message->m_strLink);
    AddChild(msg, "Time", HistoryTimeText(message->m_tTime));

    for (pugi::xml_node decl = doc.first_child(); decl && decl.type() == pugi::node_declaration;
         decl = doc.first_child())
      doc.remove_child(decl);
    pugi::xml_node decl = doc.prepend_child(pugi::node_declaration);
    decl.append_attribute("version").set_value("1.0");
    decl.append_attribute("encoding").set_value(encoding);
    std::ostringstream out;
    doc.save(out, "  ", pugi::format_indent, pugi::encoding_utf8);
    const std::string bytes = win::ToCodePage(out.str(), codePage);
    if (!EnsureMsgRecFolder() || !win::WriteFileAtomic(win::NativePath(file), bytes, 0600))
      QoLog().Write(QOLOG_ERROR, "StoreMessages: cannot write %s", file.c_str());
  }
}

void LoadMessages(CHistoryMessageList& messages) {
  messages.clear();
  const std::string folder = GetMsgRecFolder();
  WIN32_FIND_DATA data;
  HANDLE find = FindFirstFile((folder + "MSGREC*.*").c_str(), &data);
  if (find == INVALID_HANDLE_VALUE) return;
  std::vector<std::string> files;
  do {
    const std::string name = data.cFileName;
    if (name == "." || name == ".." || (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) continue;
    files.push_back(folder + name);
  } while (FindNextFile(find, &data));
  FindClose(find);
  for (const std::string& file : files) {
    CXmlDoc doc;
    if (!doc.LoadFile(file) || std::string(doc.GetRootElement().name()) != "MsgRec") continue;
    for (pugi::xml_node msg : doc.GetRootElement().children("Msg")) {
      auto message = std::make_unique<CHistoryMessage>();
      message->m_strIDType = msg.attribute("IDType").as_string();
      message->m_strID = msg.attribute("ID").as_string();
      message->m_strAppID = msg.attribute("AppID").as_string();
      message->m_strSource = ChildText(msg, "Source");
      message->m_strSeqNo = ChildText(msg, "SeqNo");
      message->m_strTitle = ChildText(msg, "Title");
      message->m_strContent = win::Trim(ChildText(msg, "Content"));
      message->m_strLink = ChildText(msg, "Link");
      message->m_bTimeValid = ParseHistoryTime(ChildText(msg, "Time"), message->m_tTime);
      messages.push_back(std::move(message));
    }
  }
}
