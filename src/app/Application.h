#pragma once
// TApplication: the QApplication of the program. An exception that escapes a
// window's own handling (a file that cannot be written, say) reaches the user
// as a message instead of ending the program with unsaved work.

#include <QApplication>

namespace pelkaron {

class MessageSink;

class TApplication : public QApplication {
public:
    TApplication(int& argc, char** argv);
    /// Where such exceptions are reported (nothing is reported while null).
    void SetMessageSink(MessageSink* sink) { messages_ = sink; }
    bool notify(QObject* receiver, QEvent* event) override;

private:
    MessageSink* messages_ = nullptr;
};

/// F1 anywhere: the help page of the active window (THelpForm::ShowPageOf).
/// Returns the key's filter (owned by app; delete it to remove the key).
QObject* InstallHelpKey(QApplication& app, class TAppContext& context);

} // namespace pelkaron
