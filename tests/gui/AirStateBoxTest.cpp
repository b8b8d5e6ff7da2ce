// The moist-air state window: every editable pair computes the state, an
// invalid edit is undone on leaving, ".psx" files, copy of db/wb, table and
// XML, and the component's pressure and text.

#include "coildlg/AirStateBox.h"
#include "base/Messages.h"
#include "coildlg/AirStateDlg.h"
#include "thermo/AirStateTable.h"
#include "thermo/AirStateText.h"
#include "thermo/PsxFile.h"
#include "thermo/PsyPoint.h"
#include "util/controls/EntryGrid.h"

#include <QApplication>
#include <QClipboard>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <pugixml.hpp>

#include <cmath>
#include <memory>

using namespace pelkaron;

namespace {

// Standard atmospheric pressure in kPa.
constexpr double kStd = 101.325;

// Builds a reference state from pressure, dry bulb and wet bulb, for setting the point and for
// target values.
TAirState StateOf(double pa, double db, double wb)
{
    TAirState s;
    TPsychrometrics psy;
    psy.SetState(s, pa, db, wb, 0);
    return s;
}

// The name and pressure rows come before the fields, so each field's grid row is its index plus
// two.
int RowOf(int field) { return field + 2; }

} // namespace

class AirStateBoxTest : public QObject {
    Q_OBJECT

private slots:
    // QtTest runs init before each test slot, so every test starts from a 25/17 point at standard
    // pressure.
    void init()
    {
        point = std::make_unique<TPsyPoint>(1, "Air");
        point->State() = StateOf(kStd, 25.0, 17.0);
        box = std::make_unique<TAirStateBox>();
        box->SetMessageSink(&messages);
        box->SetPoint(point.get());
        // Cleared after SetPoint so that only messages raised by the test itself count.
        messages.messages.clear();
        edits = 0;
        // Counts each call that reports the point as edited.
        box->OnEditAirconItem = [this](TPsyPoint&) { ++edits; };
    }

    void cleanup()
    {
        // The box holds a raw pointer to the point, so it is destroyed first.
        box.reset();
        point.reset();
    }

    void aNewWindowShowsTheStateWithDryAndWetBulbAsItsPair()
    {
        QCOMPARE(box->windowTitle(), QStringLiteral("Moist Air State"));
        QCOMPARE(box->StatusText(0), QStringLiteral("Ready..."));
        QCOMPARE(box->Grid->Cells(1, 1), QStringLiteral("Air"));
        QCOMPARE(box->Grid->Cells(1, 3), QStringLiteral("25.0"));
        QCOMPARE(box->Grid->Cells(2, 6), QStringLiteral("g/kg"));
        QCOMPARE(box->Grid->Cells(2, 7), QStringLiteral("%"));
        QVERIFY(box->Combin().InPair('t') && box->Combin().InPair('b'));
        // Rows 11 and 12 are read-only.
        QVERIFY(!box->Grid->RowEnabled(12)); // specific heat is read-only
        QVERIFY(!box->Grid->RowEnabled(11));
    }

    // Typing the dry bulb then any other editable property computes the state from that pair.
    void everyEditablePairComputesTheState()
    {
        const TAirState target = StateOf(kStd, 30.0, 20.0);
        // Every field from wet bulb to the last one paired with dry bulb 30 must give the 30/20
        // state.
        for (int field = TAirState::fWb; field <= TAirState::fRo; ++field) {
            if (field == TAirState::fPs)
                continue; // dry bulb with saturation pressure is no pair
            // Resetting the point each pass keeps one pair's result from feeding the next.
            point->State() = StateOf(kStd, 25.0, 17.0);
            box->SetPoint(point.get());
            box->SetFieldValue(RowOf(TAirState::fDb), 30.0);
            box->EditRow(RowOf(TAirState::fDb));
            box->SetFieldValue(RowOf(field), target.field(field));
            // The cell rounds what was typed, so the state must match the shown value to within
            // 1e-9 relative, and the wet bulb only comes near 20.
            const double typed = FieldValueAsFloat(box->GetFieldValue(RowOf(field)), 0.0); // as the cell shows it
            box->EditRow(RowOf(field));
            const QByteArray what = QByteArray("field ") + QByteArray::number(field);
            QVERIFY2(box->IsReady(), qPrintable(box->StatusText(0)));
            QCOMPARE(point->State().db, 30.0);
            QVERIFY2(std::fabs(point->State().field(field) - typed) <= 1e-9 * std::fabs(typed), what.constData());
            QVERIFY2(std::fabs(point->State().wb - 20.0) < 0.5, what.constData());
            QVERIFY(box->Combin().InPair('t'));
            // kCodes gives the pair letter for each field index.
            QVERIFY(box->Combin().InPair(TAirCombin::kCodes[static_cast<std::size_t>(field)]));
        }
        // Wet bulb with enthalpy (mode 8) too.
        box->SetFieldValue(RowOf(TAirState::fWb), 20.0);
        box->EditRow(RowOf(TAirState::fWb));
        box->SetFieldValue(RowOf(TAirState::fHa), target.ha);
        box->EditRow(RowOf(TAirState::fHa));
        QCOMPARE(static_cast<int>(box->Combin().Mode()), 8);
        QVERIFY(box->IsReady());
        QCOMPARE(point->State().wb, 20.0);
        QVERIFY(std::fabs(point->State().ha - target.ha) < 0.05);
        QVERIFY(edits > 0);
    }

