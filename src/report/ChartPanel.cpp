/*
 * A Qt widget that draws a chart kept in model_, a TChartModel that does the layout, scaling, hit
 * tests and mouse-drag logic. The panel supplies fonts to the model as text-measure callbacks and
 * shifts every chart coordinate by the one-pixel bevel. It paints the same picture to the screen,
 * to a PNG image or to SVG, and turns mouse events into model calls and signals. model_ is resized
 * to the widget minus the bevel on construction and on every resize. pictures_ holds the marker
 * images that lines refer to by index and is emptied together with the lines. Each setter stores
 * its value and schedules a repaint.
 */
#include "report/ChartPanel.h"

#include "base/FileUtil.h"
#include "util/QtText.h"
#include "util/controls/MessageBoxSink.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QSvgGenerator>

#include <cmath>
#include <optional>

namespace pelkaron {

namespace {

/// The lowered edge around the panel, pixels.
constexpr int kBevel = 1;

// TChartColor keeps red in bits 16–23, green in bits 8–15 and blue in bits 0–7; 0x102030 gives red
// 16, green 32, blue 48.
QColor ToQColor(TChartColor c) { return QColor((c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF); }

Qt::PenStyle ToQtStyle(TChartPenStyle style)
{
    switch (style) {
    case TChartPenStyle::Solid: return Qt::SolidLine;
    case TChartPenStyle::Dash: return Qt::DashLine;
    case TChartPenStyle::Dot: return Qt::DotLine;
    case TChartPenStyle::DashDot: return Qt::DashDotLine;
    case TChartPenStyle::DashDotDot: return Qt::DashDotDotLine;
    case TChartPenStyle::Clear: return Qt::NoPen;
    }
    // Reached only for a value that is none of the listed enumerators.
    return Qt::SolidLine;
}

QPen Pen(TChartColor colour, int width, TChartPenStyle style)
{
    // The width is at least 1. Flat caps end strokes exactly at their endpoints.
    QPen pen(ToQColor(colour), std::max(width, 1), ToQtStyle(style));
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::RoundJoin);
    return pen;
}

TTextMeasure Measure(const QFont& font)
{
    const QFontMetrics metrics(font);
    // The lambda holds its own copy of the metrics, so the returned measure stays usable after
    // this function returns; the second member is the font's line height.
    return {[metrics](const std::string& text) { return metrics.horizontalAdvance(ToQ(text)); }, metrics.height()};
}

/// Where a smoothed line of a pen width lies on its pixel: an odd width on the
/// pixel's centre, so that straight lines stay sharp.
qreal Centre(int penWidth) { return std::max(penWidth, 1) % 2 ? 0.5 : 0.0; }

QRect ToQRect(const TChartRect& r) { return {r.Left, r.Top, r.Width(), r.Height()}; }

void DrawText(QPainter& painter, const TPlacedText& text)
{
    // TextDontClip lets text run past the rectangle the model computed from the measure.
    painter.drawText(ToQRect(text.rect), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextDontClip, ToQ(text.text));
}

/// The font every text of the panel starts with: a fixed-pitch face, 8 points.
QFont DrawingFont()
{
    // The TypeWriter hint makes Qt substitute some fixed-pitch face when this family is not
    // installed.
    QFont font(QStringLiteral("Courier New"), 8);
    font.setStyleHint(QFont::TypeWriter);
    return font;
}

} // namespace

TChartPanel::TChartPanel(QWidget* parent) : QWidget(parent)
{
    setFont(DrawingFont());
    // All four text fonts start as copies of the widget font set just above.
    fontLabels_ = fontXYPos_ = scaleXFont_ = scaleYFont_ = font();
    axesColor_ = palette().color(QPalette::WindowText);
    // Tracking delivers moves without a pressed button, which the position readout and the hover
    // cursor need.
    setMouseTracking(true);
    // Paint fills the whole widget itself, so Qt is told not to erase the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(60, 50);
    resize(250, 200);
    // The model area excludes the bevel on each side; the 250×200 widget gives a 248×198 model.
    model_.SetSize(width() - 2 * kBevel, height() - 2 * kBevel);
}

TChartPanel::~TChartPanel() = default;

// update only schedules a paint, so several setters called in a row cost one repaint.
void TChartPanel::Changed() { update(); }

void TChartPanel::SetAxesColor(const QColor& colour)
{
    axesColor_ = colour;
    Changed();
}

void TChartPanel::SetGridColor(const QColor& colour)
{
    gridColor_ = colour;
    Changed();
}

void TChartPanel::SetMargins(int left, int right, int top, int bottom)
{
    model_.LeftMargin = left;
    model_.RightMargin = right;
    model_.TopMargin = top;
    model_.BottomMargin = bottom;
    Changed();
}

void TChartPanel::SetTitle(const QString& title)
{
    model_.Title = ToStd(title);
    Changed();
}

void TChartPanel::SetTitleAlignment(TTitleAlignment alignment)
{
    model_.TitleAlignment = alignment;
    Changed();
}

void TChartPanel::SetShowXYPos(bool show)
{
    model_.ShowXYPos = show;
    Changed();
}

void TChartPanel::SetShowXYPosPlace(TXYPosPlace place)
{
    model_.ShowXYPosPlace = place;
    Changed();
}

void TChartPanel::SetShowXPosFmt(const QString& format)
{
    model_.ShowXPosFmt = ToStd(format);
    Changed();
}

void TChartPanel::SetShowYPosFmt(const QString& format)
{
    model_.ShowYPosFmt = ToStd(format);
    Changed();
}

void TChartPanel::SetShowXScale(bool show)
{
    model_.ShowXScale = show;
    Changed();
}

void TChartPanel::SetShowYScale(bool show)
{
    model_.ShowYScale = show;
    Changed();
}

void TChartPanel::SetShowGridLines(bool show)
{
    showGridLines_ = show;
    Changed();
}

void TChartPanel::SetScaleXTicks(int ticks)
{
    model_.ScaleXTicks = ticks;
    Changed();
}

void TChartPanel::SetScaleYTicks(int ticks)
{
    model_.ScaleYTicks = ticks;
    Changed();
}

void TChartPanel::SetScaleXLabel(const QString& caption)
{
    model_.ScaleXLabel = ToStd(caption);
    Changed();
}

void TChartPanel::SetScaleYLabel(const QString& caption)
{
    model_.ScaleYLabel = ToStd(caption);
    Changed();
}

void TChartPanel::SetAxisType(TAxisType type)
{
    model_.AxisType = type;
    Changed();
}

void TChartPanel::SetScaleType(TScaleType type)
{
    model_.ScaleType = type;
    Changed();
}

void TChartPanel::SetFontLabels(const QFont& font)
{
    fontLabels_ = font;
    Changed();
}

void TChartPanel::SetFontXYPos(const QFont& font)
{
    fontXYPos_ = font;
    Changed();
}

void TChartPanel::SetScaleXFont(const QFont& font)
{
    scaleXFont_ = font;
    Changed();
}

void TChartPanel::SetScaleYFont(const QFont& font)
{
    scaleYFont_ = font;
    Changed();
}

// Unlike the setters, this schedules no repaint.
void TChartPanel::AutoScaleX(int maxTicks, double lowerLimit, double max, double min)
{
    model_.AutoScaleX(maxTicks, lowerLimit, max, min);
}

void TChartPanel::AutoScaleY(int maxTicks, double lowerLimit, double max, double min)
{
    model_.AutoScaleY(maxTicks, lowerLimit, max, min);
}

TChartLine& TChartPanel::AddLine(TChartColor colour, int markerKind, std::vector<TPixelOffset> polygon, int markerSize,
                                 const QImage& picture)
{
    int pictureIndex = -1;
    if (!picture.isNull()) {
        // The size before push_back is the index the new image gets.
        pictureIndex = static_cast<int>(pictures_.size());
        pictures_.push_back(picture);
        // A picture replaces the given marker size with the mean of its sides; a 16×24 image gives
        // 20.
        markerSize = (picture.width() + picture.height()) / 2;
    }
    return model_.AddLine(colour, markerKind, std::move(polygon), markerSize, pictureIndex);
}

TChartPoint& TChartPanel::AddPoint(double x, double y, int markerKind, TChartColor colour, int markerSize)
{
    return model_.AddPoint(x, y, markerKind, colour, markerSize);
}

void TChartPanel::ClearLines()
{
    model_.ClearLines();
    // pictures_ is filled only by AddLine here, so it is emptied with the lines.
    pictures_.clear();
}

void TChartPanel::ClearPoints() { model_.ClearPoints(); }

void TChartPanel::ClearAll()
{
    model_.ClearAll();
    pictures_.clear();
}

TPixel TChartPanel::ChartPixel(const QPoint& widgetPoint) const
{
    // Widget coordinates minus the bevel; widget point (10,5) is chart pixel (9,4). WidgetPoint is
    // the inverse.
    return {widgetPoint.x() - kBevel, widgetPoint.y() - kBevel};
}

QPoint TChartPanel::WidgetPoint(TPixel chartPixel) const { return {chartPixel.x + kBevel, chartPixel.y + kBevel}; }

QString TChartPanel::FormatXY(const QString& xFmt, const QString& yFmt) const
{
    return ToQ(model_.FormatXY(ToStd(xFmt), ToStd(yFmt)));
}

QString TChartPanel::ReadoutText() const
{
    // The readout is laid out with the readout font; no readout gives an empty string.
    const std::optional<TPlacedText> readout = model_.Readout(Measure(fontXYPos_));
    return readout ? ToQ(readout->text) : QString();
}

// --- painting ----------------------------------------------------------------

void TChartPanel::Paint(QPainter& painter, bool withBevel) const
{
    const int w = width();
    const int h = height();
    // save/restore keeps the translation and render hints from leaking into the caller's painter.
    painter.save();
    painter.fillRect(QRect(0, 0, w, h), palette().color(QPalette::Window));
    // Dark top and left edges with light bottom and right ones give the sunken edge; exports pass
    // false and omit it.
    if (withBevel) {
        painter.setPen(palette().color(QPalette::Dark));
        painter.drawLine(0, 0, w - 1, 0);
        painter.drawLine(0, 0, 0, h - 1);
        painter.setPen(palette().color(QPalette::Light));
        painter.drawLine(w - 1, 1, w - 1, h - 1);
        painter.drawLine(1, h - 1, w - 1, h - 1);
    }
    // From here on everything is in model coordinates. Exports are shifted too, so their layout
    // matches the screen.
    painter.translate(kBevel, kBevel);

    const TChartRect plot = model_.PlotRect();
    const QRect plotRect = ToQRect(plot);
    // gridColor_ is the plot background; the grid lines themselves use the fixed
    // chart_colors::GridLines.
    painter.fillRect(plotRect, gridColor_);

    // Scales: grid lines, then their labels.
    const TScaleLayout xScale = model_.XScale(Measure(scaleXFont_));
    const TScaleLayout yScale = model_.YScale(Measure(scaleYFont_));
    // Grid lines come first, so labels, axes and data lines are drawn over them.
    if (showGridLines_) {
        painter.setPen(QPen(ToQColor(chart_colors::GridLines), 1));
        for (const int x : xScale.gridLines)
            painter.drawLine(x, plot.Top, x, plot.Bottom);
        for (const int y : yScale.gridLines)
            painter.drawLine(plot.Left, y, plot.Right, y);
    }
    // The axes colour is used for the scale labels and for the axis lines below.
    painter.setPen(axesColor_);
    painter.setFont(scaleXFont_);
    for (const TPlacedText& label : xScale.labels)
        DrawText(painter, label);
    painter.setFont(scaleYFont_);
    for (const TPlacedText& label : yScale.labels)
        DrawText(painter, label);

    // Axis lines.
    switch (model_.AxisType) {
    // Axes cross at the plot's centre; a plot with Left 40 and width 200 gives cx 140.
    case TAxisType::xtCent0: {
        const int cx = plot.Left + plot.Width() / 2;
        const int cy = plot.Top + plot.Height() / 2;
        painter.drawLine(cx, plot.Top, cx, plot.Bottom);
        painter.drawLine(plot.Left, cy, plot.Right, cy);
        break;
    }
    // xtQuad1 puts the vertical axis at the left and xtQuad2 puts it at the right; both put the
    // horizontal axis at the bottom.
    case TAxisType::xtQuad1:
        painter.drawLine(plot.Left, plot.Top, plot.Left, plot.Bottom);
        painter.drawLine(plot.Left, plot.Bottom, plot.Right, plot.Bottom);
        break;
    case TAxisType::xtQuad2:
        painter.drawLine(plot.Right, plot.Top, plot.Right, plot.Bottom);
        painter.drawLine(plot.Left, plot.Bottom, plot.Right, plot.Bottom);
        break;
    case TAxisType::xtNone: break;
    }

    // Title and axis captions.
    painter.setFont(font());
    // The title is measured with the same widget font it is drawn in.
    if (const auto title = model_.TitleText(Measure(font())))
        DrawText(painter, *title);
    painter.setFont(scaleXFont_);
    if (const auto caption = model_.XCaption(Measure(scaleXFont_)))
        DrawText(painter, *caption);
    painter.setFont(scaleYFont_);
    // The origin moves to the caption rectangle's bottom-left and turns −90°, so the text reads
    // upward. Width and height are swapped because the rotated x axis runs along the rectangle's
    // height.
    if (const auto caption = model_.YCaption(Measure(scaleYFont_))) {
        painter.save();
        painter.translate(caption->rect.Left, caption->rect.Bottom);
        painter.rotate(-90);
        painter.drawText(QRect(0, 0, caption->rect.Height(), caption->rect.Width()),
                         Qt::AlignLeft | Qt::AlignVCenter | Qt::TextDontClip, ToQ(caption->text));
        painter.restore();
    }

    // The readout of the mouse position.
    painter.setFont(fontXYPos_);
    if (const auto readout = model_.Readout(Measure(fontXYPos_)))
        DrawText(painter, *readout);

    // Free points, then the lines with their captions.
    painter.setRenderHint(QPainter::Antialiasing, true);
    // Free points are drawn before the lines, so lines and their captions lie over them.
    for (const TChartPoint& point : model_.Points())
        PaintPoint(painter, point);
    // A caption is compared only with the last caption drawn, not with every earlier one; a
    // skipped caption does not become the new comparison.
    std::optional<TChartRect> previousCaption;
    const TTextMeasure labels = Measure(fontLabels_);
    for (const TChartLine& line : model_.Lines()) {
        PaintLine(painter, line);
        const std::optional<TPlacedText> caption = model_.LineCaption(line, labels);
        if (!caption || (previousCaption && caption->rect.Overlaps(*previousCaption)))
            continue;
        // Antialiasing is off for the caption box and text so they stay crisp, and back on for the
        // next line.
        painter.setRenderHint(QPainter::Antialiasing, false);
        // The plot-coloured box hides whatever the caption lies over.
        painter.fillRect(ToQRect(caption->rect), gridColor_);
        painter.setFont(fontLabels_);
        painter.setPen(ToQColor(line.Colour));
        DrawText(painter, *caption);
        painter.setRenderHint(QPainter::Antialiasing, true);
        previousCaption = caption->rect;
    }
    painter.restore();
}

void TChartPanel::PaintPoint(QPainter& painter, const TChartPoint& point) const
{
    // A point outside the model's range is skipped entirely, together with its label.
    if (!model_.InRange(point.X, point.Y))
        return;
    // Selection is by identity: the model's selected point must be this very object.
    const bool selected = model_.Selected() == &point;
    const TPixel at = model_.WorldToPixel(point.X, point.Y);
    const int r = point.MarkerRadius();
    painter.setPen(Pen(selected ? point.SelPenColor : point.PenColor, point.PenWidth, point.PenStyle));
    painter.setBrush(ToQColor(selected ? point.SelBrushColor : point.BrushColor));
    switch (point.MarkerKind) {
    case mkPicture:
        // The index is checked against pictures_ so that an index with no image draws nothing.
        if (point.PictureIndex >= 0 && point.PictureIndex < static_cast<int>(pictures_.size())) {
            const QImage& picture = pictures_[static_cast<size_t>(point.PictureIndex)];
            // The picture is centred on the point.
            painter.drawImage(QPoint(at.x - picture.width() / 2, at.y - picture.height() / 2), picture);
        }
        break;
    // Circle and square are offset by half a pixel to sit on the pixel's centre.
    case mkCircle: painter.drawEllipse(QPointF(at.x + 0.5, at.y + 0.5), r, r); break;
    case mkSquare: painter.drawRect(QRectF(at.x + 0.5 - r, at.y + 0.5 - r, 2 * r, 2 * r)); break;
    case mkPolygon: {
        QPolygon polygon;
        for (const TPixelOffset& offset : point.Polygon)
            polygon << QPoint(at.x + offset.dx, at.y + offset.dy);
        painter.drawPolygon(polygon);
        break;
    }
    // A crosshair spans the whole plot through the point.
    case mkCrossHair: {
        const TChartRect plot = model_.PlotRect();
        painter.drawLine(at.x, plot.Top, at.x, plot.Bottom);
        painter.drawLine(plot.Left, at.y, plot.Right, at.y);
        break;
    }
    default: break;
    }
    // The brush is reset so the path drawn in PaintLine is not filled.
    painter.setBrush(Qt::NoBrush);
    // The label gets a plot-coloured box and is written in the normal pen colour, even when the
    // point is selected.
    if (const auto label = model_.PointLabel(point, Measure(fontLabels_))) {
        painter.fillRect(ToQRect(label->rect), gridColor_);
        painter.setFont(fontLabels_);
        painter.setPen(ToQColor(point.PenColor));
        painter.drawText(ToQRect(label->rect), Qt::AlignCenter | Qt::TextDontClip, ToQ(label->text));
    }
}

void TChartPanel::PaintLine(QPainter& painter, const TChartLine& line) const
{
    // The line's own points are drawn before its stroke, so the stroke lies over their markers.
    for (const TChartPoint& point : line.Points())
        PaintPoint(painter, point);
    const std::vector<TSegment> segments = model_.LineSegments(line);
    // A Clear line still shows its points.
    if (segments.empty() || line.PenStyle == TChartPenStyle::Clear)
        return;
    // Segments end at the edge of the plot.
    painter.save();
    // The clip reaches one pixel past the plot rectangle's right and bottom, so strokes lying on
    // its far edge are kept.
    painter.setClipRect(ToQRect(model_.PlotRect()).adjusted(0, 0, 1, 1));
    painter.setPen(Pen(line.Colour, line.PenWidth, line.PenStyle));
    // Width 1 or 3 gives 0.5 and width 2 gives 0, keeping straight strokes sharp.
    const qreal c = Centre(line.PenWidth);
    // With mkNone, segments are joined into one path, so dash patterns run on across the joins and
    // the joins are rounded. Otherwise each segment is stroked on its own.
    if (line.SegmentMode == mkNone) {
        QPainterPath path;
        std::optional<TPixel> last;
        for (const TSegment& s : segments) {
            // A new subpath starts whenever a segment does not begin where the previous one ended.
            if (!last || !(*last == s.a))
                path.moveTo(s.a.x + c, s.a.y + c);
            path.lineTo(s.b.x + c, s.b.y + c);
            last = s.b;
        }
        painter.drawPath(path);
    } else {
        for (const TSegment& s : segments)
            painter.drawLine(QPointF(s.a.x + c, s.a.y + c), QPointF(s.b.x + c, s.b.y + c));
    }
    painter.restore();
}

void TChartPanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Only the screen paint gets the bevel.
    Paint(painter, true);
}

