#include "util/controls/MessageBoxSink.h"

#include "util/QtText.h"

#include <QApplication>
#include <QMessageBox>

namespace pelkaron {

// Shows each message in a modal information box, with no parent when no window is active.
void TMessageBoxSink::ShowMessage(const std::string& text)
{
    QMessageBox::information(QApplication::activeWindow(), QStringLiteral("Pelkaron"), ToQ(text));
}

} // namespace pelkaron
