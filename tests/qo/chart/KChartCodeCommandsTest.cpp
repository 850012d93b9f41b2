// Every code the K-line pane takes, under both keyboards (the "*" codes of the first, the "/"
// codes of the second), to the command it runs; codes of the other keyboard and unknown codes
// run none.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "qo/base/PeriodIterator.h"
#include "qo/chart/KChartCommand.h"
#include "qo/chart/KChartListChoiceDlg.h"
#include "qo/chart/KChartModeData.h"
#include "qo/pane/FieldCodeMap.h"
#include "support/ResourceLibrary.h"
#include "win/Messages.h"
#include "win/Module.h"

namespace {

struct CodeCase {
  const char* digits0;  // the code's digits under the first keyboard ("*"), null when none
  const char* digits1;  // under the second ("/"), null when none
  const std::type_info& command;
  UINT tool;  // the frame command of a tool selection
};

const std::vector<CodeCase>& CodeTable() {
  static const std::vector<CodeCase> table = {
      {"00", "00", typeid(CFreqDialogCommand), 0},
      {"01", "01", typeid(CChartTypeDialogCommand), 0},
      {"02", "28", typeid(CSubChartIndicatorCommand), 0},
      {"03", "32", typeid(CSubChartParamCommand), 0},
      {"04", "27", typeid(CAddSubChartCommand), 0},
      {"05", "05", typeid(CRemoveAreaCommand), 0},
      {"09", "09", typeid(CToggleGridCommand), 0},
      {"07", "07", typeid(CToggleHighLowCommand), 0},
      {"08", "08", typeid(CToggleInspectorCommand), 0},
      {"84", "84", typeid(CSelectToolCommand), 6231},
      {"83", "83", typeid(CSelectToolCommand), 6232},
      {"85", "85", typeid(CSelectToolCommand), 6243},
      {"82", "82", typeid(CSelectToolCommand), 6233},
      {"81", "81", typeid(CSelectToolCommand), 6234},
      {"80", "80", typeid(CSelectToolCommand), 6235},
      {"79", "79", typeid(CSelectToolCommand), 6236},
      {"78", "78", typeid(CSelectToolCommand), 6237},
      {"77", "77", typeid(CSelectToolCommand), 6238},
      {"76", "76", typeid(CSelectToolCommand), 6239},
      {"75", "75", typeid(CSelectToolCommand), 6240},
      {"74", "74", typeid(CSelectToolCommand), 6241},
      {"73", "73", typeid(CSelectToolCommand), 6242},
      {"71", "71", typeid(CSelectToolCommand), 6244},
      {"72", "72", typeid(CSelectToolCommand), 6245},
      {"86", "86", typeid(CSelectToolCommand), 6246},
      {"87", "87", typeid(CSelectToolCommand), 6247},
      {"88", "88", typeid(CSelectToolCommand), 6248},
      {"89", "89", typeid(CSelectToolCommand), 6249},
      {"90", "90", typeid(CSelectToolCommand), 6250},
      {nullptr, "23", typeid(CToggleOverlaysCommand), 0},
      {nullptr, "26", typeid(CSearchSymbolCommand), 0},
  };
  return table;
}

// The command the pane makes for a typed code; null when the code is not in its map.
std::unique_ptr<CKChartCommand> CommandOf(const std::string& code, int keyboard) {
  CFieldCodeMap map;
  map.Fill(3, keyboard);
  int number = -1;
  if (!map.Lookup(code, &number)) return nullptr;
  return kchart::MakeCodeCommand(number, keyboard);
}

TEST(KChartCodeCommands, EveryCodeOfBothKeyboardsRunsItsCommand) {
  for (int keyboard : {0, 1}) {
    const std::string lead = keyboard == 0 ? "*" : "/";
    for (const CodeCase& c : CodeTable()) {
      const char* digits = keyboard == 0 ? c.digits0 : c.digits1;
      if (!digits) continue;
      const std::string code = lead + digits;
      SCOPED_TRACE(code);
      std::unique_ptr<CKChartCommand> command = CommandOf(code, keyboard);
      ASSERT_NE(command, nullptr);
      const CKChartCommand& ref = *command;
      EXPECT_EQ(typeid(ref), c.command);
      if (auto* tool = dynamic_cast<CSelectToolCommand*>(command.get()))
        EXPECT_EQ(tool->GetCommandId(), c.tool);
    }
  }
}

TEST(KChartCodeCommands, OtherCodesRunNothing) {
  struct Case {
    const char* code;
    int keyboard;
  } cases[] = {{"/00", 0}, {"*00", 1}, {"*02", 1}, {"/02", 1}, {"*23", 0}, {"*26", 0},
               {"*06", 0}, {"*91", 0}, {"/99", 1}, {"00", 0},  {"", 0},     {"*0", 0},
               {"*00 ", 0}, {"*00", 2}};
  for (const Case& c : cases) EXPECT_EQ(CommandOf(c.code, c.keyboard), nullptr) << c.code;
  // Numbers past the table, and the second keyboard's two under the first, make the null command.
  for (auto [number, keyboard] : {std::pair{29, 0}, {30, 0}, {31, 1}, {-1, 0}}) {
    std::unique_ptr<CKChartCommand> command = kchart::MakeCodeCommand(number, keyboard);
    EXPECT_NE(dynamic_cast<CNullChartCommand*>(command.get()), nullptr) << number;
  }
}

// The list dialog's two sources: which row the current value preselects and which value a chosen
// row stores. The chart types' sixth and seventh rows are types 6 and 5; a code or type outside
// the list preselects no row (frequencies) or the second row (types).
TEST(KChartListChoices, RowsAndValuesOfBothLists) {
  std::vector<int> periods;
  for (CPeriodIterator it = CPeriodIterator::Begin(); it != CPeriodIterator::End(); ++it)
    periods.push_back(it.GetCode());
  EXPECT_EQ(CFreqChoice::Codes(), periods);

  struct FreqCase {
    int current;
    int row;     // preselected row
    int chosen;  // the row chosen
    int stored;
  };
  for (const FreqCase& c : std::vector<FreqCase>{{8, 13, 5, 17},   // 2 minutes after 15
                                                 {16, 21, 21, 16},
                                                 {23, 22, 22, 23},  // not listed: no row
                                                 {24, 22, -1, 24}}) {
    SCOPED_TRACE(c.current);
    CKChartModeData data;
    data.SetFreq(c.current);
    CFreqChoice choice;
    choice.ReadFrom(data);
    EXPECT_EQ(choice.GetSelIndex(), c.row);
    choice.SelectIndex(c.chosen);
    choice.WriteTo(data);
    EXPECT_EQ(data.GetFreq(), c.stored);
  }

  struct TypeCase {
    int current;
    int row;
    int chosen;
    int stored;
  };
  for (const TypeCase& c : std::vector<TypeCase>{{0, 0, 4, 4},
                                                 {6, 5, 5, 6},
                                                 {5, 6, 6, 5},
                                                 {7, 1, 7, 7},  // a row past the list: unchanged
                                                 {-1, 1, -1, -1}}) {
    SCOPED_TRACE(c.current);
    CKChartModeData data;
    data.SetFreq(8);
    data.GetMainSetting(8)->SetType(c.current);
    data.GetSubSetting(8, 0)->SetShown(true);  // type 5 needs a sub-chart to stand for
    CChartTypeChoice choice;
    choice.ReadFrom(data);
    EXPECT_EQ(choice.GetSelIndex(), c.row);
    choice.SelectIndex(c.chosen);
    EXPECT_EQ(choice.GetValue(), c.stored);
  }
  // The chosen type goes to every frequency.
  CKChartModeData data;
  data.SetFreq(8);
  CChartTypeChoice choice;
  choice.SelectIndex(5);
  choice.WriteTo(data);
  for (int freq : {1, 8, 16}) EXPECT_EQ(data.GetChartType(freq), 6) << freq;
}

// The main frame's accelerators (table 15 for the first keyboard, 16 for the second) take a key
// before any pane sees it: none of them may be a key of the K-line pane's commands.
TEST(KChartCodeCommands, TheFramesAcceleratorsLeaveThePanesKeys) {
  CResourceLibrary resources;
  ASSERT_NO_FATAL_FAILURE(resources.Load());
  struct Key {
    BYTE mods;
    WORD key;
  };
  const std::vector<Key> first = {{FCONTROL, VK_LEFT}, {FCONTROL, VK_RIGHT}, {0, VK_HOME},
                                  {FCONTROL, VK_ADD},  {FCONTROL, VK_SUBTRACT}, {FALT, VK_F5}};
  const std::vector<Key> second = {
      {0, VK_PRIOR},       {0, VK_NEXT},         {0, VK_MULTIPLY},     {0, VK_ADD},
      {0, VK_SUBTRACT},    {0, VK_F2},           {0, VK_F3},           {0, VK_F6},
      {0, VK_F7},          {0, VK_F8},           {0, VK_F9},           {0, VK_F12},
      {FCONTROL, VK_HOME}, {FCONTROL, 'D'},      {FCONTROL, 'M'},      {FCONTROL, VK_F3},
      {FCONTROL, VK_F4},   {FCONTROL, VK_F10},   {FALT, VK_F5}};
  for (auto [table, keys] : {std::pair{15, &first}, std::pair{16, &second}}) {
    HACCEL accel = LoadAccelerators(AfxGetResourceHandle(), MAKEINTRESOURCE(table));
    ASSERT_NE(accel, nullptr) << table;
    std::vector<ACCEL> entries(static_cast<size_t>(CopyAcceleratorTable(accel, nullptr, 0)));
    ASSERT_FALSE(entries.empty()) << table;
    CopyAcceleratorTable(accel, entries.data(), static_cast<int>(entries.size()));
    for (const ACCEL& a : entries) {
      const BYTE mods = a.fVirt & (FSHIFT | FCONTROL | FALT);
      for (const Key& k : *keys)
        EXPECT_FALSE((a.fVirt & FVIRTKEY) && a.key == k.key && mods == k.mods)
            << "table " << table << " takes key " << k.key << " (command " << a.cmd << ")";
    }
  }
  resources.Unload();
}

}  // namespace
