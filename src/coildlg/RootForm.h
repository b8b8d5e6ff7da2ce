#pragma once
// TRootForm: the plain base of the tool windows (caption "Inspector"): a
// sizeable window that is a tool window of its owner when it has one. Shown
// modally (exec) Escape cancels it; shown alone it stays open on Escape.

#include <QDialog>

namespace pelkaron {

class TRootForm : public QDialog {
    Q_OBJECT
public:
    explicit TRootForm(QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace pelkaron
