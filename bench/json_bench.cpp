#include "bench.h"

#include <norvane/formats/json_reader.h>

#include <nlohmann/json.hpp>

#include <windows.h>

#include <charconv>
#include <fstream>
#include <memory>
#include <random>
#include <vector>

namespace bench {
namespace {

std::filesystem::path TextDocument(size_t size)
{
    const auto bookmark = [](int i) {
        return R"({"title": ")" + Words(i, 6) + R"(", "url": "http:\/\/site.test\/)" + std::to_string(i) +
               R"(", "note": "日本語\n)" + Words(~i, 30) + "\", \"open\": true},\n";
    };
    return NewFile(".json", "[" + Generate(size, bookmark) + "null]");
}

std::filesystem::path NumberDocument(size_t size)
{
    const auto point = [](int i) {
        return "[" + std::to_string(i * 37) + "," + std::to_string(i / 7.0) + "," + std::to_string(-i / 13.0) + "e-3],";
    };
    return NewFile(".json", "[" + Generate(size, point) + "0]");
}

/// A page of issues from a web service: small objects, long texts in several scripts, and addresses with escaped
/// slashes.
std::filesystem::path ApiResponse(size_t size)
{
    static constexpr const char* kForeign[] = {"Grüße",
                                               "café",
                                               "naïve",
                                               "Zürich",
                                               "日本語の",
                                               "東京",
                                               "Ελληνικά",
                                               "Привет",
                                               R"(\u00e9t\u00e9)",
                                               R"(\u2014)",
                                               R"(\u65e5\u672c)",
                                               R"(\n)"};
    const auto text = [](int seed, int words) {
        std::mt19937 random(seed);
        std::string text;
        for (int i = 0; i < words; i += 4)
            text.append(Words(random(), 4)).append(" ").append(kForeign[random() % std::size(kForeign)]).append(" ");
        return text;
    };
    const auto issue = [&](int i) {
        const std::string id = std::to_string(1000 + i), user = std::to_string(i % 97);
        return R"({"id": )" + id + R"(, "url": "https:\/\/api.site.test\/repos\/owner\/project\/issues\/)" + id +
               R"(", "title": ")" + text(i, 8) + R"(", "user": {"login": "user)" + user + R"(", "id": )" + user +
               R"(, "avatar_url": "https:\/\/images.site.test\/u\/)" + user +
               R"(?v=4", "type": "User", "site_admin": false}, "labels": [{"id": )" + std::to_string(i % 5) +
               R"(, "name": "bug", "color": "f29513", "default": true}], "state": "open", "locked": false, )" +
               R"("comments": )" + std::to_string(i % 13) + R"(, "created_at": "2024-03-)" +
               std::to_string(10 + i % 18) + R"(T13:33:48Z", "body": ")" + text(~i, 120) + "\"},\n";
    };
    return NewFile(".json", "[" + Generate(size, issue) + "null]");
}

/// Goods in nested groups: many short keys, small integers, empty lists and nulls.
std::filesystem::path Catalogue(size_t size)
{
    const auto group = [](int g) {
        std::string text =
            R"({"id": )" + std::to_string(g) + R"(, "name": "g)" + std::to_string(g) + R"(", "items": [)";
        for (int i = 0; i < 20; ++i) {
            const auto n = [&](int k) { return std::to_string((g * 31 + i * 7 + k) % 100); };
            text += R"({"id": )" + n(0) + R"(, "sku": "k)" + n(1) + R"(", "qty": )" + n(2) + R"(, "price": {"net": )" +
                    n(3) + R"(, "tax": )" + n(4) + R"(, "cur": "eur"}, "size": {"w": )" + n(5) + R"(, "h": )" + n(6) +
                    R"(, "d": )" + n(7) + R"(}, "tags": [], "alt": [], "note": null, "up": null, "flags": {"new": )" +
                    (i % 2 ? "true" : "false") + R"(, "eol": null, "kit": []}})" + (i < 19 ? ", " : "");
        }
        return text + "]},\n";
    };
    return NewFile(".json", "[" + Generate(size, group) + "null]");
}

