// Layout files (the page geometry kept alone, root element Layout): a layout file that loads as
// a valid layout is written by the program's writer and reads back with the same size and area
// rectangles, still valid.
// Libraries: qo_document qo_pane qoUI qoUtil platform_win
#include <fstream>
#include <string>

#include "fuzz/FuzzTarget.h"
#include "qo/document/qoDoc.h"
#include "qo/pane/PageArea.h"
#include "qoUtil/AttrSet.h"
#include "qoUtil/XmlDoc.h"
#include "win/Codec.h"

namespace {

std::string DescribeLayout(const CPageArea& area) {
  std::string text = std::to_string(area.GetSize().cx) + "x" + std::to_string(area.GetSize().cy) +
                     " panes " + std::to_string(area.GetCount()) + ":";
  for (int i = 0; i < area.GetCount() && i < QO_AREA_MAX_PANES; ++i) {
    const CRect& rc = area.GetAreaRect(i);
    text += " " + std::to_string(rc.left) + "," + std::to_string(rc.top) + "," +
            std::to_string(rc.right) + "," + std::to_string(rc.bottom);
  }
  return text;
}

// The file the document writes for its layout: the root written by the area, as files keep
// XML, behind the declaration of the program's code page.
bool SaveText(const CPageArea& area, std::string& bytes) {
  CXmlDoc xml;
  if (!xml.LoadStringA("<Layout/>")) return false;
  CAttrSetPtr root(CXmlAttrSet::Create(xml, TRUE));
  std::string body;
  if (!root || !area.Save(root.get()) || !root->GetSaveXml(body)) return false;
  const char* encoding = GetXmlCodePage() == win::CP_BIG5 ? "big5" : "gbk";
  bytes = std::string("<?xml version=\"1.0\" encoding=\"") + encoding + "\"?>\n" + body + "\n";
  return true;
}

}  // namespace

QO_FUZZ_TARGET(layout) {
  const std::filesystem::path input = qo::fuzz::WriteInput("input.qoa", data, size);
  const std::filesystem::path dir = input.parent_path();
  const std::string file = input.string();
  CPageArea first;
  if (!CqoDoc::LoadLayoutFile(file, first)) return;
  QO_FUZZ_CHECK(first.IsValid());

  std::string saved;
  QO_FUZZ_CHECK(SaveText(first, saved));
  const std::string savedFile = (dir / "saved.qoa").string();
  std::ofstream(savedFile, std::ios::binary) << saved;
  CPageArea second;
  QO_FUZZ_CHECK_MSG(CqoDoc::LoadLayoutFile(savedFile, second), "the saved layout does not load:\n" + saved);
  QO_FUZZ_CHECK_MSG(DescribeLayout(first) == DescribeLayout(second),
                    DescribeLayout(first) + " became " + DescribeLayout(second));
}
