#include "bench.h"

#include <norvane/formats/ini_profile.h>

#include <cstdio>
#include <vector>

namespace bench {
namespace {

/// Every name has the same length, so that ten times the input is ten times the same work: a name of up to seven
/// characters fits into its string, and a longer one takes a block of the heap of its own.
std::string KeyName(int index)
{
    char name[16];
    std::snprintf(name, sizeof name, "Key%06d", index);
    return name;
}

std::string Line(int index)
{
    return KeyName(index) + "=\"" + Words(index, 4) + "\"\r\n";
}

/// All keys are in one section, which is the worst case for a lookup.
Figures LookUp()
{
    constexpr int kKeys = 2000;

    std::string text = "[General]\r\n";
    std::vector<std::wstring> keys;
    for (int i = 0; i < kKeys; ++i) {
        text += Line(i);
        const std::string name = KeyName(i);
        keys.emplace_back(name.begin(), name.end());
    }
    const auto file = NewFile(".ini", text);

    // Windows reads a file anew while its time is recent, which would flatter us.
    std::filesystem::last_write_time(file, std::filesystem::last_write_time(file) - std::chrono::hours(1));

    NIniProfile profile;
    Require(profile.Initialize(file.c_str(), 0));
    wchar_t value[MAX_PATH];
    return Race(
        [&] {
            for (const std::wstring& key : keys)
                Require(profile.GetString(L"General", key.c_str(), L"", value, MAX_PATH, nullptr) > 0);
        },
        [&] {
            for (const std::wstring& key : keys)
                Require(GetPrivateProfileStringW(L"General", key.c_str(), L"", value, MAX_PATH, file.c_str()) > 0);
        });
}

Work Load(size_t size)
{
    const auto file = NewFile(".ini", "[General]\r\n" + Generate(size, Line));
    return [file] { Require(NIniProfile().Initialize(file.c_str(), 0)); };
}

const Case kLookUp("ini: lookup / GetPrivateProfileStringW", 1.0 / 20, LookUp);

const Case kScaling("ini: load, 10 times / once", kLinear, [] { return Scale(kMegabyte / 2, Load); });

} // namespace
} // namespace bench