/// Lines on a map: pairs of reals with every digit that a double keeps.
std::filesystem::path Coordinates(size_t size)
{
    const auto line = [](int index) {
        std::mt19937_64 random(index);
        std::uniform_real_distribution<double> longitude(-180, 180), latitude(-90, 90);
        std::string text = R"({"type": "LineString", "coordinates": [)";
        for (int i = 0; i < 100; ++i) {
            char pair[64] = "[";
            char* end = std::to_chars(pair + 1, std::end(pair), longitude(random)).ptr;
            *end++ = ',';
            end = std::to_chars(end, std::end(pair), latitude(random)).ptr;
            text.append(pair, end).append(i < 99 ? "], " : "]");
        }
        return text + "]},\n";
    };
    return NewFile(".json", "[" + Generate(size, line) + "null]");
}

Work Load(const std::filesystem::path& file)
{
    return [file] { Require(NJsonReader().Load(file.c_str())); };
}

Figures AgainstPeer(const std::filesystem::path& file)
{
    return Race(Load(file), [&] {
        // From memory, which is the peer's fast way.
        std::string bytes(std::filesystem::file_size(file), '\0');
        std::ifstream(file, std::ios::binary).read(bytes.data(), bytes.size());
        Require(nlohmann::json::parse(bytes).is_array());
    });
}

/// As many settings, manifests and answers of a web service as a host reads in a while: each a small object.
struct SmallDocuments {
    static constexpr int kCount = 1000;

    SmallDocuments()
    {
        for (int i = 0; i < kCount; ++i) {
            const std::string text = R"({"id": )" + std::to_string(i) + R"(, "name": "item )" + std::to_string(i % 97) +
                                     R"(", "tags": ["a", "b"], "size": {"w": )" + std::to_string(i % 640) +
                                     R"(, "h": 480}, "ok": true})";
            utf8.push_back(text);
            utf16.emplace_back(text.begin(), text.end());
        }
    }

    std::vector<std::string> utf8;
    std::vector<std::wstring> utf16;
};

const SmallDocuments& Small()
{
    static const SmallDocuments documents;
    return documents;
}

/// What the process's heaps hold, with what each block costs them beside its bytes.
double HeapKilobytes()
{
    std::vector<HANDLE> heaps(GetProcessHeaps(0, nullptr) + 8);
    heaps.resize(GetProcessHeaps(heaps.size(), heaps.data()));
    double bytes = 0;
    for (const HANDLE heap : heaps) {
        HeapLock(heap);
        PROCESS_HEAP_ENTRY entry{};
        while (HeapWalk(heap, &entry)) {
            if (entry.wFlags & PROCESS_HEAP_ENTRY_BUSY)
                bytes += entry.cbData + entry.cbOverhead;
        }
        HeapUnlock(heap);
    }
    return bytes / 1024;
}

/// What `keep` adds to the heaps while what it answers lives.
template <class Keep>
double KeptKilobytes(Keep keep)
{
    const double before = HeapKilobytes();
    const auto kept = keep();
    return HeapKilobytes() - before;
}

/// Every tree, kept.
std::vector<std::unique_ptr<NJsonReader>> OurTrees()
{
    std::vector<std::unique_ptr<NJsonReader>> trees;
    for (const std::wstring& text : Small().utf16) {
        trees.push_back(std::make_unique<NJsonReader>());
        Require(trees.back()->Parse(text.c_str(), true));
    }
    return trees;
}

std::vector<nlohmann::json> TheirTrees()
{
    std::vector<nlohmann::json> trees;
    for (const std::string& text : Small().utf8)
        trees.push_back(nlohmann::json::parse(text));
    return trees;
}

/// The "id" of each document, kept when its tree is gone.
std::vector<std::unique_ptr<NIJsonValue>> OurIds()
{
    std::vector<std::unique_ptr<NIJsonValue>> ids;
    for (const std::wstring& text : Small().utf16) {
        NJsonReader reader;
        NIJsonValue* id = nullptr;
        Require(reader.Parse(text.c_str(), true) && static_cast<NJsonMapValue*>(reader.GetValue())->Remove(L"id", &id));
        ids.emplace_back(id);
    }
    return ids;
}

