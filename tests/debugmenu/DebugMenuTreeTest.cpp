// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// The debug tree: paths, nodes and watches. The tree belongs to the library for the whole run, so
// each test works under names of its own.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/debugmenu/TLDebugMenu_Private.h"
#include "tests/support/TestSupport.h"

namespace {

// Node casts what GetOrCreateTreeNode returns to the private node type, so tests can read its
// name, open flag and its children and variables lists. It makes any missing part of the path, so
// each call may add to the one tree that every test in the run shares.
TLDEBUGTREENODEPRIVATE* Node(const char* path) {
  return static_cast<TLDEBUGTREENODEPRIVATE*>(TLDEBUGMENU::GetOrCreateTreeNode(path));
}

// GetNext(nullptr) gives the first child and GetNext(child) the one after it, ending in null. The
// names therefore come out in list order, which these tests show to be the order in which the
// children were made.
std::vector<std::string> ChildNames(TLDEBUGTREENODEPRIVATE* node) {
  std::vector<std::string> names;
  for (auto* child = node->children.GetNext(nullptr); child; child = node->children.GetNext(child))
    names.push_back(child->object->name);
  return names;
}

// One watch, reduced to a comparable value: the name as stored (possibly cut), the kind number the
// library gave its type, and the address it reads.
struct Watched {
  std::string name;
  int kind;
  void* address;
  bool operator==(const Watched&) const = default;
};

std::vector<Watched> Watches(TLDEBUGTREENODEPRIVATE* node) {
  std::vector<Watched> watches;
  for (auto* v = node->variables.GetNext(nullptr); v; v = node->variables.GetNext(v))
    watches.push_back({v->object->name, v->object->kind, v->object->GetAddress()});
  return watches;
}

// Lookup ignores case: "paths/mouse/MAP" finds the node that "Paths/Mouse/map" made, and the node
// keeps the spelling of the call that made it. A new node starts open, with no children and no
// watches.
TEST(DebugMenuTree, PathsMakeEachComponentOnceWhateverTheCase) {
  TLDEBUGTREENODEPRIVATE* map = Node("Paths/Mouse/map");
  EXPECT_EQ(Node("Paths/Mouse/map"), map);
  EXPECT_EQ(Node("paths/mouse/MAP"), map);
  EXPECT_STREQ(map->name, "map");  // the name it was made with
  EXPECT_EQ(ChildNames(Node("Paths")), std::vector<std::string>{"Mouse"});
  EXPECT_EQ(ChildNames(Node("Paths/Mouse")), std::vector<std::string>{"map"});
  EXPECT_TRUE(map->open);
  EXPECT_EQ(map->children.Count, 0);
  EXPECT_EQ(map->variables.Count, 0);
}

// A component matches only a whole name, never a prefix. "Mouse" is not found inside "Mousetrap",
// and "Mous" is not found inside "Mouse", so each one makes a new sibling. Each new sibling is
// placed after the earlier ones.
TEST(DebugMenuTree, ComponentMustMatchAWholeName) {
  Node("Prefix/Mousetrap");
  TLDEBUGTREENODEPRIVATE* map = Node("Prefix/Mouse/map");
  EXPECT_EQ(ChildNames(Node("Prefix")), (std::vector<std::string>{"Mousetrap", "Mouse"}));
  EXPECT_EQ(ChildNames(Node("Prefix/Mousetrap")), std::vector<std::string>{});
  EXPECT_EQ(Node("Prefix/Mouse/map"), map);
  Node("Prefix/Mous");
  EXPECT_EQ(ChildNames(Node("Prefix")), (std::vector<std::string>{"Mousetrap", "Mouse", "Mous"}));
}

// A 300-character component is stored cut to 255 characters. The same long path still finds the
// same node again, rather than making a second one.
TEST(DebugMenuTree, LongComponentIsCutAndFoundAgain) {
  std::string component(300, 'q');
  TLDEBUGTREENODEPRIVATE* node = Node(("Long/" + component + "/leaf").c_str());
  EXPECT_EQ(Node(("Long/" + component + "/leaf").c_str()), node);
  EXPECT_EQ(ChildNames(Node("Long")), std::vector<std::string>{std::string(255, 'q')});
}

// A null path gives the root, whose name is "TLDebugMenu:". HasTreeNode answers false for the root
// and for null, but true for a node made by path at any depth.
TEST(DebugMenuTree, RootIsNullPathAndNotInTheTree) {
  TLDEBUGTREENODE* root = TLDEBUGMENU::GetOrCreateTreeNode(nullptr);
  EXPECT_STREQ(static_cast<TLDEBUGTREENODEPRIVATE*>(root)->name, "TLDebugMenu:");
  EXPECT_FALSE(TLDEBUGMENU::HasTreeNode(root));
  EXPECT_TRUE(TLDEBUGMENU::HasTreeNode(Node("Found")));
  EXPECT_TRUE(TLDEBUGMENU::HasTreeNode(Node("Found/deep/deeper")));
  EXPECT_FALSE(TLDEBUGMENU::HasTreeNode(nullptr));
}

// Register returns the node's watch count after the call: 1 after d, 2 after f and 12 after p. The
// watches keep their registration order. Each overload stores its own kind, from 12 for double
// down to 1 for void*, and int is 7.
TEST(DebugMenuTree, EachOverloadWatchesItsKind) {
  static double d;
  static float f;
  static unsigned int u;
  static int i;
  static unsigned long ul;
  static long l;
  static unsigned short us;
  static short s;
  static unsigned char uc;
  static char c;
  static bool b;
  static int pointed;
  TLDEBUGTREENODE* node = Node("Kinds");
  EXPECT_EQ(node->Register("d", &d), 1);
  EXPECT_EQ(node->Register("f", &f), 2);
  node->Register("u", &u);
  node->Register("i", &i);
  node->Register("ul", &ul);
  node->Register("l", &l);
  node->Register("us", &us);
  node->Register("s", &s);
  node->Register("uc", &uc);
  node->Register("c", &c);
  node->Register("b", &b);
  EXPECT_EQ(node->Register("p", static_cast<void*>(&pointed)), 12);
  EXPECT_EQ(Watches(Node("Kinds")),
            (std::vector<Watched>{{"d", 12, &d}, {"f", 11, &f}, {"u", 8, &u}, {"i", 7, &i}, {"ul", 10, &ul},
                                  {"l", 9, &l}, {"us", 6, &us}, {"s", 5, &s}, {"uc", 4, &uc}, {"c", 3, &c},
                                  {"b", 2, &b}, {"p", 1, &pointed}}));
}

// A second watch on the same address in one node is refused, whatever name or pointer type is
// passed: int*, unsigned char* and void* all leave the count at 1. The first watch's name and kind
// stay. A different node may still watch that address.
TEST(DebugMenuTree, AnAddressIsWatchedOncePerNode) {
  static int value;
  TLDEBUGTREENODE* first = Node("Twice/first");
  TLDEBUGTREENODE* second = Node("Twice/second");
  EXPECT_EQ(first->Register("value", &value), 1);
  EXPECT_EQ(first->Register("again", &value), 1);
  EXPECT_EQ(first->Register("as bytes", reinterpret_cast<unsigned char*>(&value)), 1);
  EXPECT_EQ(first->Register("as address", static_cast<void*>(&value)), 1);
  EXPECT_EQ(Watches(Node("Twice/first")), (std::vector<Watched>{{"value", 7, &value}}));
  EXPECT_EQ(second->Register("other", &value), 1);
  EXPECT_EQ(Watches(Node("Twice/second")), (std::vector<Watched>{{"other", 7, &value}}));
}

// A 100-character name is kept as its first 79 characters. The temporary string is gone by the
// time Watches reads the name, so Register must keep a copy of it.
TEST(DebugMenuTree, NamesKeepSeventyNineCharacters) {
  static float value;
  TLDEBUGMENU::GetOrCreateTreeNode("Names")->Register(std::string(100, 'n').c_str(), &value);
  EXPECT_EQ(Watches(Node("Names")), (std::vector<Watched>{{std::string(79, 'n'), 11, &value}}));
}

// A null name, a null int* or a null void* each returns 0, adds no watch and files one report. The
// first report's condition is the text "name == NULL". Afterwards a valid call still succeeds with
// a count of 1.
TEST(DebugMenuTree, NullNamesAndAddressesAreReportedAndRefused) {
  ReportRecorder recorder;
  static int value;
  TLDEBUGTREENODE* node = Node("Nulls");
  EXPECT_EQ(node->Register(nullptr, &value), 0);
  EXPECT_EQ(node->Register("none", static_cast<int*>(nullptr)), 0);
  EXPECT_EQ(node->Register("none", static_cast<void*>(nullptr)), 0);
  EXPECT_TRUE(Watches(Node("Nulls")).empty());
  ASSERT_EQ(recorder.reports.size(), 3u);
  EXPECT_EQ(recorder.reports[0].condition, "name == NULL");
  EXPECT_EQ(recorder.reports[0].message, "[TLDebugMenu] NULL name refused by Register");
  EXPECT_EQ(recorder.reports[1].message, "[TLDebugMenu] NULL variable refused by Register");
  EXPECT_EQ(node->Register("value", &value), 1);
}

// Unregister finds the address only among this node's own watches. An address already removed, or
// one watched only by a child, files one level-1 report with condition "true" and changes nothing.
// The child keeps its watch, and registering a again brings the count back to 2.
TEST(DebugMenuTree, UnregisterRemovesOnlyThisNodesWatch) {
  ReportRecorder recorder;
  static int a, b, elsewhere;
  TLDEBUGTREENODE* node = Node("Unregister");
  node->Register("a", &a);
  node->Register("b", &b);
  TLDEBUGMENU::GetOrCreateTreeNode("Unregister/child")->Register("elsewhere", &elsewhere);
  node->Unregister(&a);
  EXPECT_EQ(Watches(Node("Unregister")), (std::vector<Watched>{{"b", 7, &b}}));
  EXPECT_TRUE(recorder.reports.empty());

  for (void* address : {static_cast<void*>(&a), static_cast<void*>(&elsewhere)}) {
    recorder.reports.clear();
    node->Unregister(address);
    ASSERT_EQ(recorder.reports.size(), 1u);
    EXPECT_EQ(recorder.reports[0].level, 1);
    EXPECT_EQ(recorder.reports[0].condition, "true");
    EXPECT_EQ(recorder.reports[0].message, "[TLDebugMenu] Trying to unregister a variable not previously registered");
  }
  EXPECT_EQ(Watches(Node("Unregister")), (std::vector<Watched>{{"b", 7, &b}}));
  EXPECT_EQ(Node("Unregister/child")->variables.Count, 1);
  EXPECT_EQ(node->Register("a again", &a), 2);
}

// A newly made menu starts hidden, and SetVisible switches it both ways.
TEST(DebugMenuTree, MenuStartsHiddenAndShowsWhenAsked) {
  TLDEBUGMENU* menu = TLDEBUGMENU::Create();
  EXPECT_FALSE(menu->IsVisible());
  menu->SetVisible(true);
  EXPECT_TRUE(menu->IsVisible());
  menu->SetVisible(false);
  EXPECT_FALSE(menu->IsVisible());
  delete menu;
}

}  // namespace
