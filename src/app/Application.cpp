/*
 * Keeps the program running through exceptions and gives it a global F1 key. TApplication::notify
 * wraps each event delivery and reports an escaping exception on the message sink, or to stderr
 * when no sink is set. InstallHelpKey puts a THelpKey filter on the whole application, so it sees
 * key events of every widget.
 */
#include "app/Application.h"

#include "base/Messages.h"
#include "util/AppContext.h"
#include "util/HelpForm.h"

#include <QKeyEvent>

#include <cstdio>
#include <exception>

namespace pelkaron {

namespace {

class THelpKey : public QObject {
public:
    THelpKey(QObject* parent, TAppContext& context) : QObject(parent), context_(context) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // A ShortcutOverride for plain F1 is accepted so that Qt delivers it as a KeyPress instead
        // of firing a shortcut; only that KeyPress opens the help, so the page opens once.
        if (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_F1 && key->modifiers() == Qt::NoModifier && watched->isWidgetType()) {
                if (event->type() == QEvent::KeyPress)
                    context_.Help().ShowPageOf(static_cast<QWidget*>(watched)->window());
                event->accept();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    TAppContext& context_;
};

} // namespace

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool TApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        if (messages_)
            messages_->ShowMessage(e.what());
        else
            std::fprintf(stderr, "%s\n", e.what());
    } catch (...) {
        if (messages_)
            messages_->ShowMessage("An unexpected error stopped the last command.");
    }
    return false;
}

QObject* InstallHelpKey(QApplication& app, TAppContext& context)
{
    auto* key = new THelpKey(&app, context);
    app.installEventFilter(key);
    return key;
}

} // namespace pelkaron
