#pragma once
// Command-line arguments of pelkaron-cli: options are taken by name as a
// command asks for them ("--te 10" or "--te=10"); what is left over are the
// positional arguments. Options a command never asked for are reported.

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace pelkaron::cli {

/// A mistake in the command line; main prints it with the usage hint and exits 2.
class EUsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Args {
public:
    explicit Args(std::vector<std::string> tokens);

    /// True when "--name" is present (and removes it).
    bool flag(std::string_view name);
    /// The value of "--name VALUE" or "--name=VALUE" (and removes both).
    std::optional<std::string> option(std::string_view name);
    /// A numeric option; its text must be a number (EUsageError otherwise).
    std::optional<double> number(std::string_view name);
    double number(std::string_view name, double def);
    std::optional<int> integer(std::string_view name);
    /// "a,b,c" of numbers, for example "--te 10,-5,7".
    std::optional<std::vector<double>> numberList(std::string_view name);

    /// Positional arguments after all options were taken. Throws EUsageError
    /// for any "--option" that no one asked for.
    std::vector<std::string> positionals() const;
    /// positionals() and a check that there are between min and max of them.
    std::vector<std::string> positionals(size_t min, size_t max) const;

private:
    std::vector<std::string> tokens_;
};

} // namespace pelkaron::cli
