// Record lists: one global list per record kind, in creation order.
//
//   T* r = New<T>();          appends a zeroed record
//   for (T* r : Each<T>())    first to last; deleting r goes on with the next
//   Delete(r);                removes r; it is never read again
//   Clear<T>();               deletes every record of the kind
//
// A walk may delete the record at hand; it must not delete the one after it.
#pragma once

#include <cstddef>
#include <new>
#include <type_traits>

template <class T>
class RecordList {
  struct Node {
    T rec;  // first, so a record's address is its node's
    Node* prev;
    Node* next;
  };
  static_assert(std::is_trivial_v<T>, "records are plain fields");

  Node* head_ = nullptr;
  Node* tail_ = nullptr;
  std::size_t size_ = 0;

 public:
  class Iterator {
    Node* cur_;
    Node* next_;

   public:
    explicit Iterator(Node* n) : cur_(n), next_(n ? n->next : nullptr) {}
    T* operator*() const { return &cur_->rec; }
    Iterator& operator++() {
      cur_ = next_;
      next_ = cur_ ? cur_->next : nullptr;
      return *this;
    }
    bool operator!=(const Iterator& o) const { return cur_ != o.cur_; }
  };

  RecordList() = default;
  RecordList(const RecordList&) = delete;
  RecordList& operator=(const RecordList&) = delete;
  ~RecordList() { Clear(); }

  T* New() {
    Node* n = new Node{};
    n->prev = tail_;
    (tail_ ? tail_->next : head_) = n;
    tail_ = n;
    ++size_;
    return &n->rec;
  }

  void Delete(T* rec) {
    Node* n = reinterpret_cast<Node*>(rec);
    (n->prev ? n->prev->next : head_) = n->next;
    (n->next ? n->next->prev : tail_) = n->prev;
    --size_;
    delete n;
  }

  void Clear() {
    for (T* r : *this) Delete(r);
  }

  std::size_t Size() const { return size_; }
  Iterator begin() const { return Iterator(head_); }
  Iterator end() const { return Iterator(nullptr); }
};

template <class T>
inline RecordList<T> record_list;

template <class T>
T* New() {
  return record_list<T>.New();
}

template <class T>
void Delete(T* rec) {
  record_list<T>.Delete(rec);
}

template <class T>
const RecordList<T>& Each() {
  return record_list<T>;
}

template <class T>
void Clear() {
  record_list<T>.Clear();
}

template <class T>
std::size_t Count() {
  return record_list<T>.Size();
}
