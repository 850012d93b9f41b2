// The auto-play list file ("AutoPlayList.xml"): any bytes load or are refused with an empty set;
// what loads keeps every item as the file holds it, and loading the same file again gives the
// same lists; what loads saves to a file that loads the same lists
// (texts as the program's code page holds them).
// Libraries: qo_document
#include <cstddef>
#include <string>

#include "fuzz/FuzzTarget.h"
#include "qo/document/AutoPlayList.h"
#include "qoUtil/XmlDoc.h"
#include "win/Codec.h"
#include "win/Path.h"

namespace {

// A text as it comes back from a file in the program's code page.
std::string AutoPlayKept(const std::string& text, bool bThroughFile) {
  if (!bThroughFile) return text;
  const UINT cp = GetXmlCodePage();
  return win::FromCodePage(win::ToCodePage(text, cp), cp);
}

std::string AutoPlayDump(const CAutoPlayListSet& set, bool bThroughFile = false) {
  auto kept = [bThroughFile](const std::string& text) { return AutoPlayKept(text, bThroughFile); };
  std::string out;
  for (int i = 0; i < set.GetCount(); ++i) {
    CAutoPlayList* list = nullptr;
    QO_FUZZ_CHECK(set.GetAt(i, &list) && list);
    out += "[" + kept(list->m_strName) + "|" + kept(list->m_strID) + "]";
    for (int j = 0; j < list->GetItemCount(); ++j) {
      CAutoPlayItem item;
      QO_FUZZ_CHECK(list->GetItem(j, &item));
      out += kept(item.m_strName) + "|" + kept(item.m_strUrl) + "|" + std::to_string(item.m_nTime) +
             ";";
    }
  }
  return out;
}

}  // namespace

QO_FUZZ_TARGET(autoplay) {
  const auto file = qo::fuzz::WriteInput("AutoPlayList.xml", data, size);
  const std::string folder = file.parent_path().string();
  CAutoPlayListSet set;
  const BOOL loaded = LoadAutoPlayList(&set, folder);
  if (!loaded) {
    QO_FUZZ_CHECK(set.GetCount() == 0);
    return;
  }
  const std::string first = AutoPlayDump(set);
  CAutoPlayListSet again;
  QO_FUZZ_CHECK(LoadAutoPlayList(&again, folder));
  QO_FUZZ_CHECK(AutoPlayDump(again) == first);
  // The writer: a saved set reads back as it was.
  const std::string saved = folder + "/saved";
  QO_FUZZ_CHECK(win::CreateDirectories(saved));
  QO_FUZZ_CHECK(set.Save(saved));
  CAutoPlayListSet back;
  QO_FUZZ_CHECK(LoadAutoPlayList(&back, saved));
  QO_FUZZ_CHECK_MSG(AutoPlayDump(back) == AutoPlayDump(set, true),
                    AutoPlayDump(set, true) + "\nbecame\n" + AutoPlayDump(back));
}
