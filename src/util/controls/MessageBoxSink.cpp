#include "util/controls/MessageBoxSink.h"

#include <QApplication>
#include <QMessageBox>

namespace pelkaron {

void TMessageBoxSink::ShowMessage(const std::string& text)
{
    QMessageBox::information(QApplication::activeWindow(), QStringLiteral("Pelkaron"), QString::fromStdString(text));
}

} // namespace pelkaron
