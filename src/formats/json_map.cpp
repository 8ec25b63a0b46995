/*
 * Keeps the entries of a JSON map in key order and reaches nested ones by dotted paths. An inner
 * map stands under its key with the dot kept, so "a.b" is the entry "b" of the map under "a.",
 * which is a different key from "a". The typed setters go through Set(), which makes the levels
 * that are missing and stores with SetInCurrentNode(); the getters and Remove() walk down without
 * making any. Nodes draw on a pool that the map owns, so ReserveNode() has to succeed before a new
 * entry goes in.
 */
#include <norvane/formats/json_map.h>

#include <norvane/formats/json_array.h>

#include "base/slab.h"
#include "formats/json_access.h"
#include "text/text_tools.h"

#include <algorithm>
#include <climits>
#include <new>
#include <tuple>
#include <utility>

using namespace norvane;

namespace {

/// Takes the first key, with its dot, off the front of `path`. Empty when only the last key is left.
std::wstring_view TakeInnerKey(std::wstring_view& path)
{
    // Without a dot, find() answers npos, and npos + 1 wraps to 0, so the key is empty and the
    // path stays whole. "a.b" gives "a." and leaves "b".
    const std::wstring_view key = path.substr(0, path.find(L'.') + 1);
    path.remove_prefix(key.size());
    return key;
}

} // namespace

// Null when the text is too long or memory runs out. The copy belongs to the caller until an
// owning key takes it.
wchar_t* NJsonMapValue::Key::CopyOf(std::wstring_view text)
{
    auto* const copy = static_cast<wchar_t*>(
        text.size() < UINT_MAX / 4 ? AllocatePooled((text.size() + 1) * sizeof(wchar_t)) : nullptr);
    if (copy)
        *std::ranges::copy(text, copy).out = L'\0';
    return copy;
}

NJsonMapValue::Key::~Key()
{
    // A borrowed key's text lies in the block of the node pool and goes with it, so freeing it
    // here would be wrong.
    if (m_bOwned)
        FreePooled(const_cast<wchar_t*>(m_pText));
}

const NString& NJsonMapValue::key_iterator::operator*() const
{
    const auto& [key, entry] = *m_itPosition;
    // Made on first use and kept in the entry, so the reference handed out outlives this iterator.
    if (entry.lentKey.IsEmpty())
        entry.lentKey = key.c_str();
    return entry.lentKey;
}

NJsonMapValue::NJsonMapValue() : NIJsonValue(TYPE_MAP) {}

NJsonMapValue::~NJsonMapValue()
{
    // The nodes and the borrowed key texts may lie in the pool's block, so the entries have to go
    // before it does.
    Clear();
    if (NodePool* const pool = m_mapEntries.get_allocator().m_pPool) {
        FreePooled(pool->spare);
        FreePooled(pool);
    }
}

NIJsonValue* NJsonMapValue::DeepCopy() const
{
    std::unique_ptr<NJsonMapValue> copy(new NJsonMapValue);
    // Keys go in as they stand: Set() would split "a." at its dot. A value that fails to copy
    // arrives as null, which is refused, and the partial copy is then deleted.
    const auto copyOne = [&](const auto& entry) {
        return copy->SetInCurrentNode(entry.first, entry.second.value->DeepCopy());
    };
    return copy && std::ranges::all_of(m_mapEntries, copyOne) ? copy.release() : nullptr;
}

bool NJsonMapValue::Equals(const NIJsonValue* other) const
{
    const auto* const map = As<const NJsonMapValue>(other, TYPE_MAP);
    // Both maps are sorted by key, so comparing them pairwise ignores the order of insertion.
    return map && std::ranges::equal(m_mapEntries, map->m_mapEntries, [](const auto& left, const auto& right) {
               return left.first.View() == right.first.View() && left.second.value->Equals(right.second.value);
           });
}

unsigned NJsonMapValue::GetSize() const
{
    return m_mapEntries.size();
}

NJsonMapValue::key_iterator NJsonMapValue::begin_keys() const
{
    return key_iterator(m_mapEntries.begin());
}

NJsonMapValue::key_iterator NJsonMapValue::end_keys() const
{
    return key_iterator(m_mapEntries.end());
}

bool NJsonMapValue::HasKey(const wchar_t* key) const
{
    // The key is no path here: after Set("a.b"), "a." is found but "a.b" is not.
    return FindInCurrentNode(View(key)) != nullptr;
}

void NJsonMapValue::Clear()
{
    m_mapEntries.clear();
}

bool NJsonMapValue::Set(const wchar_t* path, NIJsonValue* value)
{
    // Owned from the start, so the value is deleted on each failing return.
    UniqueJson owned(value);
    std::wstring_view rest = View(path);
    if (!owned || std::ranges::count(rest, L'.') > static_cast<int>(kMostDots))
        return false;

    NJsonMapValue* map = this;
    for (std::wstring_view key; !(key = TakeInnerKey(rest)).empty();) {
        // Anything but a map under an inner key gives way to a new map. Levels made before a later
        // failure stay.
        if (!As<NJsonMapValue>(map->FindInCurrentNode(key), TYPE_MAP) && !map->SetInCurrentNode(key, new NJsonMapValue))
            return false;
        map = static_cast<NJsonMapValue*>(map->FindInCurrentNode(key));
    }
    return map->SetInCurrentNode(rest, owned.release());
}

