// pelkaron-cli add-model: adds a model to an existing range file.

#include "cli/CliSupport.h"
#include "cli/Commands.h"
#include "cli/RangeOptions.h"

#include <filesystem>
#include <system_error>

namespace pelkaron::cli {

// Exactly one positional argument, the range file, is required. The error_code form of
// is_regular_file does not throw, so a missing path or a directory gets the message and exit
// status 1 before WriteModel runs.
int CmdAddModel(Args& args, std::ostream& out, std::ostream& err)
{
    ModelOptions model = ReadModelOptions(args, false);
    const std::string data = DataFolder(args);
    const std::string path = args.positionals(1, 1)[0];
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        err << "pelkaron-cli add-model: no range file " << path << " (start one with new-range)\n";
        return 1;
    }
    return WriteModel(path, model, data, /*newRange=*/false, out, err);
}

} // namespace pelkaron::cli
