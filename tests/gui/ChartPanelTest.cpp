// The chart panel: its readout, dragging points with the permission of its
// owner, its picture on screen and on the clipboard, and saving it as PNG and SVG.

#include "report/ChartPanel.h"

#include "base/Messages.h"

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

#include <memory>

using namespace pelkaron;

namespace {

// Builds a mouse event at a point in the widget's own coordinates, with the global point taken
// from mapToGlobal, and delivers it with sendEvent, so the panel handles it before Send returns
// and the test can check the result at once.
void Send(QWidget& widget, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, QPointF(at), widget.mapToGlobal(QPointF(at)), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(&widget, &event);
}

// The helpers differ only in button and buttons: Press and Release name the left button as the
// cause, with it held before the release and not held after it; Drag holds it with no cause; Hover
// holds nothing.
void Press(QWidget& w, QPoint at) { Send(w, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton); }
void Drag(QWidget& w, QPoint at) { Send(w, QEvent::MouseMove, at, Qt::NoButton, Qt::LeftButton); }
void Hover(QWidget& w, QPoint at) { Send(w, QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton); }
void Release(QWidget& w, QPoint at) { Send(w, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton); }

} // namespace

class ChartPanelTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        // 402 x 302 with its one-pixel edge: the chart is 400 x 300 and its
        // plot 40..380 x 25..260, ten pixels to a unit on both axes.
        panel = std::make_unique<TChartPanel>();
        panel->resize(402, 302);
        panel->SetMessageSink(&messages);
        // The plot's 340 by 235 pixels over the ranges 34 and 23.5 give the ten pixels a unit:
        // chart pixel (210, 160) reads x = (210 - 40) / 10 = 17 and y = (260 - 160) / 10 = 10.
        panel->SetRanges(23.5, 0, 34, 0);
        panel->SetShowXPosFmt(QStringLiteral("%0.1f"));
        panel->SetShowYPosFmt(QStringLiteral("%0.1f"));
        panel->SetTitle(QStringLiteral("Two lines"));
        panel->SetScaleXLabel(QStringLiteral("Position"));
        panel->SetScaleYLabel(QStringLiteral("Temperature"));
        TChartLine& flat = panel->AddLine(chart_colors::Red);
        flat.AddPoint(0, 5);
        flat.AddPoint(34, 5);
        TChartLine& marked = panel->AddLine(chart_colors::Navy, mkCircle, {}, 8);
        marked.AddPoint(10, 10);
        marked.AddPoint(30, 20);
        panel->show();
        // Grabbing and mouse mapping need a shown, exposed window.
        QVERIFY(QTest::qWaitForWindowExposed(panel.get()));
    }

    // Every test slot gets a new panel from init, so no test sees another's callback, lines or
    // drag state.
    void cleanup() { panel.reset(); }

    void readoutFollowsTheMouseInDataUnits()
    {
        Hover(*panel, panel->WidgetPoint({210, 160}));
        QCOMPARE(panel->ReadoutText(), QStringLiteral("[17.0, 10.0]"));
        QCOMPARE(panel->MouseX(), 17.0);
        QCOMPARE(panel->FormatXY(QString(), QStringLiteral("%0.2f")), QStringLiteral("17.0, 10.00"));
        // x = (390 - 40) / 10 = 35, beyond the range's 34, so the readout is empty.
        Hover(*panel, panel->WidgetPoint({390, 160})); // right of the plot, outside the range
        QCOMPARE(panel->ReadoutText(), QString());
        panel->SetShowXYPos(false);
        Hover(*panel, panel->WidgetPoint({210, 160}));
        QCOMPARE(panel->ReadoutText(), QString());
    }

    void anAllowedPointMovesWithTheMouse()
    {
        std::vector<QPoint> asked;
        // The callback receives chart pixels, not widget pixels: asked[0] is the (250, 110) handed
        // to WidgetPoint, without the one-pixel edge.
        panel->OnAllowPointMove = [&](Qt::KeyboardModifiers, int x, int y) {
            asked.emplace_back(x, y);
            return true;
        };
        QSignalSpy moved(panel.get(), &TChartPanel::pointMoved);
        const TChartPoint& point = panel->Model().Lines()[1].Points()[0];
        // The press lands two pixels from the marker and still picks it. The drag to (250, 110)
        // gives x = (250 - 40) / 10 = 21 and y = (260 - 110) / 10 = 15, and only that move asks
        // the callback.
        Press(*panel, panel->WidgetPoint({142, 158})); // (10, 10) is at 140, 160
        QVERIFY(panel->Model().Dragging());
        Drag(*panel, panel->WidgetPoint({250, 110}));
        Release(*panel, panel->WidgetPoint({250, 110}));
        QCOMPARE(point.X, 21.0);
        QCOMPARE(point.Y, 15.0);
        QCOMPARE(moved.count(), 1);
        QCOMPARE(asked.size(), size_t(1));
        QCOMPARE(asked[0], QPoint(250, 110));
        QVERIFY(!panel->Model().Dragging());
    }

    void aRefusedPointStaysAndTheDraggingEnds()
    {
        // Moves are allowed only left of chart x 200. The move to 190 puts the point at (190 - 40)
        // / 10 = 15; the move to 250 is refused, the point stays at 15 and the drag ends. The
        // later move to 180 would have been allowed, but nothing moves any more.
        panel->OnAllowPointMove = [](Qt::KeyboardModifiers, int x, int) { return x < 200; };
        const TChartPoint& point = panel->Model().Lines()[1].Points()[0];
        Press(*panel, panel->WidgetPoint({140, 160}));
        Drag(*panel, panel->WidgetPoint({190, 160})); // allowed
        QCOMPARE(point.X, 15.0);
        Drag(*panel, panel->WidgetPoint({250, 160})); // refused
        QCOMPARE(point.X, 15.0);
        QVERIFY(!panel->Model().Dragging());
        Drag(*panel, panel->WidgetPoint({180, 160})); // no longer dragging
        QCOMPARE(point.X, 15.0);
        Release(*panel, panel->WidgetPoint({180, 160}));

        // A point without a marker, and a press beside every point, move nothing.
        Press(*panel, panel->WidgetPoint({40, 210}));
        // (40, 210) is the flat line's unmarked point (0, 5).
        QVERIFY(!panel->Model().Dragging());
    }

    void theWidgetDrawsItsLinesInTheirOwnColours()
    {
        const QImage shot = panel->grab().toImage();
        // The grab is in device pixels, so its size over the ratio is the widget's size.
        QCOMPARE(shot.size() / shot.devicePixelRatio(), panel->size());
        const QPoint onFlat = panel->WidgetPoint({100, 210}); // y = 5 lies at 210
        QCOMPARE(QColor(shot.pixel(onFlat)), QColor(Qt::red));
        // (100, 100) is (6, 16) in data, away from both lines.
        QCOMPARE(QColor(shot.pixel(panel->WidgetPoint({100, 100}))), QColor(Qt::white)); // plot background
    }

    void copiesItsPictureToTheClipboard()
    {
        panel->CopyToClipboard();
        const QImage copied = QApplication::clipboard()->image();
        // The clipboard holds the picture in device pixels, the widget's size times its pixel
        // ratio.
        QCOMPARE(copied.size(), panel->size() * panel->devicePixelRatioF());
    }

    void savesAsPngAndSvg()
    {
        QTemporaryDir dir;
        const QString png = dir.filePath(QStringLiteral("chart.png"));
        QVERIFY(panel->SaveChartAs(png));
        QImage back(png);
        QCOMPARE(back.size(), panel->size() * panel->devicePixelRatioF());
        QCOMPARE(QColor(back.pixel(panel->WidgetPoint({100, 210}))), QColor(Qt::red));

        // The upper-case suffix still gives SVG: the loop takes the first start element as the
        // root and counts every text element.
        const QString svg = dir.filePath(QStringLiteral("chart.SVG"));
        QVERIFY(panel->SaveChartAs(svg));
        QFile file(svg);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QXmlStreamReader xml(&file);
        QString root;
        int texts = 0;
        while (!xml.atEnd()) {
            if (xml.readNext() == QXmlStreamReader::StartElement) {
                if (root.isEmpty())
                    root = xml.name().toString();
                if (xml.name() == QLatin1String("text"))
                    ++texts;
            }
        }
        QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
        QCOMPARE(root, QStringLiteral("svg"));
        QVERIFY(texts > 10); // tick labels, title and captions stay text
        QVERIFY(messages.messages.empty());

        // A failed save returns false and sends one message naming the path.
        QVERIFY(!panel->SaveChartAs(dir.filePath(QStringLiteral("no/such/folder/chart.png"))));
        QCOMPARE(messages.messages.size(), size_t(1));
        QVERIFY(QString::fromStdString(messages.messages[0]).contains(QStringLiteral("no/such/folder/chart.png")));
    }

    void drawsAtTheScreensPixelRatio()
    {
        // Drawn at ratio 2, the image is twice the widget's size, and chart pixel y = 210 covers
        // device rows 420 and 421.
        const QImage sharp = panel->ToImage(2.0);
        QCOMPARE(sharp.size(), panel->size() * 2);
        QCOMPARE(sharp.devicePixelRatio(), 2.0);
        // Two device pixels for the one-pixel line at y = 210, none beside it.
        const QPoint onFlat = panel->WidgetPoint({100, 210}) * 2;
        QCOMPARE(QColor(sharp.pixel(onFlat)), QColor(Qt::red));
        QCOMPARE(QColor(sharp.pixel(onFlat + QPoint(0, 1))), QColor(Qt::red));
        QCOMPARE(QColor(sharp.pixel(onFlat + QPoint(0, 2))), QColor(Qt::white));
    }

private:
    // Declared before panel, so it is destroyed after it: each panel holds its address as its
    // message sink.
    RecordingMessages messages;
    std::unique_ptr<TChartPanel> panel;
};

QTEST_MAIN(ChartPanelTest)
#include "ChartPanelTest.moc"
