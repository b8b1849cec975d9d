#include "source_files.h"

#include <algorithm>
#include <cstdio>
#include <system_error>

namespace vesk::asem {
namespace fs = std::filesystem;

namespace {

std::string lowered(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return char(c >= 'A' && c <= 'Z' ? c + 32 : c); });
    return text;
}

} // namespace

std::optional<fs::path> findInDirectory(const fs::path& dir, const fs::path& name)
{
    std::error_code ec;
    const fs::path exact = dir / name;
    if (fs::is_regular_file(exact, ec)) return exact;
    const fs::path folder = (dir / name).parent_path();
    const std::string wanted = lowered(name.filename().string());
    for (fs::directory_iterator it(folder.empty() ? fs::path(".") : folder, ec), end; !ec && it != end;
         it.increment(ec)) {
        if (lowered(it->path().filename().string()) == wanted && it->is_regular_file(ec)) return it->path();
    }
    return std::nullopt;
}

SourceFiles::SourceFiles(std::vector<fs::path> includeDirs) : includeDirs_(std::move(includeDirs)) {}

const SourceFile* SourceFiles::load(const fs::path& path, std::string displayName)
{
    std::error_code ec;
    fs::path canonical = fs::weakly_canonical(path, ec);
    const std::string identity = ec ? path.lexically_normal().string() : canonical.string();
    if (const auto it = files_.find(identity); it != files_.end()) return it->second.get();
    if (!fs::is_regular_file(path, ec)) return nullptr;
    if (std::FILE* probe = std::fopen(path.c_str(), "rb")) std::fclose(probe);
    else return nullptr;
    auto file = std::make_unique<SourceFile>(SourceFile{std::move(displayName), path, identity});
    return files_.emplace(identity, std::move(file)).first->second.get();
}

const SourceFile* SourceFiles::openMain(const fs::path& path)
{
    return load(path, path.string());
}

const SourceFile* SourceFiles::openInclude(const std::string& name, const SourceFile& from)
{
    const fs::path wanted(name);
    if (wanted.empty()) return nullptr;
    if (wanted.is_absolute()) return load(wanted, name);
    std::vector<fs::path> dirs;
    dirs.push_back(from.path.parent_path().empty() ? fs::path(".") : from.path.parent_path());
    dirs.insert(dirs.end(), includeDirs_.begin(), includeDirs_.end());
    dirs.push_back(".");
    for (const fs::path& dir : dirs) {
        if (auto found = findInDirectory(dir, wanted)) return load(*found, found->string());
    }
    return nullptr;
}

} // namespace vesk::asem
