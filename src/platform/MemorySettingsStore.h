// Stored settings held in memory only: the test double, the store of a run
// without a data folder, and the table FileSettingsStore writes out.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <variant>

#include "SettingsStore.h"

namespace engine {

class MemorySettingsStore : public SettingsStore {
public:
    using Stored = std::variant<int, std::string>;
    std::map<std::string, Stored, std::less<>> values;  ///< key -> integer or string

    int GetInt(std::string_view key, int defaultValue = 0) const override;
    void SetInt(std::string_view key, int value) override;
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const override;
    void SetString(std::string_view key, std::string_view value) override;
    bool HasKey(std::string_view key) const override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    bool Save() override { return true; }
    void BeginBatch() override { ++batchDepth_; }
    void EndBatch() override;

protected:
    // Called after every Set or Delete that changed the table, or once at the
    // end of a batch that changed it.
    virtual void Changed() {}

private:
    void Put(std::string_view key, Stored v);
    void Touched();

    int batchDepth_ = 0;
    bool batchChanged_ = false;
};

}  // namespace engine
