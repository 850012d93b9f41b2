// The auto-play list file ("AutoPlayList.xml"): any bytes load or are refused with an empty set;
// what loads keeps only items that can play (an address and a time not below 0), and loading the
// same file again gives the same lists.
// Libraries: qo_document
#include <cstddef>
#include <string>

#include "fuzz/FuzzTarget.h"
#include "qo/document/AutoPlayList.h"

namespace {

std::string AutoPlayDump(const CAutoPlayListSet& set) {
  std::string out;
  for (int i = 0; i < set.GetCount(); ++i) {
    CAutoPlayList* list = nullptr;
    QO_FUZZ_CHECK(set.GetAt(i, &list) && list);
    out += "[" + list->m_strName + "|" + list->m_strID + "]";
    for (int j = 0; j < list->GetItemCount(); ++j) {
      CAutoPlayItem item;
      QO_FUZZ_CHECK(list->GetItem(j, &item));
      QO_FUZZ_CHECK(!item.m_strUrl.empty() && item.m_nTime >= 0);
      out += item.m_strName + "|" + item.m_strUrl + "|" + std::to_string(item.m_nTime) + ";";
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
}
