// The compressor window (choosing a file and a model, the rating point, a
// refrigerant without files, no files at all, importing coefficients), the
// refrigerant window, the model list editor's keys and the report settings.

#include "app/CompForm.h"
#include "app/ModelsForm.h"
#include "app/RefrigTypeForm.h"
#include "app/RepSettingsForm.h"
#include "base/Format.h"
#include "base/Messages.h"
#include "equipment/Comp.h"
#include "report/ChartPanel.h"
#include "simulation/UnitEquipment.h"
#include "thermo/RefrigInfo.h"
#include "thermo/RefrigLib.h"
#include "util/AppContext.h"
#include "util/controls/ColGrid.h"
#include "util/controls/FmtEdit.h"
#include "util/controls/InplaceEdit.h"

#include "gui/support/GuiTestSupport.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <memory>

using namespace pelkaron;

namespace {

int RowOf(const QListWidget* list, const QString& text)
{
    for (int r = 0; r < list->count(); ++r)
        if (list->item(r)->text() == text)
            return r;
    return -1;
}

void TypeIntoCell(TxStringGrid& grid, const QString& text)
{
    QTest::keyClicks(&grid, text.left(1));
    if (TxInplaceEdit* editor = grid.InplaceEditor())
        QTest::keyClicks(editor, text.mid(1));
}

} // namespace

class CompFormsTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        scratch = std::make_unique<QTemporaryDir>();
        QVERIFY(scratch->isValid());
        context = std::make_unique<TAppContext>(test::ScratchInputs(*scratch, PELKARON_SOURCE_DATA_DIR));
        context->SetMessageSink(&messages);
        messages.messages.clear();
    }

    void cleanup()
    {
        context.reset();
        scratch.reset();
    }

    void choosingAFileAndAModelUpdatesTheDataAndTheRating()
    {
        TCompForm form(*context);
        int changes = 0;
        form.OnChange = [&changes] { ++changes; };
        form.show();
        QCOMPARE(form.RefrigLabel->text().contains(QStringLiteral("R22")), true);
        // The two R22 files lie in a subfolder of the data folder: both can be chosen.
        const int tables = RowOf(form.FileNames, QStringLiteral("R22 Sample Scroll Tables.cmp"));
        QVERIFY(tables >= 0);
        form.FileNames->setCurrentRow(tables);
        QVERIFY(changes > 0);
        QCOMPARE(form.CompNames->count(), 2);
        form.CompNames->setCurrentRow(1);
        TComp& comp = context->Equipment().Comp();
        QCOMPARE(comp.ModelName(), std::string("SAMPLE-R22-T20"));
        QVERIFY(form.DataMemo->toPlainText().startsWith(QStringLiteral("[SAMPLE-R22-T20]\nDescription = ")));
        QVERIFY(form.DataMemo->toPlainText().contains(QStringLiteral("Ref Superheat = 10.0 °C")));
        QCOMPARE(form.EdQe->text(), QString::fromStdString(FormatValue("%0.3f", comp.Capacity(5.0, 48.0))));
        QCOMPARE(form.EdQc->text(), QString::fromStdString(FormatValue("%0.3f", comp.HeatRejection(5.0, 48.0))));
        QCOMPARE(form.StatusText(), QStringLiteral("Select compressor..."));
        // The envelope shows the table's rated region and the rating point.
        QVERIFY(!form.EnvelopeChart->Model().Lines().empty());
        QVERIFY(form.EnvelopeLegend->text().contains(QStringLiteral("rated region")));
        QVERIFY(messages.messages.empty());
    }

    void leavingARatingEditUnchangedDoesNotRecompute()
    {
        TCompForm form(*context);
        int changes = 0;
        form.OnChange = [&changes] { ++changes; };
        form.show();
        const QString cooling = form.EdQe->text();
        QVERIFY(!cooling.isEmpty());
        // Focus in and out, and the same value typed again: nothing happens.
        form.EdEvapTemp->setFocus();
        form.EdEvapTemp->BeginEdit();
        form.EdEvapTemp->CommitEdit();
        test::Type(form.EdEvapTemp, form.EdEvapTemp->text());
        QCOMPARE(changes, 0);
        // A new suction temperature recomputes, tells the main window and is remembered.
        test::Type(form.EdEvapTemp, QStringLiteral("-10"));
        QCOMPARE(changes, 1);
        QCOMPARE(form.Selection().RatingTe(), -10.0);
        QVERIFY(form.EdQe->text() != cooling);
        test::Type(form.DutyFactorEdit, QStringLiteral("0.5"));
        QCOMPARE(changes, 2);
        QCOMPARE(context->Equipment().Comp().DutyFactor(), 0.5);
        // The unit of one temperature edit is the unit of the other.
        form.EdEvapTemp->SetUnitsValue(1);
        emit form.EdEvapTemp->unitsEdited(form.EdEvapTemp);
        QCOMPARE(form.EdCondTemp->UnitsValue(), 1);
        form.close();
        QCOMPARE(context->UserStore().ReadFloat("Settings", "CompressorTe", 0), -10.0);
    }

    void aRefrigerantWithoutFilesEmptiesBothLists()
    {
        TCompForm form(*context);
        form.show();
        QVERIFY(form.FileNames->count() > 0);
        TRefrigLib& lib = context->Equipment().Lib();
        // Step on until a refrigerant of the library without compressor files.
        for (int k = 0; k < 20 && form.FileNames->count() > 0; ++k)
            form.Image2->click();
        QCOMPARE(form.FileNames->count(), 0);
        QCOMPARE(form.CompNames->count(), 0);
        QVERIFY(form.DataMemo->toPlainText().isEmpty());
        QVERIFY(form.RefrigLabel->text().contains(QString::fromStdString(lib.Refrigerant())));
        // And back: the previous one has its files again.
        form.Image1->click();
        QVERIFY(form.FileNames->count() > 0);
    }

    void withoutCompressorFilesTheProgramGoesOn()
    {
        // A data folder with the refrigerant library only.
        QTemporaryDir empty;
        QVERIFY(QFile::copy(QStringLiteral(PELKARON_SOURCE_DATA_DIR "/RefLib8.rdf"), empty.filePath("RefLib8.rdf")));
        context = std::make_unique<TAppContext>(test::ScratchInputs(*scratch, empty.path().toStdString()));
        context->SetMessageSink(&messages);
        messages.messages.clear();
        TCompForm form(*context);
        QStringList asked;
        form.AskYesNo = [&asked](const QString& q) {
            asked << q;
            return false;
        };
        form.show();
        QCOMPARE(asked, QStringList{QString::fromLatin1(TCompForm::kFindNowText)});
        QVERIFY(form.isVisible());
        QCOMPARE(form.FileNames->count(), 0);
        QVERIFY(form.StatusText().startsWith(QStringLiteral("No compressor data files")));

        // A folder without files says so and changes nothing; one with files fills the lists.
        QVERIFY(!form.UseFolder(empty.path()));
        QCOMPARE(messages.messages.back(), std::string("No compressor data files found!"));
        QVERIFY(form.UseFolder(QStringLiteral(PELKARON_SOURCE_DATA_DIR "/Compressors")));
        QVERIFY(form.FileNames->count() > 0);
        QVERIFY(form.CompNames->count() > 0);
        QCOMPARE(context->Folders().SharedStore().ReadString("DataPath", "Compressor", ""),
                 std::string(PELKARON_SOURCE_DATA_DIR "/Compressors"));
    }

    void importingCoefficientsChoosesTheFirstImportedModel()
    {
        TCompForm form(*context);
        int changes = 0;
        form.OnChange = [&changes] { ++changes; };
        QStringList asked;
        bool replace = false;
        form.AskYesNo = [&](const QString& q) {
            asked << q;
            return replace;
        };
        form.show();
        QVERIFY(form.ImportButton->isVisible());
        // The shipped sample: its models have the names of the shipped files' models,
        // so the imported one is chosen by the path of its new file.
        const QString csv = QStringLiteral(PELKARON_SOURCE_DATA_DIR
                                           "/Compressors/Coefficients/Sample coefficients SI.csv");
        const QString user = QString::fromStdString(context->UserCompressorFolder());
        QVERIFY(form.ImportCoefficientsFrom(csv));
        QCOMPARE(changes, 1);
        TComp& comp = context->Equipment().Comp();
        QCOMPARE(QString::fromStdString(context->Equipment().Lib().Refrigerant()), QStringLiteral("R407C"));
        QVERIFY(QString::fromStdString(comp.FilePath()).startsWith(user));
        QCOMPARE(form.FileNames->currentItem()->toolTip(), QString::fromStdString(comp.FilePath()));
        QCOMPARE(form.CompNames->currentItem()->text(), QString::fromStdString(comp.ModelName()));
        QVERIFY(QFile::exists(user + QStringLiteral("Sample coefficients SI R449A.cmp")));
        QVERIFY(messages.messages.back().find("largest difference from the polynomials") != std::string::npos);
        QVERIFY(asked.isEmpty());

        // Once more: the files exist; "No" keeps them and changes nothing.
        QVERIFY(!form.ImportCoefficientsFrom(csv));
        QCOMPARE(asked.size(), 1);
        QVERIFY(asked[0].contains(QStringLiteral("exist already")));
        QCOMPARE(changes, 1);
        replace = true;
        QVERIFY(form.ImportCoefficientsFrom(csv));
        QCOMPARE(changes, 2);

        // A file with a fault writes nothing and says what is wrong.
        QTemporaryDir in;
        QFile bad(in.filePath(QStringLiteral("bad.csv")));
        QVERIFY(bad.open(QIODevice::WriteOnly));
        bad.write("model,refrigerant,units,superheat,subcooling\nX,R999,SI,10,0\n");
        bad.close();
        QVERIFY(!form.ImportCoefficientsFrom(bad.fileName()));
        QVERIFY(messages.messages.back().rfind("Nothing was imported from", 0) == 0);
        QVERIFY(!QFile::exists(user + QStringLiteral("bad R999.cmp")));
        QCOMPARE(changes, 2);
    }

    void theRefrigerantWindowShowsTheStateAndKeepsTheChoiceOnlyOnOK()
    {
        TRefrigLib& lib = context->Equipment().Lib();
        lib.SetRefrigerant("R22");
        {
            TRefrigTypeForm form(*context);
            form.Init(6.0);
            QCOMPARE(form.RefrigList->currentItem()->text(), QStringLiteral("R22"));
            QCOMPARE(form.edPress->text(), QString::fromStdString(FormatValue("%0.3f", lib.SatPressure(6.0) * 0.001)));
            QVERIFY(form.Memo1->toPlainText().contains(QStringLiteral("Latent Heat = 200.1 kJ/kg")));
            form.ChooseRefrigerant(QStringLiteral("R404A"));
            QCOMPARE(lib.Refrigerant(), std::string("R404A"));
            QVERIFY(form.Memo1->toPlainText().startsWith(QStringLiteral("R404A")));
            // A pressure typed sets the dew temperature.
            test::Type(form.edPress, QStringLiteral("500"));
            QCOMPARE(form.edTemp->text(), QString::fromStdString(FormatValue("%0.1f", lib.DewTemperature(500e3))));
            form.reject();
        }
        QCOMPARE(lib.Refrigerant(), std::string("R22"));
        TRefrigTypeForm form(*context);
        form.ChooseRefrigerant(QStringLiteral("R134a"));
        form.OKButton->click();
        QCOMPARE(lib.Refrigerant(), std::string("R134a"));
    }

    void theModelEditorsKeys()
    {
        TModelsForm form(*context);
        form.SetModels({"CU-08", "CU-12"});
        form.show();
        TxColGrid& grid = *form.RangeGrid;
        QCOMPARE(grid.RowCount(), 6); // caption, two models, three empty rows
        QCOMPARE(grid.Cells(1, 1), QStringLiteral("CU-08"));
        QCOMPARE(grid.Row(), 1);
        grid.setFocus();
        // Insert adds a row at the selected one.
        QTest::keyClick(&grid, Qt::Key_Insert);
        QCOMPARE(grid.RowCount(), 7);
        QCOMPARE(grid.Cells(1, 2), QStringLiteral("CU-08"));
        // Delete removes it again, and rows while more than two remain.
        QTest::keyClick(&grid, Qt::Key_Delete);
        QCOMPARE(grid.RowCount(), 6);
        QCOMPARE(grid.Cells(1, 1), QStringLiteral("CU-08"));
        for (int k = 0; k < 10; ++k)
            QTest::keyClick(&grid, Qt::Key_Delete);
        QCOMPARE(grid.RowCount(), 2);
        QCOMPARE(form.Edit().RowCount(), 2);

        // Down on the last row keeps what was typed there and adds a row.
        form.SetModels({"CU-08", "CU-12"});
        grid.SetCurrentCell(2, grid.RowCount() - 1);
        grid.setFocus();
        TypeIntoCell(grid, QStringLiteral("CU-30"));
        QTest::keyClick(grid.InplaceEditor() ? static_cast<QWidget*>(grid.InplaceEditor()) : &grid, Qt::Key_Down);
        QCOMPARE(grid.RowCount(), 7);
        QCOMPARE(grid.Row(), 6);
        QCOMPARE(form.Edit().Row(5).NewName, std::string("CU-30"));

        // The current names cannot be edited; a rename onto a kept name is refused.
        bool canEdit = true;
        grid.OnCanEditShow(1, 1, canEdit);
        QVERIFY(!canEdit);
        grid.SetCurrentCell(2, 1);
        TypeIntoCell(grid, QStringLiteral("cu-12"));
        grid.CommitEditor();
        form.AcceptList();
        QCOMPARE(messages.messages.back(), std::string(TModelListEdit::kDuplicateText));
        QVERIFY(form.isVisible());
        // Swapping the two names is fine.
        grid.SetCurrentCell(2, 2);
        TypeIntoCell(grid, QStringLiteral("CU-08"));
        form.AcceptList();
        QCOMPARE(form.result(), static_cast<int>(QDialog::Accepted));
        QCOMPARE(form.Entries(), (std::vector<TModelListEntry>{{"CU-08", "cu-12"}, {"CU-12", "CU-08"}, {"", "CU-30"}}));
    }

    void reportSettingsAreKept()
    {
        {
            TRepSettingsForm form(*context);
            QVERIFY(!form.CBShowHeatRej->isChecked());
            form.CBShowTc->setChecked(true);
            form.CBShowComp->setChecked(true);
            form.CloseAction->trigger();
        }
        TRepSettingsForm form(*context);
        QVERIFY(form.CBShowTc->isChecked());
        QVERIFY(form.CBShowComp->isChecked());
        form.ResetAction->trigger();
        QVERIFY(form.Settings() == TReportOptions{});
    }

private:
    std::unique_ptr<QTemporaryDir> scratch;
    std::unique_ptr<TAppContext> context;
    RecordingMessages messages;
};

QTEST_MAIN(CompFormsTest)
#include "CompFormsTest.moc"
