// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// The record of a process: the process it was made for (owned), the record it was registered
// under and its children (owned), updated in registration order.
#pragma once
#include "engine/common/TLTemplate/TLTemplateList.h"
#include "engine/core/TLProcess/TLProcess.h"

class TLPROCESSPRIVATE {
 public:
  explicit TLPROCESSPRIVATE(TLPROCESS* process);
  // Deletes the process and the whole subtree of children.
  ~TLPROCESSPRIVATE();

  // Updates the process, then its children; a child that returns false is destroyed.
  // Returns the process's own result.
  bool Update();

  TLPROCESS* process;
  TLPROCESSPRIVATE* parent;
  TLTemplateList<TLPROCESSPRIVATE> children;

  // The record whose process is running its Update; NULL outside an update.
  static TLPROCESSPRIVATE* current;
};
