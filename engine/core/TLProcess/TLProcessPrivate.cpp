// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
#include "engine/core/TLProcess/TLProcessPrivate.h"

#include "engine/report/TLReport.h"

TLPROCESSPRIVATE* TLPROCESSPRIVATE::current = nullptr;

TLPROCESS::TLPROCESS() : record(new TLPROCESSPRIVATE(this)) {}

// A process deleted by its owner leaves its record: a child record stays with its parent, which
// reports and drops it at the next update; a top-level record has no other owner and goes too.
TLPROCESS::~TLPROCESS() {
  if (!record) return;
  record->process = nullptr;
  if (!record->parent) delete record;
}

TLPROCESSPRIVATE::TLPROCESSPRIVATE(TLPROCESS* owned) : process(owned), parent(current) {
  if (parent) parent->children.AddTail(this);
}

TLPROCESSPRIVATE::~TLPROCESSPRIVATE() {
  if (process) {
    process->record = nullptr;
    delete process;
    process = nullptr;
  }
  children.DeleteAll();
}

bool TLPROCESSPRIVATE::Update() {
  if (!process) {
    TL_REPORT(1, "true", "[TL Core Engine] ProcessHold is NULL");
    return false;
  }
  current = this;
  bool result = process->Update();
  current = nullptr;

  for (auto* node = children.GetNext(nullptr); node;) {
    auto* next = children.GetNext(node);
    if (!node->object->Update()) children.Delete(node->object);
    node = next;
  }
  return result;
}
