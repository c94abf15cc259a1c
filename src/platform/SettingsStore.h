// Stored settings: small integers and strings by key that outlive the run
// (the first-run flag, the ad placements' show history). FileSettingsStore
// keeps them in the data folder; MemorySettingsStore is the test double.
#pragma once

#include <string>
#include <string_view>

namespace engine {

class SettingsStore {
public:
    virtual ~SettingsStore() = default;

    // The integer stored under `key`; defaultValue when absent or a string.
    virtual int GetInt(std::string_view key, int defaultValue = 0) const = 0;
    virtual void SetInt(std::string_view key, int value) = 0;
    // The string stored under `key`; defaultValue when absent or an integer.
    virtual std::string GetString(std::string_view key, std::string_view defaultValue = "") const = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;
    // True when the key holds a value of either kind.
    virtual bool HasKey(std::string_view key) const = 0;
    virtual void DeleteKey(std::string_view key) = 0;
    virtual void DeleteAll() = 0;
    // Writes whatever is not yet stored; true when nothing is left unwritten.
    virtual bool Save() = 0;

    // Changes made between the two reach the store together, as one update
    // (a file store writes once, at the end): a record kept under several keys
    // is never half written. Batches nest; only the outermost end writes.
    virtual void BeginBatch() {}
    virtual void EndBatch() {}
};

// One batch for a scope: SettingsBatch batch(store); then the changes.
class SettingsBatch {
public:
    explicit SettingsBatch(SettingsStore& store) : store_(store) { store_.BeginBatch(); }
    ~SettingsBatch() { store_.EndBatch(); }
    SettingsBatch(const SettingsBatch&) = delete;
    SettingsBatch& operator=(const SettingsBatch&) = delete;

private:
    SettingsStore& store_;
};

}  // namespace engine
