// Intrusive reference counting: a Ref starts with no owner; RefPtr holds one count. Objects are
// deleted when the last RefPtr goes. Single-threaded by design (the game runs on one thread).
#pragma once

#include <cstdint>
#include <utility>

namespace kit {

class Ref {
public:
    Ref() = default;
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref() = default;

    // Adds one owner.
    void retain() { ++refCount_; }
    // Drops one owner; deletes the object when none is left.
    void release() {
        if (--refCount_ == 0) delete this;
    }
    // Current number of owners (for tests and assertions).
    std::int32_t refCount() const { return refCount_; }

private:
    std::int32_t refCount_ = 0;
};

// A strong pointer to a Ref-counted object.
template <class T> class RefPtr {
public:
    RefPtr() = default;
    RefPtr(std::nullptr_t) {}
    RefPtr(T* p) : p_(p) {
        if (p_) p_->retain();
    }
    RefPtr(const RefPtr& o) : RefPtr(o.p_) {}
    RefPtr(RefPtr&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
    template <class U> RefPtr(const RefPtr<U>& o) : RefPtr(o.get()) {}
    ~RefPtr() { reset(); }

    RefPtr& operator=(RefPtr o) noexcept {
        std::swap(p_, o.p_);
        return *this;
    }
    // Drops the held object, if any.
    void reset() {
        if (auto* p = std::exchange(p_, nullptr)) p->release();
    }

    T* get() const { return p_; }
    T* operator->() const { return p_; }
    T& operator*() const { return *p_; }
    explicit operator bool() const { return p_ != nullptr; }
    bool operator==(const RefPtr& o) const { return p_ == o.p_; }
    bool operator==(const T* o) const { return p_ == o; }

private:
    T* p_ = nullptr;
};

// Creates a T and returns it already owned.
template <class T, class... A> RefPtr<T> makeRef(A&&... a) { return RefPtr<T>(new T(std::forward<A>(a)...)); }

} // namespace kit
