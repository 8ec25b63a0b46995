#pragma once

#include <norvane/formats/xml_document.h>

#include "installer/placement.h"

#include <set>

namespace norvane {

/// A menu definition or a plug-in's fragment of one. An element with an "action" is a command, "folder" and "menu"
/// hold others, and an "item" named "-" is a separator.
class NMenuXmlFile {
public:
    virtual ~NMenuXmlFile() = default;

    /// False when the file cannot be read.
    bool Load(const std::wstring& path);

    /// Writes a file of this process's own beside `path` and puts it in the place of `path`, which after a failure is
    /// as it was. The copies lie in the user's folders, which every installation of the user may be writing.
    bool Store(const std::wstring& path);

    /// Whether there is not even a root element.
    bool IsEmpty();

    /// Whether each command of `fragment` is here already, so that inserting it changes nothing.
    bool HasCommandsOf(NMenuXmlFile& fragment);

    /// Takes over all that `fragment` holds, unless each of its commands is here already. `label` names the plug-ins'
    /// common folder, should that have to be made. False when memory runs out.
    bool InsertMenuFragment(NMenuXmlFile& fragment, Position position, const std::wstring& reference,
                            const std::wstring& label);

    /// The actions of the commands below the root.
    std::set<std::wstring> Commands();

    /// Takes out the commands with these actions, and then the folders and separators that serve no purpose. Answers
    /// whether anything was taken out.
    bool RemoveCommands(const std::set<std::wstring>& actions);

    /// RemoveCommands() with the commands of `fragment`.
    bool RemoveMenuFragment(NMenuXmlFile& fragment) { return RemoveCommands(fragment.Commands()); }

private:
    NXmlElement& Root() { return *m_oDocument.GetRootElement(); }

    NXmlDocument m_oDocument;
};

} // namespace norvane