void TChartPanel::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The model size is kept at the widget size minus the bevel.
    model_.SetSize(width() - 2 * kBevel, height() - 2 * kBevel);
}

// --- pictures ------------------------------------------------------------------

QImage TChartPanel::ToImage(qreal pixelRatio) const
{
    // A non-positive ratio means the screen's own ratio.
    if (pixelRatio <= 0)
        pixelRatio = devicePixelRatioF();
    // The image is sized in device pixels (250×200 at ratio 2 gives 500×400); setting the ratio
    // lets Paint keep working in widget units.
    QImage image(size() * pixelRatio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(pixelRatio);
    image.fill(palette().color(QPalette::Window));
    QPainter painter(&image);
    Paint(painter, false);
    return image;
}

QByteArray TChartPanel::ToSvg() const
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    // Size and view box are both in widget units, so the SVG matches the widget's layout.
    svg.setSize(size());
    svg.setViewBox(QRect(QPoint(0, 0), size()));
    svg.setTitle(ToQ(model_.Title));
    svg.setDescription(QStringLiteral("Chart drawn by Pelkaron"));
    QPainter painter(&svg);
    Paint(painter, false);
    // Ending the painter makes the generator finish the SVG before the buffer is read.
    painter.end();
    return buffer.data();
}

void TChartPanel::CopyToClipboard() const { QApplication::clipboard()->setImage(ToImage()); }

