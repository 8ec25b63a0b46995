#include "bench.h"

#include <norvane/formats/json_reader.h>

#include <nlohmann/json.hpp>

#include <fstream>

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

const Case kText("json: texts / nlohmann", 1.0, [] { return AgainstPeer(TextDocument(kMegabyte)); });

const Case kNumbers("json: numbers / nlohmann", 1.0, [] { return AgainstPeer(NumberDocument(kMegabyte)); });

const Case kTextScaling("json: texts, 10 times / once", kLinear,
                        [] { return Scale(kMegabyte / 2, [](size_t size) { return Load(TextDocument(size)); }); });

const Case kNumberScaling("json: numbers, 10 times / once", kLinear,
                          [] { return Scale(kMegabyte / 2, [](size_t size) { return Load(NumberDocument(size)); }); });

} // namespace
} // namespace bench
