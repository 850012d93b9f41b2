// The Hong Kong pay money as the trading proxy reads it: any answer text is read (or refused)
// without harm, and every record made of it has a currency that ends within its field.
// Libraries: NXProxy2
#include <cstring>
#include <string>

#include "NXProxy2/NXProxy2.h"
#include "NXProxy2/TradeSrvHKPayMoney.h"
#include "fuzz/FuzzTarget.h"

QO_FUZZ_TARGET(hkpaymoney) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  ITSResult* result = RebuildHKPayMoneyResult(NXP_REQ_HK_PAY_MONEY, text);
  if (!result) return;
  ITSResultPayMoneyHK* list = nullptr;
  if (NXPResult_HKPayMoney(result, &list) && list) {
    for (int i = 0; i < list->GetCount(); ++i) {
      const NXP_HKPayMoneyInfo* r = list->GetAt(i);
      QO_FUZZ_CHECK(r && r->szCurrency[0] != '\0' &&
                    strnlen(r->szCurrency, sizeof r->szCurrency) < sizeof r->szCurrency);
    }
    QO_FUZZ_CHECK(list->GetAt(list->GetCount()) == nullptr);
    list->Release();
  }
  result->Release();
}