bool NJsonMapValue::SetBoolean(const NString& path, bool value)
{
    return Set(path.c_str(), CreateBooleanValue(value));
}

bool NJsonMapValue::SetInteger(const NString& path, int value)
{
    return Set(path.c_str(), CreateIntegerValue(value));
}

bool NJsonMapValue::SetReal(const NString& path, double value)
{
    return Set(path.c_str(), CreateRealValue(value));
}

bool NJsonMapValue::SetString(const NString& path, const NString& value)
{
    return Set(path.c_str(), CreateNJsonStringValue(value));
}

bool NJsonMapValue::Get(const wchar_t* path, NIJsonValue** out) const
{
    NIJsonValue* const value = Find(View(path));
    return value && Give(value, out);
}

bool NJsonMapValue::GetBoolean(const NString& path, bool* out) const
{
    return GiveWith(Find(View(path)), &NIJsonValue::GetAsBoolean, out);
}

bool NJsonMapValue::GetInteger(const NString& path, int* out) const
{
    return GiveWith(Find(View(path)), &NIJsonValue::GetAsInteger, out);
}

bool NJsonMapValue::GetReal(const NString& path, double* out) const
{
    return GiveWith(Find(View(path)), &NIJsonValue::GetAsReal, out);
}

bool NJsonMapValue::GetString(const NString& path, NString* out) const
{
    return GiveWith(Find(View(path)), &NIJsonValue::GetAsString, out);
}

bool NJsonMapValue::GetMap(const NString& path, NJsonMapValue** out) const
{
    return GiveAs(Find(View(path)), TYPE_MAP, out);
}

bool NJsonMapValue::GetArray(const NString& path, NJsonArrayValue** out) const
{
    return GiveAs(Find(View(path)), TYPE_ARRAY, out);
}

bool NJsonMapValue::Remove(const wchar_t* path, NIJsonValue** out)
{
    std::wstring_view key = View(path);
    NJsonMapValue* const map = Descend(this, key);
    if (!map || !map->FindInCurrentNode(key))
        return false;
    // Null takes the value's place in the extracted node, which dies at the end of this statement
    // and must not take the value along. Inner maps left empty stay.
    return GiveOrDelete(std::exchange(map->m_mapEntries.extract(map->m_mapEntries.find(key)).mapped().value, nullptr),
                        out);
}

bool NJsonMapValue::SetInCurrentNode(std::wstring_view key, NIJsonValue* value)
{
    UniqueJson owned(value);
    if (!owned)
        return false;
    const auto place = m_mapEntries.lower_bound(key);
    // lower_bound() gives the first key not less than this one, so if this one is not less either,
    // they are equal. The entry then keeps its key and only the value changes.
    if (place != m_mapEntries.end() && !m_mapEntries.key_comp()(key, place->first))
        return Replace(place->second.value, std::move(owned));

    wchar_t* const copy = Key::CopyOf(key);
    // Both allocations come before the map changes, so a failure leaves its entries as they were.
    if (!copy || !ReserveNode()) {
        FreePooled(copy);
        return false;
    }
    // For an empty map, ReserveNode() may have assigned a new container, which makes `place`
    // stale, so the end is asked for again.
    m_mapEntries.emplace_hint(m_mapEntries.empty() ? m_mapEntries.end() : place, std::piecewise_construct,
                              std::forward_as_tuple(Key::Owned(), copy, key.size()),
                              std::forward_as_tuple(owned.release()));
    return true;
}

// Header and room share one block, freed as one. `next` to `end` is the room for nodes; a caller
// may pull `end` in to keep key texts behind them.
NJsonMapValue::NodePool* NJsonMapValue::NewNodePool(size_t room)
{
    void* const piece = AllocatePooled(sizeof(NodePool) + room);
    if (!piece)
        return nullptr;
    auto* const pool = new (piece) NodePool{};
    pool->next = reinterpret_cast<char*>(pool + 1);
    pool->end = pool->next + room;
    return pool;
}

bool NJsonMapValue::ReserveNode()
{
    NodePool* const pool = m_mapEntries.get_allocator().m_pPool;
    if (!pool) {
        // Only an empty map has none, and it takes its allocator without a call that could fail.
        NodePool* const fresh = NewNodePool(kNodeSize);
        if (!fresh)
            return false;
        m_mapEntries = Entries(Entries::allocator_type(fresh));
        return true;
    }
    // A spare still waiting from an earlier call serves as well, so at most one is held.
    if (static_cast<size_t>(pool->end - pool->next) >= kNodeSize || pool->spare)
        return true;
    pool->spare = AllocatePooled(kNodeSize);
    return pool->spare != nullptr;
}

NIJsonValue* NJsonMapValue::FindInCurrentNode(std::wstring_view key) const
{
    const auto entry = m_mapEntries.find(key);
    return entry == m_mapEntries.end() ? nullptr : entry->second.value;
}

NIJsonValue* NJsonMapValue::Find(std::wstring_view path) const
{
    const NJsonMapValue* const map = Descend(this, path);
    return map ? map->FindInCurrentNode(path) : nullptr;
}

// Leaves the last key in `path`: "a.b.c" goes through "a." and "b." and leaves "c". Null when a
// level is missing or is not a map.
template <class Map>
Map* NJsonMapValue::Descend(Map* map, std::wstring_view& path)
{
    for (std::wstring_view key; map && !(key = TakeInnerKey(path)).empty();)
        map = As<Map>(map->FindInCurrentNode(key), TYPE_MAP);
    return map;
}
