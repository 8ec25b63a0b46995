#pragma once

#include <norvane/formats/json_value.h>

#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

class NJsonArrayValue;

namespace norvane {
class JsonBuilder;
}

/// Values under keys. It owns each from the call that gives it, also when that call fails, and what the getters hand
/// out stays its own. Every `out` may be null. Where memory runs out, a call answers false or null, and throws nothing.
///
/// A path is split after each dot, and the dot stays part of the key: "a.b" is "b" in the map under "a.".
class NORVANE_API NJsonMapValue : public NIJsonValue {
    struct Entry {
        Entry() = default;
        explicit Entry(NIJsonValue* owned) : value(owned) {}
        Entry(const Entry&) = delete;
        Entry& operator=(const Entry&) = delete;
        ~Entry() { delete value; }

        NIJsonValue* value = nullptr;
        /// Made when an iterator first asks, as most keys are only looked up.
        mutable NString lentKey;
    };

    /// By code units, as std::less would, without a call for each comparison.
    struct KeyOrder {
        using is_transparent = void;

        bool operator()(std::wstring_view left, std::wstring_view right) const
        {
            const std::size_t common = left.size() < right.size() ? left.size() : right.size();
            for (std::size_t i = 0; i < common; ++i) {
                if (left[i] != right[i])
                    return left[i] < right[i];
            }
            return left.size() < right.size();
        }
    };

    /// A key's text, terminated. It owns a pooled copy, except for a key that the reader put in together with the
    /// others of its map, whose text lies beside their entries in the map's room for them.
    class Key {
    public:
        struct Borrowed {};
        struct Owned {};

        /// A copy of `text` for an owned key, or null.
        static wchar_t* CopyOf(std::wstring_view text);

        Key(Owned, const wchar_t* copy, std::size_t length) : m_pText(copy), m_nLength(length), m_bOwned(true) {}
        Key(Borrowed, std::wstring_view text) : m_pText(text.data()), m_nLength(text.size()), m_bOwned(false) {}
        Key(const Key&) = delete;
        Key(Key&& other) noexcept : m_pText(other.m_pText), m_nLength(other.m_nLength), m_bOwned(other.m_bOwned)
        {
            other.m_bOwned = false;
        }
        Key& operator=(const Key&) = delete;
        ~Key();

        const wchar_t* c_str() const { return m_pText; }
        std::wstring_view View() const { return {m_pText, m_nLength}; }
        operator std::wstring_view() const { return View(); }

    private:
        const wchar_t* m_pText;
        unsigned m_nLength : 31;
        unsigned m_bOwned : 1;
    };

    /// Where the map's nodes come from, at the front of a pooled piece that its first insertion makes with the room of
    /// one node, so that a map that holds none pays nothing for it. Each insertion takes the room of its node first, so
    /// that the map itself never has to ask for memory, which it would answer by throwing. The reader makes the piece
    /// with room for all the entries of a map, and then for their keys; an entry added later takes a piece of its own.
    struct NodePool {
        char* next;
        char* end;
        /// The node of the next insertion, where the room has none left.
        void* spare;

        bool Holds(const void* node) const
        {
            return static_cast<const char*>(node) >= reinterpret_cast<const char*>(this + 1) && node < end;
        }
    };

    template <class Node>
    class NodeAllocator {
    public:
        using value_type = Node;
        using propagate_on_container_move_assignment = std::true_type;

        NodeAllocator() = default;
        explicit NodeAllocator(NodePool* pool) : m_pPool(pool) {}
        template <class Other>
        NodeAllocator(const NodeAllocator<Other>& other) : m_pPool(other.m_pPool)
        {}

        Node* allocate(std::size_t count)
        {
            if (m_pPool && count == 1 && static_cast<std::size_t>(m_pPool->end - m_pPool->next) >= sizeof(Node)) {
                Node* const node = reinterpret_cast<Node*>(m_pPool->next);
                m_pPool->next += sizeof(Node);
                return node;
            }
            if (m_pPool && count == 1 && m_pPool->spare)
                return static_cast<Node*>(std::exchange(m_pPool->spare, nullptr));
            return norvane::PooledAllocator<Node>().allocate(count);
        }

        void deallocate(Node* node, std::size_t count)
        {
            if (!m_pPool || !m_pPool->Holds(node))
                norvane::PooledAllocator<Node>().deallocate(node, count);
        }

