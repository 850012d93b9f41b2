#pragma once
// A quote list pane over a user list of the scratch hub's symbol-list manager (or any list id),
// with its outside services recorded: message boxes answered from a queue, change notices,
// spreadsheet exports, the symbol box, the add dialog and the edit dialog.

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "QOVProxy/QOVProxy.h"
#include "QOVProxy/QovState.h"
#include "QuotePaneTestSupport.h"
#include "qoSymbol/SymbolListMgr.h"
#include "win/MessageBox.h"

class CColsTestPane : public qlpane::CTestPaneBase {
 public:
  using CTestPaneBase::CTestPaneBase;
  CStockKey* FindPoolKey(const std::string& symbol) const override {
    auto it = keys.find(symbol);
    return it == keys.end() ? nullptr : it->second.get();
  }
  std::vector<CQuoteRowRef>& Rows() { return m_rows; }
  void SetRowsForTest(std::vector<CQuoteRowRef> rows, int subTitles) {
    m_rows = std::move(rows);
    m_nRowCount = static_cast<int>(m_rows.size());
    m_nSubTitleRows = subTitles;
  }
  std::vector<ListItem>& ListItems() { return m_listItems; }
  BOOL WidthsFitted() const { return m_bWidthsFitted; }
  void SetWidthsFitted(BOOL b) { m_bWidthsFitted = static_cast<char>(b); }
  int GetFocusGridIndex() const { return m_nFocusGrid; }
  void SetFocusGridIndex(int n) { m_nFocusGrid = n; }
  using CQuotePaneWnd::OnContextMenu;
  // Puts a list in place of the bound one and gives the bound one back.
  std::unique_ptr<CStockList> SwapStockList(std::unique_ptr<CStockList> list) {
    m_pStockList.swap(list);
    return list;
  }

  // ---- What the outside services saw, and their answers ----
  std::map<std::string, std::unique_ptr<CStockKey>> keys;
  std::deque<int> answers;  // message box answers; IDOK / IDYES when empty
  std::vector<UINT> asked;
  std::vector<int> announced;
  bool announceToService = false;  // the change notices also go to the login service
  bool libraryDialogs = false;     // the symbol list library's add dialog opens
  struct Export {
    std::string name, ids, fields;
  };
  std::vector<Export> exports;
  std::string symbolBox;
  std::vector<std::string> offered;
  std::vector<CListID> sentLists;
  int dialogRuns = 0;
  std::function<void(CColsTestPane&)> dialog;  // the user's work in the edit dialog

 protected:
  int SubscribeKeys(const std::string& ids) override {
    qlpane::ForEachId(ids, [this](const std::string& id) {
      if (!id.empty() && !keys.count(id)) keys[id] = std::make_unique<CStockKey>(id, 0, 0);
    });
    return 7;
  }
  void KeysDataNotify(int, const void*) override {}
  void UpdateKeyQuote(CStockKey*) override {}
  int AskUser(UINT nStringId, UINT nFlags) override {
    asked.push_back(nStringId);
    if (answers.empty()) return (nFlags & MB_YESNO) == MB_YESNO ? IDYES : IDOK;
    const int a = answers.front();
    answers.pop_front();
    return a;
  }
  void AnnounceChange(int nCommand) override {
    announced.push_back(nCommand);
    if (announceToService) CQuotePaneWnd::AnnounceChange(nCommand);
  }
  BOOL ExportQuotesToSheet(const std::string& name, const std::string& ids,
                           const std::string& fields) override {
    exports.push_back({name, ids, fields});
    return TRUE;
  }
  std::string ReadSymbolBoxText() override { return symbolBox; }
  BOOL ResolveSymbolBoxText(const std::string& text, std::string& id) override {
    id = text;
    return !text.empty();
  }
  BOOL RunSymbolAddUI(const std::string& symbol) override {
    offered.push_back(symbol);
    return libraryDialogs ? CQuotePaneWnd::RunSymbolAddUI(symbol) : TRUE;
  }
  INT_PTR RunEditSymbolDialog(const std::string&, char, char) override {
    ++dialogRuns;
    if (dialog) dialog(*this);
    return IDCANCEL;
  }
  void SendListToPageView(CListID& id) override { sentLists.push_back(id); }
};

