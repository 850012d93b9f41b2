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

std::string ItemText(const ToolDataItem& item) {
  std::string text = std::to_string(item.nToolId) + ":" + item.strArea + ":" +
                     std::to_string(item.nToolValue) + ":" + std::to_string(item.bFlag) + ":";
  for (const ToolDataPoint& pt : item.points)
    text += std::to_string(pt.nX) + "#" + std::to_string(pt.nY) + "#" + StoredValue(pt.dValue) +
            "#" + std::to_string(pt.nFlag) + ";";
  text += ":" + std::to_string(item.nItemValue) + ":" + std::to_string(item.nStyleFlags) + "?" +
          std::to_string(item.nAlign) + "?" + std::to_string(item.crText) + "?[" + item.strText +
          "]?" + std::to_string(item.nFontSize) + ":" + std::to_string(item.nLineStyle) + "#" +
          std::to_string(item.nLineWidth) + "#" + std::to_string(item.crColor2) + "#" +
          std::to_string(item.crLineColor);
  return text;
}

bool SameItem(const ToolDataItem& a, const ToolDataItem& b) {
  if (a.nToolId != b.nToolId || a.strArea != b.strArea || a.nToolValue != b.nToolValue ||
      a.bFlag != b.bFlag || a.nItemValue != b.nItemValue || a.nStyleFlags != b.nStyleFlags ||
      a.nAlign != b.nAlign || a.crText != b.crText || a.nFontSize != b.nFontSize ||
      a.nLineStyle != b.nLineStyle || a.nLineWidth != b.nLineWidth || a.crColor2 != b.crColor2 ||
      a.crLineColor != b.crLineColor)
    return false;
  for (std::size_t i = 0; i < a.points.size(); ++i) {
    const ToolDataPoint& p = a.points[i];
    const ToolDataPoint& q = b.points[i];
    if (p.nX != q.nX || p.nY != q.nY || p.nFlag != q.nFlag ||
        StoredValue(p.dValue) != StoredValue(q.dValue))
      return false;
  }
  // The comment is stored in the page files' code page: a character it lacks is the writer's
  // loss, told to the user there, not a reading fault.
  const UINT cp = GetXmlCodePage();
  if (win::FromCodePage(win::ToCodePage(a.strText, cp), cp) != a.strText) return true;
  return a.strText == b.strText;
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
    for (ToolDataItem& item : read) {
      if (CToolDataStore::IsValidAreaName(item.strArea))
        first[i].push_back(std::move(item));
      else
        ++unwritable;
    }
    QO_FUZZ_CHECK_MSG(skipped == unwritable, "section [" + names[i] + "]: " +
                                                 std::to_string(skipped) + " items left out, " +
                                                 std::to_string(unwritable) + " unwritable");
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
