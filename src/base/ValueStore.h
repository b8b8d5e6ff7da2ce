#pragma once
// Sections of named integer values kept somewhere (the per-user settings
// store, say): what the layers under persistence need to load and save their
// choices without knowing where they are kept.

#include <string>

namespace pelkaron {

/// A place that keeps integer values by section and key.
class TValueStore {
public:
    virtual ~TValueStore() = default;

    /// The value of `key` in `section`, or `def` when it is missing or not a number.
    virtual int ReadInteger(const std::string& section, const std::string& key, int def) const = 0;
    /// Stores `value` under `key` in `section`; throws EFileWriteError when it cannot be kept.
    virtual void WriteInteger(const std::string& section, const std::string& key, int value) = 0;
};

} // namespace pelkaron
