#include "ui/errorbox.h"

#include "documents/error.h"

#include <QApplication>
#include <QMessageBox>

namespace ui {

void showError(QWidget* parent, const QString& message)
{
    QMessageBox box(QMessageBox::Critical, QApplication::applicationDisplayName(), message,
                    QMessageBox::Ok, parent);
    box.setObjectName(QStringLiteral("ErrorBox"));
    box.exec();
}

void guarded(QWidget* parent, const std::function<void()>& handler)
{
    try {
        handler();
    } catch (const documents::Error& error) {
        showError(parent, error.message());
    } catch (const std::exception& error) {
        showError(parent, QString::fromLocal8Bit(error.what()));
    } catch (...) {
        showError(parent, QString());
    }
}

} // namespace ui
