/*
 * Makes inputs by copying a sample or a kept input and changing the copy a few times. Next picks
 * the start and the number of changes, Change picks a place and a kind, and NewBytes supplies what
 * is put in. All choices come from one generator, so an additional draw anywhere changes what a
 * seed produces from there on.
 */
#include "mutator.h"

#include <climits>

using namespace std::string_literals;

namespace fuzz {
namespace {

constexpr size_t kMostChanges = 4;
constexpr size_t kLongestPiece = 24;
constexpr size_t kLargestInput = 16 * 1024;
constexpr size_t kLargestKept = 1024;
constexpr size_t kMostKept = 64;

/// Enough to pass the readers' limits on depth and length.
constexpr size_t kMostRepeats = 1200;

const std::vector<std::string> kCommonWords = {
    "\0"s,
    "\0\0\0\0"s,
    "\xFF\xFF\xFF\xFF",
    "\xFF\xFF\xFF\x7F",
    " ",
    "\t",
    "\n",
    "\r\n",
    "\"",
    "\\",
    "%s%n",
    "和",
    "\xEF\xBB\xBF",
    "\xED\xA0\x80",
    "\xF0\x9F\x98\x80",
    "\xC3",
    "0",
    "-1",
    "65536",
    "2147483648",
    "4294967296",
    "99999999999999999999",
};

} // namespace

std::string Mutator::Next()
{
    std::string input = OneOf(m_vecKept.empty() || Below(2) ? m_oReader.samples : m_vecKept);
    // Few changes are the likeliest: one comes up in about 52 % of cases, four in about 6 %.
    for (size_t changes = 1 + Below(1 + Below(kMostChanges)); changes > 0; --changes)
        Change(input);
    return input.substr(0, kLargestInput);
}

void Mutator::Keep(const std::string& input)
{
    if (input.size() > kLargestKept)
        return;
    if (m_vecKept.size() < kMostKept)
        m_vecKept.push_back(input);
    else
        m_vecKept[Below(kMostKept)] = input;
}

std::string Mutator::PieceOf(const std::string& text)
{
    // May be the very end, which gives an empty piece and also allows for an empty text.
    const size_t start = Below(text.size() + 1);
    return text.substr(start, 1 + Below(kLongestPiece));
}

std::string Mutator::NewBytes(const std::string& input)
{
    // Word takes 4 of the 8 numbers, so half of the new bytes are words of the format.
    enum { Byte, CommonWord, OwnPiece, SamplePiece, Word, Sources = Word + 4 };
    switch (Below(Sources)) {
    case Byte:
        return {static_cast<char>(m_oRandom())};
    case CommonWord:
        return OneOf(kCommonWords);
    case OwnPiece:
        return PieceOf(input);
    case SamplePiece:
        return PieceOf(OneOf(m_oReader.samples));
    default:
        return OneOf(m_oReader.words);
    }
}

void Mutator::Change(std::string& input)
{
    const size_t place = Below(input.size() + 1);
    const std::string bytes = NewBytes(input);

    // Insert takes 3 of the 9 numbers, the other kinds one each.
    enum { FlipBit, Erase, CutShort, Overwrite, Repeat, InsertAfterMark, Insert, Kinds = Insert + 3 };
    switch (Below(Kinds)) {
    case FlipBit:
        if (place < input.size())
            input[place] ^= 1 << Below(CHAR_BIT);
        break;
    case Erase:
        input.erase(place, 1 + Below(kLongestPiece));
        break;
    case CutShort:
        input.resize(place);
        break;
    case Overwrite:
        input.replace(place, bytes.size(), bytes);
        break;
    case Repeat:
        // Can exceed the limit by part of one piece, which Next cuts off.
        for (size_t times = Below(1 + Below(kMostRepeats)); times > 0 && input.size() < kLargestInput; --times)
            input.insert(place, bytes);
        break;
    case InsertAfterMark:
        // Without a mark the search gives npos, and adding 1 wraps to 0, so the bytes go to the
        // front.
        input.insert(input.find_first_of("\n=<[(,/", place) + 1, bytes);
        break;
    default:
        input.insert(place, bytes);
    }
}

} // namespace fuzz