    void typingThePressureKeepsThePairAndRecomputes()
    {
        // rh is entered as a fraction: 0.6 means 60 %.
        box->SetFieldValue(RowOf(TAirState::fRh), 0.6);
        box->EditRow(RowOf(TAirState::fRh));
        const double db = point->State().db;
        // After the pressure changes, the dry bulb and rh pair stays and the rest of the state is
        // recomputed at 90 kPa.
        box->SetFieldValue(RowOf(TAirState::fPa), 90.0);
        box->EditRow(RowOf(TAirState::fPa));
        QVERIFY(box->IsReady());
        QCOMPARE(point->State().pa, 90.0);
        QCOMPARE(point->State().db, db);
        QVERIFY(std::fabs(point->State().rh - 0.6) < 1e-9);
        QVERIFY(box->Combin().InPair('f') && box->Combin().InPair('t'));
    }

    void anInvalidEditIsUndoneOnLeaving()
    {
        const TAirState valid = point->State();
        box->SetFieldValue(RowOf(TAirState::fWb), 40.0); // above the dry bulb
        box->EditRow(RowOf(TAirState::fWb));
        QCOMPARE(box->StatusText(0), QStringLiteral("Wet Bulb > Dry Bulb °C..."));
        // The grid keeps the invalid text while the point keeps its last valid state.
        QCOMPARE(point->State().wb, valid.wb); // the point never holds the invalid state
        QCOMPARE(box->Grid->Cells(1, RowOf(TAirState::fWb)), QStringLiteral("40.0"));
        // Saving is refused while the grid holds an invalid edit.
        QVERIFY(!box->SaveFile(QStringLiteral("/tmp/never.psx")));
        QCOMPARE(box->StatusText(0), QStringLiteral("Can\"t save invalid data..."));
        // Redraws the grid from the point, bringing back 17.0.
        box->RestoreLastValid();
        QCOMPARE(box->StatusText(0), QStringLiteral("Ready..."));
        QCOMPARE(box->Grid->Cells(1, RowOf(TAirState::fWb)), QStringLiteral("17.0"));
    }

    void acceptWithAnInvalidStateIsCancel()
    {
        // A dry bulb of 120 leaves the box not ready.
        box->SetFieldValue(RowOf(TAirState::fDb), 120.0);
        box->EditRow(RowOf(TAirState::fDb));
        QVERIFY(!box->IsReady());
        // The zero-delay timer fires inside exec's event loop, so Accept is pressed while the
        // dialog runs. With an invalid state it ends as Rejected.
        QTimer::singleShot(0, box.get(), [this] { box->AcceptAction->trigger(); });
        QCOMPARE(box->exec(), static_cast<int>(QDialog::Rejected));
    }

