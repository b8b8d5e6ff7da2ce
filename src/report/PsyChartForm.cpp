/*
 * Shows a psychrometric chart built from a chart file: the property curves, the file's node states
 * and the processes between them, with a text side panel and a status readout. LoadFile reads the
 * file and passes it to ShowChart, which turns the nodes into air states and keeps both. Rebuild
 * then fits the chart box, draws the curves, their labels, the processes and the lone nodes, and
 * fills the side panel through FillInfo. file_.Nodes and states_ are read by the same index
 * throughout. The window's placement is saved when it loses activation or closes.
 */
#include "report/PsyChartForm.h"

#include "base/Format.h"
#include "report/ChartPanel.h"
#include "util/AppContext.h"
#include "util/FormPlacement.h"
#include "util/QtText.h"
#include "util/controls/MessageBoxSink.h"

#include <QAction>
#include <QCloseEvent>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>

namespace pelkaron {

namespace {

// Object name of the window, and the key of its stored placement.
const char* const kFormName = "PsyChart";

// Colour, pen and width of one kind of curve.
struct TCurveStyle {
    TChartColor colour;
    TChartPenStyle pen;
    int width;
};

// Each curve kind maps to one style; enthalpy guide curves are dotted. Dry bulb and humidity ratio
// curves share the fallback after the switch. FillInfo's legend takes its colours from here too,
// so the legend stays equal to the drawn lines.
TCurveStyle StyleOf(const TPsyCurve& curve)
{
    switch (curve.kind) {
    case TPsyCurveKind::Saturation: return {TPsyChartForm::kSaturationColour, TChartPenStyle::Solid, 2};
    case TPsyCurveKind::RelHumidity: return {0x4A78C2, TChartPenStyle::Solid, 1};
    case TPsyCurveKind::WetBulb: return {0xB05A5A, TChartPenStyle::Dash, 1};
    case TPsyCurveKind::Enthalpy: return {0x3C8C3C, curve.guide ? TChartPenStyle::Dot : TChartPenStyle::Solid, 1};
    case TPsyCurveKind::Volume: return {0x8C5AA0, TChartPenStyle::Solid, 1};
    case TPsyCurveKind::DryBulb:
    case TPsyCurveKind::HumRatio: break;
    }
    return {0xC8CDD6, TChartPenStyle::Solid, 1};
}

// Sans-serif font at the given point size; the style hint lets Qt choose another sans face when
// the named family is missing.
QFont ChartFont(int points)
{
    QFont font(QStringLiteral("DejaVu Sans"), points);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

// Escapes text for the rich-text side panel, so a name containing < or & shows as typed.
QString Html(const std::string& text) { return ToQ(text).toHtmlEscaped(); }

} // namespace

// The chart starts at 101.325 kPa, standard sea-level pressure, with an empty box; ShowEmptyChart
// replaces it at the end of the constructor.
TPsyChartForm::TPsyChartForm(TAppContext& context, QWidget* parent)
    : QMainWindow(parent), context_(context), chart_(101.325, TPsyBox{})
{
    setObjectName(QString::fromLatin1(kFormName));

    Chart = new TChartPanel(this);
    Chart->setObjectName(QStringLiteral("Chart"));
    Chart->setFont(ChartFont(9));
    Chart->SetFontLabels(ChartFont(7));
    Chart->SetScaleXFont(ChartFont(8));
    Chart->SetScaleYFont(ChartFont(8));
    Chart->SetMargins(20, 58, 30, 48);
    Chart->SetAxisType(TAxisType::xtQuad2);
    Chart->SetShowGridLines(false);
    Chart->SetShowXYPos(false);
    Chart->SetScaleXLabel(QStringLiteral("Dry bulb temperature, \u00B0C"));
    Chart->SetScaleYLabel(QStringLiteral("Humidity ratio, g/kg dry air"));
    // Refusing every move keeps the plotted points at the file's values.
    Chart->OnAllowPointMove = [](Qt::KeyboardModifiers, int, int) { return false; }; // the states are the file's
    Chart->setMinimumSize(480, 360);
    // Mouse movement over the chart drives the readout in the status bar.
    connect(Chart, &TChartPanel::mouseMoved, this, &TPsyChartForm::ShowReadout);

    InfoLabel = new QLabel(this);
    InfoLabel->setObjectName(QStringLiteral("InfoLabel"));
    InfoLabel->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    InfoLabel->setWordWrap(true);
    InfoLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    InfoLabel->setFixedWidth(250);
    InfoLabel->setContentsMargins(8, 4, 4, 4);

    auto* centre = new QWidget(this);
    auto* layout = new QHBoxLayout(centre);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(Chart, 1);
    layout->addWidget(InfoLabel);
    setCentralWidget(centre);

    ReadoutLabel = new QLabel(this);
    ReadoutLabel->setObjectName(QStringLiteral("ReadoutLabel"));
    statusBar()->addWidget(ReadoutLabel, 1);

    QMenu* fileMenu = menuBar()->addMenu(QStringLiteral("&File"));
    QAction* open = fileMenu->addAction(QStringLiteral("&Open..."), this, &TPsyChartForm::OpenFileDialog);
    open->setShortcut(QKeySequence::Open);
    QAction* copy = fileMenu->addAction(QStringLiteral("&Copy Chart"), this, [this] { Chart->CopyToClipboard(); });
    copy->setShortcut(QKeySequence::Copy);
    QAction* save = fileMenu->addAction(QStringLiteral("Save Chart &As..."), this,
                                        [this] { Chart->SaveChartAsDialog(); });
    save->setShortcut(QKeySequence::SaveAs);
    fileMenu->addSeparator();
    QAction* close = fileMenu->addAction(QStringLiteral("&Close"), this, &QWidget::close);
    close->setShortcut(QKeySequence::Close);

    resize(960, 640);
    // The placement is restored after the default size is set, so a stored placement can override
    // that size.
    RestoreFormPlacement(*this, context_.UserStore(), kFormName, false, true);
    // The window opens with an empty chart, so the curves show before any file is loaded.
    ShowEmptyChart();
}

TPsyChartForm::~TPsyChartForm() = default;

bool TPsyChartForm::LoadFile(const QString& path)
{
    TPsyChartFile file;
    RecordingMessages reading;
    // A file that cannot be read shows every message recorded while reading it, and the current
    // chart stays as it was.
    if (!ReadPsyChartFile(ToStd(path), file, reading)) {
        for (const std::string& message : reading.messages)
            ShowMessage(message);
        return false;
    }
    std::string error;
    // ShowChart clears fileName_ and resets the title, so both are set only after it succeeds. A
    // file whose nodes give no states is reported with the error text.
    if (!ShowChart(file, error)) {
        ShowMessage("Error reading file...\n" + ToStd(path) + "\n" + error);
        return false;
    }
    fileName_ = path;
    setWindowTitle(QStringLiteral("Psychrometric Chart - ") + QFileInfo(path).fileName());
    return true;
}

bool TPsyChartForm::ShowChart(const TPsyChartFile& file, std::string& error)
{
    std::vector<TAirState> states;
    // The file and its states are replaced only when PsyNodeStates succeeds, so a failed call
    // leaves the shown chart untouched. fileName_ is cleared because the file given here need not
    // come from disk; LoadFile sets it afterwards.
    if (!PsyNodeStates(file, states, error))
        return false;
    file_ = file;
    states_ = std::move(states);
    fileName_.clear();
    setWindowTitle(QStringLiteral("Psychrometric Chart"));
    Rebuild();
    return true;
}

void TPsyChartForm::ShowEmptyChart(double pressure)
{
    TPsyChartFile empty;
    empty.Pressure = pressure;
    std::string unused;
    // The error text is dropped.
    ShowChart(empty, unused);
}

void TPsyChartForm::Rebuild()
{
    // The box is fitted from the file's limits and the states, and the chart is rebuilt at the
    // file's pressure before any curve is asked for.
    const TPsyBox box = TPsyChart::FitBox(file_.Limits, states_);
    chart_ = TPsyChart(file_.Pressure, box);
    const double dbSpan = box.dbMax - box.dbMin;
    const double wSpan = box.wMax - box.wMin;
    // The grid steps follow the spans. Dry bulb steps by 10 above a span of 60, else by 5.
    // Humidity ratio steps by 10 above 60, by 5 above 30, else by 2. A span of 70 gives 70/10+1 =
    // 8 ticks; a span of 25 gives 25/2 = 12 after truncation, plus 1, so 13 ticks.
    const double dbStep = dbSpan > 60 ? 10 : 5;
    const double wStep = wSpan > 60 ? 10 : wSpan > 30 ? 5 : 2;

    // Everything drawn before is removed, so each rebuild starts from an empty panel.
    Chart->ClearAll();
    Chart->SetTitle(ToQ(Format("Psychrometric chart at %0.3f kPa", {file_.Pressure})));
    Chart->SetRanges(box.wMax, box.wMin, box.dbMax, box.dbMin);
    Chart->SetScaleXTicks(static_cast<int>(dbSpan / dbStep) + 1);
    Chart->SetScaleYTicks(static_cast<int>(wSpan / wStep) + 1);

    // The curves are computed at the same steps as the ticks, and each curve becomes one line in
    // its own style.
    const std::vector<TPsyCurve> curves = chart_.Curves(dbStep, wStep);
    for (const TPsyCurve& curve : curves) {
        const TCurveStyle style = StyleOf(curve);
        TChartLine& line = Chart->AddLine(style.colour);
        line.SetPen(style.pen, style.width);
        for (const TPsyXY& p : curve.points)
            line.AddPoint(p.db, p.w);
    }
    // The labels over every line, then the processes over everything.
    TChartLine& labels = Chart->AddLine(chart_colors::Black);
    // The Clear pen draws no connecting line, so this line carries only the label points, each in
    // its curve's colour.
    labels.SetPen(TChartPenStyle::Clear, 1);
    for (const TPsyCurve& curve : curves) {
        if (curve.label.empty())
            continue;
        TChartPoint& label = labels.AddPoint(curve.labelAt.db, curve.labelAt.w);
        const TChartColor colour = StyleOf(curve).colour;
        label.SetColours(colour, colour);
        label.SetLabel(lmText, curve.label);
        // labelLeft places the label above and to the left; otherwise it goes straight above.
        label.LabelPlace = curve.labelLeft ? TLabelPlace::AboveLeft : TLabelPlace::Above;
    }
    for (const TPsyProcess& process : file_.Processes) {
        // Each process becomes one line with size-9 circle markers, from its From node to its To
        // node. The nodes are matched by name against every node: a name found twice adds two
        // points, and a name not found adds none.
        TChartLine& line = Chart->AddLine(kProcessColour, mkCircle, {}, 9);
        line.SetPen(TChartPenStyle::Solid, 2);
        line.SetPointStyle(kProcessColour, chart_colors::White, 2);
        for (const std::string* end : {&process.From, &process.To})
            for (size_t i = 0; i < file_.Nodes.size(); ++i)
                if (file_.Nodes[i].Name == *end) {
                    const TPsyXY at = TPsyChart::PointOf(states_[i]);
                    line.AddPoint(at.db, at.w).SetLabel(lmText, file_.Nodes[i].Caption);
                }
    }
    // Nodes that no process joins are drawn on their own.
    for (size_t i = 0; i < file_.Nodes.size(); ++i) {
        // A node counts as joined when any process names it as From or To; each check scans every
        // process.
        bool joined = false;
        for (const TPsyProcess& process : file_.Processes)
            joined = joined || process.From == file_.Nodes[i].Name || process.To == file_.Nodes[i].Name;
        if (!joined) {
            const TPsyXY at = TPsyChart::PointOf(states_[i]);
            TChartLine& line = Chart->AddLine(kProcessColour, mkCircle, {}, 9);
            line.SetPointStyle(kProcessColour, chart_colors::White, 2);
            line.AddPoint(at.db, at.w).SetLabel(lmText, file_.Nodes[i].Caption);
        }
    }
    // After drawing, the side panel is refilled and the readout is cleared, because it belonged to
    // the previous chart.
    Chart->Redraw();
    FillInfo();
    ReadoutLabel->clear();
}

void TPsyChartForm::FillInfo()
{
    const TProjectProperties& project = file_.Project;
    QString html;
    // The "no file" note shows only when there is no file name and no nodes, as after
    // ShowEmptyChart.
    if (fileName_.isEmpty() && file_.Nodes.empty())
        html += QStringLiteral("<p><i>No chart file open.</i></p>");
    // The project block appears only when there is a project name or number. Inside it, the author
    // and the date are listed even when they are empty.
    if (!project.ProjectName.empty() || !project.ProjectNumber.empty()) {
        html += QStringLiteral("<p><b>") + Html(project.ProjectName) + QStringLiteral("</b>");
        if (!project.ProjectNumber.empty())
            html += QStringLiteral(" (") + Html(project.ProjectNumber) + QStringLiteral(")");
        for (const std::string& line : project.Comments)
            html += QStringLiteral("<br>") + Html(line);
        html += QStringLiteral("<br>") + Html(project.Author);
        if (!project.Company.empty())
            html += QStringLiteral(", ") + Html(project.Company);
        html += QStringLiteral("<br>") + Html(project.ProjectDate.ToText()) + QStringLiteral("</p>");
    }
    html += QStringLiteral("<p>Barometric pressure ") + Html(FormatValue("%0.3f", file_.Pressure)) +
        QStringLiteral(" kPa</p>");
    // Each node shows dry and wet bulb, then humidity ratio in g/kg, relative humidity in percent
    // and enthalpy: wa 0.0085 and rh 0.5 show as "8.50 g/kg, 50 %".
    for (size_t i = 0; i < file_.Nodes.size(); ++i) {
        const TPsyNode& node = file_.Nodes[i];
        const TAirState& s = states_[i];
        html += QStringLiteral("<p><b>") + Html(node.Caption) + QStringLiteral("</b> (") + Html(node.Name) +
            QStringLiteral(")<br>") +
            Html(Format("%0.1f / %0.1f \xC2\xB0"
                        "C",
                        {s.db, s.wb})) +
            QStringLiteral("<br>") + Html(Format("%0.2f g/kg, %0.0f %%, %0.1f kJ/kg", {s.wa * 1000, s.rh * 100, s.ha}));
        if (!node.Comment.empty())
            html += QStringLiteral("<br><i>") + Html(node.Comment) + QStringLiteral("</i>");
        html += QStringLiteral("</p>");
    }
    // Each process lists its air flow and the duty that PsyProcessDuty_kW works out from the file
    // and the states.
    for (const TPsyProcess& process : file_.Processes) {
        html += QStringLiteral("<p><b>") + Html(process.Caption) + QStringLiteral("</b> ") + Html(process.From) +
            QStringLiteral(" \u2192 ") + Html(process.To) + QStringLiteral("<br>") +
            Html(Format("Air %0.3f kg/s, heat %0.2f kW",
                        {process.airMassFlow_kg_s, PsyProcessDuty_kW(file_, states_, process)})) +
            QStringLiteral("</p>");
    }
    // What the lines are, in their colours.
    const auto key = [](TPsyCurveKind kind, bool guide, const char* text) {
        // A throwaway curve of the given kind lets the legend reuse StyleOf's colour. The colour
        // is printed as six hex digits with leading zeros, so 0x3C8C3C becomes #3c8c3c.
        TPsyCurve curve;
        curve.kind = kind;
        curve.guide = guide;
        const TChartColor c = StyleOf(curve).colour;
        return QStringLiteral("<br><span style=\"color:#%1\">%2</span>")
            .arg(c, 6, 16, QLatin1Char('0'))
            .arg(QString::fromUtf8(text));
    };
    // The legend names four curve kinds; saturation, dry bulb and humidity ratio lines are not
    // listed.
    html += QStringLiteral("<p><small>Lines") + key(TPsyCurveKind::RelHumidity, false, "relative humidity, %") +
        key(TPsyCurveKind::WetBulb, false, "wet bulb, \u00B0C (dashed)") +
        key(TPsyCurveKind::Enthalpy, false, "enthalpy, kJ/kg dry air") +
        key(TPsyCurveKind::Volume, false, "specific volume, m\u00B3/kg dry air") + QStringLiteral("</small></p>");
    InfoLabel->setText(html);
}

// Reads the point under the mouse from the current chart_, which Rebuild replaces for each new
// file.
void TPsyChartForm::ShowReadout(double db, double w) { ReadoutLabel->setText(ToQ(chart_.Readout({db, w}))); }

void TPsyChartForm::OpenFileDialog()
{
    // The dialog starts in the folder of the last loaded file, or at Qt's default when none was
    // loaded; a cancelled dialog loads nothing.
    const QString start = fileName_.isEmpty() ? QString() : QFileInfo(fileName_).absolutePath();
    const QString path = QFileDialog::getOpenFileName(this, QStringLiteral("Open Chart File"), start,
                                                      QStringLiteral("Psychrometric chart (*.psy);;All files (*)"));
    if (!path.isEmpty())
        LoadFile(path);
}

void TPsyChartForm::ShowMessage(const std::string& text)
{
    // A sink set on the form takes the messages instead of the application's message sink.
    if (sink_)
        sink_->ShowMessage(text);
    else
        context_.Messages().ShowMessage(text);
}

void TPsyChartForm::SaveSettings()
{
    // Only the window placement is stored; the chart itself keeps no settings.
    TSettingsStore store = context_.UserStore();
    SaveFormPlacement(*this, store, kFormName);
}

void TPsyChartForm::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    // The placement is saved whenever the visible window loses activation, so it is stored without
    // waiting for a close.
    if (event->type() == QEvent::ActivationChange && !isActiveWindow() && isVisible())
        SaveSettings();
}

void TPsyChartForm::closeEvent(QCloseEvent* event)
{
    SaveSettings();
    QMainWindow::closeEvent(event);
}

} // namespace pelkaron
