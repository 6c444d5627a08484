// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/common/TLSingleton/TLSingleton.h"
#include "engine/common/TLTemplate/TLTemplateList.h"
#include "engine/core/TLProcess/TLProcessPrivate.h"
#include "tests/support/TestSupport.h"

namespace {

// Counts its own destruction through the optional deaths pointer, so a test can tell whether a
// list destroyed an object or only dropped it; with a null pointer nothing is counted.
struct Item {
  explicit Item(std::string n, int* deaths = nullptr) : name(std::move(n)), deaths(deaths) {}
  ~Item() {
    if (deaths) ++*deaths;
  }
  std::string name;
  int* deaths;
};

// Gets the list's order by starting GetNext from nullptr, which yields the first node, and
// stepping until it returns null; an empty list gives "".
std::string Walk(const TLTemplateList<Item>& list) {
  std::string names;
  for (auto* node = list.GetNext(nullptr); node; node = list.GetNext(node)) names += node->object->name;
  return names;
}

// Each item goes into both lists, so the tail list keeps insertion order and the head list
// reverses it.
TEST(TemplateList, AddsAtEitherEnd) {
  Item a("a"), b("b"), c("c");
  TLTemplateList<Item> tail, head;
  for (Item* item : {&a, &b, &c}) {
    tail.AddTail(item);
    head.AddHead(item);
  }
  EXPECT_EQ(Walk(tail), "abc");
  EXPECT_EQ(Walk(head), "cba");
  EXPECT_EQ(tail.Count, 3);
  // The lists hold pointers to stack objects, so they are only emptied, never deleted; emptying
  // them also avoids the report a list raises when destroyed while Count > 0.
  tail.RemoveAll();
  head.RemoveAll();
  EXPECT_EQ(tail.GetNext(nullptr), nullptr);
}

// "a" is held twice: each Remove drops only the first match, so "abac" becomes "aac" and then
// "ac".
TEST(TemplateList, RemoveTakesTheFirstMatch) {
  Item a("a"), b("b"), c("c");
  TLTemplateList<Item> list;
  for (Item* item : {&a, &b, &a, &c}) list.AddTail(item);
  list.Remove(&b);
  EXPECT_EQ(Walk(list), "aac");
  list.Remove(&a);
  EXPECT_EQ(Walk(list), "ac");
  list.Remove(&c);  // the tail
  // With the tail gone, b must land straight after the remaining a, so the list's end has to have
  // moved back to a.
  list.AddTail(&b);
  EXPECT_EQ(Walk(list), "ab");
  list.RemoveAll();
}

// Neither call finds the object, so each raises one report; nothing is removed or destroyed, which
// keeps deaths at 0.
TEST(TemplateList, MisuseIsReportedAndChangesNothing) {
  ReportRecorder recorder;
  int deaths = 0;
  Item stranger("s", &deaths);
  TLTemplateList<Item> list;
  list.Remove(&stranger);
  list.Delete(&stranger);
  EXPECT_EQ(list.Count, 0);
  EXPECT_EQ(deaths, 0);
  ASSERT_EQ(recorder.reports.size(), 2u);
  EXPECT_EQ(recorder.reports[0].message, "[TLTEMPLATELIST] Remove Object not in TLTemplateList");
  EXPECT_EQ(recorder.reports[1].message, "[TLTEMPLATELIST] Delete Object not in TLTemplateList");
  EXPECT_EQ(recorder.reports[1].level, 1);
}

// The list's destructor runs with two entries: it raises one report on "Count > 0" and destroys
// neither item.
TEST(TemplateList, DestroyedFullListReportsOnceAndKeepsTheObjects) {
  ReportRecorder recorder;
  int deaths = 0;
  Item a("a", &deaths), b("b", &deaths);
  {
    TLTemplateList<Item> list;
    list.AddTail(&a);
    list.AddTail(&b);
  }
  ASSERT_EQ(recorder.reports.size(), 1u);
  EXPECT_EQ(recorder.reports[0].condition, "Count > 0");
  EXPECT_EQ(deaths, 0);
}

// Delete destroys only the matching object (deaths 1); DeleteAll destroys the two left (deaths 3)
// and empties the list.
TEST(TemplateList, DeleteDestroysTheObjects) {
  int deaths = 0;
  TLTemplateList<Item> list;
  list.AddTail(new Item("a", &deaths));
  Item* b = new Item("b", &deaths);
  list.AddTail(b);
  list.AddTail(new Item("c", &deaths));
  list.Delete(b);
  EXPECT_EQ(deaths, 1);
  list.DeleteAll();
  EXPECT_EQ(deaths, 3);
  EXPECT_EQ(list.Count, 0);
}

// "t" sits at two positions but DeleteAll destroys it once, so deaths is 2, not 3.
TEST(TemplateList, DeleteAllDestroysAnObjectHeldTwiceOnce) {
  int deaths = 0;
  TLTemplateList<Item> list;
  Item* twice = new Item("t", &deaths);
  Item* once = new Item("o", &deaths);
  for (Item* item : {twice, once, twice}) list.AddTail(item);
  list.DeleteAll();
  EXPECT_EQ(deaths, 2);
  EXPECT_EQ(list.Count, 0);
  EXPECT_EQ(list.GetNext(nullptr), nullptr);
}

// TLSingleton<Lonely> keeps a static Interface pointer that the tests below read and reset.
struct Lonely : TLSingleton<Lonely> {};

// The first GetInterface finds Interface null, creates an instance and reports; the second returns
// it silently. Deleting it sets Interface back to null, so later tests start without one.
TEST(Singleton, GetInterfaceCreatesOnceWithOneReport) {
  ReportRecorder recorder;
  Lonely* first = Lonely::GetInterface();
  Lonely* again = Lonely::GetInterface();
  EXPECT_EQ(first, again);
  ASSERT_EQ(recorder.reports.size(), 1u);
  EXPECT_EQ(recorder.reports[0].message, "TLSingleton NULL when requiert Interface, creating one...");
  delete first;
  EXPECT_EQ(Lonely::Interface, nullptr);
}

// A second construction reports "allocated more than once" but still points Interface at the newer
// object. Deleting two clears Interface, so deleting one then meets null and reports again.
TEST(Singleton, SecondInstanceReplacesTheFirst) {
  ReportRecorder recorder;
  auto* one = new Lonely;
  auto* two = new Lonely;
  EXPECT_EQ(Lonely::Interface, two);
  ASSERT_EQ(recorder.reports.size(), 1u);
  EXPECT_EQ(recorder.reports[0].condition, "Interface != NULL");
  EXPECT_EQ(recorder.reports[0].message, "TLSingleton allocated more than once");
  delete two;
  delete one;  // Interface is already NULL
  ASSERT_EQ(recorder.reports.size(), 2u);
  EXPECT_EQ(recorder.reports[1].condition, "Interface == NULL");
  EXPECT_EQ(recorder.reports[1].message, "TLSingleton already NULL before destructor");
}

// A process that logs its updates and may make children while it runs.
struct Step : TLPROCESS {
  // keep is what every Update returns; false makes the process finish, as "done" does in the test
  // below.
  Step(std::string n, std::vector<std::string>* log, bool keep = true) : name(std::move(n)), log(log), keep(keep) {}
  ~Step() override { log->push_back("~" + name); }
  // Logs the name, then runs spawn once and clears it, so children are made on the first update
  // only.
  bool Update() override {
    log->push_back(name);
    if (spawn) {
      spawn(this);
      spawn = nullptr;
    }
    return keep;
  }
  std::string name;
  std::vector<std::string>* log;
  bool keep;
  std::function<void(Step*)> spawn;
};

// The Steps made inside spawn are given no parent; the log shows they run under the process being
// updated at that moment.
TEST(Process, ChildThatFinishesGoesWithItsSubtreeWhileSiblingsRun) {
  std::vector<std::string> log;
  auto* root = new Step("root", &log);
  root->spawn = [&](Step*) {
    auto* done = new Step("done", &log, false);
    done->spawn = [&](Step*) { new Step("grandchild", &log); };
    new Step("sibling", &log);
  };
  TLPROCESSPRIVATE* record = root->GetRecord();
  EXPECT_EQ(record->parent, nullptr);
  // Children made during an update run in the same pass: "done" makes its own child, which runs
  // after it; then "done" finishes and goes with it, and "sibling" still runs.
  EXPECT_TRUE(record->Update());
  // Trace: root runs and makes done and sibling; done makes grandchild, which runs in the same
  // pass; done returns false, so done and then grandchild are destroyed before sibling runs.
  EXPECT_EQ(log, (std::vector<std::string>{"root", "done", "grandchild", "~done", "~grandchild", "sibling"}));
  log.clear();
  EXPECT_TRUE(record->Update());
  // On the second pass only root and sibling are left, so root's record holds one child, and no
  // process is current once Update returns.
  EXPECT_EQ(log, (std::vector<std::string>{"root", "sibling"}));
  EXPECT_EQ(record->children.Count, 1);
  EXPECT_EQ(TLPROCESSPRIVATE::current, nullptr);
  log.clear();
  delete root;  // a top-level process takes its record and the subtree with it
  EXPECT_EQ(log, (std::vector<std::string>{"~root", "~sibling"}));
}

// child is deleted outside an update; its record stays under root until the next Update, which
// reports once and drops it.
TEST(Process, RecordWithoutProcessReportsAndFinishes) {
  ReportRecorder recorder;
  std::vector<std::string> log;
  auto* root = new Step("root", &log);
  Step* child = nullptr;
  root->spawn = [&](Step*) { child = new Step("child", &log); };
  TLPROCESSPRIVATE* record = root->GetRecord();
  record->Update();
  delete child;  // its owner deletes it: the record stays until the next update
  record->Update();
  ASSERT_EQ(recorder.reports.size(), 1u);
  EXPECT_EQ(recorder.reports[0].message, "[TL Core Engine] ProcessHold is NULL");
  EXPECT_EQ(record->children.Count, 0);
  delete root;
}

}  // namespace
