// Page files: a page file that loads (read as the installation's pages are, without the
// checksum) is saved by the program's writer, and the saved file reopens as a user's page (its
// checksum checked) with the same pages, areas, mode records and settings; saved again it gives
// the same file. Loading stays within what the file holds.
// Libraries: qo_document qo_pane qoUtil platform_win
#include <string>

#include <pugixml.hpp>

#include "fuzz/FuzzTarget.h"
#include "qo/document/qoDoc.h"
#include "qo/pane/PageItem.h"
#include "qo/pane/PageSet.h"
#include "qo/pane/PaneRecord.h"
#include "qoUtil/XmlDoc.h"
#include "win/Codec.h"

namespace {

std::string RectText(const CRect& rc) {
  return std::to_string(rc.left) + "," + std::to_string(rc.top) + "," + std::to_string(rc.right) +
         "," + std::to_string(rc.bottom);
}

// What the page model holds, as text: a difference names its place.
std::string DescribeSet(const CPageSet& set) {
  std::string text = "set " + std::to_string(set.m_nPageNo) + " active " +
                     std::to_string(set.m_nActive) + " lock " + std::to_string(set.m_nLock) +
                     " showtab " + std::to_string(set.m_nShowTab) + " sync " +
                     std::to_string(set.m_nSyncSymbol) + " rotate " + std::to_string(set.m_nRotate) +
                     "/" + std::to_string(set.m_nRotateTimer) + "\n";
  for (int p = 0; p < set.GetPageCount(); ++p) {
    const CPageItem* page = set.GetPage(p);
    if (!page) {
      text += " page " + std::to_string(p) + " missing\n";
      continue;
    }
    text += " page " + std::to_string(p) + " [" + page->GetName() + "] size " +
            std::to_string(page->GetSize().cx) + "x" + std::to_string(page->GetSize().cy) +
            " panes " + std::to_string(page->GetPaneNo()) + " active " +
            std::to_string(page->GetActive()) + " zoom " + std::to_string(page->GetZoom()) +
            " inherit " + std::to_string(page->GetInherit()) + " cross " +
            std::to_string(page->GetShowCrossLine()) + " rule [" + page->GetPageRule() + "]\n";
    for (int a = 0; a < page->GetPaneNo(); ++a) {
      const CAreaEntry* area = page->GetAreaEntry(a);
      if (!area) {
        text += "  area " + std::to_string(a) + " missing\n";
        continue;
      }
      text += "  area " + std::to_string(a) + " records " +
              std::to_string(area->GetRecordCount()) + " active " +
              std::to_string(area->m_nActive) + " flags " + std::to_string(area->m_nMultiSync) +
              std::to_string(area->m_nAssignTab) + std::to_string(area->m_nShowTab) +
              std::to_string(area->m_nRotate) + std::to_string(area->m_nShowModeTB) + " time " +
              std::to_string(area->m_nRotateTime) + "\n";
      for (const auto& record : area->m_records) {
        if (!record) {
          text += "   record missing\n";
          continue;
        }
        text += "   mode " + std::to_string(record->GetMode()) + " rect " +
                RectText(record->GetRect()) + " sync " + std::to_string(record->GetSyncID()) +
                " name [" + record->GetPaneName() + "] tools [" + record->GetToolDataText() + "]\n";
      }
    }
  }
  return text;
}

// The saved file. Without the resource library (as in the fuzz program) the file header is
// empty; the declaration it would give is put in front, as a saved page always carries it.
bool SaveFile(CPageSet& set, std::string& bytes) {
  if (!CqoDoc::BuildPageFile(set, bytes)) return false;
  if (bytes.compare(0, 5, "<?xml") != 0) {
    const char* encoding = GetXmlCodePage() == win::CP_BIG5 ? "big5" : "gbk";
    bytes = std::string("<?xml version=\"1.0\" encoding=\"") + encoding + "\"?>\n" + bytes;
  }
  return true;
}

bool LoadFile(const std::string& bytes, CPageSet& set, BOOL bFromSystem) {
  CXmlDoc xml;
  return xml.LoadStringA(bytes) && CqoDoc::LoadPageSetXml(xml.GetRootElement(), set, bFromSystem);
}

}  // namespace

QO_FUZZ_TARGET(page) {
  CPageSet first;
  if (!LoadFile(std::string(reinterpret_cast<const char*>(data), size), first, TRUE)) return;
  // Nothing is made up: each page, area and record stands for an element of the file.
  QO_FUZZ_CHECK(first.GetPageCount() <= CPageSet::kMaxPages);
  QO_FUZZ_CHECK(static_cast<std::size_t>(first.CountWindows()) * 16 <= size);

  std::string saved;
  // A page the writer refuses (a name it cannot carry) is no reading fault.
  if (!SaveFile(first, saved)) return;
  CPageSet second;
  QO_FUZZ_CHECK_MSG(LoadFile(saved, second, FALSE), "the saved page does not reopen:\n" + saved);
  const std::string before = DescribeSet(first);
  const std::string after = DescribeSet(second);
  QO_FUZZ_CHECK_MSG(before == after, "loaded:\n" + before + "reopened:\n" + after);

  std::string again;
  QO_FUZZ_CHECK(SaveFile(second, again));
  QO_FUZZ_CHECK_MSG(again == saved, "saved:\n" + saved + "\nsaved again:\n" + again);
}
