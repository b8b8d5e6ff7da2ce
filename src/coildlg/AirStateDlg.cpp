/*
 * Keeps the settings of the moist-air state window and opens that window. TAirConDlg holds the
 * position, size, column widths and per-row units, reads them from the settings store under the
 * object's name and writes them back on destruction. TAirStateDlg owns a default point at standard
 * pressure, set from a "db/wb" text. Execute shows a TAirStateBox on that point or on a given one,
 * with Prepare applying the settings. When the box finishes, Remember copies its geometry and
 * units back for the next opening and for saving.
 */
#include "coildlg/AirStateDlg.h"

#include "base/FileUtil.h"
#include "base/Format.h"
#include "coildlg/AirStateBox.h"
#include "thermo/AirStateText.h"
#include "util/QtText.h"
#include "util/controls/EntryGrid.h"

#include <QCursor>

namespace pelkaron {

namespace {

constexpr double kStandardPressure = 101.325; // kPa
constexpr int kPressureRow = 2;
constexpr int kMaxPressureUnit = 4;

// For example, Key("Row", 3) gives "Row3".
std::string Key(const char* name, int n) { return name + IntToStr(n); }

} // namespace

TAirConDlg::TAirConDlg(std::optional<TSettingsStore> store, QObject* parent)
    : QObject(parent), FormWidth(TAirStateBox::kDefaultWidth),
      FormHeight(TAirStateBox::kDefaultHeight), ColWidths{TAirStateBox::kDefaultColWidths[0],
                                                          TAirStateBox::kDefaultColWidths[1],
                                                          TAirStateBox::kDefaultColWidths[2]},
      store_(std::move(store))
{
    RowUnits[6] = 1; // g/kg
    RowUnits[7] = 1; // %
}

TAirConDlg::~TAirConDlg()
{
    // The last shown point's placement becomes the stored window position.
    if (shown_) {
        FormLeft = shown_->Left();
        FormTop = shown_->Top();
    }
    SaveSettings();
}

void TAirConDlg::LoadSettings(QSize screen)
{
    // Without a store the defaults stay.
    if (!store_)
        return;
    const std::string section = ToStd(objectName());
    FormLeft = store_->ReadInteger(section, "FormLeft", TAirconItem::kNotPlaced);
    FormTop = store_->ReadInteger(section, "FormTop", TAirconItem::kNotPlaced);
    FormWidth = store_->ReadInteger(section, "FormWidth", FormWidth);
    FormHeight = store_->ReadInteger(section, "FormHeight", FormHeight);
    for (int i = 0; i < 3; ++i)
        ColWidths[static_cast<std::size_t>(i)] = store_->ReadInteger(section, Key("ColWidths", i),
                                                                     ColWidths[static_cast<std::size_t>(i)]);
    for (int r = 1; r < kRows; ++r)
        RowUnits[static_cast<std::size_t>(r)] = store_->ReadInteger(section, Key("Row", r),
                                                                    RowUnits[static_cast<std::size_t>(r)]);

    // A position between -98 and -1 becomes 0; values further off are kept. For example, -40
    // becomes 0.
    if (FormLeft >= -98 && FormLeft < 0)
        FormLeft = 0;
    if (FormTop >= -98 && FormTop < 0)
        FormTop = 0;
    // A window starting within 100 pixels of the far edge is moved back to 200 pixels from it. On
    // a screen 1920 wide, a left of 1850 becomes 1720.
    if (FormLeft > screen.width() - 100)
        FormLeft = screen.width() - 200;
    if (FormTop > screen.height() - 100)
        FormTop = screen.height() - 200;
    // A pressure unit index outside 0 to 4 falls back to 0.
    if (RowUnits[kPressureRow] > kMaxPressureUnit || RowUnits[kPressureRow] < 0)
        RowUnits[kPressureRow] = 0;
}

bool TAirConDlg::SaveSettings()
{
    // Needs a store and an object name. A write error stops the writes and gives false, so earlier
    // keys may already be written.
    if (!store_ || objectName().isEmpty())
        return false;
    const std::string section = ToStd(objectName());
    try {
        store_->WriteInteger(section, "FormLeft", FormLeft);
        store_->WriteInteger(section, "FormTop", FormTop);
        store_->WriteInteger(section, "FormWidth", FormWidth);
        store_->WriteInteger(section, "FormHeight", FormHeight);
        for (int i = 0; i < 3; ++i)
            store_->WriteInteger(section, Key("ColWidths", i), ColWidths[static_cast<std::size_t>(i)]);
        for (int r = 1; r < kRows; ++r)
            store_->WriteInteger(section, Key("Row", r), RowUnits[static_cast<std::size_t>(r)]);
        return true;
    } catch (const EFileWriteError&) {
        return false;
    }
}

TAirStateDlg::TAirStateDlg(std::optional<TSettingsStore> store, QObject* parent)
    : TAirConDlg(std::move(store), parent), point_(1, "Air")
{
    ItemName = QStringLiteral("Moist Air");
    point_.SetCaption(ToStd(ItemName));
    // The pressure is set before Recompute because the parse uses the point's pressure.
    point_.State().pa = kStandardPressure;
    Recompute(text_);
}

double TAirStateDlg::Pressure() const { return point_.State().pa; }

void TAirStateDlg::SetPressure(double kPa)
{
    TAirState& s = point_.State();
    TAirState next = s;
    TPsychrometrics psy;
    // Recomputes the state at the new pressure from the same dry and wet bulb. A result that fails
    // validation leaves the old state, and Refresh runs either way.
    psy.SetState(next, kPa, s.db, s.wb, 0);
    if (ValidateAirState(next, psy.PsyStatus()).empty())
        s = next;
    point_.Refresh();
}

QString TAirStateDlg::Temperature() const { return ToQ(FormatAirState(point_.State(), "%0.1f")); }

void TAirStateDlg::SetTemperature(const QString& text)
{
    Recompute(text);
    point_.Refresh();
}

void TAirStateDlg::Recompute(const QString& text)
{
    TPsychrometrics psy;
    // A non-positive pressure falls back to 101.325 kPa.
    const double pa = point_.State().pa > 0 ? point_.State().pa : kStandardPressure;
    try {
        ParseAirState(ToStd(text), point_.State(), pa, 0.5, psy);
        text_ = text;
    } catch (const EAirStateError&) {
        text_ = QStringLiteral("24/17");
        ParseAirState(ToStd(text_), point_.State(), pa, 0.5, psy);
    }
}

void TAirStateDlg::Prepare(TAirStateBox& box, TPsyPoint& point)
{
    box.SetMessageSink(Messages);
    // SetPoint comes first. SetEditPressure then applies the pressure flag to the rows SetPoint
    // enabled.
    box.SetPoint(&point);
    box.SetEditPressure(EditPressure);
    box.SetPointEditable(true);
    box.SetModalButtons(Modal);
    box.setWindowTitle(Caption);
    box.resize(FormWidth, FormHeight);
    for (int i = 0; i < 3; ++i)
        box.Grid->SetColWidths(i, ColWidths[static_cast<std::size_t>(i)]);
    box.SetEditName(EditItemName);
    // Units are applied from the pressure row on; the name row has none.
    for (int r = kPressureRow; r < kRows; ++r)
        box.Grid->SetRowUnitsValue(r, RowUnits[static_cast<std::size_t>(r)]);
    box.OnEditAirconItem = [this](TPsyPoint& p) {
        if (OnEditAirconItem)
            OnEditAirconItem(p);
    };
    // The position is the point's placement, which Execute has just set through PlaceEditor.
    box.move(point.Left(), point.Top());
}

void TAirStateDlg::Remember(const TAirStateBox& box, TPsyPoint& point)
{
    // The box's position is passed to PlaceEditor for both pairs of coordinates.
    point.PlaceEditor(box.x(), box.y(), box.x(), box.y());
    FormWidth = box.width();
    FormHeight = box.height();
    for (int i = 0; i < 3; ++i)
        ColWidths[static_cast<std::size_t>(i)] = box.Grid->ColWidths(i);
    for (int r = kPressureRow; r < kRows; ++r)
        RowUnits[static_cast<std::size_t>(r)] = box.Grid->RowUnitsValue(r);
}

int TAirStateDlg::Execute(TPsyPoint* point, int left, int top, QWidget* parent)
{
    // A null point shows the dialog's own point.
    TPsyPoint& shown = point ? *point : point_;
    shown_ = &shown;
    // A coordinate of kNotPlaced takes the stored FormLeft or FormTop; the cursor position is
    // passed to PlaceEditor as well.
    if (left == TAirconItem::kNotPlaced)
        left = FormLeft;
    if (top == TAirconItem::kNotPlaced)
        top = FormTop;
    const QPoint cursor = QCursor::pos();
    shown.PlaceEditor(left, top, cursor.x(), cursor.y());

    auto* box = new TAirStateBox(parent);
    box_ = box;
    Prepare(*box, shown);
    // Remember runs on finished in both modes, so geometry and units are kept however the box
    // ends.
    connect(box, &QDialog::finished, this, [this, box, &shown] { Remember(*box, shown); });
    // Modal: the box is deleted here and exec's result is returned. Non-modal: the box deletes
    // itself on close and 0 is returned.
    if (Modal) {
        const int result = box->exec();
        delete box;
        return result;
    }
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->show();
    return 0;
}

} // namespace pelkaron
