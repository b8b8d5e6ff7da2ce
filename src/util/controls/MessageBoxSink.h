#pragma once
// Messages of the program shown in a message box over the active window.

#include "base/Messages.h"

namespace pelkaron {

class TMessageBoxSink : public MessageSink {
public:
    /// An information box with the text and an OK button, titled "Pelkaron".
    void ShowMessage(const std::string& text) override;
};

} // namespace pelkaron
