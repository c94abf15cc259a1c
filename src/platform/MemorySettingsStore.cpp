// The settings table; a Set that changes nothing is not reported as a change.
#include "MemorySettingsStore.h"

namespace engine {

int MemorySettingsStore::GetInt(std::string_view key, int defaultValue) const {
    auto it = values.find(key);
    if (it == values.end()) return defaultValue;
    // A value of the other type counts as absent: "5" saved with SetString reads here as
    // defaultValue, not 5.
    const int* v = std::get_if<int>(&it->second);
    return v ? *v : defaultValue;
}

std::string MemorySettingsStore::GetString(std::string_view key, std::string_view defaultValue) const {
    auto it = values.find(key);
    if (it == values.end()) return std::string(defaultValue);
    const std::string* v = std::get_if<std::string>(&it->second);
    return v ? *v : std::string(defaultValue);
}

void MemorySettingsStore::Put(std::string_view key, Stored v) {
    auto it = values.find(key);
    if (it != values.end()) {
        // The variants compare type as well as value, so int 5 replaced by "5" is still a change.
        if (it->second == v) return;
        it->second = std::move(v);
    } else {
        values.emplace(std::string(key), std::move(v));
    }
    Touched();
}

void MemorySettingsStore::Touched() {
    if (batchDepth_ > 0) batchChanged_ = true;
    else Changed();
}

void MemorySettingsStore::EndBatch() {
    // Only the outermost end reports: at depth 2 the first call leaves 1 and returns. An end
    // without a begin is ignored, so the depth never goes negative.
    if (batchDepth_ == 0 || --batchDepth_ > 0 || !batchChanged_) return;
    // Cleared before the call, so a batch run inside an override of Changed starts with no change
    // pending.
    batchChanged_ = false;
    Changed();
}

void MemorySettingsStore::SetInt(std::string_view key, int value) { Put(key, value); }

void MemorySettingsStore::SetString(std::string_view key, std::string_view value) { Put(key, std::string(value)); }

bool MemorySettingsStore::HasKey(std::string_view key) const { return values.find(key) != values.end(); }

void MemorySettingsStore::DeleteKey(std::string_view key) {
    auto it = values.find(key);
    if (it == values.end()) return;
    values.erase(it);
    Touched();
}

void MemorySettingsStore::DeleteAll() {
    // Emptying an empty table reports nothing.
    if (values.empty()) return;
    values.clear();
    Touched();
}

}  // namespace engine
