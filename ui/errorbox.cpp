#include "ui/errorbox.h"

#include "documents/error.h"

#include <QApplication>
#include <QCoreApplication>
#include <QMessageBox>

namespace ui {
namespace {

void showBox(QWidget* parent, QMessageBox::Icon icon, const QString& name, const QString& message)
{
    QMessageBox box(icon, QApplication::applicationDisplayName(), message, QMessageBox::Ok, parent);
    box.setObjectName(name);
    box.exec();
}

} // namespace

void showError(QWidget* parent, const QString& message)
{
    showBox(parent, QMessageBox::Critical, QStringLiteral("ErrorBox"),
            !message.isEmpty() ? message
                               : QCoreApplication::translate(
                                     "ui::ErrorBox", "Something went wrong that the program did "
                                                     "not expect. Please try again."));
}

void showNotice(QWidget* parent, const QString& message)
{
    showBox(parent, QMessageBox::Information, QStringLiteral("NoticeBox"), message);
}

void guarded(QWidget* parent, const std::function<void()>& handler)
{
    try {
        handler();
    } catch (const documents::Slip& slip) {
        showNotice(parent, slip.message());
    } catch (const documents::Error& error) {
        showError(parent, error.message());
    } catch (const std::exception& error) {
        showError(parent, QString::fromLocal8Bit(error.what()));
    } catch (...) {
        showError(parent, QString());
    }
}

} // namespace ui
