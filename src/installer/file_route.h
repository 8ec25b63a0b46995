#pragma once

#include <norvane/os/helper_session.h>

#include <string>
#include <string_view>
#include <vector>

namespace norvane {

/// A name beside `file` that nothing has, and that this process hands out only once. It passes for no definition.
std::wstring SpareName(const std::wstring& file);

/// Whether SpareName() gave that file name to another process, or an earlier version of it to any: "~Kavalon", the
/// process and a number, or a number alone, and ".tmp".
bool IsSpareNameOfAnother(std::wstring_view name);

/// The installer's way of changing files: plainly before Windows Vista, and from then on directly when that is allowed
/// and else through the elevated helper. The helper runs from the first route that needs it until the last route or
/// NVeSession has gone. Every operation waits for its work and answers whether it was done.
class FileRoute {
public:
    enum class Kind { Plain, Direct, Helper, Unavailable };

    /// Starts the helper when it is needed.
    FileRoute();

    /// False when the helper is needed and did not start. Every operation then fails without touching anything.
    explicit operator bool() const { return m_eKind != Kind::Unavailable; }
    Kind GetKind() const { return m_eKind; }

    /// A file that is absent already counts as deleted.
    bool Delete(const std::wstring& file) const;

    /// Fails when `target` exists. A file from another folder takes the rights that its new folder passes on; through
    /// the helper it is for the helper to see to that.
    bool Move(const std::wstring& source, const std::wstring& target) const;

    /// Moves `source` onto `target`. After a failure both are as they were.
    bool Replace(const std::wstring& source, const std::wstring& target) const;

    /// Puts a writable copy of `source` in the place of `target`, which after a failure has its old content.
    bool Copy(const std::wstring& source, const std::wstring& target) const;

    /// Creates the last folder of the path, unless it exists.
    bool CreateFolder(const std::wstring& folder) const;
    /// Removes an empty folder.
    bool RemoveFolder(const std::wstring& folder) const;

    struct IniValue {
        std::wstring key;
        /// The empty text deletes the key.
        std::wstring value;
    };

    /// Writes the values into one section, in order, up to the first write that fails.
    bool WriteIni(const std::wstring& file, const std::wstring& section, const std::vector<IniValue>& values) const;

private:
    mutable NVeSession m_oSession;
    Kind m_eKind;
};

} // namespace norvane
