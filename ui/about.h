#pragma once

#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;

namespace ui {

// The About box: product, version and publisher. One instance lives for the whole run and is
// shown modally each time.
class TAboutBox : public QDialog {
    Q_OBJECT

public:
    explicit TAboutBox(QWidget* parent = nullptr);

    void OKButtonClick();

private:
    QLabel* label(const QString& name, const QString& text, int x, int y, bool wraps = false);

    QFrame* Panel1 = nullptr;
    QPushButton* OKButton = nullptr;
};

} // namespace ui
