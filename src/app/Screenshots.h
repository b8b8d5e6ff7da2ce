#pragma once
// The program's visual check: every window of the program, made ready with
// sample data, drawn into DIR/<objectName>.png. Each window adds one entry to
// the table in Screenshots.cpp.

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class QWidget;

namespace pelkaron {

class TAppContext;

/// Takes the pictures of one screenshot run.
class TShotWriter {
public:
    explicit TShotWriter(QString dir);

    /// Shows `window` if it is hidden, lets it lay itself out and draw, and
    /// saves it as <name>.png (name: the window's object name when empty).
    /// A picture that cannot be drawn or saved is recorded as a failure.
    void Shoot(QWidget& window, const QString& name = {});

    /// Records a failure of an entry ("DataChart: no sample profile").
    void Fail(const QString& what) { failures_ << what; }

    /// The range the main window's pictures show.
    const QString& RangeFile() const { return rangeFile_; }
    void SetRangeFile(const QString& path) { rangeFile_ = path; }

    const QStringList& Failures() const { return failures_; }
    const QStringList& Written() const { return written_; }

private:
    QString dir_;
    QStringList failures_;
    QStringList written_;
    QString rangeFile_;
};

/// One entry of the table: makes its windows ready with sample data and
/// shoots each of them; the windows are gone when it returns.
using TScreenshotEntry = std::function<void(TAppContext&, TShotWriter&)>;

/// The table of every window's pictures.
const std::vector<TScreenshotEntry>& ScreenshotTable();

/// Runs every entry of the table into dir (the main window showing rangeFile,
/// default the sample range); returns 0, or 1 after printing to
/// stderr what could not be drawn or saved.
int TakeScreenshots(TAppContext& context, const QString& dir, const QString& rangeFile = {});

} // namespace pelkaron
