#pragma once
// TAboutBox: the program's name, version and a short description. From the
// Help menu it is modal and carries the check box "Show this form on program
// bootup" (the splash flag, per-user store "Settings"/"SplashScreen"); at
// start-up the same box, drawn with "Loading..." instead of the check box, is
// the splash picture.

#include "persist/SettingsStore.h"
#include <QDialog>

#include <QPixmap>

class QCheckBox;
class QLabel;

namespace pelkaron {

class TAboutBox : public QDialog {
    Q_OBJECT
public:
    /// splash: the start-up form ("Loading...", no check box, no button).
    explicit TAboutBox(TSettingsStore store, bool splash = false, QWidget* parent = nullptr);

    /// The splash flag of store (default false).
    static bool SplashWanted(const TSettingsStore& store);
    /// The start-up picture.
    static QPixmap SplashPicture(const TSettingsStore& store);
    /// "0.1.0".
    static QString Version();

    QLabel* CommentLabel;
    QCheckBox* SplashCheckBox;

public slots:
    void done(int result) override;

private:
    TSettingsStore store_;
};

} // namespace pelkaron
