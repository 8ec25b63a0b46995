#pragma once

#include "installer/engine_fixture.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace fuzz {

namespace fs = support::fs;

/// One input, and the place to try it in.
struct Trial {
    const std::string& bytes;
    /// Holds the bytes too.
    const fs::path& file;
    /// Alone in its parent folder. Its "temp" folder is empty, and is to be left so.
    const support::Product& product;
};

struct Reader {
    /// Also the extension of its input files.
    std::string name;
    /// False when the library refuses the input. Throws when it breaks a promise.
    bool (*read)(const Trial& trial);
    /// More for the quick ones.
    int inputsPerRound;
    /// Valid inputs.
    std::vector<std::string> samples;
    /// What has a meaning in the format, and would hardly come about by chance.
    std::vector<std::string> words;
};

std::vector<Reader> FormatReaders();
std::vector<Reader> InstallerReaders();

inline void Require(bool kept, const char* promise)
{
    if (!kept)
        throw std::logic_error(std::string("it is not true that ") + promise);
}

} // namespace fuzz
