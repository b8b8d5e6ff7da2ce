/*
 * Builds the modal Data Chart dialog: a chart panel on the left and a column of legend labels, a
 * duty label and two captioned end-temperature rows on the right. SetTemperatureProfile loads a
 * table into Data, picks the visible series and fills the side texts. Rebuild turns Data into
 * chart lines and ranges and is run by showEvent, or at once when a profile arrives while the
 * dialog is visible. The window placement is restored at the end of the constructor and saved in
 * done, under the same form name.
 */
#include "report/DataChart.h"

#include "report/ChartPanel.h"
#include "util/AppContext.h"
#include "util/FormPlacement.h"
#include "util/QtText.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

namespace pelkaron {

namespace {

const char* const kFormName = "DataChart";

/// The most tick positions of the temperature scale.
constexpr int kMaxYTicks = 9;

QFont LabelFont()
{
    QFont font(QStringLiteral("Tahoma"), 8);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

// TChartColor packs red, green and blue as 0xRRGGBB, so red comes from bits 16 to 23; for example
// 0x800080 gives "#800080".
QString ColourName(TChartColor c) { return QColor((c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF).name(); }

} // namespace

TDataChart::TDataChart(TAppContext& context, QWidget* parent) : QDialog(parent), context_(context)
{
    setObjectName(QString::fromLatin1(kFormName));
    setWindowTitle(QStringLiteral("Data Chart"));
    setSizeGripEnabled(true);

    gPanel = new TChartPanel(this);
    gPanel->setObjectName(QStringLiteral("gPanel"));
    gPanel->SetTitle(QStringLiteral("Temperature Profile"));
    // The order is left, right, top, bottom, as in SetMargins of the chart panel.
    gPanel->SetMargins(50, 20, 25, 50);
    gPanel->SetShowXYPosPlace(TXYPosPlace::ppBottomLeft);
    gPanel->SetShowXPosFmt(QStringLiteral("%0.1f"));
    gPanel->SetShowYPosFmt(QStringLiteral("%0.1f"));
    // The step positions get no tick labels; only the temperature scale is drawn.
    gPanel->SetShowXScale(false);
    gPanel->SetScaleXLabel(QStringLiteral("Position"));
    gPanel->SetScaleYLabel(QStringLiteral("Temperature"));
    gPanel->SetAxisType(TAxisType::xtQuad1);
    gPanel->SetScaleType(TScaleType::stXY);
    gPanel->SetGridColor(Qt::white);
    gPanel->SetFontLabels(LabelFont());
    gPanel->SetFontXYPos(LabelFont());
    gPanel->setMinimumSize(320, 240);
    connect(gPanel, &TChartPanel::doubleClicked, this, [this] { gPanel->CopyToClipboard(); });

    auto* side = new QVBoxLayout;
    side->setSpacing(4);
    // The four legend labels start hidden; Rebuild shows only those whose series is visible and
    // exists.
    for (QLabel** label : {&Label0, &Label1, &Label2, &Label3}) {
        *label = new QLabel(this);
        (*label)->hide();
        side->addWidget(*label);
    }
    side->addSpacing(12);
    DutyLabel = new QLabel(this);
    side->addWidget(DutyLabel);
    auto* ends = new QGridLayout;
    ends->setHorizontalSpacing(6);
    FluidLabel = new QLabel(this);
    AirLabel = new QLabel(this);
    FluidCaption = new QLabel(this);
    AirCaption = new QLabel(this);
    ends->addWidget(FluidCaption, 0, 0);
    ends->addWidget(FluidLabel, 0, 1);
    ends->addWidget(AirCaption, 1, 0);
    ends->addWidget(AirLabel, 1, 1);
    side->addLayout(ends);
    side->addStretch();
    // Each name pairs with the label at the same index in the next array, so the two lists must
    // keep the same order.
    const std::array<const char*, 7> names{"Label0",    "Label1",     "Label2",  "Label3",
                                           "DutyLabel", "FluidLabel", "AirLabel"};
    const std::array<QLabel*, 7> labels{Label0, Label1, Label2, Label3, DutyLabel, FluidLabel, AirLabel};
    for (size_t i = 0; i < labels.size(); ++i)
        labels[i]->setObjectName(QString::fromLatin1(names[i]));
    // Each legend label's text takes its series' colour, so a label matches its line.
    const std::array<QLabel*, 4> legend = Legend();
    for (int i = 0; i < 4; ++i)
        legend[static_cast<size_t>(i)]->setStyleSheet(
            QStringLiteral("color: %1; font-weight: bold").arg(ColourName(SeriesColour(i))));

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(gPanel, 1);
    layout->addLayout(side);

    resize(640, 420);
    // The stored placement, if any, overrides the 640 x 420 default set just before.
    RestoreFormPlacement(*this, context_.UserStore(), kFormName, false, true);
}

TDataChart::~TDataChart() = default;

TChartColor TDataChart::SeriesColour(int series)
{
    static constexpr std::array<TChartColor, TDataChartData::kMaxSeries> colours{
        chart_colors::Red, chart_colors::Green, chart_colors::Navy, chart_colors::Olive, 0x800080};
    // An index below 0 takes the first colour and one at or past kMaxSeries takes the last, so no
    // index reads outside the array.
    return colours[static_cast<size_t>(std::clamp(series, 0, TDataChartData::kMaxSeries - 1))];
}

void TDataChart::SetTemperatureProfile(std::vector<std::vector<double>> table, double duty_kW)
{
    setWindowTitle(QStringLiteral("Step-by-Step Simulation"));
    gPanel->SetShowXScale(false);
    // The index range follows the longest row; for rows of 3 and 5 values it becomes 0 ... 4, and
    // an empty table gives 0 ... -1.
    size_t points = 0;
    for (const auto& row : table)
        points = std::max(points, row.size());
    Data.SetMatrix(std::move(table));
    for (int s = 0; s < TDataChartData::kMaxSeries; ++s)
        Data.SetVisible(s, s < 4 && s < Data.SeriesCount());
    Data.SetIndexRange(0, static_cast<int>(points) - 1);
    const std::array<QLabel*, 4> legend = Legend();
    const std::array<const char*, 4> names{"Fluid", "Air", "Surface", "Dew Point"};
    for (size_t i = 0; i < legend.size(); ++i)
        legend[i]->setText(QString::fromLatin1(names[i]));
    const TProfileTexts texts = ProfileTexts(Data, duty_kW);
    DutyLabel->setText(ToQ(texts.duty));
    FluidCaption->setText(QStringLiteral("Fluid"));
    FluidLabel->setText(ToQ(texts.fluid));
    AirCaption->setText(QStringLiteral("Air"));
    AirLabel->setText(ToQ(texts.air));
    // A hidden dialog is built later by showEvent, so the lines are not built twice.
    if (isVisible())
        Rebuild();
}

void TDataChart::Rebuild()
{
    const std::array<QLabel*, 4> legend = Legend();
    for (int i = 0; i < 4; ++i)
        legend[static_cast<size_t>(i)]->setVisible(Data.Visible(i) && i < Data.SeriesCount());
    // The old lines go first, so running Rebuild again does not stack copies of the series.
    gPanel->ClearLines();
    for (int s = 0; s < Data.SeriesCount(); ++s) {
        if (!Data.Visible(s))
            continue;
        TChartLine& line = gPanel->AddLine(SeriesColour(s));
        line.SetPen(TChartPenStyle::Solid, LineWidth);
        // Each point pairs a step index with its value; the index is the x position.
        for (const auto& [j, value] : Data.Points(s))
            line.AddPoint(j, value);
    }
    const TDataChartData::TRanges r = Data.Ranges();
    // SetXRange takes the maximum first and the minimum second.
    gPanel->SetXRange(r.xMax, r.xMin);
    // The temperature scale is widened to whole tick steps, so that its
    // labels are round numbers; a profile without values gives 0 ... 100.
    gPanel->AutoScaleY(kMaxYTicks, -1e300, r.yMax, r.yMin);
    gPanel->Redraw();
}

void TDataChart::showEvent(QShowEvent* event)
{
    // Rebuild runs on every show, so data set while the dialog was hidden appears when it opens.
    QDialog::showEvent(event);
    Rebuild();
}

void TDataChart::done(int result)
{
    TSettingsStore store = context_.UserStore();
    // Every way of closing passes through done, so accept and reject both store the placement
    // before the dialog closes.
    SaveFormPlacement(*this, store, kFormName);
    QDialog::done(result);
}

} // namespace pelkaron
