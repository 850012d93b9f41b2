// Pane tool data: every section of a stored tool text reads back the same items after they are
// written again (the number of items, and every field; a point's value as the six decimals the
// form keeps).
// Libraries: qo_pane platform_win
#include <charconv>
#include <string>
#include <vector>

#include "fuzz/FuzzTarget.h"
#include "qo/pane/PaneToolData.h"
#include "qoUtil/XmlDoc.h"
#include "win/Codec.h"

namespace {

// The point value as the form stores it.
std::string StoredValue(double value) {
  char buf[400];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, 6);
  return ec == std::errc() ? std::string(buf, end) : std::string();
}

std::string ItemText(const ToolItem& item) {
  std::string text = std::to_string(item.nKind) + ":" + item.strAreaKey + ":" +
                     std::to_string(item.nFrequency) + ":" + std::to_string(item.bAllAreas) + ":";
  for (const ToolItemAnchor& pt : item.anchors)
    text += std::to_string(pt.nDate) + "#" + std::to_string(pt.nTime) + "#" +
            StoredValue(pt.dValue) + "#" + std::to_string(pt.nBarPos) + ";";
  text += ":" + std::to_string(item.nReserved) + ":" + std::to_string(item.textStyle.nFlags) + "?" +
          std::to_string(item.textStyle.nAlign) + "?" + std::to_string(item.textStyle.crText) +
          "?[" + item.textStyle.strText + "]?" + std::to_string(item.textStyle.nSize) + ":" +
          std::to_string(item.lineStyle.nPenStyle) + "#" +
          std::to_string(item.lineStyle.nPenWidth) + "#" + std::to_string(item.lineStyle.crFill) +
          "#" + std::to_string(item.lineStyle.crLine);
  return text;
}

bool SameItem(const ToolItem& a, const ToolItem& b) {
  if (a.nKind != b.nKind || a.strAreaKey != b.strAreaKey || a.nFrequency != b.nFrequency ||
      a.bAllAreas != b.bAllAreas || a.nReserved != b.nReserved ||
      a.textStyle.nFlags != b.textStyle.nFlags || a.textStyle.nAlign != b.textStyle.nAlign ||
      a.textStyle.crText != b.textStyle.crText || a.textStyle.nSize != b.textStyle.nSize ||
      a.lineStyle.nPenStyle != b.lineStyle.nPenStyle ||
      a.lineStyle.nPenWidth != b.lineStyle.nPenWidth || a.lineStyle.crFill != b.lineStyle.crFill ||
      a.lineStyle.crLine != b.lineStyle.crLine)
    return false;
  for (std::size_t i = 0; i < a.anchors.size(); ++i) {
    const ToolItemAnchor& p = a.anchors[i];
    const ToolItemAnchor& q = b.anchors[i];
    if (p.nDate != q.nDate || p.nTime != q.nTime || p.nBarPos != q.nBarPos ||
        StoredValue(p.dValue) != StoredValue(q.dValue))
      return false;
  }
  // The comment is stored in the page files' code page: a character it lacks is the writer's
  // loss, told to the user there, not a reading fault.
  const UINT cp = GetXmlCodePage();
  if (win::FromCodePage(win::ToCodePage(a.textStyle.strText, cp), cp) != a.textStyle.strText)
    return true;
  return a.textStyle.strText == b.textStyle.strText;
}

}  // namespace

QO_FUZZ_TARGET(panetool) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  // The text is an attribute value of a page file, which never holds a NUL.
  if (text.find('\0') != std::string::npos) return;

  // The section names the text holds, first occurrence of each.
  std::vector<std::string> names;
  for (std::size_t open = text.find('['); open != std::string::npos;
       open = text.find('[', open + 1)) {
    const std::size_t close = text.find_first_of("[]", open + 1);
    if (close == std::string::npos || text[close] != ']') continue;
    const std::string name = text.substr(open + 1, close - open - 1);
    bool known = false;
    for (const std::string& n : names) known = known || n == name;
    if (!known) names.push_back(name);
  }

  std::vector<ToolDataList> first(names.size());
  std::string written;
  for (std::size_t i = 0; i < names.size(); ++i) {
    // Items that are malformed are still read and kept, so they are written back as well.
    ToolDataList read;
    g_pToolDataStore->ParseSection(names[i], text, read);
    // Except an item whose area name holds a separator (a stray "]" in a damaged text): the
    // writer leaves it out and counts it, as no text can carry it.
    int skipped = 0;
    const std::string items = g_pToolDataStore->BuildSectionText(read, &skipped);
    int unwritable = 0;
    for (ToolItem& item : read) {
      if (CToolDataStore::IsValidAreaName(item.strAreaKey))
        first[i].push_back(std::move(item));
      else
        ++unwritable;
    }
    QO_FUZZ_CHECK_MSG(skipped == unwritable,
                      "section [" + names[i] + "]: " + std::to_string(skipped) +
                          " items left out, " + std::to_string(unwritable) + " unwritable");
    written = g_pToolDataStore->ReplaceSection(names[i], written, items);
  }

  for (std::size_t i = 0; i < names.size(); ++i) {
    ToolDataList again;
    QO_FUZZ_CHECK_MSG(g_pToolDataStore->ParseSection(names[i], written, again),
                      "written section [" + names[i] + "] is malformed: " + written);
    QO_FUZZ_CHECK_MSG(again.size() == first[i].size(),
                      "section [" + names[i] + "]: " + std::to_string(first[i].size()) +
                          " items became " + std::to_string(again.size()));
    for (std::size_t k = 0; k < again.size() && k < first[i].size(); ++k)
      QO_FUZZ_CHECK_MSG(SameItem(first[i][k], again[k]),
                        ItemText(first[i][k]) + " became " + ItemText(again[k]));
  }
}