    void psxFilesRoundTripAndADamagedOneChangesNothing()
    {
        QTemporaryDir dir;
        const QString good = dir.filePath(QStringLiteral("good.psx"));
        QVERIFY(box->SaveFile(good));
        // The point is changed so that a successful load shows as the saved 25 returning.
        point->State() = StateOf(kStd, 10.0, 5.0);
        QVERIFY(box->LoadFile(good));
        QCOMPARE(point->State().db, 25.0);

        const QString bad = dir.filePath(QStringLiteral("bad.psx"));
        QFile f(bad);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(120, '\xff')); // NaN everywhere
        f.close();
        const TAirState before = point->State();
        QVERIFY(!box->LoadFile(bad));
        // A damaged file yields exactly one message and leaves both the point and the ready state
        // as they were.
        QCOMPARE(messages.messages.size(), std::size_t{1});
        QVERIFY(QString::fromStdString(messages.messages[0]).startsWith(QStringLiteral("Invalid file format...")));
        QCOMPARE(point->State().db, before.db);
        QVERIFY(box->IsReady());
    }

    void copiesDbWbTheTableAndXml()
    {
        box->CopyDbWb();
        // Dry and wet bulb are copied with three decimals, separated by a slash.
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("25.000/17.000"));
        QApplication::clipboard()->setText(QStringLiteral("30/20"));
        // Pasting "30/20" sets dry bulb 30 and wet bulb 20.
        box->PasteDbWb();
        QCOMPARE(point->State().db, 30.0);
        QVERIFY(std::fabs(point->State().wb - 20.0) < 1e-9);

        const QString table = box->TableText();
        QVERIFY(table.startsWith(QStringLiteral("Property,Value,Units\r\nName,Air,\r\nPressure,101.325,kPa\r\n")));
        // 13 CRLF line ends: a header row, the name, the pressure and the property rows.
        QCOMPARE(table.count(QStringLiteral("\r\n")), 13);

        box->CopyXmlAction->trigger();
        const QByteArray xml = QApplication::clipboard()->text().toUtf8();
        QVERIFY(xml.startsWith("<?xml version=\"1.0\""));
        pugi::xml_document doc;
        QVERIFY(doc.load_buffer(xml.constData(), static_cast<std::size_t>(xml.size())));
        // The db property is found by its code attribute and holds the pasted 30 with one decimal.
        const pugi::xml_node db = doc.child("airstate").child("properties").find_child_by_attribute("code", "db");
        QCOMPARE(QString::fromUtf8(db.text().get()), QStringLiteral("30.0"));
        QCOMPARE(QString::fromUtf8(doc.child("airstate").child("properties").attribute("name").value()),
                 QStringLiteral("Air"));
    }

    void theComponentsPressureRecomputesTheState()
    {
        // With no settings store the dialog starts at 25/17 and standard pressure.
        TAirStateDlg dlg(std::nullopt);
        QCOMPARE(dlg.Temperature(), QStringLiteral("25.0/17.0"));
        QCOMPARE(dlg.Pressure(), kStd);
        const double wa = dlg.Point().State().wa;
        dlg.SetPressure(84.0);
        QCOMPARE(dlg.Pressure(), 84.0);
        QCOMPARE(dlg.Temperature(), QStringLiteral("25.0/17.0"));
        // The water content must rise once the pressure drops to 84 kPa.
        QVERIFY(dlg.Point().State().wa > wa); // the same wet bulb holds more water at a lower pressure
        // A text that is no temperature pair leaves 24.0/17.0, not the earlier 25.0/17.0.
        dlg.SetTemperature(QStringLiteral("warm"));
        QCOMPARE(dlg.Temperature(), QStringLiteral("24.0/17.0"));
    }

    void storedPlacementIsKeptOnTheScreen()
    {
        QTemporaryDir dir;
        TSettingsStore store(dir.filePath(QStringLiteral("s.ini")).toStdString());
        // Off-screen values: left -50 and top 5000, with 9 stored as the unit of row 2.
        store.WriteInteger("OnCoilDlg", "FormLeft", -50);
        store.WriteInteger("OnCoilDlg", "FormTop", 5000);
        store.WriteInteger("OnCoilDlg", "Row2", 9);
        TAirStateDlg dlg(store);
        // The name is set before LoadSettings and matches the section written above.
        dlg.setObjectName(QStringLiteral("OnCoilDlg"));
        dlg.LoadSettings(QSize(1280, 1024));
        // Placement is pulled onto a 1280 x 1024 screen: left to 0 and top to 824. Row 2's unit
        // falls back to 0, while row 6 keeps 1.
        QCOMPARE(dlg.FormLeft, 0);
        QCOMPARE(dlg.FormTop, 824);
        QCOMPARE(dlg.RowUnits[2], 0);
        QCOMPARE(dlg.RowUnits[6], 1);
    }

private:
    // Collects every message the box sends to its sink.
    RecordingMessages messages;
    std::unique_ptr<TPsyPoint> point;
    std::unique_ptr<TAirStateBox> box;
    int edits = 0;
};

// Creates the QApplication and runs each private slot, with init and cleanup around each one. The
// moc include is needed because the Q_OBJECT class is defined in this file.
QTEST_MAIN(AirStateBoxTest)
#include "AirStateBoxTest.moc"
