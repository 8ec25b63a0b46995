#pragma once

#include "installer/file_route.h"
#include "installer/ka_info.h"
#include "packer/packer.h"
#include "support/host_test.h"

#include <gmock/gmock.h>

namespace support {

using Route = norvane::FileRoute::Kind;
using Texts = std::vector<std::wstring>;

/// Copies the product's files from beside the built programs, which a process in an Installation cannot do itself.
void SetUpFiles(const fs::path& root);

/// A fresh installation with its host, and a temporary folder of its own.
class Product {
public:
    /// The first product of a process decides the route from Windows Vista on: direct with `accountControl`, else
    /// through the helper.
    explicit Product(const fs::path& folder, bool accountControl = true);
    Product(const Product&) = delete;
    ~Product();

    fs::path operator/(const fs::path& name) const { return (root / name).make_preferred(); }

    /// What was logged since the last call.
    Texts TakeLog() const;
    /// The values of a list in "plugins.ini".
    Texts StyleList(const std::wstring& section = L"ToolBar") const;
    /// The user's copy of a menu.
    fs::path Menu(const fs::path& language = L"english", const fs::path& style = L"default") const;

    /// Stages `extension` and installs it as the start-up does, with a log.
    bool Install(const standin::Extension& extension) const;
    /// Removes the installed extension whose definition lies at `name` among the installed ones.
    bool Uninstall(const fs::path& name) const;

    const fs::path root;
    standin::Host host;

private:
    std::wstring m_strFormerTemporaryFolder;
};

/// A test on the direct route, in the suite's own process.
class ProductTest : public testing::Test {
protected:
    TempFolder folder;
    Product product{folder.Path()};
};

} // namespace support