        template <class Other>
        bool operator==(const NodeAllocator<Other>& other) const
        {
            return m_pPool == other.m_pPool;
        }
        template <class Other>
        bool operator!=(const NodeAllocator<Other>& other) const
        {
            return m_pPool != other.m_pPool;
        }

        NodePool* m_pPool = nullptr;
    };

    using Entries = std::map<Key, Entry, KeyOrder, NodeAllocator<std::pair<const Key, Entry>>>;
    /// A node of a red-black tree holds its colour and three links beside the entry.
    static constexpr std::size_t kNodeSize = sizeof(Entries::value_type) + 4 * sizeof(void*);
    static_assert(sizeof(NodePool) % alignof(void*) == 0 && alignof(Entries::value_type) <= alignof(void*));

    friend class norvane::JsonBuilder;

public:
    /// Each dot makes a level, and copying, comparing and destroying recurse through the levels.
    static constexpr unsigned kMostDots = 500;

    /// The keys of one level, ordered by their code units.
    class NORVANE_API key_iterator {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = NString;
        using difference_type = std::ptrdiff_t;
        using pointer = const NString*;
        using reference = const NString&;

        explicit key_iterator(Entries::const_iterator position) : m_itPosition(position) {}

        /// Valid as long as the entry.
        const NString& operator*() const;
        const NString* operator->() const { return &**this; }
        key_iterator& operator++() { return *this = key_iterator(std::next(m_itPosition)); }
        key_iterator operator++(int) { return key_iterator(m_itPosition++); }
        bool operator==(const key_iterator& other) const { return m_itPosition == other.m_itPosition; }
        bool operator!=(const key_iterator& other) const { return m_itPosition != other.m_itPosition; }

    private:
        Entries::const_iterator m_itPosition;
    };

    NJsonMapValue();
    NJsonMapValue(const NJsonMapValue&) = delete;
    NJsonMapValue& operator=(const NJsonMapValue&) = delete;
    ~NJsonMapValue() override;

    NIJsonValue* DeepCopy() const override;
    bool Equals(const NIJsonValue* other) const override;

    /// These look at this level only.
    unsigned GetSize() const;
    key_iterator begin_keys() const;
    key_iterator end_keys() const;
    bool HasKey(const wchar_t* key) const;

    void Clear();

    /// Makes the maps on the way, and replaces what is there. False for a null pointer, for a path with more than
    /// kMostDots dots, and when memory runs out.
    bool Set(const wchar_t* path, NIJsonValue* value);
    bool SetBoolean(const NString& path, bool value);
    bool SetInteger(const NString& path, int value);
    bool SetReal(const NString& path, double value);
    bool SetString(const NString& path, const NString& value);

    /// False when there is no value, or one of another type.
    bool Get(const wchar_t* path, NIJsonValue** out) const;
    bool GetBoolean(const NString& path, bool* out) const;
    bool GetInteger(const NString& path, int* out) const;
    bool GetReal(const NString& path, double* out) const;
    bool GetString(const NString& path, NString* out) const;
    bool GetMap(const NString& path, NJsonMapValue** out) const;
    bool GetArray(const NString& path, NJsonArrayValue** out) const;

    /// Hands the value over to the caller, or deletes it when `out` is null. The maps on the way stay, and what the
    /// caller took from the value before stays valid.
    ///
    /// A value handed over from a tree that was read stays where it lies, and until it is deleted keeps alive the
    /// pooled block of its type that holds it, of 16 KB at most: as measured, every 8th id of 20,000 items that also
    /// hold a boolean costs 400 bytes each, every 100th 4.7 KB, every 1,000th 15.3 KB. The room of its neighbours
    /// serves later values.
    bool Remove(const wchar_t* path, NIJsonValue** out);

private:
    bool SetInCurrentNode(std::wstring_view key, NIJsonValue* value);
    NIJsonValue* FindInCurrentNode(std::wstring_view key) const;
    NIJsonValue* Find(std::wstring_view path) const;

    /// The map that would hold the last key of `path`, or null. Leaves that key in `path`.
    template <class Map>
    static Map* Descend(Map* map, std::wstring_view& path);

    /// A pool with `room` bytes for nodes after it, for an empty map to take; null when memory runs out.
    static NodePool* NewNodePool(std::size_t room);
    /// Makes sure that the next insertion has its node. False when memory runs out.
    bool ReserveNode();

    Entries m_mapEntries;
};