// The login service's notices passed on as the data-service manager does, while it lives: each
// record goes to the hub, which reads its lists and sets again and tells every pane.
class CServiceRelay : public CRecordingWnd {
 public:
  CServiceRelay() : CRecordingWnd("service relay") {
    qov::ResetState();
    onMessage = [](CRecordingWnd&, UINT msg, WPARAM, LPARAM lParam, LRESULT* result) {
      if (msg != QOV_NOTIFY_MESSAGE) return false;
      char record[QOV_NOTIFY_RECORD_SIZE] = {};
      int type = 0;
      if (QOVGetNotify(lParam, record, &type) && g_pStockMgr)
        g_pStockMgr->SendMessage(QOV_NOTIFY_MESSAGE, static_cast<WPARAM>(type),
                                 reinterpret_cast<LPARAM>(record));
      *result = 0;
      return true;
    };
    EXPECT_TRUE(CreateTop(0, 0, 10, 10, WS_POPUP));
    EXPECT_TRUE(QOVPInit(GetSafeHwnd(), 1, "Qov"));
  }
  ~CServiceRelay() override {
    QOVPFini();
    DestroyWindow();
    qov::ResetState();
  }
};

// Resources, colours, fonts, a scratch hub, and the pane in a main frame.
class QuotePaneColsTest : public qlpane::QuotePaneFixture<CColsTestPane> {
 protected:
  QuotePaneColsTest() : QuotePaneFixture("qlcols") {}

  CQOSymbolListMgr* ListMgr() const { return m_hub->GetSymbolListMgr(); }
  CQOTitleMgr* TitleMgr() const { return m_hub->GetTitleMgr(); }

  // The first n symbols of the default user list, known to the symbol table.
  std::vector<std::string> KnownSymbols(size_t n) const {
    std::string ids;
    std::vector<std::string> entries;
    ListMgr()->GetSymbolListIDs(LIST_TYPE_USER, CQOSymbolListMgr::kSystemListID, ids, &entries);
    std::vector<std::string> out;
    for (const std::string& e : entries)
      if (out.size() < n && e.find(':') == std::string::npos) out.push_back(e);
    return out;
  }
  // A user list "T1" of the symbols, stored.
  void MakeUserList(const std::vector<std::string>& symbols) {
    std::string text;
    for (const std::string& s : symbols) text += (text.empty() ? "" : ",") + s;
    ASSERT_TRUE(ListMgr()->AddSymbolList("T1", LIST_TYPE_USER, "test", text, 1));
    ASSERT_TRUE(ListMgr()->SaveSymbolList());
  }
  template <typename Fn>
  void Create(const CListID& list, const std::string& title, Fn set, int cx = 800, int cy = 600) {
    m_pane = new CColsTestPane(&m_scheme);
    CListID copy = list;
    Configure(&copy, title, set);
    PlaceInFrame(cx, cy);
  }
  void Create(const CListID& list, const std::string& title) {
    Create(list, title, [](CQuoteModeData&) {});
  }
  // Another pane of the list and title set in the same frame; it goes with its window.
  CColsTestPane* CreateOther(const CListID& list, const std::string& title) {
    auto* pane = new CColsTestPane(&m_scheme);
    CListID copy = list;
    pane->Settings()->SetListID(&copy);
    pane->Settings()->SetTitleListID(title);
    pane->Settings()->ApplyDefaults();
    EXPECT_TRUE(pane->CreateEx(0, nullptr, "quote", WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 300),
                               m_frame, 0));
    pane->SetNeedUpdate();
    return pane;
  }
  // The symbols the pane shows, in display order.
  std::vector<std::string> Shown() const {
    std::vector<std::string> out;
    CStockList* list = m_pane->GetStockList();
    for (const CQuoteRowRef& r : m_pane->GetRows())
      if (list && r.IsListRow(list->GetCount())) out.push_back(list->GetSymbolID(r.listRow));
    return out;
  }
  // The stored entries of list "T1" as a fresh manager reads them from the data folder.
  std::vector<std::string> Reopened() const {
    CQOSymbolListMgr fresh;
    EXPECT_TRUE(fresh.Init(ListMgr()->GetDataFolder()));
    std::string ids;
    std::vector<std::string> entries;
    fresh.GetSymbolListIDs(LIST_TYPE_USER, "T1", ids, &entries);
    return entries;
  }
  // The notice a grid sends its pane.
  LRESULT Notify(UINT code, UINT_PTR a, int b) {
    NMCOLUMNGRID record{m_pane->GetGrid(0)->GetSafeHwnd(), a, b};
    return m_pane->SendMessage(WM_NOTIFY, code, reinterpret_cast<LPARAM>(&record));
  }
};
