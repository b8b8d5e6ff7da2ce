#pragma once
// What the subcommands share: the data folder and where messages go.

#include "base/Messages.h"
#include "cli/Args.h"

#include <ostream>
#include <string>
#include <string_view>

namespace pelkaron::cli {

/// The data folder of a subcommand, without a final "/": the value of --data, or
/// the shared data folder ($PELKARON_DATA, the installed share/pelkaron, or the
/// source tree's data/), found without creating any folder.
std::string DataFolder(Args& args);

/// A JSON string literal of text (quotes, backslashes and control characters
/// escaped); text that is not valid UTF-8 is read as Windows-1252, so the
/// literal is always valid UTF-8.
std::string JsonString(std::string_view text);
/// A JSON number (shortest general form through Format); null when not finite.
std::string JsonNumber(double value);
/// Appends JsonNumber(value) to out.
void JsonNumberTo(std::string& out, double value);

/// Messages of the core printed on a stream (standard error), one per line.
class StreamMessages : public MessageSink {
public:
    explicit StreamMessages(std::ostream& err) : err_(err) {}
    void ShowMessage(const std::string& text) override { err_ << text << "\n"; }

private:
    std::ostream& err_;
};

} // namespace pelkaron::cli
