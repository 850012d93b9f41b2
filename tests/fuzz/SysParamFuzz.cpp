// System parameters ("SysParam.xml" with "SysColor.xml" and the kept "SysColor.xml.prev"): a
// pair that loads saves to a pair that loads the same; a save cut short after the colour file
// loads what the files held before it.
// Libraries: qo_services
//
// An input holds the files one after the other, split by NUL bytes: the parameters file, then the
// colour file, then the kept colour file; a part that is missing or empty is no file.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "fuzz/FuzzTarget.h"
#include "qo/services/SysParam.h"
#include "qoRcFile/QoRcFile.h"
#include "win/Codec.h"
#include "win/Module.h"
#include "win/Path.h"

namespace {

// Fixed colour items instead of the symbol tables and the title manager (category 45 is the one
// the older colour format left out).
class CFuzzParam : public CSysParam {
 protected:
  BOOL GetSymbolCategoryIDs(std::vector<int>& ids) const override {
    ids = {1, 45, 2};
    return TRUE;
  }
  BOOL GetQuoteFieldIDs(std::vector<int>& ids) const override {
    ids = {1, 4};
    return TRUE;
  }
};

// Every value the parameters hold, one per line.
std::string Snapshot(const CSysParam& p) {
  std::string s;
  // The files are written in the code page of the program's region (Big5 here): a text keeps
  // what that code page holds (a byte the input's code page did not decode, or a character Big5
  // lacks, is written as "?").
  const auto add = [&s](const char* name, const std::string& v) {
    s += std::string(name) + "=" +
         win::FromCodePage(win::ToCodePage(v, win::CP_BIG5), win::CP_BIG5) + "\n";
  };
  const auto num = [&add](const char* name, int v) { add(name, std::to_string(v)); };
  const auto list = [&num](const char* name, const std::vector<int>& v) {
    num(name, static_cast<int>(v.size()));
    for (int x : v) num(name, x);
  };
  num("InvalidIDType", p.GetInvalidIDType());
  num("Custom0", p.GetCustom0());
  num("Custom1", p.GetCustom1());
  add("CustomPage0", p.GetCustomPage0());
  add("CustomPage1", p.GetCustomPage1());
  num("DefaultFont", p.GetDefaultFont());
  add("TextFont", p.GetTextFont());
  add("DigitFont", p.GetDigitFont());
  // A list the colour file could not give for the items is empty; saved, it is a file without
  // items for it, which reads as every item's defaults: both are "no colours of the user's".
  const std::string symbols = p.GetSymbolColor(), fields = p.GetFieldColor();
  add("SymbolColor", symbols.empty() ? "9,16777215,0,0,16777215,0,0,16777215,0,0" : symbols);
  add("FieldColor", fields.empty() ? "6,-1,-1,-1,-1,-1,-1" : fields);
  num("AutoSavePage", p.GetAutoSavePage());
  num("KeyBoardType", p.GetKeyBoardType());
  num("RemRecentSymbol", p.GetRemRecentSymbol());
  num("SingleTab", p.GetSingleTab());
  num("SingleBigTab", p.GetSingleBigTab());
  num("SingleFrameDockingInspect", p.GetSingleFrameDockingInspect());
  num("DefExchMode", p.GetDefExchMode());
  std::vector<int> exch;
  p.GetUserDefExch(exch);
  list("UserDefExch", exch);
  p.GetUserDefExchOrder(exch);
  list("UserDefExchOrder", exch);
  for (int i = 0; i < 3; ++i) {
    num("HomePageType", p.GetHomePageType(i));
    add("HomePageUrl", p.GetHomePageUrl(i));
  }
  num("LastPage", p.GetLastPage());
  num("LastTVMode", p.GetLastTVMode());
  num("UseLastPage", p.GetUseLastPage());
  num("MiniWarningMsg", p.GetMiniWarningMsg());
  num("SaveSettingByAcc", p.GetSaveSettingByAcc());
  num("GridLineType", p.GetGridLineType());
  num("ShowDataUpdateBkClr", p.GetShowDataUpdateBkClr());
  num("NewsFont", p.GetNewsFont());
  num("ShowTSEKData", p.GetShowTSEKData());
  num("AlertHistDlgShow", p.GetAlertHistDlgShow());
  num("ShowSimQuote", p.IsShowSimQuote());
  return s;
}

// The program's resource library and region, as at start-up, while one input runs: they give the
// files' declaration and code page and the default font faces.
class CProgramResources {
 public:
  CProgramResources() : m_previous(AfxGetResourceHandle()), m_region(qoRCFileGetRegion()) {
    static HMODULE library = LoadLibrary("qoVersion.dll");
    QO_FUZZ_CHECK(library != nullptr);
    if (library) AfxSetResourceHandle(library);
    qoRCFileInit("TW");
  }
  ~CProgramResources() {
    AfxSetResourceHandle(m_previous);
    qoRCFileInit(m_region.c_str());
  }
  CProgramResources(const CProgramResources&) = delete;
  CProgramResources& operator=(const CProgramResources&) = delete;

 private:
  HINSTANCE m_previous;
  std::string m_region;
};

}  // namespace

QO_FUZZ_TARGET(sysparam) {
  const CProgramResources resources;
  const std::filesystem::path dir = qo::fuzz::FreshScratch();
  const std::string folder = dir.string();
  const std::string input(reinterpret_cast<const char*>(data), size);
  const char* names[] = {"SysParam.xml", "SysColor.xml", "SysColor.xml.prev"};
  size_t from = 0;
  for (const char* name : names) {
    if (from > input.size()) break;
    size_t end = input.find('\0', from);
    if (end == std::string::npos) end = input.size();
    if (end > from && !win::WriteFileAtomic((dir / name).string(), input.substr(from, end - from)))
      return;
    from = end + 1;
  }
  const std::string params = (dir / "SysParam.xml").string();
  std::string paramBytes;
  if (!win::ReadFileBytes(params, paramBytes)) return;

  CFuzzParam first;
  if (!first.LoadFromFolder(folder)) return;
  const std::string loaded = Snapshot(first);

  QO_FUZZ_CHECK(first.SaveAndNotify());
  CFuzzParam back;
  QO_FUZZ_CHECK(back.LoadFromFolder(folder));
  const std::string again = Snapshot(back);
  QO_FUZZ_CHECK_MSG(again == loaded, "loaded:\n" + loaded + "after a save:\n" + again);

  // That save stopped after the colour file: the parameters file it replaced comes back.
  QO_FUZZ_CHECK(win::WriteFileAtomic(params, paramBytes));
  CFuzzParam cut;
  QO_FUZZ_CHECK(cut.LoadFromFolder(folder));
  const std::string afterCut = Snapshot(cut);
  QO_FUZZ_CHECK_MSG(afterCut == loaded, "loaded:\n" + loaded + "after a cut save:\n" + afterCut);
}
