// A Files decorator that reports each completed change.
#include "FlushingFiles.h"

#include <utility>

namespace desktop {

// Each call goes straight to the inner files, and the ones that alter what is stored hand their
// result to Changed, which runs the callback on success. The inner pointer is used unchecked, so
// it must not be null, while an empty callback is allowed and simply reports nothing.
FlushingFiles::FlushingFiles(std::shared_ptr<engine::Files> inner, std::function<void()> changed)
    : inner_(std::move(inner)), changed_(std::move(changed)) {}

// The inner call has already finished when its result arrives here, so the callback sees the
// change in place, and it runs before the caller gets the result back unaltered.
engine::FileResult FlushingFiles::Changed(engine::FileResult r) {
    if (r && changed_) changed_();
    return r;
}

engine::FileResult FlushingFiles::WriteFileAtomic(const std::string& path, std::string_view bytes) {
    return Changed(inner_->WriteFileAtomic(path, bytes));
}

engine::FileRead FlushingFiles::ReadFile(const std::string& path, std::size_t maxBytes) {
    return inner_->ReadFile(path, maxBytes);
}

// A new folder holds nothing worth keeping until a file is written into it.
engine::FileResult FlushingFiles::EnsureDirectory(const std::string& path) { return inner_->EnsureDirectory(path); }

bool FlushingFiles::Exists(const std::string& path) { return inner_->Exists(path); }

engine::FileResult FlushingFiles::MoveFile(const std::string& from, const std::string& to) {
    return Changed(inner_->MoveFile(from, to));
}

engine::FileResult FlushingFiles::RemoveFile(const std::string& path) { return Changed(inner_->RemoveFile(path)); }

engine::FileResult FlushingFiles::LinkFile(const std::string& from, const std::string& to) {
    return Changed(inner_->LinkFile(from, to));
}

// Three appends followed by one successful SyncFile run the callback once, from the sync.
engine::FileResult FlushingFiles::AppendFile(const std::string& path, std::string_view bytes) {
    return inner_->AppendFile(path, bytes);
}

engine::FileResult FlushingFiles::SyncFile(const std::string& path) { return Changed(inner_->SyncFile(path)); }

std::int64_t FlushingFiles::FileSize(const std::string& path) { return inner_->FileSize(path); }

// Only the result is looked at, so a successful sweep reports even if it found nothing to remove.
engine::FileResult FlushingFiles::RemoveStaleTemporaries(const std::string& path) {
    return Changed(inner_->RemoveStaleTemporaries(path));
}

}  // namespace desktop
