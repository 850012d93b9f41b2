/*
 * Checks how a pane record reads, writes, copies and resets itself together with the settings it
 * keeps for each mode. Most tests build a small XML text with RecordXml and ModeXml, load it
 * through a CElement and compare what is saved with what went in. Load and Save handle the
 * settings of the current mode, LoadAll and SaveAll those of all modes. Which settings classes are
 * built depends on the linked libraries, so the tests ask IsKeptType or KeptTypes where it
 * matters. Code page, log and class registrations are shared by the whole process, and a test that
 * changes them puts them back.
 */
#include "qo/pane/PaneRecord.h"

#include <gtest/gtest.h>

#include "support/AttrElement.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>

#include "PageTestUtil.h"
#include "qo/base/AppLog.h"
#include "qo/mode/KeptModeData.h"
#include "qo/mode/ModeData.h"
#include "qo/pane/PageItem.h"
#include "qo/tick/ZAVModeData.h"
#include "qoSymbol/ListID.h"
#include "qoSymbol/SymbolListMgr.h"
#include "support/ScratchHub.h"
#include "qoUtil/AttrSet.h"
#include "qoUtil/XmlDoc.h"
#include "support/TestEnv.h"
#include "support/UiTest.h"
#include "win/Codec.h"
#include "win/MessageBox.h"
#include "win/ModalHook.h"

