#pragma once

#include "reader.h"

#include <random>

namespace fuzz {

/// Makes the inputs for one reader. The same seed gives the same inputs.
class Mutator {
public:
    Mutator(const Reader& reader, unsigned seed) : m_oReader(reader), m_oRandom(seed) {}

    std::string Next();

    /// Lets later inputs start from one that the reader accepted, so that changes add up without ending in noise.
    void Keep(const std::string& input);

private:
    size_t Below(size_t limit) { return m_oRandom() % limit; }
    const std::string& OneOf(const std::vector<std::string>& texts) { return texts[Below(texts.size())]; }
    std::string PieceOf(const std::string& text);
    std::string NewBytes(const std::string& input);
    void Change(std::string& input);

    const Reader& m_oReader;
    std::mt19937 m_oRandom;
    std::vector<std::string> m_vecKept;
};

} // namespace fuzz
