// The chart style file ("ChartStyle.xml"): any bytes load or are refused with an empty store;
// what loads saves to a text that loads the same modes in the same order, with the same checks,
// frequencies and chart types.
// Libraries: qo_chart
#include <cstddef>
#include <string>

#include "fuzz/FuzzTarget.h"
#include "qo/chart/KChartModeData.h"
#include "qo/chart/KChartStyleStore.h"

namespace {

std::string ChartStyleDump(const CKChartStyleStore& store) {
  std::string out;
  for (int i = 0; i < store.Count(); ++i) {
    const std::string name = store.NameAt(i);
    const CKChartModeData* data = store.Find(name);
    out += "[" + name + "|" + std::to_string(store.IsChecked(name));
    if (data) {
      const int freq = data->GetFreq();
      out += "|" + std::to_string(freq) + "|" + std::to_string(data->GetChartType(freq));
    }
    out += "]";
  }
  return out;
}

}  // namespace

QO_FUZZ_TARGET(chartstyle) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const CKChartModeData base;
  CKChartStyleStore store;
  if (!store.ReadFileText(bytes, base)) {
    QO_FUZZ_CHECK(store.Count() == 0);
    return;
  }
  std::string saved;
  // Two modes of one name (the file may hold them) leave a name without its own mode only when
  // the names differ by case; such a store is not written.
  if (!store.BuildFileText(saved)) return;
  CKChartStyleStore back;
  QO_FUZZ_CHECK(back.ReadFileText(saved, base));
  QO_FUZZ_CHECK_MSG(ChartStyleDump(back) == ChartStyleDump(store),
                    ChartStyleDump(store) + "\nbecame\n" + ChartStyleDump(back));
}
