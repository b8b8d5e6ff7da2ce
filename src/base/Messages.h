#pragma once
// Where the core's messages to the user go. The windows show them in a message
// box, the command line prints them to standard error, tests record them.

#include <string>
#include <vector>

namespace pelkaron {

class MessageSink {
public:
    virtual ~MessageSink() = default;
    /// A message the program shows to the user (the text is shown as it stands).
    virtual void ShowMessage(const std::string& text) = 0;
};

/// Keeps every message, in order; for tests and for callers that report later.
class RecordingMessages : public MessageSink {
public:
    void ShowMessage(const std::string& text) override { messages.push_back(text); }
    std::vector<std::string> messages;
};

/// Drops every message.
class SilentMessages : public MessageSink {
public:
    void ShowMessage(const std::string&) override {}
};

} // namespace pelkaron
