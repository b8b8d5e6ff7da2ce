// The barometer and the location picker over the shipped location database:
// pressure and altitude both ways, a place's altitude, the picker's lists,
// search and stored choices.

#include "base/Messages.h"
#include "coildlg/AltBaromForm.h"
#include "coildlg/SelectLocationForm.h"
#include "thermo/Psychrometrics.h"
#include "util/AppContext.h"
#include "util/controls/FmtEdit.h"

#include "gui/support/GuiTestSupport.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cmath>
#include <memory>

using namespace pelkaron;

// Only the context is rebuilt for each test; the temporary folder lives as long as the test
// object, so whatever one test stores there is still present for the tests after it.
class LocationFormsTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        QVERIFY(dir.isValid());
        // The settings live in the scratch folder, while the location database is read from the
        // shipped data directory.
        context = std::make_unique<TAppContext>(test::ScratchInputs(dir, PELKARON_SOURCE_DATA_DIR));
    }

    void cleanup() { context.reset(); }

    void theBarometerConvertsBothWays()
    {
        TAltBaromForm form(*context);
        QCOMPARE(form.windowTitle(), QStringLiteral("Barometer"));
        form.SetAltitude(1500.0);
        // 1500 m gives 84.5559 kPa, shown in the edit with three decimals as 84.556.
        QVERIFY(std::fabs(form.Pressure() - 84.5559) < 1e-4);
        QCOMPARE(form.edPa->text(), QStringLiteral("84.556"));
        const double p = form.Pressure();
        // Converting back and forth must return the same altitude and pressure to well within the
        // edits' precision.
        form.SetPressure(p);
        QVERIFY(std::fabs(form.Altitude() - 1500.0) < 1e-6);
        form.SetAltitude(form.Altitude());
        QVERIFY(std::fabs(form.Pressure() - p) < 1e-9);

        // Typed into the edits.
        form.show();
        form.edAlt->setFocus();
        form.edAlt->selectAll();
        // Typing replaces the selected value; the change takes effect only on CommitEdit.
        QTest::keyClicks(form.edAlt, QStringLiteral("0"));
        form.edAlt->CommitEdit();
        // 0 m gives the standard sea-level pressure of 101.325 kPa.
        QVERIFY(std::fabs(form.Pressure() - 101.325) < 1e-9);
        QCOMPARE(form.StatusText(), QStringLiteral("Altitude modified by user"));
        form.edPa->setFocus();
        form.edPa->selectAll();
        QTest::keyClicks(form.edPa, QStringLiteral("200"));
        form.edPa->CommitEdit(); // clamped to the edit's 120 kPa
        QCOMPARE(form.Pressure(), 120.0);
        QCOMPARE(form.StatusText(), QStringLiteral("Pressure modified by user"));
    }

    void theBarometerTakesAPlacesAltitude()
    {
        TAltBaromForm form(*context);
        TSelectLocationForm& picker = form.LocationForm();
        // The picker's lists must be loaded before a database can be chosen.
        picker.Reload();
        picker.ChooseDatabase(QStringLiteral("America"));
        // The search selects the first place whose name matches.
        picker.Search(QStringLiteral("Denver International"));
        QCOMPARE(picker.LocationText(), QStringLiteral("Denver International Airport, United States"));
        form.TakePlace();
        // The place's altitude of 1655.4 m becomes a pressure near 82.956 kPa; the status shows
        // the altitude rounded to whole metres.
        QVERIFY(std::fabs(form.Altitude() - 1655.4) < 1e-3);
        QVERIFY(std::fabs(form.Pressure() - 82.956) < 5e-4);
        QVERIFY(form.FromPlace());
        QCOMPARE(form.LastLocation(), QStringLiteral("Denver International Airport, United States"));
        QCOMPARE(form.StatusText(), QStringLiteral("Denver International Airport: 1655 m"));

        // Accepted: the settings keep the last place and the pressure.
        QTimer::singleShot(0, &form, [&form] { form.accept(); });
        QCOMPARE(form.exec(), static_cast<int>(QDialog::Accepted));
        // A new form reads the stored place and pressure back from the settings that exec's
        // Accepted result wrote.
        TAltBaromForm again(*context);
        QCOMPARE(again.LastLocation(), QStringLiteral("Denver International Airport, United States"));
        QVERIFY(std::fabs(again.Pressure() - 82.956) < 5e-4);
    }

    void thePickerShowsACountrysPlacesAndTheirDetails()
    {
        TSelectLocationForm form(*context);
        form.Reload();
        // "+All" comes first in the database list.
        QCOMPARE(form.ComboBox1->itemText(0), QStringLiteral("+All"));
        form.ChooseDatabase(QStringLiteral("Africa"));
        form.ChooseRegion(QStringLiteral("South Africa"));
        form.ChoosePlace(QStringLiteral("Johannesburg - Lanseria Airport"));
        QVERIFY(form.Record().has_value());
        QCOMPARE(form.StringGrid1->item(0, 0)->text(), QStringLiteral("Latitude"));
        // Latitude in row 0 and longitude in row 1 carry their hemisphere letter, S and E for this
        // place.
        QVERIFY(form.StringGrid1->item(0, 1)->text().endsWith(QLatin1Char('S')));
        QVERIFY(form.StringGrid1->item(1, 1)->text().endsWith(QLatin1Char('E')));
        QCOMPARE(form.StringGrid1->item(2, 1)->text(), QStringLiteral("2E"));
        QCOMPARE(form.StringGrid1->item(4, 0)->text(), QStringLiteral("Cooling"));
        QCOMPARE(form.StringGrid1->item(4, 1)->text(), QString()); // not in the database: empty, not 0 °C
        QCOMPARE(form.LocationText(), QStringLiteral("Johannesburg - Lanseria Airport, South Africa"));
        QVERIFY(form.StatusText(0).startsWith(QStringLiteral("Record ")));

        // Every place of a country is listed, and the region "+All" lists the whole database.
        const int country = form.ListBox1->count();
        // The region "+All" lists every place of the chosen database, so the list grows.
        form.ChooseRegion(QStringLiteral("+All"));
        QVERIFY(form.ListBox1->count() > country);
    }

    void searchSpansTheDatabaseAndChoicesAreStored()
    {
        {
            TSelectLocationForm form(*context);
            form.Reload();
            form.ChooseDatabase(QStringLiteral("+All"));
            // The search ignores case and spans the whole database, and it disables the region
            // list while it is active.
            form.SearchEdit->setText(QStringLiteral("denver"));
            QCOMPARE(form.ListBox1->count(), 2);
            QCOMPARE(form.ListBox1->item(0)->text(), QStringLiteral("Denver - Centennial Airport, United States"));
            QVERIFY(!form.ComboBox2->isEnabled());
            // The search is cleared first so that choosing a database, region and place works on
            // the full lists again.
            form.SearchEdit->clear();
            form.ChooseDatabase(QStringLiteral("Europe"));
            form.ChooseRegion(QStringLiteral("Norway"));
            form.ChoosePlace(QStringLiteral("Tromso"));
            // The inner block destroys this form before the next one reads the stored choices.
            form.accept();
        }
        TSelectLocationForm form(*context);
        form.Reload();
        QCOMPARE(form.ComboBox1->currentText(), QStringLiteral("Europe"));
        QCOMPARE(form.ComboBox2->currentText(), QStringLiteral("Norway"));
        QCOMPARE(form.ListBox1->currentItem()->text(), QStringLiteral("Tromso"));
    }

    void aStoredDatabaseThatIsGoneOpensTheFirst()
    {
        TSettingsStore store = context->UserStore();
        // A database name that is not among the shipped ones is stored before the form opens.
        store.WriteString("SelectLocationForm", "Database", "Atlantis");
        TSelectLocationForm form(*context);
        form.Reload();
        QCOMPARE(form.ComboBox1->currentText(), QStringLiteral("+All"));
        // The fallback is the first entry, "+All", so the whole database is listed.
        QVERIFY(form.ListBox1->count() > 6000);
    }

private:
    QTemporaryDir dir;
    std::unique_ptr<TAppContext> context;
};

QTEST_MAIN(LocationFormsTest)
#include "LocationFormsTest.moc"
