#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

// Deletes every element of the list, or of every list of a list of lists, and
// empties it.
template <typename T>
void DeleteEach(std::vector<T*>& items)
{
    for (T* item : items)
        delete item;
    items.clear();
}

template <typename T>
void DeleteEach(std::vector<std::vector<T*>>& lists)
{
    for (std::vector<T*>& list : lists)
        DeleteEach(list);
    lists.clear();
}

// A list of pointers, or a list of such lists, that owns what they point to:
// whatever the list holds when the owner goes is deleted. The interfaces that
// take the bare list get it from Get(); an element they take out of it is
// theirs from then on, one they put in is the owner's. Move-only.
template <typename List>
class OwnedList {
public:
    using Element = std::remove_pointer_t<typename List::value_type>;

    OwnedList() = default;
    explicit OwnedList(List items) noexcept : items(std::move(items)) {}
    OwnedList(OwnedList&& other) noexcept : items(std::exchange(other.items, List())) {}
    OwnedList& operator=(OwnedList&& other) noexcept
    {
        if (this != &other) {
            Clear();
            items = std::exchange(other.items, List());
        }
        return *this;
    }
    OwnedList(const OwnedList&) = delete;
    OwnedList& operator=(const OwnedList&) = delete;
    ~OwnedList() { Clear(); }

    List& Get() { return items; }
    const List& Get() const { return items; }
    std::size_t size() const { return items.size(); }
    bool empty() const { return items.empty(); }
    typename List::reference operator[](std::size_t index) { return items[index]; }
    typename List::const_reference operator[](std::size_t index) const { return items[index]; }
    typename List::iterator begin() { return items.begin(); }
    typename List::iterator end() { return items.end(); }
    typename List::const_iterator begin() const { return items.begin(); }
    typename List::const_iterator end() const { return items.end(); }

    // Puts the element at the end; the list owns it then.
    void Append(std::unique_ptr<Element> item)
    {
        items.push_back(item.get());
        item.release();
    }
    // Hands every element over to a new list at the end of `lists`, whose
    // owner owns them then; this list is left empty.
    void AppendTo(std::vector<List>& lists)
    {
        lists.emplace_back();
        lists.back().swap(items);
    }
    // Takes the element out of the list; its place stays empty (null), so
    // that the indexes of the others hold, until EraseTaken.
    std::unique_ptr<Element> Take(std::size_t index)
    {
        return std::unique_ptr<Element>(std::exchange(items[index], nullptr));
    }
    // Erases the places that Take emptied.
    void EraseTaken() { items.erase(std::remove(items.begin(), items.end(), nullptr), items.end()); }
    // Deletes the elements from `count` on.
    void Truncate(std::size_t count)
    {
        List rest(items.begin() + static_cast<std::ptrdiff_t>(count), items.end());
        items.resize(count);
        DeleteEach(rest);
    }
    // Deletes every element.
    void Clear() { DeleteEach(items); }

private:
    List items;
};
