#pragma once

#include <norvane/formats/json_array.h>
#include <norvane/formats/json_map.h>

#include "base/slab.h"

#include <memory>
#include <optional>
#include <type_traits>

namespace norvane {

/// Each type of value keeps to pooled pieces of a kind of its own, apart from the pieces of the containers: a caller
/// often keeps the values of one type from a tree, say every id of a list, and they then keep alive no room of the
/// strings and containers around them.
template <class Value, class... Types>
constexpr unsigned KindAmong()
{
    unsigned kind = 0, next = 0;
    ((++next, kind = std::is_same_v<Value, Types> ? next : kind), ...);
    return kind;
}
template <class Value>
constexpr unsigned kValueKind = KindAmong<Value, NIJsonValue, NJsonFundamentalValue, NJsonStringValue, PackedString,
                                          NJsonArrayValue, NJsonMapValue>();
static_assert(kValueKind<NJsonMapValue> < kPooledKinds);

/// A value that the reader made.
template <class Value>
using TreeValue = Pooled<Value, kValueKind<Value>>;

/// Makes the values of one document for the reader. An array or a map is made whole when its end is read, from what
/// was read inside it: so each takes the room it needs at once, and the members of a map go in together. One that
/// outgrows the room that unfinished entries may take is made early, and takes its entries as they come.
///
/// Each call that takes a value owns it from then on, also when it fails. What it answers is for the caller to delete.
class JsonBuilder {
public:
    JsonBuilder() = default;
    JsonBuilder(const JsonBuilder&) = delete;
    JsonBuilder& operator=(const JsonBuilder&) = delete;
    /// Deletes what a failed document left unfinished.
    ~JsonBuilder();

    /// Null when memory runs out.
    NIJsonValue* Null();
    /// A boolean, an integer or a real.
    template <class Scalar>
    NIJsonValue* Fundamental(Scalar value)
    {
        return New<NJsonFundamentalValue>(value);
    }
    NIJsonValue* String(std::wstring_view text);
    /// A string of UTF-8 bytes as they stand in the document, quoted and well-formed, with `units` of UTF-16.
    NIJsonValue* Packed(std::string_view quoted, size_t units);

    /// An array is made of the items added since ItemCount() answered `first`, with `early` for all calls.
    size_t ItemCount() const { return m_vecItems.size(); }
    bool AddItem(NIJsonValue* value, size_t first, std::unique_ptr<NJsonArrayValue>& early);
    NIJsonValue* MakeArray(size_t first, std::unique_ptr<NJsonArrayValue>& early);
    void DropItems(size_t first);

    /// A map is made of the members added since MemberCount() answered `first`; each name is a path. A member begins
    /// with its name, whose copy it answers until the next member begins, and nothing when memory runs out; the value
    /// of the last one to begin follows.
    size_t MemberCount() const { return m_vecMembers.size(); }
    std::optional<std::wstring_view> AddMember(std::wstring_view name);
    bool SetMember(NIJsonValue* value, size_t first, std::unique_ptr<NJsonMapValue>& early);
    NIJsonValue* MakeMap(size_t first, std::unique_ptr<NJsonMapValue>& early);
    void DropMembers(size_t first);

    /// Moves the texts of `value` and of all that it holds that lie in the blocks of a tree's texts into blocks of
    /// their own, which the values keep alone. The values stay where they are. Where memory runs out, a text stays.
    static void Detach(NIJsonValue& value) noexcept;

private:
    struct Member {
        /// In m_strNames, where it is terminated.
        size_t nameAt;
        size_t nameLength;
        NIJsonValue* value;
        bool isPath;
    };

    std::wstring_view NameOf(const Member& member) const
    {
        return {m_strNames.begin() + member.nameAt, member.nameLength};
    }

    template <class Value, class... Arguments>
    Value* New(Arguments&&... arguments)
    {
        static_assert(kValueKind<Value> != 0);
        return new TreeValue<Value>(std::forward<Arguments>(arguments)...);
    }

    /// Moves the entries from `first` into a container that is made when there is none.
    bool Empty(size_t first, std::unique_ptr<NJsonArrayValue>& array);
    bool Empty(size_t first, std::unique_ptr<NJsonMapValue>& map);
    bool Fill(NJsonMapValue& map, size_t first);

    /// A value that a caller takes out of its tree stays where it is: so values are pooled, and one kept costs its own
    /// room. A text that a value taken out keeps moves into a block of its own, so the texts of a tree share slabs,
    /// which start small for the many small documents.
    static constexpr size_t kFirstTextRoom = 64;
    static constexpr size_t kTextRoom = 1024;

    /// Room for as many as a small document holds: the lists live as long as its reading, and each step of growth would
    /// cost a heap call.
    static constexpr size_t kFirstListRoom = 64;

    SlabWriter m_oTexts{kFirstTextRoom, kTextRoom};
    PooledList<NIJsonValue*, kFirstListRoom / sizeof(NIJsonValue*)> m_vecItems;
    PooledList<Member, kFirstListRoom / sizeof(Member)> m_vecMembers;
    /// Of the members, one after the other.
    PooledList<wchar_t, kFirstListRoom / sizeof(wchar_t)> m_strNames;
};

} // namespace norvane
