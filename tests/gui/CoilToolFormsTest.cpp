// The calibrator (up-down steps, Reset, Cancel gives the factors back, the
// calibration file), the design settings (limits when an edit is left,
// defaults, stored values) and the coil maker picker (the best row, accept).

#include "coildlg/CalibrateForm.h"
#include "coildlg/CoilMakerForm.h"
#include "coildlg/CoilSettingsForm.h"
#include "equipment/Calibration.h"
#include "equipment/CoilMakers.h"
#include "equipment/CondCoil.h"
#include "simulation/UnitEquipment.h"
#include "util/AppContext.h"
#include "util/controls/FmtEdit.h"

#include "gui/support/GuiTestSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <cmath>
#include <memory>

using namespace pelkaron;

class CoilToolFormsTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        QVERIFY(dir.isValid());
        // The source data folder gives the context the shipped maker database the picker tests
        // read.
        context = std::make_unique<TAppContext>(test::ScratchInputs(dir, PELKARON_SOURCE_DATA_DIR));
    }

    void cleanup() { context.reset(); }

    void theCalibratorStepsItsFactors()
    {
        TCondCoil& coil = context->Equipment().Coil();
        TCalibrateForm form(CalFileName(context->Folders().UserSharedData(), "pelkaron"));
        form.BindCoil(coil);
        const QString before = form.TotalDutyLabel->text();
        // Ten up steps of 0.0001 give 1.0010, and the factor reaches the coil at once; one down
        // step on cfAirDP moves 0.001 to 0.9990, so step sizes differ between factors.
        for (int i = 0; i < 10; ++i)
            form.UpButtons[cfDuty]->click();
        QCOMPARE(form.Edits[cfDuty]->text(), QStringLiteral("1.0010"));
        QCOMPARE(coil.QFactor, 1.001);
        QVERIFY(form.TotalDutyLabel->text() != before);
        form.DownButtons[cfAirDP]->click();
        QCOMPARE(form.Edits[cfAirDP]->text(), QStringLiteral("0.9990"));
        form.ResetAction->trigger();
        // Reset gives the default factors, and the status line goes back to the coil's model.
        QCOMPARE(form.Factors(), TCalFactors{});
        QCOMPARE(form.StatusText(), QString::fromStdString(coil.GetModel()));
    }

    void cancelGivesTheCoilItsFactorsBack()
    {
        TCondCoil& coil = context->Equipment().Coil();
        // The factors in place when BindCoil runs are what Cancel restores.
        ApplyCalibration(coil, TCalFactors{1.05, 1.0, 1.0, 1.0, 1.0});
        TCalibrateForm form(CalFileName(context->Folders().UserSharedData(), "pelkaron"));
        form.BindCoil(coil);
        QCOMPARE(form.Edits[cfDuty]->text(), QStringLiteral("1.0500"));
        form.UpButtons[cfHo]->click();
        QVERIFY(coil.hoFactor > 1.0);
        // exec blocks, so the timer fires inside its event loop and triggers Cancel there.
        QTimer::singleShot(0, &form, [&form] { form.CancelAction->trigger(); });
        QCOMPARE(form.exec(), static_cast<int>(QDialog::Rejected));
        QCOMPARE(CalibrationOf(coil), (TCalFactors{1.05, 1.0, 1.0, 1.0, 1.0}));

        // Reset then Accept keeps five factors of 1.
        form.BindCoil(coil);
        // BindCoil again takes the restored factors as the new starting point before Reset and
        // Accept.
        form.Reset();
        QTimer::singleShot(0, &form, [&form] { form.AcceptAction->trigger(); });
        QCOMPARE(form.exec(), static_cast<int>(QDialog::Accepted));
        QCOMPARE(CalibrationOf(coil), TCalFactors{});
    }

    void updateWritesTheCalibrationFileIntoTheUsersFolder()
    {
        TCondCoil& coil = context->Equipment().Coil();
        const std::string path = CalFileName(context->Folders().UserSharedData(), "pelkaron");
        TCalibrateForm form(path);
        form.BindCoil(coil);
        // The file is removed so its absence after the click proves a click writes nothing; only
        // Update writes it.
        QFile::remove(QString::fromStdString(path));
        form.UpButtons[cfHi]->click();
        QVERIFY(!QFile::exists(QString::fromStdString(path))); // a click is no edit of the file
        form.UpdateAction->trigger();
        QFile file(QString::fromStdString(path));
        QVERIFY(file.open(QIODevice::ReadOnly));
        TCalFactors written;
        QVERIFY(DecodeCalFile(file.readAll().toStdString(), written));
        // One up step on cfHi moves 0.0001.
        QCOMPARE(written.hi, 1.0001);

        // A folder that cannot be written: the status bar says so.
        TCalibrateForm readOnly("/proc/pelkaron.cal");
        readOnly.BindCoil(coil);
        readOnly.UpdateAction->trigger();
        QVERIFY(readOnly.StatusText().startsWith(QStringLiteral("Unable to write to /proc/pelkaron.cal")));
    }

    void designSettingsKeepTheirLimitsAndAreStored()
    {
        TCondCoil& coil = context->Equipment().Coil();
        {
            TCoilSettingsForm form(*context);
            form.BindCoil(coil);
            form.show();
            QCOMPARE(form.AspectEdit->text(), QStringLiteral("1.0")); // the condenser coil's defaults
            test::Type(form.AspectEdit, QStringLiteral("0.3"));
            // Values outside the limits are pulled in when typed: aspect 0.3 becomes 0.5, rows 7
            // become 6 and fins 13 become 12.
            QCOMPARE(form.AspectEdit->text(), QStringLiteral("0.5"));
            form.PageControl->setCurrentIndex(1);
            test::Type(form.RowsEdit, QStringLiteral("7"));
            QCOMPARE(form.Values().Rows, 6);
            test::Type(form.FinsEdit, QStringLiteral("13"));
            QCOMPARE(form.Values().Fins, 12);
            test::Type(form.AirOnEdit, QStringLiteral("35/24"));
            form.cbUseFouling->setChecked(false);
            form.accept();
        }
        QCOMPARE(coil.DesignAspect, 0.5);
        QCOMPARE(coil.DesignRows, 6);
        QCOMPARE(coil.DesignFins, 12.0);
        QVERIFY(!coil.UseFouling);
        TCoilSettingsForm again(*context);
        again.BindCoil(coil);
        // The air-on text typed as 35/24 is kept with one decimal each.
        QCOMPARE(again.Values().AirOn, std::string("35.0/24.0"));
        again.RestoreDefaults();
        const TCoilDesignSettings d = again.Values();
        QCOMPARE(d.Aspect, 1.0);
        QCOMPARE(d.Vf, 2.8);
        QCOMPARE(d.Rows, 3);
        QCOMPARE(d.Fins, 8);
        QCOMPARE(d.AirOn, std::string("30.0/20.0"));
        QCOMPARE(d.FluidIn, 49.0);
    }

    void theMakerPickerSelectsTheCoilsModelAndHandsItBack()
    {
        const std::vector<std::string> makers = context->Makers().GetCoilMakers();
        QVERIFY(makers.size() >= 2);
        context->Makers().LoadMakerModels(makers[1]);
        const TMnfRecVec models = context->Makers().MakerModels();
        QVERIFY(models.size() >= 2);
        TModelRec rec;
        // The coil record is filled from the second maker's last model, so Fill must pick that
        // maker and the list's last row.
        TakeMakerModel(rec, models.back());

        TCoilMakerForm form(*context);
        form.SetCurrent(rec);
        form.SetAllowMakerChange(true);
        form.Fill();
        QCOMPARE(form.CBMnf->currentText(), QString::fromStdString(makers[1]));
        QCOMPARE(form.SelectedRow(), static_cast<int>(models.size()) - 1);
        QVERIFY(form.CurrentTubeLabel->text().startsWith(QString::fromStdString(makers[1] + ", " + rec.Model)));
        QVERIFY(!form.SpeedButton1->isVisible());

        // exec blocks, so the timer fires inside it: the selection must be made again on showing,
        // then row 0 is chosen and accepted.
        QTimer::singleShot(0, &form, [&form] {
            QCOMPARE(form.SelectedRow(), form.ListView1->topLevelItemCount() - 1); // chosen again on showing
            form.ListView1->setCurrentItem(form.ListView1->topLevelItem(0));
            form.AcceptSelection();
        });
        QCOMPARE(form.exec(), static_cast<int>(QDialog::Accepted));
        // Accepting copies the chosen row's model name, maker and OD into Current.
        QCOMPARE(form.Current().Model, models.front().Name);
        QCOMPARE(form.Current().Mnf, makers[1]);
        QCOMPARE(form.Current().OD, models.front().OD);
    }

    void editingTheDatabaseWritesTheUsersCopyOnly()
    {
        TCoilMakerForm form(*context);
        form.SetAllowEdit(true);
        std::string edited;
        // The callback stands in for the text editor: it writes a one-maker catalogue to the path
        // PrepareWrite gives and reports success.
        form.EditDatabaseFile = [&edited](const TSharedFile& database) {
            edited = database.PrepareWrite(); // what the text editor saves into
            QFile f(QString::fromStdString(edited));
            if (!f.open(QIODevice::WriteOnly))
                return false;
            f.write("<catalog><item><maker>Mine</maker><model name=\"m1\" d=\"3\"><tube id=\"8\" od=\"9\"/>"
                    "<pat sx=\"22\" sy=\"25\"/></model></item></catalog>");
            return true;
        };
        context->Makers().LoadMakerModels("Typical"); // a cache the edit must not leave stale
        form.EditDatabase();
        const QString copy = QString::fromStdString(context->Folders().UserSharedData()) +
            QString::fromLatin1(TCoilMakers::kFileName.data(), TCoilMakers::kFileName.size());
        // The write went to the user's shared-data copy of the database, and the form then reads
        // back only that copy's one maker and one model.
        QCOMPARE(QString::fromStdString(edited), copy);
        QCOMPARE(form.CBMnf->count(), 1);
        QCOMPARE(form.CBMnf->itemText(0), QStringLiteral("Mine"));
        QCOMPARE(form.ListView1->topLevelItemCount(), 1);
        QCOMPARE(form.ListView1->topLevelItem(0)->text(0), QStringLiteral("m1"));
        // The shipped database is untouched.
        TCoilMakers shipped(std::string(PELKARON_SOURCE_DATA_DIR) + "/CoilMakers.xml", context->Messages());
        QVERIFY(shipped.GetCoilMakers().size() > 1);
    }

private:
    // Declared before the context, so the folder outlives it.
    QTemporaryDir dir;
    std::unique_ptr<TAppContext> context;
};

QTEST_MAIN(CoilToolFormsTest)
#include "CoilToolFormsTest.moc"
