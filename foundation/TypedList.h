// TTypedList: an indexed list of pointers that may own its items.
#pragma once
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

// A list of pointers to T that, when built owning, destroys its items when it
// is cleared or destroyed. Only Clear (and so destruction) destroys: deleting,
// removing or replacing a slot hands the old object back to the caller.
// Items may be null; an owning list must not hold one object in two slots.
template <typename T>
class TTypedList {
public:
    explicit TTypedList(bool ownsObjects) : m_ownsObjects(ownsObjects) {}
    virtual ~TTypedList() { Clear(); }
    TTypedList(const TTypedList &) = delete;
    TTypedList &operator=(const TTypedList &) = delete;

    bool OwnsObjects() const { return m_ownsObjects; }
    std::int32_t Count() const { return std::int32_t(m_items.size()); }

    // Throws std::out_of_range outside 0..Count-1.
    T *Items(std::int32_t index) const { return m_items[checked(index)]; }
    // The replaced pointer is not destroyed, also not in an owning list.
    void SetItem(std::int32_t index, T *item) { m_items[checked(index)] = item; }

    // Appends the pointer, also a null one; the new item's index.
    std::int32_t Add(T *item)
    {
        m_items.push_back(item);
        return Count() - 1;
    }
    // Hands the object over to an owning list.
    std::int32_t Add(std::unique_ptr<T> item) { return Add(item.release()); }

    // index may be Count (append).
    void Insert(std::int32_t index, T *item)
    {
        if (index != Count())
            checked(index);
        m_items.insert(m_items.begin() + index, item);
    }
    // Removes the slot; the object stays alive.
    void Delete(std::int32_t index)
    {
        const auto at = m_items.begin() + std::ptrdiff_t(checked(index));
        std::move(at + 1, m_items.end(), at);
        m_items.pop_back();
    }
    // Removes the first slot holding the pointer; its former index or -1.
    std::int32_t Remove(T *item)
    {
        const std::int32_t index = IndexOf(item);
        if (index >= 0)
            Delete(index);
        return index;
    }
    std::int32_t IndexOf(const T *item) const
    {
        const auto it = std::find(m_items.begin(), m_items.end(), item);
        return it == m_items.end() ? -1 : std::int32_t(it - m_items.begin());
    }
    void Move(std::int32_t from, std::int32_t to)
    {
        T *item = Items(from);
        checked(to);
        m_items.erase(m_items.begin() + from);
        m_items.insert(m_items.begin() + to, item);
    }
    void Exchange(std::int32_t a, std::int32_t b) { std::swap(m_items[checked(a)], m_items[checked(b)]); }
    // compare gives <0, 0 or >0, as a list sort's compare function does.
    void Sort(const std::function<int(T *, T *)> &compare)
    {
        std::stable_sort(m_items.begin(), m_items.end(),
                         [&](T *a, T *b) { return compare(a, b) < 0; });
    }

    // An owning list destroys every item that is not null; in every case the
    // list ends empty.
    void Clear()
    {
        if (m_ownsObjects) {
            for (std::size_t i = 0; i < m_items.size(); ++i) {
                if (T *item = m_items[i]) {
                    std::default_delete<T>()(item);
                    m_items[i] = nullptr;
                }
            }
        }
        std::vector<T *>().swap(m_items);
    }

    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }

private:
    std::size_t checked(std::int32_t index) const
    {
        if (index < 0 || index >= Count())
            throw std::out_of_range("List index out of bounds (" + std::to_string(index) + ")");
        return std::size_t(index);
    }

    const bool m_ownsObjects;
    std::vector<T *> m_items;
};
