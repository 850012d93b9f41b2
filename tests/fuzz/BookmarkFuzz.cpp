// The bookmark file as the bookmark bar reads it: a file that loads writes back (groups,
// folders and bookmarks with their attributes) to one that loads the same groups. As the bookmark
// store reads it: what loads saves through the text writer to a file that keeps every category,
// and saving that again changes nothing.
// Libraries: qo_frame qo_document qoUtil platform_win
#include <cstdint>
#include <string>

#include <pugixml.hpp>

#include "fuzz/FuzzTarget.h"
#include "qo/document/BookmarkStore.h"
#include "qo/frame/BookmarkBarModel.h"

namespace {

void DescribeEntry(const CBookmarkEntry& entry, std::string& out) {
  out += entry.bFolder ? "[F:" + entry.text : "[I:" + entry.text + "|" + entry.url;
  for (const CBookmarkEntry& child : entry.children) DescribeEntry(child, out);
  out += "]";
}

std::string Describe(const CBookmarkBarModel& model) {
  std::string out;
  for (const CBookmarkGroup& group : model.GetGroups()) {
    out += "<" + group.name + ">";
    for (const CBookmarkEntry& entry : group.entries) DescribeEntry(entry, out);
  }
  return out;
}

void WriteEntry(const CBookmarkEntry& entry, pugi::xml_node parent) {
  pugi::xml_node node = parent.append_child(entry.bFolder ? "FOLDER" : "ITEM");
  if (entry.bFolder) {
    node.append_attribute("Name") = entry.text.c_str();
    for (const CBookmarkEntry& child : entry.children) WriteEntry(child, node);
  } else {
    node.append_attribute("Text") = entry.text.c_str();
    node.append_attribute("Url") = entry.url.c_str();
  }
}

std::string DescribeRecords(const CBMFolder& folder) {
  std::string out;
  for (const auto& child : folder.m_children) {
    if (child->IsFolder()) {
      const auto& sub = static_cast<const CBMFolder&>(*child);
      out += "[F:" + sub.m_strName + DescribeRecords(sub) + "]";
    } else {
      const auto& item = static_cast<const CBMItem&>(*child);
      out += "[I:" + item.m_strText + "|" + item.m_strUrl + "]";
    }
  }
  return out;
}

std::string DescribeRecords(const CBMCategoryArray& categories) {
  std::string out;
  for (const CBMFolder& category : categories)
    out += "<" + category.m_strName + ">" + DescribeRecords(category);
  return out;
}

std::string Write(const CBookmarkBarModel& model) {
  pugi::xml_document doc;
  pugi::xml_node root = doc.append_child("BOOKMARK");
  for (const CBookmarkGroup& group : model.GetGroups()) {
    pugi::xml_node node = root.append_child("CATEGORY");
    node.append_attribute("Name") = group.name.c_str();
    for (const CBookmarkEntry& entry : group.entries) WriteEntry(entry, node);
  }
  struct CWriter : pugi::xml_writer {
    std::string text;
    void write(const void* data, size_t size) override {
      text.append(static_cast<const char*>(data), size);
    }
  } writer;
  doc.save(writer, "", pugi::format_raw | pugi::format_no_declaration);
  return writer.text;
}

}  // namespace

QO_FUZZ_TARGET(bookmark) {
  CBookmarkBarModel first;
  if (!first.LoadText(std::string(reinterpret_cast<const char*>(data), size))) return;
  const std::string written = Write(first);
  CBookmarkBarModel second;
  QO_FUZZ_CHECK_MSG(second.LoadText(written), "the written file does not load:\n" + written);
  QO_FUZZ_CHECK_MSG(Describe(first) == Describe(second),
                    Describe(first) + "\nbecame\n" + Describe(second));
  // What the bar shows of every text stays within its bytes.
  for (const CBookmarkGroup& group : first.GetGroups())
    for (const CBookmarkEntry& entry : group.entries)
      QO_FUZZ_CHECK(CBookmarkBarModel::CaptionText(entry.text).size() <= entry.text.size() + 3);

  // The store's record model and its text writer.
  const auto input = qo::fuzz::WriteInput("BookMark.xml", data, size);
  CBMCategoryArray records;
  CBookmarkFile(input.string()).LoadCategories(records);
  if (records.empty()) return;
  const size_t categories = records.size();
  const CBookmarkFile saved((input.parent_path() / "saved.xml").string());
  QO_FUZZ_CHECK(saved.SaveCategories(records, nullptr));
  CBMCategoryArray back;
  saved.LoadCategories(back);
  QO_FUZZ_CHECK(back.size() == categories);
  const std::string once = DescribeRecords(back);
  QO_FUZZ_CHECK(saved.SaveCategories(back, nullptr));
  CBMCategoryArray again;
  saved.LoadCategories(again);
  QO_FUZZ_CHECK_MSG(DescribeRecords(again) == once, once + "\nbecame\n" + DescribeRecords(again));
}
