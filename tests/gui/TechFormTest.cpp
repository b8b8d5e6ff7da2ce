// The tool window: field lines and values, its actions, Align and "Copy to XML".

#include "util/controls/EntryGrid.h"
#include "coildlg/TechForm.h"
#include "base/Messages.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>

#include <pugixml.hpp>

#include <memory>

using namespace pelkaron;

namespace {

const QStringList kLines = {
    QStringLiteral("Property; Value; Units"),
    QStringLiteral("Coil Model; %s; ; PE"),
    QStringLiteral("Barometer; %0.3f; kPa; PE; 70; 120"),
    QStringLiteral("On Coil; %0.1f/%0.1f; °C; PE; 0; 55"),
    QStringLiteral("Note; %s"),
};

QStringList ManyLines(int rows)
{
    QStringList lines{QStringLiteral("Property; Value; Units")};
    for (int i = 0; i < rows; ++i)
        lines << QStringLiteral("Air Volume; %0.3f; m³/s; NPE; 0.1; 20");
    return lines;
}

} // namespace

class TechFormTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        form = std::make_unique<TTechForm>();
        form->SetMessageSink(&messages);
        form->SetFieldLines(kLines);
        messages.messages.clear();
    }

    void cleanup() { form.reset(); }

    void aNewToolWindow()
    {
        QCOMPARE(form->windowTitle(), QStringLiteral("Inspector"));
        QCOMPARE(form->StatusText(0), QStringLiteral("Status"));
        QCOMPARE(form->minimumSize(), QSize(120, 120));
        QCOMPARE(form->Grid->ColCount(), 3);
        QCOMPARE(form->DataRowCount(), 4);
        QStringList captions;
        for (QAction* action : form->ToolBar1->actions())
            captions << action->text();
        QCOMPARE(captions, (QStringList{"&Open", "&Save", "&Copy", "&Paste", "S&olve", "&View", "&Print", "&Align",
                                        "&Reset", "&About", "&Help", "&Cancel", "&Accept"}));
        QVERIFY(!form->ResetAction->isVisible());
        QVERIFY(!form->AboutAction->isVisible());
        QCOMPARE(form->SolveAction->shortcut(), QKeySequence(Qt::Key_F9));
        QCOMPARE(form->SaveAction->shortcut(), QKeySequence(Qt::ALT | Qt::Key_S));
    }

    void actionsRunTheirEvents()
    {
        int solved = 0;
        form->OnSolve = [&solved] { ++solved; };
        form->SolveAction->trigger();
        form->OpenAction->trigger(); // no event: nothing
        QCOMPARE(solved, 1);
    }

    void valuesForEveryRow()
    {
        form->SetFieldValues({std::string("686 1720 3r 8f 9c"), 101.325, std::string("25/17"), std::string("x")});
        QVERIFY(messages.messages.empty());
        QCOMPARE(form->Grid->Cells(1, 3), QStringLiteral("25.0/17.0"));
        QCOMPARE(form->GetFieldValue(2), TFieldValue(101.325));

        form->SetFieldValues({std::string("a"), 99.0});
        QCOMPARE(messages.messages, (std::vector<std::string>{"DataCount<>LineCount"}));
        QCOMPARE(form->Grid->Cells(1, 2), QStringLiteral("99.000"));
        QCOMPARE(form->Grid->Cells(1, 3), QStringLiteral("25.0/17.0"));

        form->SetRowEnabled(2, false);
        QVERIFY(!form->RowEnabled(2));
        form->SetFieldValue(4, std::string("ok"));
        QCOMPARE(form->GetFieldValue(4), TFieldValue(std::string("ok")));
    }

    void copyToXmlGivesWellFormedXml()
    {
        form->SetFieldValues({std::string("686 1720 3r 8f 9c"), 101.325, std::string("25/17"),
                              std::string("a < b & \"c\"")});
        form->CopyXmlAction->trigger();
        const QString xml = QApplication::clipboard()->text();
        QCOMPARE(xml, form->XmlText());
        QVERIFY(xml.startsWith(QStringLiteral("<?xml version=\"1.0\"?>\r\n<!DOCTYPE html PUBLIC")));

        pugi::xml_document doc;
        const std::string text = xml.toStdString();
        QVERIFY(doc.load_string(text.c_str(), pugi::parse_default | pugi::parse_doctype));
        const pugi::xml_node root = doc.document_element();
        QCOMPARE(QString::fromUtf8(root.name()), QStringLiteral("_686_1720_3r_8f_9c"));
        QCOMPARE(QString::fromUtf8(root.child("Barometer").child_value()), QStringLiteral("101.325"));
        QCOMPARE(QString::fromUtf8(root.child("Barometer").attribute("Units").value()), QStringLiteral("kPa"));
        QCOMPARE(QString::fromUtf8(root.child("On_Coil").child_value()), QStringLiteral("25.0/17.0"));
        QCOMPARE(QString::fromUtf8(root.child("Note").child_value()), QStringLiteral("a < b & \"c\""));
    }

    void alignFitsTheWindowAndCapsItsHeight()
    {
        TTechForm few;
        few.SetFieldLines(ManyLines(3));
        few.show();
        few.AlignActionExecute();
        QVERIFY(few.height() < 400);
        QCOMPARE(few.Grid->ColWidths(0), 90);
        QVERIFY(few.Grid->ColWidths(1) >= 75);

        TTechForm many;
        many.SetFieldLines(ManyLines(40));
        many.show();
        many.AlignActionExecute();
        QCOMPARE(many.height(), 400);
        const int scrollBar = many.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, many.Grid);
        QCOMPARE(many.width(), few.width() + scrollBar);
    }

    void acceptAndCancelCloseOnlyAModalWindow()
    {
        form->show();
        form->AcceptActionExecute();
        QVERIFY(form->isVisible());
        form->CancelActionExecute();
        QVERIFY(form->isVisible());
    }

private:
    std::unique_ptr<TTechForm> form;
    RecordingMessages messages;
};

QTEST_MAIN(TechFormTest)
#include "TechFormTest.moc"
