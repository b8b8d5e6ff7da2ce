#pragma once
// TChartPanel: the self-drawn XY chart control. A plot rectangle with linear
// or logarithmic scales, grid, axis lines, a title, axis captions, lines
// (TChartLine) and free points (TChartPoint), a live readout of the mouse
// position in data units, and dragging of marked points with the mouse.
//
// The panel keeps no picture of its own: it paints everything from its data
// on every paint, at the screen's pixel ratio, so a dragged point is simply
// drawn at its new place. Every position comes from the core's TChartModel
// (output/ChartModel.h); this class only paints it and handles the mouse.
// Its context menu copies the chart to the clipboard and saves it as a PNG
// picture or an SVG drawing ("Save Chart As...").

#include "output/ChartModel.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QWidget>

#include <functional>
#include <vector>

class QPainter;

namespace pelkaron {

class MessageSink;

class TChartPanel : public QWidget {
    Q_OBJECT
public:
    explicit TChartPanel(QWidget* parent = nullptr);
    ~TChartPanel() override;

    /// The chart's data and layout rules. After changing them directly, call Redraw.
    TChartModel& Model() { return model_; }
    const TChartModel& Model() const { return model_; }

    // --- appearance: each setter redraws ----------------------------------------
    QColor AxesColor() const { return axesColor_; }
    void SetAxesColor(const QColor& colour);
    /// The plot's background.
    QColor GridColor() const { return gridColor_; }
    void SetGridColor(const QColor& colour);
    void SetMargins(int left, int right, int top, int bottom);
    void SetTitle(const QString& title);
    void SetTitleAlignment(TTitleAlignment alignment);
    void SetShowXYPos(bool show);
    void SetShowXYPosPlace(TXYPosPlace place);
    /// Number formats of the readout ("%0.1f"); empty: as the tick labels.
    void SetShowXPosFmt(const QString& format);
    void SetShowYPosFmt(const QString& format);
    void SetShowXScale(bool show);
    void SetShowYScale(bool show);
    /// Grid lines across the plot at the ticks (on at first); a chart that
    /// draws its own lines (the psychrometric chart) turns them off.
    void SetShowGridLines(bool show);
    void SetScaleXTicks(int ticks);
    void SetScaleYTicks(int ticks);
    void SetScaleXLabel(const QString& caption);
    void SetScaleYLabel(const QString& caption);
    void SetAxisType(TAxisType type);
    void SetScaleType(TScaleType type);
    /// The fonts of the line captions and point labels, the readout, and the
    /// two scales (with their captions). The title uses the panel's font.
    QFont FontLabels() const { return fontLabels_; }
    void SetFontLabels(const QFont& font);
    void SetFontXYPos(const QFont& font);
    void SetScaleXFont(const QFont& font);
    void SetScaleYFont(const QFont& font);

    /// Asked before a dragged point moves to (x, y), pixels of the chart;
    /// false refuses the move and ends the dragging.
    std::function<bool(Qt::KeyboardModifiers shift, int x, int y)> OnAllowPointMove;

    /// Where the panel's messages go (a failed save); none: a message box.
    void SetMessageSink(MessageSink* sink) { sink_ = sink; }

    // --- operations ------------------------------------------------------------
    /// Paints the chart again.
    void Redraw() { update(); }
    void SetXRange(double max, double min) { model_.SetXRange(max, min); }
    void SetYRange(double max, double min) { model_.SetYRange(max, min); }
    void SetRanges(double yMax, double yMin, double xMax, double xMin) { model_.SetRanges(yMax, yMin, xMax, xMin); }
    void AutoScaleX(int maxTicks, double lowerLimit, double max, double min);
    void AutoScaleY(int maxTicks, double lowerLimit, double max, double min);

    /// A line of the colour; its points get the marker kind, polygon, size
    /// and picture (a picture's marker size is the mean of its width and height).
    TChartLine& AddLine(TChartColor colour, int markerKind = mkNone, std::vector<TPixelOffset> polygon = {},
                        int markerSize = 6, const QImage& picture = {});
    TChartPoint& AddPoint(double x, double y, int markerKind = mkCircle, TChartColor colour = chart_colors::Black,
                          int markerSize = 6);
    void ClearLines();
    void ClearPoints();
    void ClearAll();

    /// Chart pixels (the panel's inside, less its one-pixel bevel) and data.
    TPixel WorldToPixel(double x, double y) const { return model_.WorldToPixel(x, y); }
    void PixelToWorld(int px, int py, double& x, double& y) const { model_.PixelToWorld(px, py, x, y); }
    bool InPlot(int px, int py) const { return model_.InPlot(px, py); }
    bool InRange(double x, double y) const { return model_.InRange(x, y); }
    /// The chart pixel of a point of the widget, and back.
    TPixel ChartPixel(const QPoint& widgetPoint) const;
    QPoint WidgetPoint(TPixel chartPixel) const;

    QString FormatXY(const QString& xFmt, const QString& yFmt) const;
    double MouseX() const { return model_.MouseX(); }
    double MouseY() const { return model_.MouseY(); }
    /// The readout as drawn ("[12.5, 30.0]"), empty when none is shown.
    QString ReadoutText() const;

    /// The whole panel as a picture at a pixel ratio (0: the screen's).
    QImage ToImage(qreal pixelRatio = 0) const;
    /// The chart as an SVG drawing of the panel's size.
    QByteArray ToSvg() const;
    /// Puts the panel's picture on the clipboard.
    void CopyToClipboard() const;
    /// Saves the chart as a PNG picture or (".svg") an SVG drawing; a file
    /// that cannot be written gives a message and false.
    bool SaveChartAs(const QString& path);
    /// "Save Chart As...": asks for the file, then SaveChartAs.
    void SaveChartAsDialog();

    /// Draws the panel at its size into painter (withBevel: the lowered edge).
    void Paint(QPainter& painter, bool withBevel) const;

    QSize sizeHint() const override { return {250, 200}; }

signals:
    /// The mouse moved over the chart; x and y in data units.
    void mouseMoved(double x, double y);
    /// A dragged point moved.
    void pointMoved(const pelkaron::TChartPoint* point);
    /// The chart was double-clicked.
    void doubleClicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void PaintPoint(QPainter& painter, const TChartPoint& point) const;
    void PaintLine(QPainter& painter, const TChartLine& line) const;
    void ShowMessage(const QString& text) const;
    void Changed();

    TChartModel model_;
    std::vector<QImage> pictures_;
    QColor axesColor_;
    QColor gridColor_ = Qt::white;
    bool showGridLines_ = true;
    QFont fontLabels_;
    QFont fontXYPos_;
    QFont scaleXFont_;
    QFont scaleYFont_;
    MessageSink* sink_ = nullptr;
};

} // namespace pelkaron
