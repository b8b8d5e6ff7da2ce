/*
 * Runs a small dialog of three tick boxes choosing the optional report tables. The boxes start
 * from TReportOptions loaded from the user store in the constructor. Settings() reads the boxes
 * back into a TReportOptions. Nothing is stored until done, which saves the options and the
 * placement on every way of closing. Reset only unticks the boxes on screen.
 */
#include "app/RepSettingsForm.h"

#include "base/FileUtil.h"
#include "util/AppContext.h"
#include "util/FormPlacement.h"

#include <QAction>
#include <QCheckBox>
#include <QToolBar>
#include <QVBoxLayout>

namespace pelkaron {

namespace {

// Section name for both the options' placement and the dialog's object name.
const char* const kFormName = "RepSettingsForm";

} // namespace

TRepSettingsForm::TRepSettingsForm(TAppContext& context, QWidget* parent) : QDialog(parent), context_(context)
{
    setObjectName(QString::fromLatin1(kFormName));
    setWindowTitle(QStringLiteral("Report Settings"));
    setProperty("helpPage", QStringLiteral("reports.html"));
    setSizeGripEnabled(true);

    ToolBar = new QToolBar(this);
    ToolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    ResetAction = ToolBar->addAction(QStringLiteral("Reset"));
    ResetAction->setToolTip(QStringLiteral("Untick all three tables"));
    CloseAction = ToolBar->addAction(QStringLiteral("Close"));
    CBShowHeatRej = new QCheckBox(QStringLiteral("Show Heat Rejection table"), this);
    CBShowTc = new QCheckBox(QStringLiteral("Show Condensing Temperature table"), this);
    CBShowComp = new QCheckBox(QStringLiteral("Show Compressor table"), this);

    auto* boxes = new QVBoxLayout;
    boxes->setContentsMargins(12, 8, 12, 12);
    boxes->addWidget(CBShowHeatRej);
    boxes->addWidget(CBShowTc);
    boxes->addWidget(CBShowComp);
    boxes->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(ToolBar);
    layout->addLayout(boxes, 1);

    connect(ResetAction, &QAction::triggered, this, [this] {
        for (QCheckBox* box : {CBShowHeatRej, CBShowTc, CBShowComp})
            box->setChecked(false);
    });
    // Close accepts the dialog; done saves the same way whatever the result.
    connect(CloseAction, &QAction::triggered, this, &QDialog::accept);

    TReportOptions s;
    // Options come from the user store; each box mirrors one flag.
    s.Load(context_.UserStore());
    CBShowHeatRej->setChecked(s.showHeatRej);
    CBShowTc->setChecked(s.showTc);
    CBShowComp->setChecked(s.showComp);
    resize(280, 140);
    // Runs after resize so a stored placement overrides the default size.
    RestoreFormPlacement(*this, context_.UserStore(), kFormName, false, true);
}

TRepSettingsForm::~TRepSettingsForm() = default;

// Builds fresh options from the boxes alone, so it reflects unsaved ticks, including a Reset.
TReportOptions TRepSettingsForm::Settings() const
{
    TReportOptions s;
    s.showHeatRej = CBShowHeatRej->isChecked();
    s.showTc = CBShowTc->isChecked();
    s.showComp = CBShowComp->isChecked();
    return s;
}

void TRepSettingsForm::done(int result)
{
    // Options are saved before the placement, so if Save throws, the placement is not written.
    try {
        TSettingsStore user = context_.UserStore();
        Settings().Save(user);
        SaveFormPlacement(*this, user, kFormName);
    } catch (const EFileWriteError& e) {
        context_.Messages().ShowMessage(e.what()); // the choices hold for this session only
    }
    QDialog::done(result);
}

} // namespace pelkaron
