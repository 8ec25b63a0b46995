#pragma once

#include "support/files.h"

#include <string>
#include <vector>

// For the body of an Installation, whose Ve.exe is its own.

namespace support {

/// Has Ve.exe note the commands that it gets from now on.
class HelperLog {
public:
    HelperLog() { WriteBytes(m_oFile, ""); }

    /// Lines of the form "command|a|b|c|d" in UTF-8, oldest first.
    std::vector<std::string> Commands() const
    {
        std::vector<std::string> lines;
        const std::string text = ReadBytes(m_oFile);
        for (size_t begin = 0, end; (end = text.find('\n', begin)) != text.npos; begin = end + 1)
            lines.push_back(text.substr(begin, end - begin));
        return lines;
    }

private:
    fs::path m_oFile = ExecutablePath().replace_filename(L"Ve.log");
};

} // namespace support
