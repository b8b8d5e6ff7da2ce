// The program's application object: an exception that escapes a window's
// command reaches the user as a message and the program goes on.

#include "app/Application.h"
#include "base/FileUtil.h"
#include "base/Messages.h"

#include <QTest>
#include <QTimer>

using namespace pelkaron;

class ApplicationTest : public QObject {
    Q_OBJECT

private slots:
    void anEscapedWriteErrorIsShownAndTheProgramGoesOn()
    {
        auto* app = static_cast<TApplication*>(QCoreApplication::instance());
        RecordingMessages messages;
        app->SetMessageSink(&messages);
        QTimer failing;
        failing.setSingleShot(true);
        connect(&failing, &QTimer::timeout, this,
                [] { throw EFileWriteError("Unable to write to /read-only/Range.qrd"); });
        failing.start(0);
        bool later = false;
        QTimer::singleShot(20, this, [&] { later = true; });
        QTRY_VERIFY(later); // the event loop still runs
        QCOMPARE(messages.messages, std::vector<std::string>{"Unable to write to /read-only/Range.qrd"});
        app->SetMessageSink(nullptr);
    }
};

int main(int argc, char** argv)
{
    TApplication app(argc, argv);
    ApplicationTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "ApplicationTest.moc"