bool TChartPanel::SaveChartAs(const QString& path)
{
    QByteArray bytes;
    // Only an "svg" suffix, in any case, gives SVG; every other path gets PNG bytes, "chart.jpg"
    // included.
    if (QFileInfo(path).suffix().compare(QStringLiteral("svg"), Qt::CaseInsensitive) == 0) {
        bytes = ToSvg();
    } else {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        ToImage().save(&buffer, "PNG");
    }
    try {
        // A failed write is reported through ShowMessage and gives false instead of throwing.
        WriteFileAtomic(ToStd(path), std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
        return true;
    } catch (const EFileWriteError& e) {
        ShowMessage(ToQ(e.what()));
        return false;
    }
}

void TChartPanel::SaveChartAsDialog()
{
    const QString png = QStringLiteral("PNG picture (*.png)");
    const QString svg = QStringLiteral("SVG drawing (*.svg)");
    // The PNG filter is preselected, and the dialog writes the chosen filter back here.
    QString filter = png;
    QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Save Chart As"), QString(),
                                                png + QStringLiteral(";;") + svg, &filter);
    if (path.isEmpty())
        return;
    // An extension is added only when the path has no suffix. "chart" with the SVG filter becomes
    // "chart.svg"; "chart.v2" is kept as typed and saved as PNG.
    if (QFileInfo(path).suffix().isEmpty())
        path += filter == svg ? QStringLiteral(".svg") : QStringLiteral(".png");
    SaveChartAs(path);
}

