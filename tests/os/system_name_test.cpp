#include "os/version.h"

#include <gtest/gtest.h>

using namespace norvane;

namespace {

constexpr WORD kX64 = PROCESSOR_ARCHITECTURE_AMD64;
constexpr WORD kItanium = PROCESSOR_ARCHITECTURE_IA64;

struct System {
    DWORD major, minor;
    DWORD platform = VER_PLATFORM_WIN32_NT;
    DWORD build = 1;
    const wchar_t* pack = L"";
    bool server = false;
    WORD suites = 0;
    WORD cpu = PROCESSOR_ARCHITECTURE_INTEL;
    DWORD product = 0;
    bool r2 = false;
};

std::wstring NameOf(const System& system)
{
    SystemFacts facts{.architecture = system.cpu, .product = system.product, .serverR2 = system.r2};
    facts.version.dwMajorVersion = system.major;
    facts.version.dwMinorVersion = system.minor;
    facts.version.dwPlatformId = system.platform;
    facts.version.dwBuildNumber = system.build;
    facts.version.wProductType = system.server ? VER_NT_SERVER : VER_NT_WORKSTATION;
    facts.version.wSuiteMask = system.suites;
    lstrcpyW(facts.version.szCSDVersion, system.pack);
    return SystemName(facts);
}

TEST(SystemName, NamesEveryFamily)
{
    const std::pair<System, const wchar_t*> cases[] = {
        {{3, 10, VER_PLATFORM_WIN32s, 0x10067}, L"Win32s (3.10.103) "},
        {{4, 0, VER_PLATFORM_WIN32_WINDOWS, 950}, L"Windows 95 (4.0.950) "},
        {{4, 0, VER_PLATFORM_WIN32_WINDOWS, 1111, L" C"}, L"Windows 95 OSR2 (4.0.1111)  C"},
        {{4, 10, VER_PLATFORM_WIN32_WINDOWS, 0x040A08AE, L"A"}, L"Windows 98 (4.10.2222) A"},
        {{4, 90, VER_PLATFORM_WIN32_WINDOWS, 3000}, L"Windows Me (4.90.3000) "},
        {{3, 51}, L"Windows NT 3.51 (3.51.1) "},
        {{3, 1}, L"unknown (3.1.1) "},
        {{.major = 4, .minor = 0, .pack = L"SP6"}, L"Windows NT 4.0 (4.0.1) SP6"},
        {{5, 0}, L"Windows 2000 Professional (build 1)"},
        {{.major = 5, .minor = 0, .server = true}, L"Windows 2000 Server (build 1)"},
        {{.major = 5, .minor = 0, .server = true, .suites = 0x82}, L"Windows 2000 Datacenter Server (build 1)"},
        {{.major = 5, .minor = 1, .suites = 0x300}, L"Windows XP Home Edition (build 1)"},
        {{.major = 5, .minor = 2, .cpu = kX64}, L"Windows XP Professional x64 Edition (build 1)"},
        {{.major = 5, .minor = 2, .server = true, .suites = 0x4082},
         L"Windows Server 2003, Compute Cluster Edition (build 1)"},
        {{.major = 5, .minor = 2, .server = true, .suites = 0x2400}, L"Windows Server 2003, Web Edition (build 1)"},
        {{.major = 5, .minor = 2, .server = true, .suites = 0x2000},
         L"Windows Storage Server 2003Standard Edition (build 1)"},
        {{.major = 5, .minor = 2, .server = true, .suites = 2, .cpu = kX64, .r2 = true},
         L"Windows Server 2003 R2, Enterprise x64 Edition (build 1)"},
        {{.major = 5, .minor = 2, .server = true, .suites = 0x80, .cpu = kItanium},
         L"Windows Server 2003, Datacenter Edition for Itanium-based Systems (build 1)"},
        {{.major = 6, .minor = 0, .product = 6}, L"Windows Vista Business Edition, 32-bit (build 1)"},
        {{.major = 6, .minor = 0, .server = true, .cpu = kItanium, .product = 15},
         L"Windows Server 2008 Enterprise Edition for Itanium-based Systems (build 1)"},
        {{.major = 6, .minor = 1, .build = 7601, .pack = L"Service Pack 1", .cpu = kX64, .product = 48},
         L"Windows 7 Professional Edition, 64-bit Service Pack 1 (build 7601)"},
        {{.major = 6, .minor = 1, .server = true, .product = 7}, L"Windows Server 2008 R2 , 32-bit (build 1)"},
        {{.major = 6, .minor = 2, .build = 9200}, L" (build 9200)"},
    };
    for (const auto& [system, name] : cases)
        EXPECT_EQ(NameOf(system), name);
}

} // namespace
