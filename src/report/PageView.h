#pragma once
// TPageView: the preview's page, drawn at the zoom's size, with the shown
// stops as dashed guide lines the user drags (horizontal-split cursor over
// a vertical guide, vertical-split over a horizontal one).

#include "output/ReportLayout.h"

#include <QImage>
#include <QWidget>

#include <array>
#include <functional>

namespace pelkaron {

class TPageView : public QWidget {
    Q_OBJECT
public:
    explicit TPageView(QWidget* parent = nullptr);

    /// The page and how it is scaled (view pixels per page pixel).
    void SetPage(const QImage& page, double scale);
    /// The guides: geometry of the page, which stops are shown, on or off.
    void SetGuides(const TPageGeometry& geometry, const std::array<bool, kStopCount>& shown, bool on);
    /// Called when a guide was released at a page pixel position.
    std::function<void(int stop, double px)> onStopMoved;

    /// The stop whose guide lies within 5 view pixels of pos, or -1.
    int GuideAt(QPointF pos) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    double GuidePos(int stop) const; // view pixels
    QImage page_;
    double scale_ = 1.0;
    TPageGeometry geom_;
    std::array<bool, kStopCount> shown_{};
    bool on_ = false;
    int dragging_ = -1;
    double dragPos_ = 0; // page pixels
};

} // namespace pelkaron
