// The preview page with its draggable guides.

#include "report/PageView.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace pelkaron {

namespace {

constexpr double kGrab = 5.0; // view pixels

} // namespace

TPageView::TPageView(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("RepImage"));
    setMouseTracking(true);
    // paintEvent fills the whole rectangle, so Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TPageView::SetPage(const QImage& page, double scale)
{
    page_ = page;
    scale_ = scale;
    // At least 1 x 1, so a null page or a tiny scale still leaves a widget; a 800-pixel-wide page
    // at scale 0.5 gives 400.
    setFixedSize(std::max(1, qRound(page.width() * scale)), std::max(1, qRound(page.height() * scale)));
    update();
}

void TPageView::SetGuides(const TPageGeometry& geometry, const std::array<bool, kStopCount>& shown, bool on)
{
    geom_ = geometry;
    shown_ = shown;
    on_ = on;
    // New guides cancel any drag in progress.
    dragging_ = -1;
    update();
}

// The dragged stop is drawn from dragPos_ until release, the others from the geometry; multiplying
// by scale_ turns page pixels into view pixels.
double TPageView::GuidePos(int stop) const { return (dragging_ == stop ? dragPos_ : geom_.StopPixels(stop)) * scale_; }

int TPageView::GuideAt(QPointF pos) const
{
    if (!on_)
        return -1;
    for (int i = 0; i < kStopCount; ++i) {
        if (!shown_[i])
            break; // the search stops at the first hidden stop
        // A horizontal guide is matched on the mouse's y, a vertical one on its x.
        const double at = StopInfos()[i].horizontal ? pos.y() : pos.x();
        // Among guides within reach, the lowest stop index wins.
        if (std::abs(at - GuidePos(i)) <= kGrab)
            return i;
    }
    return -1;
}

void TPageView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Mid));
    if (page_.isNull())
        return;
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(rect(), page_);
    if (!on_)
        return;
    p.setPen(QPen(QColor(0, 90, 200), 1, Qt::DashLine));
    // Drawing ends at the first hidden stop, the same rule GuideAt follows.
    for (int i = 0; i < kStopCount && shown_[i]; ++i) {
        const double v = GuidePos(i);
        if (StopInfos()[i].horizontal)
            p.drawLine(QPointF(0, v), QPointF(width(), v));
        else
            p.drawLine(QPointF(v, 0), QPointF(v, height()));
    }
}

void TPageView::mousePressEvent(QMouseEvent* event)
{
    // Any button other than the left one cancels a drag.
    dragging_ = event->button() == Qt::LeftButton ? GuideAt(event->position()) : -1;
    if (dragging_ >= 0)
        dragPos_ = geom_.StopPixels(dragging_);
}

void TPageView::mouseMoveEvent(QMouseEvent* event)
{
    if (dragging_ < 0) {
        const int over = GuideAt(event->position());
        if (over < 0)
            unsetCursor();
        else
            setCursor(StopInfos()[over].horizontal ? Qt::SplitVCursor : Qt::SplitHCursor);
        return;
    }
    const TGuideLimits limits = GuideLimits(geom_, shown_, dragging_);
    // The mouse position is divided by scale_ to give page pixels, the unit of dragPos_.
    const double at = (StopInfos()[dragging_].horizontal ? event->position().y() : event->position().x()) / scale_;
    // At a limit the guide stays 5 pixels inside it.
    dragPos_ = std::clamp(at, limits.lo + kGrab, limits.hi - kGrab);
    update();
}

void TPageView::mouseReleaseEvent(QMouseEvent*)
{
    if (dragging_ < 0)
        return;
    const int stop = dragging_;
    dragging_ = -1;
    unsetCursor();
    // Once dragging_ is reset, GuidePos reads geom_ again, so the guide keeps its new place only
    // when new geometry comes back through SetGuides.
    if (onStopMoved)
        onStopMoved(stop, dragPos_);
}

} // namespace pelkaron
