// pelkaron-cli new-range: starts a range file with its first model.

#include "cli/CliSupport.h"
#include "cli/Commands.h"
#include "cli/RangeOptions.h"

#include <filesystem>
#include <system_error>

namespace pelkaron::cli {

// Reads and checks the model options, including --range-name and --range-description, before it
// looks at the file, so a usage mistake throws EUsageError even when the path already exists.
int CmdNewRange(Args& args, std::ostream& out, std::ostream& err)
{
    ModelOptions model = ReadModelOptions(args, true);
    const std::string data = DataFolder(args);
    const std::string path = args.positionals(1, 1)[0];
    std::error_code ec;
    // Because ec is passed, a path whose status cannot be read counts as absent instead of
    // throwing.
    if (std::filesystem::exists(path, ec)) {
        err << "pelkaron-cli new-range: " << path << " exists already (add models with add-model)\n";
        return 1;
    }
    return WriteModel(path, model, data, /*newRange=*/true, out, err);
}

} // namespace pelkaron::cli
