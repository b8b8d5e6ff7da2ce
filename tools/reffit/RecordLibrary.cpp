/*
 * Writes one record to a scratch data file named by process id and a running counter, then opens a
 * TRefrigLib on it and checks that the record comes back current. The destructor releases the
 * library, then deletes the file.
 */
#include "RecordLibrary.h"

#include "RdfWriter.h"
#include "base/Format.h"

#include <atomic>
#include <filesystem>
#include <stdexcept>
#include <system_error>
#include <unistd.h>

namespace pelkaron::reffit {

RecordLibrary::RecordLibrary(const TRefrigData& record)
{
    // Atomic, so instances made on different threads still get distinct names.
    static std::atomic<int> counter{0};
    const std::filesystem::path dir = std::filesystem::temp_directory_path();
    path_ = (dir / Format("reffit-%d-%d.rdf", {static_cast<long long>(getpid()), counter++})).string();
    WriteRdf(path_, {"scratch file of reffit"}, {record});
    lib_ = std::make_unique<TRefrigLib>(path_);
    lib_->SetRefrigerant(record.RNumber);
    if (lib_->RefIndex() < 0 || lib_->Refrigerant() != record.RNumber)
        throw std::runtime_error("the scratch data file " + path_ + " does not give back " + record.RNumber);
}

RecordLibrary::~RecordLibrary()
{
    lib_.reset();
    std::error_code ignored;
    std::filesystem::remove(path_, ignored);
}

} // namespace pelkaron::reffit
