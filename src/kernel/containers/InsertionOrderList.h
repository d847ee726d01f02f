// The insertion-order list of the run-time's hash maps: nodes linked through
// their nextInOrder field, appended at the end.
#pragma once

namespace kq {

template <typename Node>
struct InsertionOrderList {
  Node* first = nullptr;
  Node* last = nullptr;

  void Append(Node* node) {
    if (last) {
      last->nextInOrder = node;
    } else {
      first = node;
    }
    last = node;
  }

  // False when the node is not in the list.
  bool Unlink(const Node* target) {
    Node* previous = nullptr;
    for (Node* node = first; node; previous = node, node = node->nextInOrder) {
      if (node != target) continue;
      (previous ? previous->nextInOrder : first) = node->nextInOrder;
      if (last == node) last = previous;
      return true;
    }
    return false;
  }

  // Hands every node, in order, to dispose, which may free it; leaves the list empty.
  template <typename Dispose>
  void Drain(Dispose dispose) {
    for (Node* node = first; node;) {
      Node* next = node->nextInOrder;
      dispose(node);
      node = next;
    }
    first = nullptr;
    last = nullptr;
  }
};

}  // namespace kq
