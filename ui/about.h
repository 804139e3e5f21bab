#pragma once

#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;

namespace ui {

// The About box (object name AboutBox): product, version and publisher. One instance lives for
// the whole run and is shown modally each time.
class AboutDialog : public QDialog {
    Q_OBJECT

public:
    explicit AboutDialog(QWidget* parent = nullptr);

private:
    QLabel* label(const QString& name, const QString& text, int x, int y, bool wraps = false);

    QFrame* m_panel = nullptr;
    QPushButton* m_okButton = nullptr;
};

} // namespace ui
