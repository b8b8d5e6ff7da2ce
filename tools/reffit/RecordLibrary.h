#pragma once
// A refrigerant library opened on one record, so that the fit can evaluate
// its forms exactly as the program does.

#include "thermo/RefrigData.h"
#include "thermo/RefrigLib.h"

#include <memory>
#include <string>

namespace pelkaron::reffit {

/// Writes one record to a data file of its own in the system's temporary
/// folder (with the same writer, so the same rounding, as the shipped file),
/// opens a TRefrigLib on it with the record current, and removes the file
/// when it goes away.
class RecordLibrary {
public:
    explicit RecordLibrary(const TRefrigData& record);
    ~RecordLibrary();
    RecordLibrary(const RecordLibrary&) = delete;
    RecordLibrary& operator=(const RecordLibrary&) = delete;

    TRefrigLib& Lib() { return *lib_; }

private:
    std::string path_;
    std::unique_ptr<TRefrigLib> lib_;
};

} // namespace pelkaron::reffit
