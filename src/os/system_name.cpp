#include "os/version.h"

#include "text/text_tools.h"

#include <span>

namespace norvane {
namespace {

struct NamedNumber {
    DWORD number;
    const wchar_t* name;
};

constexpr struct {
    std::wstring_view version;
    const wchar_t* name;
} kShortNames[] = {
    {L"4.0", L"Windows 95"},          {L"4.10", L"Windows 98"},   {L"4.90", L"Windows Me"},
    {L"3.51", L"Windows NT 3.51"},    {L"5.0", L"Windows 2000"},  {L"5.1", L"Windows XP"},
    {L"5.2", L"Windows .NET Server"}, {L"6.0", L"Windows Vista"}, {L"6.1", L"Windows 7"},
};

constexpr NamedNumber kWindows7Products[] = {
    {PRODUCT_ULTIMATE, L"Ultimate Edition"},         {PRODUCT_HOME_BASIC, L"Home Basic Edition"},
    {PRODUCT_HOME_PREMIUM, L"Home Premium Edition"}, {PRODUCT_ENTERPRISE, L"Enterprise Edition"},
    {PRODUCT_STARTER, L"Starter Edition"},           {PRODUCT_PROFESSIONAL, L"Professional Edition"},
};

constexpr NamedNumber kVistaProducts[] = {
    {PRODUCT_ULTIMATE, L"Ultimate Edition"},
    {PRODUCT_HOME_BASIC, L"Home Basic Edition"},
    {PRODUCT_HOME_PREMIUM, L"Home Premium Edition"},
    {PRODUCT_ENTERPRISE, L"Enterprise Edition"},
    {PRODUCT_BUSINESS, L"Business Edition"},
    {PRODUCT_STANDARD_SERVER, L"Standard Edition"},
    {PRODUCT_DATACENTER_SERVER, L"Datacenter Edition"},
    {PRODUCT_SMALLBUSINESS_SERVER, L"Small Business Server"},
    {PRODUCT_ENTERPRISE_SERVER, L"Enterprise Edition"},
    {PRODUCT_STARTER, L"Starter Edition"},
    {PRODUCT_DATACENTER_SERVER_CORE, L"Datacenter Edition (core installation)"},
    {PRODUCT_STANDARD_SERVER_CORE, L"Standard Edition (core installation)"},
    {PRODUCT_ENTERPRISE_SERVER_CORE, L"Enterprise Edition (core installation)"},
    {PRODUCT_ENTERPRISE_SERVER_IA64, L"Enterprise Edition for Itanium-based Systems"},
    {PRODUCT_WEB_SERVER, L"Web Server Edition"},
    {PRODUCT_CLUSTER_SERVER, L"Cluster Server Edition"},
    {PRODUCT_SMALLBUSINESS_SERVER_PREMIUM, L"Small Business Server Premium Edition"},
};

constexpr NamedNumber kWordSizes[] = {
    {PROCESSOR_ARCHITECTURE_AMD64, L", 64-bit"},
    {PROCESSOR_ARCHITECTURE_INTEL, L", 32-bit"},
};

// In a table of suites the first row whose bits are all set wins, so a row without bits is the default.

constexpr NamedNumber kItaniumSuites[] = {
    {VER_SUITE_DATACENTER, L"Datacenter Edition for Itanium-based Systems"},
    {VER_SUITE_ENTERPRISE, L"Enterprise Edition for Itanium-based Systems"},
};

constexpr NamedNumber kX64Suites[] = {
    {VER_SUITE_DATACENTER, L"Datacenter x64 Edition"},
    {VER_SUITE_ENTERPRISE, L"Enterprise x64 Edition"},
    {0, L"Standard x64 Edition"},
};

constexpr NamedNumber kServer2003Suites[] = {
    {VER_SUITE_COMPUTE_SERVER, L"Compute Cluster Edition"},
    {VER_SUITE_DATACENTER, L"Datacenter Edition"},
    {VER_SUITE_ENTERPRISE, L"Enterprise Edition"},
    {VER_SUITE_BLADE, L"Web Edition"},
    {0, L"Standard Edition"},
};

constexpr NamedNumber kXpSuites[] = {{VER_SUITE_PERSONAL, L"Home Edition"}, {0, L"Professional"}};

constexpr NamedNumber kServer2000Suites[] = {
    {VER_SUITE_DATACENTER, L"Datacenter Server"},
    {VER_SUITE_ENTERPRISE, L"Advanced Server"},
    {0, L"Server"},
};

constexpr DWORD kFirstMajorWithEditions = 5;

std::wstring NameOf(DWORD number, std::span<const NamedNumber> table)
{
    for (const NamedNumber& row : table) {
        if (row.number == number)
            return row.name;
    }
    return {};
}

std::wstring SuiteName(const SystemFacts& facts, std::span<const NamedNumber> table)
{
    for (const NamedNumber& row : table) {
        if ((facts.version.wSuiteMask & row.number) == row.number)
            return row.name;
    }
    return {};
}

bool IsWorkstation(const SystemFacts& facts)
{
    return facts.version.wProductType == VER_NT_WORKSTATION;
}

std::wstring Server2003Family(const SystemFacts& facts)
{
    if (facts.serverR2)
        return L"Windows Server 2003 R2, ";
    if (facts.version.wSuiteMask == VER_SUITE_STORAGE_SERVER)
        return L"Windows Storage Server 2003";
    if (IsWorkstation(facts) && facts.architecture == PROCESSOR_ARCHITECTURE_AMD64)
        return L"Windows XP Professional x64 Edition";
    return L"Windows Server 2003, ";
}

std::wstring Server2003Edition(const SystemFacts& facts)
{
    if (IsWorkstation(facts))
        return {};
    if (facts.architecture == PROCESSOR_ARCHITECTURE_IA64)
        return SuiteName(facts, kItaniumSuites);
    if (facts.architecture == PROCESSOR_ARCHITECTURE_AMD64)
        return SuiteName(facts, kX64Suites);
    return SuiteName(facts, kServer2003Suites);
}

std::wstring EditionName(const SystemFacts& facts, std::wstring_view version)
{
    const bool workstation = IsWorkstation(facts);
    const std::wstring wordSize = NameOf(facts.architecture, kWordSizes);
    if (version == L"6.1")
        return (workstation ? L"Windows 7 " : L"Windows Server 2008 R2 ") + NameOf(facts.product, kWindows7Products) +
               wordSize;
    if (version == L"6.0")
        return (workstation ? L"Windows Vista " : L"Windows Server 2008 ") + NameOf(facts.product, kVistaProducts) +
               wordSize;
    if (version == L"5.2")
        return Server2003Family(facts) + Server2003Edition(facts);
    if (version == L"5.1")
        return L"Windows XP " + SuiteName(facts, kXpSuites);
    if (version == L"5.0")
        return L"Windows 2000 " + (workstation ? L"Professional" : SuiteName(facts, kServer2000Suites));
    return {};
}

const wchar_t* ShortName(const OSVERSIONINFOEXW& record, std::wstring_view version)
{
    // Windows 9x tells its revisions apart by a letter between spaces.
    const wchar_t revision = record.szCSDVersion[1];
    const bool is9x = record.dwPlatformId == VER_PLATFORM_WIN32_WINDOWS;

    if (record.dwPlatformId == VER_PLATFORM_WIN32s)
        return L"Win32s";
    if (is9x && version == L"4.0" && (revision == L'B' || revision == L'C'))
        return L"Windows 95 OSR2";
    if (is9x && version == L"4.10" && revision == L'A')
        return L"Windows 98 SE";
    if (record.dwPlatformId == VER_PLATFORM_WIN32_NT && version == L"4.0")
        return L"Windows NT 4.0";

    for (const auto& row : kShortNames) {
        if (row.version == version)
            return row.name;
    }
    return L"unknown";
}

} // namespace

std::wstring SystemName(const SystemFacts& facts)
{
    const OSVERSIONINFOEXW& record = facts.version;
    const bool isNt = record.dwPlatformId == VER_PLATFORM_WIN32_NT;
    const std::wstring version = std::to_wstring(record.dwMajorVersion) + L'.' + std::to_wstring(record.dwMinorVersion);
    const std::wstring build = std::to_wstring(isNt ? record.dwBuildNumber : LOWORD(record.dwBuildNumber));
    const std::wstring servicePack = record.szCSDVersion;

    if (!isNt || record.dwMajorVersion < kFirstMajorWithEditions)
        return FormatText(L"%s (%s.%s) %s", {ShortName(record, version), version, build, servicePack});
    return EditionName(facts, version) + (servicePack.empty() ? L"" : L" ") + servicePack + L" (build " + build + L')';
}

} // namespace norvane
