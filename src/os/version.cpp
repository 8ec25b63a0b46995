#include "os/version.h"

#include <norvane/os/misc.h>

#include "base/lock.h"
#include "base/no_throw.h"
#include "base/system_library.h"
#include "os/registry_key.h"

#include <compare>
#include <optional>

using namespace norvane;

namespace {

struct Version {
    unsigned major = 0;
    unsigned minor = 0;

    auto operator<=>(const Version&) const = default;
};

constexpr Version kWindowsXp{5, 1};
constexpr Version kWindowsVista{6, 0};

constexpr unsigned kClientMajor = 3;
constexpr unsigned kClientMinor = 0;
constexpr unsigned kClientRelease = 0;
constexpr unsigned kClientBuild = 3000211;
constexpr unsigned kClientKind = 2;

CriticalSection s_csEngine;
std::wstring s_strEngineVersion;
Version s_oEngineVersion;

OSVERSIONINFOEXW ReadVersionRecord()
{
    OSVERSIONINFOEXW record{};
    for (const DWORD size : {sizeof(OSVERSIONINFOEXW), sizeof(OSVERSIONINFOW)}) {
        record.dwOSVersionInfoSize = size;
        if (GetVersionExW(reinterpret_cast<OSVERSIONINFOW*>(&record)))
            break;
    }
    return record;
}

/// Unordered outside the NT family, so that every comparison is false there.
std::partial_ordering CompareWindowsWith(Version other)
{
    const OSVERSIONINFOEXW record = ReadVersionRecord();
    if (record.dwPlatformId != VER_PLATFORM_WIN32_NT)
        return std::partial_ordering::unordered;
    return Version{record.dwMajorVersion, record.dwMinorVersion} <=> other;
}

SystemFacts ReadSystemFacts()
{
    SystemFacts facts{ReadVersionRecord()};
    const HMODULE kernel = GetModuleHandleW(L"kernel32.dll");

    SYSTEM_INFO system{};
    const auto getNativeInfo = FindEntry<decltype(GetNativeSystemInfo)>(kernel, "GetNativeSystemInfo");
    (getNativeInfo ? getNativeInfo : GetSystemInfo)(&system);
    facts.architecture = system.wProcessorArchitecture;

    if (const auto getProductInfo = FindEntry<decltype(GetProductInfo)>(kernel, "GetProductInfo"))
        getProductInfo(facts.version.dwMajorVersion, facts.version.dwMinorVersion, 0, 0, &facts.product);
    facts.serverR2 = GetSystemMetrics(SM_SERVERR2) != 0;
    return facts;
}

std::wstring ReadEngineVersion()
{
    const auto key = RegistryKey::Open(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Microsoft\\Internet Explorer", KEY_QUERY_VALUE);

    // From version 10 on, "Version" begins with 9 for the sake of old programs.
    std::wstring text = IsVistaOrLater() ? key.ReadString(L"svcVersion").value_or(L"") : L"";
    return text.empty() ? key.ReadString(L"Version").value_or(L"") : text;
}

/// One or two digits, a dot and one more digit.
std::optional<Version> ParseEngineVersion(const wchar_t* text)
{
    const auto isDigit = [](wchar_t c) { return c >= L'0' && c <= L'9'; };

    unsigned major = 0;
    const wchar_t* next = text;
    for (; next - text < 2 && isDigit(*next); ++next)
        major = major * 10 + (*next - L'0');
    if (next == text || next[0] != L'.' || !isDigit(next[1]))
        return std::nullopt;
    return Version{major, static_cast<unsigned>(next[1] - L'0')};
}

Version EngineVersion(bool refresh = false)
{
    const ScopedLock lock(s_csEngine);
    if (refresh || s_oEngineVersion.major == 0)
        s_oEngineVersion = ParseEngineVersion(NMisc::GetIEVerString().c_str()).value_or(s_oEngineVersion);
    return s_oEngineVersion;
}

} // namespace

bool norvane::IsNtAtLeast(unsigned major, unsigned minor)
{
    return CompareWindowsWith({major, minor}) >= 0;
}

bool norvane::IsVistaOrLater()
{
    return CompareWindowsWith(kWindowsVista) >= 0;
}

bool NMisc::IsWinNT()
{
    return ReadVersionRecord().dwPlatformId == VER_PLATFORM_WIN32_NT;
}

bool NMisc::IsWin9X()
{
    return ReadVersionRecord().dwPlatformId == VER_PLATFORM_WIN32_WINDOWS;
}

bool NMisc::IsWinVerEqual(unsigned major, unsigned minor)
{
    return CompareWindowsWith({major, minor}) == 0;
}

bool NMisc::IsWinVerUpper(unsigned major, unsigned minor)
{
    return CompareWindowsWith({major, minor}) > 0;
}

bool NMisc::IsWinVerLower(unsigned major, unsigned minor)
{
    return CompareWindowsWith({major, minor}) < 0;
}

bool NMisc::MiscIsHigherWindowsXP()
{
    return CompareWindowsWith(kWindowsXp) >= 0;
}

NString NMisc::GetOSLongName()
{
    return NoThrow([] { return NString(SystemName(ReadSystemFacts()).c_str()); });
}

NString NMisc::GetIEVerString()
{
    return NoThrow([] {
        const ScopedLock lock(s_csEngine);
        if (s_strEngineVersion.empty())
            s_strEngineVersion = ReadEngineVersion();
        return NString(s_strEngineVersion.c_str());
    });
}

bool NMisc::GetIEVer(unsigned& major, unsigned& minor, bool refresh)
{
    const Version version = EngineVersion(refresh);
    major = version.major;
    minor = version.minor;
    return true;
}

bool NMisc::IsIEVerEqual(unsigned major, unsigned minor)
{
    return EngineVersion() == Version{major, minor};
}

bool NMisc::IsIEVerUpper(unsigned major, unsigned minor)
{
    return EngineVersion() > Version{major, minor};
}

bool NMisc::IsIEVerLower(unsigned major, unsigned minor)
{
    return EngineVersion() < Version{major, minor};
}

unsigned NMisc::GetClientMajorNumber()
{
    return kClientMajor;
}

unsigned NMisc::GetClientMinorNumber()
{
    return kClientMinor;
}

unsigned NMisc::GetClientReleaseNumber()
{
    return kClientRelease;
}

unsigned NMisc::GetClientBuildNumber()
{
    return kClientBuild;
}

unsigned NMisc::GetClientKind()
{
    return kClientKind;
}