void TChartPanel::ShowMessage(const QString& text) const
{
    // sink_ receives the message when set; otherwise it goes to a message box.
    if (sink_)
        sink_->ShowMessage(ToStd(text));
    else
        TMessageBoxSink().ShowMessage(ToStd(text));
}

// --- mouse ---------------------------------------------------------------------

void TChartPanel::mousePressEvent(QMouseEvent* event)
{
    // Only the left button reaches the model; other buttons go to the base handling.
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    const TPixel at = ChartPixel(event->position().toPoint());
    // A repaint happens only when the model reports a change.
    if (model_.MouseDown(at.x, at.y))
        update();
}

void TChartPanel::mouseMoveEvent(QMouseEvent* event)
{
    const TPixel at = ChartPixel(event->position().toPoint());
    const Qt::KeyboardModifiers shift = event->modifiers();
    // Without OnAllowPointMove every move is allowed; with it, the move depends on the keyboard
    // modifiers and the candidate pixel.
    const TChartModel::TMove move = model_.MouseMove(
        at.x, at.y, [&](int x, int y) { return !OnAllowPointMove || OnAllowPointMove(shift, x, y); });
    // The cursor is left alone during a drag, so it does not flicker while a point is dragged.
    if (!model_.Dragging())
        setCursor(model_.PointAt(at.x, at.y) ? Qt::PointingHandCursor : Qt::ArrowCursor);
    if (move == TChartModel::TMove::Moved)
        emit pointMoved(model_.Selected());
    // A readout follows the mouse, so while it is shown every move repaints.
    if (move == TChartModel::TMove::Moved || model_.ShowXYPos)
        update();
    // Sent on every move with the model's current mouse position.
    emit mouseMoved(model_.MouseX(), model_.MouseY());
}

void TChartPanel::mouseReleaseEvent(QMouseEvent* event)
{
    // Ends any drag in the model.
    model_.MouseUp();
    setCursor(Qt::ArrowCursor);
    QWidget::mouseReleaseEvent(event);
}

void TChartPanel::mouseDoubleClickEvent(QMouseEvent* event)
{
    emit doubleClicked();
    QWidget::mouseDoubleClickEvent(event);
}

void TChartPanel::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu menu(this);
    // With this as context, each action's lambda is dropped if the panel is destroyed.
    menu.addAction(QStringLiteral("&Copy"), this, [this] { CopyToClipboard(); });
    menu.addAction(QStringLiteral("Save Chart &As..."), this, [this] { SaveChartAsDialog(); });
    menu.exec(event->globalPos());
}

} // namespace pelkaron
