/*
 * Builds the about box. It serves two roles: the modal Help dialog, and the start-up splash
 * picture when rendered off-screen. The splash flag is read from the settings store to set the
 * check box, and done writes it back only when the box is visible and its state differs from the
 * stored value. The version comes from PELKARON_VERSION, which the build can define. Mark paints
 * the program's mark at any pixel size for the box's left column.
 */
#include "util/AboutBox.h"

#include "base/FileUtil.h"
#include "persist/SettingsStore.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#ifndef PELKARON_VERSION
// Applies only when the build does not define the macro.
#define PELKARON_VERSION "0.1.0"
#endif

namespace pelkaron {

namespace {

// SplashWanted and done both use this section/key pair, so the value read and the value written
// are the same setting.
const char* const kSection = "Settings";
const char* const kKey = "SplashScreen";

/// The program's mark: a condenser coil's fins over the unit's blue.
QPixmap Mark(int size)
{
    // Every coordinate is a fraction of size, so the mark scales. At 72 the corner radius is 9 and
    // the fin pen is 2.25 wide.
    QPixmap picture(size, size);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(0x1f, 0x3f, 0x6f));
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(QRectF(0, 0, size, size), size / 8.0, size / 8.0);
    p.setPen(QPen(QColor(0xd8, 0xe4, 0xf0), size / 32.0));
    for (int i = 1; i < 8; ++i) {
        // Seven vertical fins, with i running from 1 to 7. At size 72 they fall between about x =
        // 15.5 (i = 1) and x = 56.5 (i = 7).
        const double x = size * (0.12 + 0.76 * i / 8.0);
        p.drawLine(QPointF(x, size * 0.18), QPointF(x, size * 0.82));
    }
    // The three round-capped horizontal lines are drawn after the fins, so they lie on top of
    // them.
    p.setPen(QPen(QColor(0xf0, 0xa0, 0x30), size / 14.0, Qt::SolidLine, Qt::RoundCap));
    for (double y : {0.32, 0.5, 0.68})
        p.drawLine(QPointF(size * 0.14, size * y), QPointF(size * 0.86, size * y));
    return picture;
}

} // namespace

QString TAboutBox::Version() { return QStringLiteral(PELKARON_VERSION); }

// Gives false when the key is missing.
bool TAboutBox::SplashWanted(const TSettingsStore& store) { return store.ReadBool(kSection, kKey, false); }

// The store is kept by value so that done can still write the flag after the constructor returns.
TAboutBox::TAboutBox(TSettingsStore store, bool splash, QWidget* parent) : QDialog(parent), store_(std::move(store))
{
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(QStringLiteral("About Pelkaron"));
    setProperty("helpPage", QStringLiteral("index.html"));

    auto* mark = new QLabel(this);
    mark->setPixmap(Mark(72));
    auto* name = new QLabel(QStringLiteral("<span style='font-size:20pt; font-weight:bold; color:#1f3f6f'>"
                                           "Pelkaron</span>"),
                            this);
    auto* version = new QLabel(QStringLiteral("Version %1").arg(Version()), this);
    auto* description = new QLabel(
        QStringLiteral("Ranges of air-cooled condensing units: every model's compressor and fin-and-tube "
                       "condenser coil in balance over a grid of evaporating and ambient temperatures, with "
                       "capacity, power, heat rejection, condensing temperature and the compressor's "
                       "envelope."),
        this);
    description->setWordWrap(true);
    auto* maker = new QLabel(QStringLiteral("Dorvaquinex. The data shipped with the program is sample data."), this);
    maker->setWordWrap(true);
    CommentLabel = new QLabel(QStringLiteral("Loading..."), this);
    SplashCheckBox = new QCheckBox(QStringLiteral("Show this form on program bootup"), this);
    // The check box starts at the stored flag; done compares against that flag to tell whether the
    // user changed it.
    SplashCheckBox->setChecked(SplashWanted(store_));
    auto* okButton = new QPushButton(QStringLiteral("OK"), this);
    okButton->setDefault(true);
    connect(okButton, &QPushButton::clicked, this, &QDialog::accept);

    auto* text = new QVBoxLayout;
    text->addWidget(name);
    text->addWidget(version);
    text->addSpacing(6);
    text->addWidget(description);
    text->addWidget(maker);
    text->addStretch();
    auto* top = new QHBoxLayout;
    top->addWidget(mark, 0, Qt::AlignTop);
    top->addSpacing(10);
    top->addLayout(text, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(CommentLabel);
    bottom->addWidget(SplashCheckBox);
    bottom->addStretch();
    bottom->addWidget(okButton);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 12);
    layout->addLayout(top, 1);
    layout->addLayout(bottom);

    // In splash mode only "Loading..." shows. As a dialog, only the check box and the OK button
    // show.
    CommentLabel->setVisible(splash);
    SplashCheckBox->setVisible(!splash);
    okButton->setVisible(!splash);
    // Wrapped labels get the height their text needs at the box's width.
    constexpr int kTextWidth = 320;
    for (QLabel* l : {description, maker}) {
        l->setFixedWidth(kTextWidth);
        l->setMinimumHeight(l->heightForWidth(kTextWidth));
    }
    // The dialog takes its layout's size hint and cannot be resized. SplashPicture relies on this
    // when it calls adjustSize.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

QPixmap TAboutBox::SplashPicture(const TSettingsStore& store)
{
    // Built with splash set, so the picture shows "Loading..." and has no check box or button.
    TAboutBox box(store, true);
    // Lets the box lay out and render without ever appearing on screen.
    box.setAttribute(Qt::WA_DontShowOnScreen);
    box.adjustSize();
    QPixmap picture(box.size());
    // Filling with the window colour first gives the picture a background wherever render paints
    // nothing.
    picture.fill(box.palette().color(QPalette::Window));
    box.render(&picture);
    QPainter frame(&picture);
    frame.setPen(QColor(0x1f, 0x3f, 0x6f));
    // The rectangle is shrunk by one pixel so that the frame's right and bottom edges fall inside
    // the pixmap.
    frame.drawRect(picture.rect().adjusted(0, 0, -1, -1));
    return picture;
}

void TAboutBox::done(int result)
{
    // isVisibleTo is false in splash mode, so the splash box never writes. The comparison skips
    // the write when nothing changed.
    if (SplashCheckBox->isVisibleTo(this) && SplashCheckBox->isChecked() != SplashWanted(store_)) {
        try {
            store_.WriteBool(kSection, kKey, SplashCheckBox->isChecked());
        } catch (const EFileWriteError&) {
            // The splash flag is not worth interrupting the user for.
        }
    }
    // Closes the dialog with the given result, after the flag was handled, whether the box was
    // accepted or rejected.
    QDialog::done(result);
}

} // namespace pelkaron
