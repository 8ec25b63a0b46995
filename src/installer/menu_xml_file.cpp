#include "installer/menu_xml_file.h"

#include "os/file.h"
#include "text/encoding.h"
#include "text/text_tools.h"

#include <algorithm>
#include <ranges>
#include <set>

namespace norvane {
namespace {

using Elements = std::vector<NXmlElement*>;
using Actions = std::set<std::wstring>;

std::wstring Attribute(NXmlElement* element, const wchar_t* name)
{
    return element->GetValue(name).c_str();
}

bool IsContainer(NXmlElement* element)
{
    return element->m_strName == L"folder" || element->m_strName == L"menu";
}

bool IsSeparatorItem(NXmlElement* element)
{
    return element->m_strName == L"item" && Attribute(element, L"name") == L"-";
}

/// `root` and the descendants reached through elements that pass `enter`, each after its parent. No recursion: a
/// fragment decides how deep it is.
template <class Enter>
Elements TopDown(NXmlElement& root, Enter enter)
{
    Elements elements = {&root};
    for (size_t next = 0; next < elements.size(); ++next)
        std::ranges::copy_if(elements[next]->m_vecChildren, std::back_inserter(elements), enter);
    return elements;
}

Elements TopDown(NXmlElement& root)
{
    return TopDown(root, [](NXmlElement*) { return true; });
}

Actions ActionsBelow(NXmlElement& root)
{
    Actions actions;
    for (NXmlElement* const element : TopDown(root) | std::views::drop(1))
        actions.insert(Attribute(element, L"action"));
    actions.erase(L"");
    return actions;
}

Elements::iterator FindChild(NXmlElement& parent, const wchar_t* attribute, const std::wstring& value)
{
    return std::ranges::find(parent.m_vecChildren, value,
                             [&](NXmlElement* child) { return Attribute(child, attribute); });
}

NXmlElement* ChildWithId(NXmlElement& parent, const std::wstring& id)
{
    const auto found = FindChild(parent, L"id", id);
    return found == parent.m_vecChildren.end() ? nullptr : *found;
}

Elements::iterator InsertionPlace(NXmlElement& container, Position position, const std::wstring& reference)
{
    Elements& children = container.m_vecChildren;
    if (position == Position::First)
        return children.begin();
    if (position == Position::Last)
        return children.end();

    const auto found = FindChild(container, L"action", reference);
    if (position == Position::Before)
        return found;
    return found == children.end() ? children.begin() : found + 1;
}

/// The containers among the children have been tidied already. Answers whether anything was taken out.
bool Tidy(NXmlElement& parent, const Actions& removed)
{
    Elements kept;
    Elements dropped;
    for (NXmlElement* const child : parent.m_vecChildren) {
        const bool gone =
            IsContainer(child) ? child->m_vecChildren.empty() : removed.contains(Attribute(child, L"action"));
        const bool separatesNothing = IsSeparatorItem(child) && (kept.empty() || IsSeparatorItem(kept.back()));
        (gone || separatesNothing ? dropped : kept).push_back(child);
    }
    if (!kept.empty() && IsSeparatorItem(kept.back())) {
        dropped.push_back(kept.back());
        kept.pop_back();
    }

    parent.m_vecChildren = std::move(kept);
    parent.m_nChildCount = parent.m_vecChildren.size();
    for (const NXmlElement* const element : dropped)
        delete element;
    return !dropped.empty();
}

} // namespace

bool NMenuXmlFile::Load(const std::wstring& path)
{
    // Not through the text-file cache, which may miss a change made within the same second.
    const auto bytes = ReadWholeFile(path);
    return bytes && m_oDocument.Parse(DecodeUtf8File(*bytes).c_str());
}

bool NMenuXmlFile::Store(const std::wstring& path)
{
    const NString text = m_oDocument.Generate();
    return !text.IsEmpty() && ReplaceWholeFileInOneStep(path, Encode(View(text), CP_UTF8));
}

bool NMenuXmlFile::IsEmpty()
{
    return Root().m_strName.IsEmpty();
}

bool NMenuXmlFile::HasCommandsOf(NMenuXmlFile& fragment)
{
    return std::ranges::includes(ActionsBelow(Root()), ActionsBelow(fragment.Root()));
}

bool NMenuXmlFile::InsertMenuFragment(NMenuXmlFile& fragment, Position position, const std::wstring& reference,
                                      const std::wstring& label)
{
    if (HasCommandsOf(fragment))
        return true;

    NXmlElement& source = fragment.Root();

    NXmlElement* container = ChildWithId(Root(), Attribute(&source, L"id"));
    if (!container)
        container = ChildWithId(Root(), L"plugin");
    if (!container)
        container = m_oDocument.AddElement(&Root(), L"folder", nullptr,
                                           FormatText(LR"(name="%s" id="plugin")", {label}).c_str());
    if (!container)
        return false;

    Elements& children = container->m_vecChildren;
    children.insert(InsertionPlace(*container, position, reference), source.m_vecChildren.begin(),
                    source.m_vecChildren.end());
    container->m_nChildCount = children.size();
    for (NXmlElement* const moved : std::exchange(source.m_vecChildren, {}))
        moved->m_pParent = container;
    source.m_nChildCount = 0;
    return true;
}

Actions NMenuXmlFile::Commands()
{
    return ActionsBelow(Root());
}

bool NMenuXmlFile::RemoveCommands(const Actions& actions)
{
    bool changed = false;
    for (NXmlElement* const container : TopDown(Root(), IsContainer) | std::views::reverse)
        changed |= Tidy(*container, actions);
    return changed;
}

} // namespace norvane
