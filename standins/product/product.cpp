#include "product/product.h"

namespace standin {

namespace fs = std::filesystem;

void SetUpProduct(const fs::path& source, const fs::path& root)
{
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(source)) {
        const fs::path target = root / entry.path().lexically_relative(source);
        fs::create_directories(target.parent_path());
        if (entry.is_regular_file())
            CopyFileW(entry.path().c_str(), target.c_str(), TRUE);
    }
    fs::create_directories(root / L"users" / L"default" / L"setting");
}

void UseProductTexts(Host& host, const fs::path& root)
{
    const wchar_t* const language = PRIMARYLANGID(GetUserDefaultLangID()) == LANG_JAPANESE ? L"japanese" : L"english";
    host.sibling.SetLanguage(language);
    host.sibling.SetPath(L"rc.langs.default.lang", (root / L"langs" / language).c_str());
}

} // namespace standin