/// Each kept in a heap block of its own.
std::vector<std::unique_ptr<nlohmann::json>> TheirIds()
{
    std::vector<std::unique_ptr<nlohmann::json>> ids;
    for (const std::string& text : Small().utf8)
        ids.push_back(std::make_unique<nlohmann::json>(std::move(nlohmann::json::parse(text)["id"])));
    return ids;
}

const Case kSmall("json: 1,000 small documents / nlohmann", 1.0,
                  [] { return Race([] { OurTrees(); }, [] { TheirTrees(); }); });

// The reader before values shared blocks took 1.35 times nlohmann's heap for these trees, and a kept value cost what
// it costs nlohmann: each limit leaves a little room above that.
const Case kSmallHeap("json: heap of 1,000 small trees / nlohmann", 1.5, [] {
    return Figures{KeptKilobytes(OurTrees), KeptKilobytes(TheirTrees), "KB"};
});

const Case kKeptValue("json: a value kept from each small one / nlohmann", 1.0,
                      [] { return Race([] { OurIds(); }, [] { TheirIds(); }); });

const Case kKeptValueHeap("json: heap of the values kept / nlohmann", 1.5, [] {
    return Figures{KeptKilobytes(OurIds), KeptKilobytes(TheirIds), "KB"};
});

/// Every 1,000th "id" of a large document whose items hold a boolean beside it, kept when the tree is gone: the worst
/// shape for a kept value, whose block of pieces no other value of its type shares any more.
std::vector<std::unique_ptr<NIJsonValue>> OurSparseIds()
{
    constexpr int kItems = 20'000, kEvery = 1000;
    std::wstring text = L"[";
    for (int i = 0; i < kItems; ++i)
        text += L"{\"id\":" + std::to_wstring(i) + L",\"ok\":true,\"name\":\"item " + std::to_wstring(i) + L"\"},";
    text.back() = L']';
    std::vector<std::unique_ptr<NIJsonValue>> ids;
    NJsonReader reader;
    Require(reader.Parse(text.c_str(), true));
    auto& items = static_cast<NJsonArrayValue&>(*reader.GetValue());
    for (int i = 0; i < kItems; i += kEvery) {
        NJsonMapValue* item = nullptr;
        NIJsonValue* id = nullptr;
        Require(items.GetMap(i, &item) && item->Remove(L"id", &id));
        ids.emplace_back(id);
    }
    return ids;
}

// A kept value keeps the pooled block that holds it, of 16 KB at most, and nothing more.
const Case kSparseKeptHeap("json: heap of every 1,000th id kept from 20,000 / a block of 16 KB each", 1.05, [] {
    constexpr double kBlockKilobytes = 16;
    double count = 0;
    const double kept = KeptKilobytes([&] {
        auto ids = OurSparseIds();
        count = static_cast<double>(ids.size());
        return ids;
    });
    return Figures{kept / count, kBlockKilobytes, "KB"};
});

const Case kText("json: texts / nlohmann", 1.0, [] { return AgainstPeer(TextDocument(kMegabyte)); });

const Case kNumbers("json: numbers / nlohmann", 1.0, [] { return AgainstPeer(NumberDocument(kMegabyte)); });

const Case kApi("json: API response / nlohmann", 0.5, [] { return AgainstPeer(ApiResponse(630 * 1024)); });

const Case kCatalogue("json: catalogue / nlohmann", 0.5, [] { return AgainstPeer(Catalogue(1700 * 1024)); });

const Case kCoordinates("json: coordinates / nlohmann", 0.5, [] { return AgainstPeer(Coordinates(2200 * 1024)); });

const Case kTextScaling("json: texts, 10 times / once", kLinear,
                        [] { return Scale(kMegabyte / 2, [](size_t size) { return Load(TextDocument(size)); }); });

const Case kNumberScaling("json: numbers, 10 times / once", kLinear,
                          [] { return Scale(kMegabyte / 2, [](size_t size) { return Load(NumberDocument(size)); }); });

} // namespace
} // namespace bench
