// Loading, validating and writing settings.json.
#include "FileSettingsStore.h"

#include "Json.h"
#include "Log.h"

namespace engine {
namespace {
// Fills the inherited `values` from one JSON file at construction and writes the whole map back
// whenever Changed runs. `unsaved_` stays set until a write succeeds, and Save uses it to decide
// whether to try again. Once Load sets `blocked_`, nothing here clears it, so later changes stay
// in memory.
constexpr const char* kPrefix = "Settings: ";
}

FileSettingsStore::FileSettingsStore(std::shared_ptr<Files> files, std::string path)
    : files_(std::move(files)), path_(std::move(path)) {
    Load();
}

void FileSettingsStore::Report(std::string line) {
    lastError_ = std::move(line);
    Debug::LogError(kPrefix + lastError_);
}

void FileSettingsStore::Load() {
    // A kill during an earlier run's write leaves its temporary beside the file.
    if (FileResult r = files_->RemoveStaleTemporaries(path_); !r.ok()) Debug::LogWarning(kPrefix + r.error);
    FileRead read = files_->ReadFile(path_, kMaxBytes);
    // No file is the normal first run: the store starts empty, with nothing reported and writing
    // allowed.
    if (read.missing) return;

    std::string problem;
    if (!read.ok()) {
        // Too large counts as corrupt; anything else (a folder, no permission) is left alone.
        if (!read.tooLarge) {
            blocked_ = true;
            Report(read.error + "; settings are kept in memory only for this run");
            return;
        }
        problem = read.error;
    } else {
        json::Parsed parsed = json::Parse(read.bytes, path_);
        json::Errors errors;
        if (!parsed.ok()) {
            problem = parsed.error;
        } else if (json::ExpectObject(parsed.value, path_, errors)) {
            for (const auto& [key, v] : parsed.value.items()) {
                const std::string where = json::Member(path_, key);
                if (v.is_string()) {
                    values.emplace(key, v.get<std::string>());
                } else if (auto i = json::AsInt(v, where, errors)) {
                    values.emplace(key, *i);
                } else {
                    // The first unusable value ends the loop; the line in `errors` becomes the
                    // problem below.
                    break;
                }
            }
        }
        if (problem.empty() && !errors.ok()) problem = errors.lines.front();
    }
    if (problem.empty()) return;

    // Entries read before the bad one are dropped as well, so a damaged file is never half loaded.
    values.clear();
    const std::string aside = path_ + ".corrupt";
    if (FileResult moved = files_->MoveFile(path_, aside); !moved.ok()) {
        // The file is still at `path_`, and the next write would replace it, so writing stops for
        // this run.
        blocked_ = true;
        Report(problem + "; could not keep it aside (" + moved.error +
               "), so settings are kept in memory only for this run");
        return;
    }
    Report(problem + "; kept aside as " + aside + ", starting with no settings");
}

bool FileSettingsStore::Write() {
    json::Value out = json::Value::object();
    for (const auto& [key, v] : values) {
        if (const int* i = std::get_if<int>(&v)) out[key] = *i;
        else out[key] = std::get<std::string>(v);
    }
    // Bytes that are not UTF-8 cannot be JSON text; they are stored as U+FFFD.
    const std::string text = out.dump(2, ' ', false, json::Value::error_handler_t::replace) + "\n";

    // Done before each write, since the folder may not exist yet; a failure here skips the write
    // and is reported the same way.
    FileResult r = files_->EnsureDirectory(ParentFolder(path_));
    if (r.ok()) r = files_->WriteFileAtomic(path_, text);
    if (!r.ok()) {
        // Only the first failure in a row is logged; a successful write rearms the report.
        if (!writeFailing_) Report(r.error + "; the change is kept and written again at the next change");
        writeFailing_ = true;
        return false;
    }
    // Clears only after a write failure, so a message from Load about a file kept aside survives
    // ordinary successful writes.
    if (writeFailing_) lastError_.clear();
    writeFailing_ = false;
    return true;
}

void FileSettingsStore::Changed() {
    unsaved_ = true;
    if (!blocked_ && Write()) unsaved_ = false;
}

bool FileSettingsStore::Save() {
    if (!unsaved_) return true;
    if (!blocked_ && Write()) unsaved_ = false;
    // When blocked, this returns false without touching the disk as long as a change is pending.
    return !unsaved_;
}

}  // namespace engine
