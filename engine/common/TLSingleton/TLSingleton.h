// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// TLSingleton: makes T (which derives from TLSingleton<T>) a class with one instance at a time,
// reachable through GetInterface, which creates one when there is none.
#pragma once
#include "engine/report/TLReport.h"

template <class T>
class TLSingleton {
 public:
  static T* GetInterface() {
    if (!Interface) {
      TL_REPORT(1, "true", "TLSingleton NULL when requiert Interface, creating one...");
      new T;  // its constructor publishes it
    }
    return Interface;
  }

  static inline T* Interface = nullptr;

 protected:
  TLSingleton() {
    if (Interface) TL_REPORT(1, "Interface != NULL", "TLSingleton allocated more than once");
    Interface = static_cast<T*>(this);
  }

  ~TLSingleton() {
    if (!Interface) TL_REPORT(1, "Interface == NULL", "TLSingleton already NULL before destructor");
    Interface = nullptr;
  }

  TLSingleton(const TLSingleton&) = delete;
  TLSingleton& operator=(const TLSingleton&) = delete;
};