namespace {

// The attributes are appended directly after Init, so a non-empty string has to begin with its own
// space, as in " FontSize=\"12\"".
std::string ModeXml(int type, const std::string& attrs) {
  return "<Mode Index=\"" + std::to_string(type) + "\" Init=\"1\"" + attrs + "/>";
}

// Here the space before the attributes is supplied, so param starts without one. The result has
// the exact form in which a record is saved, which lets the tests compare whole strings.
std::string RecordXml(const std::string& param, const std::string& modes) {
  return "<Modes><Param " + param + "/>" + modes + "</Modes>";
}

// Settings of the sector pane, as a later build would register them, that cannot read their
// attributes.
class CFailingModeData : public CModeData {
 public:
  CFailingModeData() : CModeData(9) {}
  // Fails whatever the element holds, so loading a record whose current mode is 9 has to report
  // the failure.
  BOOL LoadAttrs(IAttrSet*, int) override { return FALSE; }
  static CObject* Create() { return new CFailingModeData; }
};

class PaneRecordTest : public UiTest {};

TEST_F(PaneRecordTest, ClassTableByTypeAndByName) {
  CModeDataClassTable* table = GetModeDataClassTable();
  // The table is one shared object; a second call returns the same one.
  ASSERT_EQ(table, GetModeDataClassTable());
  // Modes run from 1 to 16. The blank mode 0 and the values beyond the range have no class and an
  // empty name, and asking for them is allowed.
  for (int type : {-1, 0, 17}) {
    EXPECT_EQ(table->GetClass(type), nullptr) << type;
    EXPECT_EQ(table->GetClassName(type), "") << type;
  }
  EXPECT_STREQ(table->GetClass(10)->m_lpszClassName, "CKChartModeData");
  EXPECT_STREQ(table->GetClass(5)->m_lpszClassName, "ZAVModeData");
  // For each mode the class, its name and the object it creates must agree, and FindType must lead
  // from the name back to the mode. A class entered in the wrong place would show up as a
  // different GetModeId.
  for (int type = 1; type <= 16; ++type) {
    CRuntimeClass* pClass = table->GetClass(type);
    ASSERT_NE(pClass, nullptr) << type;
    EXPECT_EQ(table->GetClassName(type), pClass->m_lpszClassName);
    EXPECT_EQ(table->FindType(pClass->m_lpszClassName), type);
    EXPECT_TRUE(pClass->IsDerivedFrom(RUNTIME_CLASS(CModeData)));
    std::unique_ptr<CObject> object(pClass->CreateObject());
    auto* data = DYNAMIC_DOWNCAST(CModeData, object.get());
    ASSERT_NE(data, nullptr) << type;
    EXPECT_EQ(data->GetModeId(), type);
  }
  // The common base class is not an entry of its own, and an empty name matches nothing: both give
  // -1.
  EXPECT_EQ(table->FindType("CModeData"), -1);
  EXPECT_EQ(table->FindType(""), -1);
}

TEST_F(PaneRecordTest, ClassRegisteredUnderATableNameIsUsedAndItsLoadFailureReported) {
  if (CRuntimeClass::FromName("CSectorModeData"))
    GTEST_SKIP() << "the sector settings are part of this build";
  // Declared outside the inner block because the registration holds a pointer to it and has to end
  // first.
  CRuntimeClass record = {"CSectorModeData",
                          static_cast<int>(sizeof(CFailingModeData)),
                          0xFFFF,
                          &CFailingModeData::Create,
                          RUNTIME_CLASS(CModeData),
                          nullptr};
  {
    win::detail::CClassRegistration registration(&record);
    // The table finds the class by its registered name when asked, so a class registered later
    // than the table was made is still used.
    EXPECT_EQ(GetModeDataClassTable()->GetClass(9), &record);
    CElement in(RecordXml("Rect=\"0,0,1,1\" Mode=\"9\" SyncID=\"-1\"", ModeXml(9, "")));
    CPaneRecord pane;
    win::CModalScript script;
    // A failed load shows a message box. The scripted OK answers it, since otherwise the test
    // would wait for a user, and the count below shows that one box appeared.
    script.Push(IDOK);
    EXPECT_FALSE(pane.Load(in.set.get(), 0));
    ASSERT_EQ(script.Requests().size(), 1u);
    // Although reading failed, the settings object stays in the record and is of the registered
    // class.
    ASSERT_NE(pane.GetModeData(9), nullptr);
    EXPECT_NE(dynamic_cast<CFailingModeData*>(pane.GetModeData(9)), nullptr);
  }
  // Gone again: the kept stand-in answers.
  EXPECT_NE(GetModeDataClassTable()->GetClass(9), &record);
}

// Whether the type's settings are still kept as read (their class is not built yet).
bool IsKeptType(int type) {
  // Creates an object for a moment to ask what it is. Valid for modes 1 to 16, because outside
  // them GetClass returns null.
  std::unique_ptr<CObject> object(GetModeDataClassTable()->GetClass(type)->CreateObject());
  return object->IsKindOf(RUNTIME_CLASS(CKeptModeData));
}

// The types whose settings are kept as read in this program (which classes are built depends on
// the libraries it links).
std::vector<int> KeptTypes() {
  // The list is in ascending order, so its front is the lowest kept mode and its back the highest.
  std::vector<int> types;
  for (int type = 1; type <= 16; ++type)
    if (IsKeptType(type)) types.push_back(type);
  return types;
}

TEST_F(PaneRecordTest, EverySettingsClassRoundTripsWithItsUnknownAttributes) {
  // The default pane record's form: settings of every kept type in one record.
  std::string modes;
  for (int type = 1; type <= 16; ++type) {
    if (!IsKeptType(type)) continue;
    // Mode 3 gets FontSize 13 and Unknown3, mode 12 gets FontSize 12 and Unknown12, so mixed-up
    // settings cannot go unnoticed. The escaped ampersand and the empty value must both survive.
    modes += ModeXml(type, " FontSize=\"1" + std::to_string(type % 10) + "\" Unknown" +
                               std::to_string(type) + "=\"a&amp;b\" Empty=\"\"");
  }
  // Without a kept mode the loops would check nothing, and taking the first entry below would read
  // past an empty list.
  ASSERT_FALSE(KeptTypes().empty());
  const std::string param =
      "Rect=\"1,2,3,4\" Mode=\"" + std::to_string(KeptTypes()[0]) + "\" SyncID=\"3\"";
  CElement in(RecordXml(param, modes));
  CPaneRecord record;
  // LoadAll needs settings for the current mode, which is why Mode is set to one of the kept modes
  // written above.
  ASSERT_TRUE(record.LoadAll(in.set.get(), 0));
  for (int type = 1; type <= 16; ++type) {
    if (!IsKeptType(type)) continue;
    const CModeData* data = record.GetModeData(type);
    ASSERT_NE(data, nullptr) << type;
    EXPECT_TRUE(data->HasPaneSettings());
    EXPECT_EQ(data->GetModeId(), type);
  }
  CElement out("<Modes/>", TRUE);
  ASSERT_TRUE(record.SaveAll(out.set.get(), 0));
  // The whole text is compared, so the order of the modes, the order of their attributes, the
  // escapes and the empty values must all come back unchanged.
  EXPECT_EQ(out.Xml(), RecordXml(param, modes));

  // A page's record writes its current type only, through a copy as well.
  for (int type = 1; type <= 15; ++type) {
    // The loop ends at 15 because Load turns a current mode of 16 into the blank one, as
    // LoadEdgeCases shows.
    if (type == 14 || !IsKeptType(type)) continue;  // 14: not offered outside product modes 1, 2
    const std::string one = "Rect=\"0,0,10,10\" Mode=\"" + std::to_string(type) +
                            "\" SyncID=\"-1\" ToolDataCommand=\"[K]\" PaneName=\"P\"";
    const std::string mode = ModeXml(type, " X=\"1\" Y=\"&lt;\"");
    CElement page(RecordXml(one, mode));
    CPaneRecord pane;
    ASSERT_TRUE(pane.Load(page.set.get(), 0)) << type;
    // Saving from the copy shows that the settings, the tool command and the pane name were all
    // taken over, not just the plain fields.
    const CPaneRecord copy(pane);
    CElement saved("<Modes/>", TRUE);
    ASSERT_TRUE(copy.Save(saved.set.get(), 0));
    EXPECT_EQ(saved.Xml(), "<Modes><Param Rect=\"0,0,10,10\" Mode=\"" + std::to_string(type) +
                               "\" SyncID=\"-1\" ToolDataCommand=\"[K]\" PaneName=\"P\"/>" +
                               ModeXml(type, " X=\"1\" Y=\"&lt;\"") + "</Modes>");
  }

  // Built classes write their own keys in their own order: what one wrote itself, with an
  // unknown attribute added, comes back the same through a load, a copy and a save.
  // The dock panes' settings (types 2, 3 and 11 to 16, qo/dockpane, linked here through the main
  // frame) do not keep an unknown attribute yet: their own tests cover what they write.
  const std::set<int> dockPaneTypes = {2, 3, 11, 12, 13, 14, 15, 16};
  int built = 0;
  for (int type = 1; type <= 16; ++type) {
    if (IsKeptType(type) || dockPaneTypes.count(type)) continue;
    ++built;
    CPaneRecord fresh;
    fresh.SetMode(type);
    CModeData* data = fresh.CreateModeData(type);
    ASSERT_NE(data, nullptr) << type;
    data->ApplyDefaults();
    // Save leaves out settings that are not marked as set up, and then there would be no Mode
    // element to add an attribute to.
    data->SetPaneSettings(TRUE);
    CElement first("<Modes/>", TRUE);
    ASSERT_TRUE(fresh.Save(first.set.get(), 0)) << type;
    std::string xml = first.Xml();
    const size_t modeAt = xml.find("<Mode ");
    ASSERT_NE(modeAt, std::string::npos) << type;
    // The search for the closing mark starts at the Mode element, because the Param element before
    // it ends in the same way. The unknown attribute thus becomes the last one, the place where it
    // must also be written back.
    xml.insert(xml.find("/>", modeAt), " Unknown=\"a&amp;b\"");
    CElement page(xml);
    CPaneRecord loaded;
    ASSERT_TRUE(loaded.Load(page.set.get(), 0)) << type;
    const CPaneRecord copy(loaded);
    CElement saved("<Modes/>", TRUE);
    ASSERT_TRUE(copy.Save(saved.set.get(), 0)) << type;
    EXPECT_EQ(saved.Xml(), xml) << type;
  }
  // Guards against a build in which the loop skips every mode and the test passes without checking
  // a built class.
  EXPECT_GE(built, 2);  // time-and-sales and bid/ask
}

TEST_F(PaneRecordTest, LoadAllReadsInitOfOtherTypesAndNeedsTheCurrentOne) {
  // Two kept types, the current one and one without "Init" (their saved form is exactly what was
  // read); a type not set up, kept or not (it writes nothing); and one not listed.
  const std::vector<int> kept = KeptTypes();
  ASSERT_GE(kept.size(), 2u);
  const int current = kept[0], noInit = kept[1];
  // Finds the lowest mode that is neither of the two kept ones, and the next loop the lowest not
  // used so far. With kept modes 1 and 4 this gives unset 2 and absent 3.
  int unset = 1;
  while (unset == current || unset == noInit) ++unset;
  int absent = 1;
  while (absent == unset || absent == current || absent == noInit) ++absent;
  const std::string param = "Rect=\"0,0,1,1\" Mode=\"" + std::to_string(current) + "\" SyncID=\"-1\"";
  CElement in(RecordXml(param, "<Mode Index=\"" + std::to_string(unset) + "\" Init=\"0\" A=\"1\"/>" +
                                   ModeXml(current, " B=\"2\"") + "<Mode Index=\"" +
                                   std::to_string(noInit) + "\" C=\"3\"/>"));
  CPaneRecord record;
  ASSERT_TRUE(record.LoadAll(in.set.get(), 0));
  // A listed mode with Init 0 still gets a settings object, just one not marked as set up, whereas
  // a mode that is not listed gets none.
  EXPECT_FALSE(record.GetModeData(unset)->HasPaneSettings());
  EXPECT_TRUE(record.GetModeData(unset)->GetKeptAttrs().empty());  // not set up: not read
  EXPECT_TRUE(record.GetModeData(noInit)->HasPaneSettings());      // no "Init" counts as set
  EXPECT_EQ(record.GetModeData(absent), nullptr);
  CElement out("<Modes/>", TRUE);
  ASSERT_TRUE(record.SaveAll(out.set.get(), 0));
  // The mode without Init is written with Init 1, since it counts as set up, and the one read with
  // Init 0 is dropped. The output runs in mode order, which fits because current is the lower of
  // the two kept modes.
  EXPECT_EQ(out.Xml(),
            RecordXml(param, ModeXml(current, " B=\"2\"") + ModeXml(noInit, " C=\"3\"")));

  // LoadAll fails when the current mode has no element. Load accepts the same situation and leaves
  // the record without settings.
  CElement missing(RecordXml(param, ModeXml(noInit, "")));
  CPaneRecord other;
  EXPECT_FALSE(other.LoadAll(missing.set.get(), 0));
}

TEST_F(PaneRecordTest, LoadEdgeCases) {
  struct Case {
    const char* param;
    const char* modes;
    BOOL ok;
    // The mode expected after Load, also after a failed one, which keeps what it read before it
    // stopped: without SyncID the mode is already 4, without Rect it is still 0.
    int mode;
    bool settings;
  } cases[] = {
      // Retired and not offered types become blank and keep no settings.
      {"Rect=\"0,0,1,1\" Mode=\"16\" SyncID=\"1\"", "<Mode Index=\"16\"/><Mode Index=\"0\"/>", TRUE,
       0, false},
      {"Rect=\"0,0,1,1\" Mode=\"14\" SyncID=\"1\"", "<Mode Index=\"14\"/>", TRUE, 0, false},
      {"Rect=\"0,0,1,1\" Mode=\"17\" SyncID=\"1\"", "", TRUE, 0, false},
      {"Rect=\"0,0,1,1\" Mode=\"-3\" SyncID=\"1\"", "", TRUE, 0, false},
      // No Mode element of the current type: no settings yet.
      {"Rect=\"0,0,1,1\" Mode=\"4\" SyncID=\"1\"", "<Mode Index=\"5\"/>", TRUE, 4, false},
      {"Rect=\"0,0,1,1\" Mode=\"4\" SyncID=\"1\"", "<Mode Index=\"4\" Init=\"0\"/>", TRUE, 4, true},
      {"Rect=\"0,0,1,1\" Mode=\"4\"", "", FALSE, 4, false},
      {"Mode=\"4\" SyncID=\"1\"", "", FALSE, 0, false},
      {"Rect=\"0,0,1,1\" Mode=\"x\" SyncID=\"1\"", "", FALSE, 0, false},
  };
  for (const Case& c : cases) {
    CElement in(RecordXml(c.param, c.modes));
    CPaneRecord record;
    EXPECT_EQ(record.Load(in.set.get(), 0), c.ok) << c.param;
    EXPECT_EQ(record.GetMode(), c.mode) << c.param;
    EXPECT_EQ(record.GetCurrentModeData() != nullptr, c.settings) << c.param;
    // The current type's settings are in use once loaded, whatever the file said.
    if (c.settings) {
      EXPECT_TRUE(record.GetCurrentModeData()->HasPaneSettings());
    }
    // Runs one step past the last mode. Settings found for any mode other than the current one
    // would mean that Load took more than it should.
    for (int type = 0; type <= 17; ++type) {
      if (type != c.mode) {
        EXPECT_EQ(record.GetModeData(type), nullptr) << type;
      }
    }
  }
  CElement noParam("<Modes/>");
  CPaneRecord record;
  // An element without Param and a null attribute set are both answered with FALSE.
  EXPECT_FALSE(record.Load(noParam.set.get(), 0));
  EXPECT_FALSE(record.Load(nullptr, 0));

  // Optional attributes; empty ones are not written.
  CElement plain(RecordXml("Rect=\"1,2,3,4\" Mode=\"0\" SyncID=\"5\"", ""));
  // The record that has just failed twice is used again, so a failed load must not stop a later
  // one from succeeding.
  ASSERT_TRUE(record.Load(plain.set.get(), 0));
  EXPECT_EQ(record.GetPaneName(), "");
  EXPECT_EQ(record.GetToolDataText(), "");
  EXPECT_EQ(record.GetSyncID(), 5);
  EXPECT_EQ(record.GetRect(), CRect(1, 2, 3, 4));
  CElement out("<Modes/>", TRUE);
  ASSERT_TRUE(record.Save(out.set.get(), 0));
  EXPECT_EQ(out.Xml(), RecordXml("Rect=\"1,2,3,4\" Mode=\"0\" SyncID=\"5\"", ""));
  // Made without the TRUE that the writable elements get, so nothing can be written to it and Save
  // has to say so.
  CElement readOnly("<Modes/>");
  EXPECT_FALSE(record.Save(readOnly.set.get(), 0));
}

TEST_F(PaneRecordTest, SettingsNotSetUpAreNotSaved) {
  CPaneRecord record;
  record.SetMode(3);
  CModeData* data = record.CreateModeData(3);
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(record.GetCurrentModeData(), data);
  CElement out("<Modes/>", TRUE);
  // Saving succeeds all the same; the element of the mode is simply left out.
  ASSERT_TRUE(record.Save(out.set.get(), 0));
  EXPECT_EQ(out.Xml().find("<Mode "), std::string::npos);
  data->SetPaneSettings(TRUE);
  // Clears the mark but keeps the object, so the pointer may still be used on the next line.
  record.ClearInitFlags();
  EXPECT_FALSE(data->HasPaneSettings());
}

TEST_F(PaneRecordTest, CopyClonesSettingsAndLeavesToolSelectionBehind) {
  CElement in(
      RecordXml("Rect=\"1,2,3,4\" Mode=\"9\" SyncID=\"2\" ToolDataCommand=\"T\" "
                "PaneName=\"N\"",
                ModeXml(9, " K=\"v\"")));
  CPaneRecord source;
  ASSERT_TRUE(source.Load(in.set.get(), 0));
  // Adds settings for a mode that is not current, to show that a copy takes the settings of all
  // modes and not just those in use.
  source.CreateModeData(2)->SetFontSize(20);
  source.SetToolDataText("[S]");
  source.SetToolDataCommand("S");
  source.SetCurrentToolId(4);

  const CPaneRecord copy(source);
  EXPECT_EQ(copy.GetRect(), CRect(1, 2, 3, 4));
  EXPECT_EQ(copy.GetMode(), 9);
  EXPECT_EQ(copy.GetSyncID(), 2);
  EXPECT_EQ(copy.GetPaneName(), "N");
  EXPECT_EQ(copy.GetToolDataText(), "[S]");
  // The command read from the file is the param text, while the one set with SetToolDataCommand is
  // the name text. The copy constructor takes over the first and leaves the second empty, along
  // with the current tool id.
  EXPECT_EQ(copy.GetParamText(), "T");
  EXPECT_EQ(copy.GetNameText(), "");
  EXPECT_EQ(copy.GetCurrentToolId(), 0);
  for (int type : {2, 9}) {
    ASSERT_NE(copy.GetModeData(type), nullptr) << type;
    // Different pointers but equal classes: the settings are cloned, so changing the copy cannot
    // change the source, and both records can delete their own.
    EXPECT_NE(copy.GetModeData(type), source.GetModeData(type));
    EXPECT_EQ(copy.GetModeData(type)->GetRuntimeClass(),
              source.GetModeData(type)->GetRuntimeClass());
  }
  EXPECT_EQ(copy.GetModeData(2)->GetFontSize(), 20);
  EXPECT_TRUE(copy.GetModeData(9)->HasPaneSettings());
  EXPECT_EQ(copy.GetModeData(9)->GetKeptAttrs(), source.GetModeData(9)->GetKeptAttrs());

  CPaneRecord onto;
  onto.CopyFrom(source);
  EXPECT_EQ(onto.GetPaneName(), "N");
  // CopyFrom takes less than the copy constructor: the tool text and the param text are left out
  // as well, while name and settings come along.
  EXPECT_EQ(onto.GetToolDataText(), "");
  EXPECT_EQ(onto.GetParamText(), "");
  EXPECT_EQ(onto.GetModeData(9)->GetKeptAttrs().size(), 1u);
  // Copying a record onto itself must not delete the settings before they are cloned.
  onto.CopyFrom(onto);
  EXPECT_EQ(onto.GetModeData(9)->GetKeptAttrs().size(), 1u);
}

TEST_F(PaneRecordTest, ResetGivesBlankRecordWithEveryTypesSettings) {
  CPaneRecord record;
  // Rectangle, mode, sync id, tool text, tool id and font size all get values other than the blank
  // ones, so each check after Reset can fail.
  record.SetRect(CRect(1, 1, 5, 5));
  record.SetMode(4);
  record.SetSyncID(3);
  record.SetToolDataText("[a]");
  record.SetCurrentToolId(9);
  record.CreateModeData(4)->SetFontSize(22);
  record.Reset();
  EXPECT_TRUE(record.GetRect().IsRectEmpty());
  EXPECT_EQ(record.GetMode(), 0);
  EXPECT_EQ(record.GetSyncID(), -1);
  EXPECT_EQ(record.GetToolDataText(), "");
  EXPECT_EQ(record.GetCurrentToolId(), 0);
  // The blank mode has no settings even after Reset, which gives modes 1 to 16 fresh ones that are
  // not marked as set up.
  EXPECT_EQ(record.GetModeData(0), nullptr);
  for (int type = 1; type <= 16; ++type) {
    ASSERT_NE(record.GetModeData(type), nullptr) << type;
    EXPECT_EQ(record.GetModeData(type)->GetModeId(), type);
    EXPECT_FALSE(record.GetModeData(type)->HasPaneSettings());
  }
  // The size 22 set before is gone, so mode 4 has new settings and not the old object with its
  // mark cleared.
  EXPECT_EQ(record.GetModeData(4)->GetFontSize(), 0);
  record.DeleteAllModeData();
  EXPECT_EQ(record.GetModeData(4), nullptr);
  // Still usable afterwards.
  EXPECT_NE(record.CreateModeData(4), nullptr);
}

TEST_F(PaneRecordTest, SetModeDataReplacesAndRefusesTheBlankType) {
  CPaneRecord record;
  // The record takes ownership of what it is given, so the test deletes neither object itself.
  auto* first = new CKeptModeData(5);
  record.SetModeData(first, 5);
  auto* second = new CKeptModeData(5);
  record.SetModeData(second, 5);  // the first is deleted, not left behind
  EXPECT_EQ(record.GetModeData(5), second);
  // Modes 0 and 17 lie just outside the range that can hold settings: nothing is stored for them,
  // and CreateModeData returns null for mode 0.
  record.SetModeData(new CKeptModeData(0), 0);
  record.SetModeData(new CKeptModeData(1), 17);
  EXPECT_EQ(record.GetModeData(0), nullptr);
  EXPECT_EQ(record.GetModeData(17), nullptr);
  EXPECT_EQ(record.CreateModeData(0), nullptr);
  // SetMode takes any number, and HasValidMode tells whether it is usable. Mode 16 counts as valid
  // here although Load would turn it into the blank mode.
  record.SetMode(17);
  EXPECT_FALSE(record.HasValidMode());
  record.SetMode(16);
  EXPECT_TRUE(record.HasValidMode());
  // Starts at 5, so that the 0 checked below must have been written by ParseCommand.
  int out = 5;
  EXPECT_EQ(record.ParseCommand("anything", &out), 1);
  EXPECT_EQ(out, 0);
  EXPECT_FALSE(record.AcceptsSymbol("2330"));
}

TEST_F(PaneRecordTest, ToolItemsOfTheSelectedSection) {
  CPaneRecord record;
  ToolItem items[4];
  for (int i = 0; i < 4; ++i) {
    // The four items differ in kind alone, so the kind tells which ones are left after a removal.
    items[i].nKind = i + 1;
    items[i].strAreaKey = "A";
  }
  // The section is selected before tools are added; its name in brackets then heads the text, so
  // the full text starts with "[K]".
  record.SetToolDataCommand("K");
  for (const ToolItem& item : items) record.AddTool(item);
  const std::string full = record.GetToolDataText();
  EXPECT_EQ(full.rfind("[K]", 0), 0u);
  record.AddTool(items[1]);  // an equal item is already there
  EXPECT_EQ(record.GetToolDataText(), full);
  EXPECT_EQ(record.GetToolData().size(), 4u);

  // Both positions refer to the list as it was before the call. Of kinds 1, 2, 3, 4 the entries 0
  // and 2 go, leaving 2 and 4; removing them one after the other without allowing for the shift
  // would leave 2 and 3.
  const int positions[] = {0, 2};
  EXPECT_EQ(record.RemoveTools(positions, 2), 2);
  ASSERT_EQ(record.GetToolData().size(), 2u);
  EXPECT_EQ(record.GetToolData()[0].nKind, 2);
  EXPECT_EQ(record.GetToolData()[1].nKind, 4);

  // The text holds what is left: selecting the section again reads the same items.
  CPaneRecord again;
  // The text comes first and the command second, because selecting the section is what reads its
  // items from the text.
  again.SetToolDataText(record.GetToolDataText());
  again.SetToolDataCommand("K");
  EXPECT_EQ(again.GetToolData(), record.GetToolData());
  EXPECT_EQ(again.GetNameText(), "K");
  // Null with a count of 0 removes all items of the section, and the result is how many there
  // were.
  EXPECT_EQ(again.RemoveTools(nullptr, 0), 2);
  EXPECT_TRUE(again.GetToolData().empty());
  again.SetToolDataCommand(nullptr);
  EXPECT_EQ(again.GetNameText(), "");
}

// A page from elsewhere (UTF-8, in the installation's form without a checksum) whose settings
// hold an attribute named in characters Big5 lacks. The writer cannot carry that name, so it is
// left out when the settings are read; the panes and the rest of their settings stay.
TEST_F(PaneRecordTest, SettingsAttributeWhoseNameTheCodePageLacksIsLeftOutAndThePaneKept) {
  // Applies to the whole process, so the last line of the test sets it back to 0.
  SetXmlCodePage(win::CP_BIG5);
  const std::filesystem::path folder = QoTestScratch() / "pane_record_log";
  // Removes what an earlier run may have left, so that the messages found at the end come from
  // this one.
  std::filesystem::remove_all(folder);
  ASSERT_TRUE(QoLog().Open(folder.string().c_str(), "Qo", "QO", FALSE, TRUE));
  const std::string bad = "\xE7\xAE\x80\xE4\xBD\x93";  // 简体
  ASSERT_FALSE(KeptTypes().empty());
  const std::string k = std::to_string(KeptTypes().back());  // a type whose settings are kept
  // The unreadable name stands between readable attributes in both records, so the checks can show
  // that reading goes on after it. The first record has the bid/ask settings, the second a mode
  // whose settings are kept as read.
  const std::string page =
      "<Page Version=\"111\" PageNo=\"1\" Active=\"0\"><Pages Index=\"0\">"
      "<Param Size=\"200,100\" Active=\"0\" PaneNo=\"2\"/>"
      "<Pane Index=\"0\" ModeNo=\"2\" Active=\"1\">"
      "<Modes Index=\"0\"><Param Rect=\"1,1,99,99\" Mode=\"7\" SyncID=\"1\"/>"
      "<Mode Index=\"7\" Init=\"1\" ID=\"2330\" Freq=\"1\" ShowTitle=\"0\" " +
      bad +
      "=\"x\" Keep=\"k\"/></Modes>"
      "<Modes Index=\"1\"><Param Rect=\"1,1,99,99\" Mode=\"" + k + "\" SyncID=\"-1\" PaneName=\"U\"/>"
      "<Mode Index=\"" + k + "\" Init=\"1\" A=\"1\" " +
      bad +
      "=\"y\" B=\"2\"/></Modes></Pane>"
      "<Pane Index=\"1\" ModeNo=\"1\" Active=\"0\"><Modes Index=\"0\">"
      "<Param Rect=\"101,1,199,99\" Mode=\"" + k + "\" SyncID=\"-1\"/>"
      "<Mode Index=\"" + k + "\" Init=\"1\" C=\"3\"/></Modes></Pane></Pages></Page>";

  CPageSet set;
  ASSERT_TRUE(LoadSetText(set, page, TRUE));
  // Used for the page as first loaded and again after saving and reopening. An ASSERT in here
  // leaves just the lambda, and the test itself goes on.
  auto check = [&k](CPageSet& loaded) {
    const CPageItem* item = loaded.GetPage(0);
    ASSERT_NE(item, nullptr);
    ASSERT_EQ(item->GetPaneNo(), 2);
    ASSERT_EQ(item->GetAreaEntry(0)->GetRecordCount(), 2);
    const CPaneRecord& first = *item->GetAreaEntry(0)->m_records[0];
    EXPECT_EQ(first.GetMode(), 7);
    EXPECT_EQ(first.GetSyncID(), 1);
    ASSERT_NE(first.GetModeData(7), nullptr);
    EXPECT_TRUE(first.GetModeData(7)->HasPaneSettings());
    const CPaneRecord& second = *item->GetAreaEntry(0)->m_records[1];
    EXPECT_EQ(second.GetPaneName(), "U");
    const auto* kept = dynamic_cast<const CKeptModeData*>(second.GetModeData(std::stoi(k)));
    ASSERT_NE(kept, nullptr);
    // The remaining attributes keep their order, and nothing marks the place of the one left out.
    const std::vector<std::pair<std::string, std::string>> expected = {{"A", "1"}, {"B", "2"}};
    EXPECT_EQ(kept->GetKeptAttrs(), expected);
  };
  check(set);

  // Saved, the page keeps both panes and the settings that could be read, and reopens as a
  // user's page.
  const std::string saved = SaveSetText(set);
  ASSERT_FALSE(saved.empty());
  EXPECT_NE(saved.find("ID=\"2330\""), std::string::npos) << saved;
  EXPECT_NE(saved.find("ShowTitle=\"0\""), std::string::npos) << saved;
  EXPECT_NE(saved.find("Keep=\"k\""), std::string::npos) << saved;
  EXPECT_NE(saved.find("A=\"1\" B=\"2\""), std::string::npos) << saved;
  // The lost attribute is searched for by its value, since its name could not appear in this code
  // page anyway.
  EXPECT_EQ(saved.find("=\"x\""), std::string::npos) << saved;
  CPageSet again;
  // The saved text is loaded with FALSE, as a user's page, whereas the first text was loaded with
  // TRUE, in the form without a checksum.
  ASSERT_TRUE(LoadSetText(again, saved, FALSE));
  check(again);

  const std::string logPath = QoLog().GetFilePath();
  QoLog().Close();
  std::ifstream in(logPath);
  std::stringstream log;
  log << in.rdbuf();
  // What was left out is not lost silently: the log names the mode and the attribute, once for a
  // built settings class and once for a kept one.
  EXPECT_NE(log.str().find("pane type 7: attribute \"" + bad + "\" left out"), std::string::npos)
      << log.str();
  EXPECT_NE(log.str().find("pane type " + k + ": attribute \"" + bad + "\" left out"), std::string::npos)
      << log.str();
  std::filesystem::remove_all(folder);
  SetXmlCodePage(0);
}

TEST_F(PaneRecordTest, ListAndTitleEntriesNeedASeenSet) {
  CPaneRecord record;
  CElement out("<SymbolList/>", TRUE);
  std::set<std::string> seen;
  // Without a set of names already written the calls refuse. With one they succeed even for a
  // blank record, which has nothing to write, so the element stays empty.
  EXPECT_FALSE(record.SaveListID(out.set.get(), nullptr));
  EXPECT_FALSE(record.SaveTitle(out.set.get(), nullptr));
  EXPECT_TRUE(record.SaveListID(out.set.get(), &seen));
  EXPECT_TRUE(record.SaveTitle(out.set.get(), &seen));
  EXPECT_EQ(out.Xml(), "<SymbolList/>");
}

// The quote pane's title sets are carried the same way (tests/qo/quotelist).
TEST_F(PaneRecordTest, PageCarriesEachListOnce) {
  CScratchHub hub;
  ASSERT_TRUE(hub.Start("panerecord"));
  CQOSymbolListMgr* lists = hub->GetService()->GetSymbolListMgr();
  ASSERT_NE(lists, nullptr);
  ASSERT_TRUE(lists->AddSymbolList("L1", LIST_TYPE_USER, "Mine", "2330.TW", 0));
  ASSERT_TRUE(lists->AddSymbolList("L2", LIST_TYPE_USER, "More", "1101.TW", 0));
  struct Case {
    std::string list;     // of a time-and-sales record
    std::string written;  // "<absent>": nothing written
  };
  // The second case repeats the list of the first and must write nothing; the third names another
  // list and is written again.
  const std::vector<Case> cases = {{"1,L1", "1,L1"}, {"1,L1", "<absent>"}, {"1,L2", "1,L2"}};
  // Lives outside the loop, because it is what tells a later record that a list has already been
  // written. Record and output element are new in each round.
  std::set<std::string> seen;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.list);
    CPaneRecord record;
    record.SetMode(5);
    CModeData* data = record.CreateModeData(5);
    ASSERT_NE(data, nullptr);
    CListID id;
    // The text is the list type and the id with a comma between them, so "1,L1" names the user
    // list L1 added above.
    ASSERT_TRUE(id.FromString(c.list));
    data->SetListID(&id);
    CElement out("<SymbolList/>", TRUE);
    ASSERT_TRUE(record.SaveListID(out.set.get(), &seen));
    EXPECT_EQ(Attr(out, "ListID"), c.written);
  }
  hub.Stop();
}

}  // namespace
