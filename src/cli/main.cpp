// pelkaron-cli: the headless command line over the core library.

#include "cli/Commands.h"

#include <cerrno>
#include <cstring>
#include <exception>
#include <iostream>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

using namespace pelkaron::cli;

namespace {

// One row per subcommand; each subcommand's code lives in its own Cmd*.cpp.
const Command kCommands[] = {
    {"version", "version", "print the program version",
     [](Args&, std::ostream& out, std::ostream&) {
         // The version command ignores its arguments and the error stream, so extra arguments
         // after it are not rejected.
         out << "pelkaron-cli " << PELKARON_VERSION << "\n";
         return 0;
     }},
    {"refrigerant", "refrigerant NAME --t C [--superheat K] [--json] [--data DIR]",
     "properties of a refrigerant at a temperature, in Pa, J/kg, m3/kg, J/(kg.K), Pa.s, W/(m.K)", CmdRefrigerant},
    {"units", "units TYPE VALUE [--unit INDEX_OR_LABEL] [--json]",
     "show a value given in the internal unit of TYPE (utTemperature ...) in every unit of the type", CmdUnits},
    {"air", "air --pressure KPA --db C (--wb C | --rh FRACTION | --w KG_PER_KG | --mode N --x1 A --x2 B) [--json]",
     "print a moist-air state (kPa, °C, kJ/kg, kg/kg, fraction, kg/m³); --json gives one object.\n"
     "      --mode N: x1 and x2 are the pair of mode N, in this order (with --db, x1 may be left out):\n"
     "      0 db,wb  1 db,ha  2 db,wa  3 db,rh  4 db,td  5 db,pv  7 db,ro  8 wb,ha  9 wb,wa  10 wb,rh\n"
     "      11 wb,td  12 wb,pv  13 wb,ps  14 wb,ro  15 ha,wa  16 ha,rh  17 ha,td  18 ha,pv  19 ha,ps\n"
     "      25 wa,rh  26 wa,ps  28 rh,td  29 rh,pv  30 rh,ps  31 td,ps  32 pv,ps",
     CmdAir},
    {"compressor",
     "compressor list [--refrigerant R] [--te C] [--tc C] [--json] [--data DIR] | compressor rate MODEL --te C --tc C "
     "[--superheat K] [--subcooling K] [--duty-factor X] [--json] [--data DIR]\n"
     "      | compressor import FILE.csv [--out FOLDER] [--step K] [--force] [--data DIR]",
     "the compressor files and models of the data folder, or a model's capacity, power and heat rejection (kW),\n"
     "      or makers' ten-coefficient polynomials (CSV) turned into rating-table compressor files, one per\n"
     "      refrigerant, in FOLDER (default: the current folder); the table step is the largest of at most 2.5 K\n"
     "      that keeps the tables within 0.1 % of the polynomials, or --step K (0.1 ... 2.5)",
     CmdCompressor},
    {"coil",
     "coil (rate | size --duty KW --method face-area|fin-height|finned-length|rows|fins|rows-and-fins)\n"
     "      --model SIZE_TEXT [--maker M] [--tube-code N] [--refrigerant R] --tc C --te C --air-on DB/WB\n"
     "      [--pressure KPA] [--face-velocity M_S | --air-volume M3_S] [--no-fouling] [--json] [--data DIR]",
     "rate the air-cooled condenser coil (kW, kg/s, m/s, Pa, kPa; rate needs the air flow) or size it to a\n"
     "      duty (--air-volume keeps the air flow, --face-velocity sets the design face velocity)",
     CmdCoil},
    {"solve",
     "solve RANGE.qrd [--model NAME] [--no-write] [--json | --csv] [--te START,STEP,N] [--ta START,STEP,N]\n"
     "      [--barometer KPA] [--velocity M_S] [--jobs N] [--wait S] [--data DIR]",
     "solve every model of a range file (or one) over its grid of evaporating (Te) and ambient (Ta)\n"
     "      temperatures, write the results into the file (not with --no-write) and print the Qe, Pw, Qc, Tc\n"
     "      and Valid tables: text in the user's units, or CSV / JSON in kW and C ([Ta row][Te column]);\n"
     "      --jobs N solves up to N models at once (the same results and output as one at a time);\n"
     "      --wait S: how long to wait for another program writing the range (default 5 s).\n"
     "      Exit status: 0 solved, 1 failed, 2 usage, 3 some models skipped (equipment missing or\n"
     "      section unreadable; the others solved), 4 the range file stayed locked by another writer",
     CmdSolve},
    {"new-range",
     "new-range FILE --model NAME --compressor MODEL --condenser SIZE_TEXT [--maker M] [--description TEXT]\n"
     "      [--te START,STEP,N] [--ta START,STEP,N] [--range-name TEXT] [--range-description TEXT] [--data DIR]",
     "start a range file with one model (compressor model name, coil size text \"686 x 1400  3r  8f  9c\")",
     CmdNewRange},
    {"add-model",
     "add-model FILE --model NAME --compressor MODEL --condenser SIZE_TEXT [--maker M] [--description TEXT]\n"
     "      [--te START,STEP,N] [--ta START,STEP,N] [--data DIR]",
     "add a model to a range file (its grid is that of the range's first model unless --te/--ta give one)",
     CmdAddModel},
    {"location", "location TEXT [--json] [--data DIR]",
     "the places of the location database whose name holds TEXT (letter case ignored), with region, database,\n"
     "      altitude (m) and the standard barometric pressure at that altitude (kPa)",
     CmdLocation},
    {"report", "report RANGE.qrd [--model NAME] (--pdf FILE | --html FILE | --text) [--data DIR]",
     "the printed report of the range's models (or one) from the results in the file, in the user's units:\n"
     "      a PDF file, an HTML page or text; a model without results says so",
     CmdReport},
};

// Lists each row of kCommands in table order, with the usage line followed by the indented
// summary, so a row added to the table appears in the help text without further change.
void PrintHelp(std::ostream& out)
{
    out << "pelkaron-cli " << PELKARON_VERSION
        << " - air-cooled condensing unit ranges, from the command line\n\n"
           "Usage: pelkaron-cli COMMAND [ARGUMENTS] [OPTIONS]\n\n"
           "Commands:\n";
    // Multi-line usages and summaries carry their own indentation inside the strings.
    for (const Command& c : kCommands)
        out << "  " << c.usage << "\n      " << c.summary << "\n";
    out << "\nGeneral options:\n"
           "  --help       this text\n"
           "  --version    the program version\n";
}

/// Writes text to standard output; false (errno set) when any of it could
/// not be written: a full disk, a closed or broken output.
bool WriteOutput(std::string_view text)
{
    // A single write may accept fewer bytes than asked. The loop drops the part that was written
    // and retries with the rest until the view is empty.
    while (!text.empty()) {
        // This goes to the file descriptor directly rather than through std::cout, so each failure
        // is seen at the call that caused it.
        const ssize_t n = ::write(STDOUT_FILENO, text.data(), text.size());
        if (n < 0) {
            // An interrupted call is simply retried. Any other error stops the loop and leaves
            // errno for the caller.
            if (errno == EINTR)
                continue;
            return false;
        }
        // n is non-negative at this point, so the cast keeps its value.
        text.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

/// Prints what a command produced. A command's output is gathered first and
/// written at the end, so that a failed write is noticed and reported with
/// a non-zero exit status instead of leaving cut-off output behind.
int Finish(std::string_view name, const std::ostringstream& out, int status)
{
    // After a complete write the command's status passes through unchanged, even when it is
    // non-zero. A failed write turns any status into 1.
    if (WriteOutput(out.view()))
        return status;
    // errno is saved before the std::cerr output, which could change it.
    const int error = errno;
    // When name is empty (help, --version, or no command matched), the prefix is just
    // "pelkaron-cli:".
    std::cerr << "pelkaron-cli" << (name.empty() ? "" : " ") << name
              << ": Unable to write the output: " << std::strerror(error) << "\n";
    return 1;
}

int Run(const std::vector<std::string>& tokens, std::ostringstream& out, std::string& name)
{
    // Running with no arguments prints the help but exits with 2 as a usage error, while an
    // explicit help request exits with 0.
    if (tokens.empty() || tokens[0] == "--help" || tokens[0] == "-h" || tokens[0] == "help") {
        PrintHelp(out);
        return tokens.empty() ? 2 : 0;
    }
    if (tokens[0] == "--version") {
        out << "pelkaron-cli " << PELKARON_VERSION << "\n";
        return 0;
    }
    // Commands are matched by exact name in table order; the first match runs.
    for (const Command& c : kCommands) {
        if (tokens[0] != c.name)
            continue;
        // name is set before the command runs, so a later write failure is reported under the
        // command's name.
        name = c.name;
        // The command's Args hold only the tokens after its name.
        Args args(std::vector<std::string>(tokens.begin() + 1, tokens.end()));
        // A help flag among the command's arguments prints that command's usage and summary
        // without running it.
        if (args.flag("help")) {
            out << "Usage: pelkaron-cli " << c.usage << "\n" << c.summary << "\n";
            return 0;
        }
        // Errors go to std::cerr at once, while normal output stays gathered in out until Finish.
        try {
            return c.run(args, out, std::cerr);
        } catch (const EUsageError& e) {
            std::cerr << "pelkaron-cli " << c.name << ": " << e.what() << "\n"
                      << "Usage: pelkaron-cli " << c.usage << "\n";
            // A usage error exits with 2 and repeats the command's usage line. Any other
            // std::exception exits with 1 and prints its message only.
            return 2;
        } catch (const std::exception& e) {
            std::cerr << "pelkaron-cli " << c.name << ": " << e.what() << "\n";
            return 1;
        }
    }
    // An unknown command is a usage error (status 2) and writes nothing to standard output.
    std::cerr << "pelkaron-cli: unknown command \"" << tokens[0] << "\" (see pelkaron-cli --help)\n";
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    // argv[0] is dropped, so tokens[0] is the command name.
    const std::vector<std::string> tokens(argv + 1, argv + argc);
    std::ostringstream out;
    std::string name;
    // Run only fills out and name; nothing reaches standard output until Finish.
    const int status = Run(tokens, out, name);
    return Finish(name, out, status);
}
