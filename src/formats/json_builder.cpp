#include "formats/json_builder.h"

#include "formats/json_access.h"
#include "formats/packed_string.h"

#include <algorithm>
#include <optional>
#include <span>
#include <tuple>
#include <typeinfo>
#include <utility>

namespace norvane {
namespace {

/// Entries of an array or a map that wait for it to be made. A few hundred make the heap calls for the room of a
/// container rare, and keep the room they take small next to that of their values.
constexpr size_t kMostUnfinished = 256;

} // namespace

void Detached(NIJsonValue& value) noexcept
{
    JsonBuilder::Detach(value);
}

void JsonBuilder::Detach(NIJsonValue& value) noexcept
{
    if (auto* const array = As<NJsonArrayValue>(&value, NIJsonValue::TYPE_ARRAY)) {
        for (NIJsonValue* const item : array->m_vecValues)
            Detach(*item);
    } else if (auto* const map = As<NJsonMapValue>(&value, NIJsonValue::TYPE_MAP)) {
        for (auto& [key, entry] : map->m_mapEntries)
            Detach(*entry.value);
    } else if (typeid(value) == typeid(TreeValue<PackedString>)) {
        static_cast<PackedString&>(value).Unpack();
    } else if (typeid(value) == typeid(TreeValue<NJsonStringValue>)) {
        // Only the text moves, so that what the caller took from the value before stays valid.
        NString& text = static_cast<NJsonStringValue&>(value).m_strValue;
        const NString own = StandAlone(text);
        if (own.GetLength() == text.GetLength())
            text = own;
    }
}

JsonBuilder::~JsonBuilder()
{
    DropItems(0);
    DropMembers(0);
}

NIJsonValue* JsonBuilder::Null()
{
    return New<NIJsonValue>(NIJsonValue::TYPE_NULL);
}

NIJsonValue* JsonBuilder::String(std::wstring_view text)
{
    wchar_t* room = nullptr;
    const NString string = CompactString(text.size(), &room, &m_oTexts);
    if (!text.empty() && !room)
        return nullptr;
    if (room)
        text.copy(room, text.size());
    return New<NJsonStringValue>(string);
}

NIJsonValue* JsonBuilder::Packed(std::string_view quoted, size_t units)
{
    auto* const room = static_cast<char*>(m_oTexts.Allocate(quoted.size() + 1, 1));
    if (!room)
        return nullptr;
    quoted.copy(room, quoted.size());
    room[quoted.size()] = '\0';
    NIJsonValue* const value = New<PackedString>(room, units);
    if (!value)
        FreePiece(room);
    return value;
}

bool JsonBuilder::AddItem(NIJsonValue* value, size_t first, std::unique_ptr<NJsonArrayValue>& early)
{
    UniqueJson owned(value);
    if (!owned || !m_vecItems.Append(owned.get()))
        return false;
    owned.release();
    return m_vecItems.size() - first < kMostUnfinished || Empty(first, early);
}

NIJsonValue* JsonBuilder::MakeArray(size_t first, std::unique_ptr<NJsonArrayValue>& early)
{
    if (!early && m_vecItems.size() == first) {
        // Most often an empty array, which needs no room.
        return New<NJsonArrayValue>();
    }
    return Empty(first, early) ? early.release() : nullptr;
}

void JsonBuilder::DropItems(size_t first)
{
    for (size_t i = first; i < m_vecItems.size(); ++i)
        delete m_vecItems[i];
    m_vecItems.Truncate(first);
}

bool JsonBuilder::Empty(size_t first, std::unique_ptr<NJsonArrayValue>& array)
{
    if (!array)
        array.reset(New<NJsonArrayValue>());
    if (!array || !array->m_vecValues.Append(m_vecItems.begin() + first, m_vecItems.end())) {
        DropItems(first);
        return false;
    }
    m_vecItems.Truncate(first);
    return true;
}

std::optional<std::wstring_view> JsonBuilder::AddMember(std::wstring_view name)
{
    const size_t members = m_vecMembers.size(), at = m_strNames.size();
    if (!m_vecMembers.Append(Member{at, name.size(), nullptr, false}) ||
        !m_strNames.Append(name.data(), name.data() + name.size()) || !m_strNames.Append(L'\0')) {
        m_vecMembers.Truncate(members);
        m_strNames.Truncate(at);
        return std::nullopt;
    }
    return NameOf(m_vecMembers.back());
}

bool JsonBuilder::SetMember(NIJsonValue* value, size_t first, std::unique_ptr<NJsonMapValue>& early)
{
    if (!value)
        return false;
    Member& member = m_vecMembers.back();
    member.value = value;
    member.isPath = NameOf(member).find(L'.') != std::wstring_view::npos;
    return m_vecMembers.size() - first < kMostUnfinished || Empty(first, early);
}

NIJsonValue* JsonBuilder::MakeMap(size_t first, std::unique_ptr<NJsonMapValue>& early)
{
    if (early)
        return Empty(first, early) ? early.release() : nullptr;

    std::unique_ptr<NJsonMapValue> map(New<NJsonMapValue>());
    if (!map || !Fill(*map, first)) {
        DropMembers(first);
        return nullptr;
    }
    DropMembers(first);
    return map.release();
}

void JsonBuilder::DropMembers(size_t first)
{
    if (first == m_vecMembers.size())
        return;
    for (size_t i = first; i < m_vecMembers.size(); ++i)
        delete m_vecMembers[i].value;
    m_strNames.Truncate(m_vecMembers[first].nameAt);
    m_vecMembers.Truncate(first);
}

/// The members go in one after the other, as the map's Set() takes them.
bool JsonBuilder::Empty(size_t first, std::unique_ptr<NJsonMapValue>& map)
{
    if (!map)
        map.reset(New<NJsonMapValue>());
    bool emptied = map != nullptr;
    for (size_t i = first; emptied && i < m_vecMembers.size(); ++i)
        emptied = map->Set(NameOf(m_vecMembers[i]).data(), std::exchange(m_vecMembers[i].value, nullptr));
    DropMembers(first);
    return emptied;
}

/// Gives the map the values of the members from `first` on, as its Set() would one after the other. A name without a
/// dot cannot meet a key that a path makes at this level, since those end in a dot: so the plain names go in together.
bool JsonBuilder::Fill(NJsonMapValue& map, size_t first)
{
    constexpr size_t kNodeSize = NJsonMapValue::kNodeSize;

    const std::span<Member> members(m_vecMembers.begin() + first, m_vecMembers.end());
    size_t plain = 0, keyRoom = 0;
    for (const Member& member : members) {
        plain += !member.isPath;
        keyRoom += member.isPath ? 0 : member.nameLength + 1;
    }
    // The keys lie after the nodes, terminated.
    wchar_t* keys = nullptr;
    auto& entries = map.m_mapEntries;
    if (plain > 0) {
        NJsonMapValue::NodePool* const pool = NJsonMapValue::NewNodePool(plain * kNodeSize + keyRoom * sizeof(wchar_t));
        if (!pool)
            return false;
        pool->end = pool->next + plain * kNodeSize;
        keys = reinterpret_cast<wchar_t*>(pool->end);
        entries = NJsonMapValue::Entries(NJsonMapValue::Entries::allocator_type(pool));
    }

    // A later member of the same name replaces an earlier one, so the later goes in first.
    for (auto member = members.rbegin(); member != members.rend(); ++member) {
        if (member->isPath)
            continue;
        const std::wstring_view name = NameOf(*member);
        const auto place = entries.lower_bound(name);
        if (place != entries.end() && !entries.key_comp()(name, place->first)) {
            delete std::exchange(member->value, nullptr);
            continue;
        }
        const std::wstring_view key(keys, name.size());
        *std::ranges::copy(name, keys).out = L'\0';
        keys += name.size() + 1;
        // The room holds a node for each.
        entries.emplace_hint(place, std::piecewise_construct,
                             std::forward_as_tuple(NJsonMapValue::Key::Borrowed(), key),
                             std::forward_as_tuple(std::exchange(member->value, nullptr)));
    }

    for (Member& member : members) {
        if (member.isPath && !map.Set(NameOf(member).data(), std::exchange(member.value, nullptr)))
            return false;
    }
    return true;
}

} // namespace norvane
