// A fresh folder under the system's temporary folder for one test, removed
// with everything in it when the test ends.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>

namespace testing_support {

// Creates a uniquely named folder when constructed and deletes it when destroyed, so a test's
// files last as long as the object. Tests build full paths with operator/ and pass them to the
// static Write and Read. Copying is disabled because two owners would delete the same folder.
class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "fightgame-test-XXXXXX").string();
        // mkdtemp replaces the X's in place, so it needs a writable buffer, and the real name is
        // read from it afterwards.
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
    }
    ~TempFolder() {
        std::error_code ec;
        // Gives the owner's rights back in case a test removed them, or the entries could not be
        // deleted. The error_code forms keep the destructor from throwing.
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ec);
        std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }

    static void Write(const std::string& path, const std::string& text) {
        std::ofstream(path, std::ios::binary) << text;
    }
    static std::string Read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Names of the entries in the folder, sorted.
    std::string Listing() const {
        std::set<std::string> names;
        for (auto& e : std::filesystem::directory_iterator(path_)) names.insert(e.path().filename().string());
        std::string out;
        // Entries b and a give "a b"; an empty folder gives an empty string.
        for (auto& n : names) out += (out.empty() ? "" : " ") + n;
        return out;
    }

private:
    std::string path_;
};

}  // namespace testing_support
