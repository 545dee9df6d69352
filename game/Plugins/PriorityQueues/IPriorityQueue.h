#pragma once
// The common interface of the priority queues, the null-element trait they share, and the
// type-erased iterator through which any queue is walked.
#include <cstddef>
#include <functional>
#include <iterator>
#include <memory>
#include <type_traits>

namespace PriorityQueues {

/// Says whether a value of T counts as a null element; plain value types never do.
/// Specialise it for other handle types that have a null state.
template <class T>
struct NullElement {
    static bool IsNull(const T&) { return false; }
};

template <class T>
struct NullElement<T*> {
    static bool IsNull(const T* value) { return value == nullptr; }
};

template <class T>
struct NullElement<std::shared_ptr<T>> {
    static bool IsNull(const std::shared_ptr<T>& value) { return value == nullptr; }
};

template <class T, class D>
struct NullElement<std::unique_ptr<T, D>> {
    static bool IsNull(const std::unique_ptr<T, D>& value) { return value == nullptr; }
};

template <class F>
struct NullElement<std::function<F>> {
    static bool IsNull(const std::function<F>& value) { return !value; }
};

/// True when `value` is a null element of its type.
template <class T>
bool IsNullElement(const T& value) {
    return NullElement<std::remove_cv_t<T>>::IsNull(value);
}

/// A queue that serves first the element that ranks first; walkable over its elements in storage order.
template <class T>
class IPriorityQueue {
public:
    /// One walk over a queue's elements; fails on `MoveNext` once the queue has changed.
    class Cursor {
    public:
        virtual ~Cursor() = default;
        /// Steps to the next element; false when there is none.
        virtual bool MoveNext() = 0;
        /// The element the cursor stands on.
        virtual const T& Current() const = 0;
    };

    /// Input iterator over a cursor; the default-constructed one is the end.
    class Iterator {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using pointer = const T*;
        using reference = const T&;

        Iterator() = default;
        explicit Iterator(std::shared_ptr<Cursor> cursor) : _cursor(std::move(cursor)) { Advance(); }

        reference operator*() const { return _cursor->Current(); }
        pointer operator->() const { return &_cursor->Current(); }
        Iterator& operator++() {
            Advance();
            return *this;
        }
        void operator++(int) { Advance(); }
        friend bool operator==(const Iterator& a, const Iterator& b) { return a._cursor == b._cursor; }

    private:
        void Advance() {
            if (!_cursor->MoveNext()) _cursor.reset();
        }
        std::shared_ptr<Cursor> _cursor;
    };

    virtual ~IPriorityQueue() = default;

    /// Number of queued elements.
    virtual int Count() const = 0;
    virtual void Clear() = 0;
    virtual bool Contains(const T& element) const = 0;
    /// Removes and returns the element that ranks first.
    virtual T Dequeue() = 0;
    virtual void Enqueue(const T& element) = 0;
    virtual bool IsEmpty() const = 0;
    /// The element that ranks first, left in the queue.
    virtual T Peek() const = 0;
    /// Removes one queued element equal to `element`; false when there is none.
    virtual bool Remove(const T& element) = 0;

    /// Starts a walk over the elements in storage order (not priority order).
    Iterator begin() const { return Iterator(CreateCursor()); }
    Iterator end() const { return Iterator(); }

protected:
    /// A fresh cursor placed before the first element.
    virtual std::shared_ptr<Cursor> CreateCursor() const = 0;
};

} // namespace PriorityQueues
