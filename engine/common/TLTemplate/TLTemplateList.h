// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// TLTemplateList: a doubly linked list of object pointers. The list owns its nodes; it owns the
// objects only through Delete and DeleteAll, which destroy them with delete. The same object may
// be in several lists, or twice in one: searches find the first node from the head. A list must be
// emptied (RemoveAll or DeleteAll) before it is destroyed.
#pragma once
#include "engine/report/TLReport.h"

template <class T>
class TLTemplateList {
 public:
  struct Node {
    T* object;
    Node* next;
    Node* previous;
  };

  TLTemplateList() = default;
  TLTemplateList(const TLTemplateList&) = delete;
  TLTemplateList& operator=(const TLTemplateList&) = delete;

  ~TLTemplateList() {
    if (Count > 0)
      TL_REPORT(1, "Count > 0",
                "[TLTEMPLATELIST] TLTemplateList not cleared -> DeleteAll or RemoveAll call is "
                "missing (RemoveAll will be called now)");
    RemoveAll();
  }

  void AddTail(T* object) {
    Node* node = new Node{object, nullptr, tail};
    if (tail) tail->next = node; else head = node;
    tail = node;
    ++Count;
  }

  void AddHead(T* object) {
    Node* node = new Node{object, head, nullptr};
    if (head) head->previous = node; else tail = node;
    head = node;
    ++Count;
  }

  // Unlinks the first node holding object; the object itself is untouched.
  void Remove(T* object) {
    Node* node = Find(object);
    if (!node) {
      TL_REPORT(1, "true", "[TLTEMPLATELIST] Remove Object not in TLTemplateList");
      return;
    }
    Unlink(node);
  }

  // Unlinks the first node holding object and destroys the object.
  void Delete(T* object) {
    Node* node = Find(object);
    if (!node) {
      TL_REPORT(1, "true", "[TLTEMPLATELIST] Delete Object not in TLTemplateList");
      return;
    }
    delete object;
    Unlink(node);
  }

  void RemoveAll() {
    while (head) Remove(head->object);
  }

  // Destroys every object once, however many nodes hold it.
  void DeleteAll() {
    while (head) {
      T* object = head->object;
      while (Node* node = Find(object)) Unlink(node);
      delete object;
    }
  }

  // Iteration: the head for nullptr, else the node after the one given; nullptr at the end.
  Node* GetNext(Node* node) const {
    if (Count == 0) return nullptr;
    return node ? node->next : head;
  }

  int Count = 0;

 private:
  Node* Find(T* object) const {
    for (Node* node = head; node; node = node->next)
      if (node->object == object) return node;
    return nullptr;
  }

  void Unlink(Node* node) {
    if (node == head) head = node->next;
    if (node == tail) tail = node->previous;
    if (node->previous) node->previous->next = node->next;
    if (node->next) node->next->previous = node->previous;
    delete node;
    --Count;
  }

  Node* head = nullptr;
  Node* tail = nullptr;
};
