/*
 * Builds the start page as one HTML string, from top to bottom: heading, introduction, numbered
 * steps, disclaimer, date of the law check. Sentences are looked up through
 * QCoreApplication::translate at the moment of the call, so the translators must be installed
 * first, and a string built earlier keeps its old language. Text is escaped as it goes into its
 * tag, so translations are plain text, not markup.
 */
#include "ui/starttext.h"

#include "ui/translations.h"

#include <QCoreApplication>

namespace ui {
namespace {

// A menu command as the menus name it, "Tools > Send to Word".
QString command(const char* menu, const char* item)
{
    // Looked up in the main window's translation context, so the menu words need no second
    // translation here. The ">" is left raw for the caller to escape.
    return QCoreApplication::translate("ui::MainWindow", menu) + QStringLiteral(" > ") +
           QCoreApplication::translate("ui::MainWindow", item);
}

QString paragraph(const QString& text)
{
    return QStringLiteral("<p>%1</p>").arg(text.toHtmlEscaped());
}

} // namespace

QString startText()
{
    const QLocale locale = interfaceLocale();
    QString html = QStringLiteral("<h2>%1</h2>")
                       .arg(QCoreApplication::translate("ui::StartText", "Court Document Samples")
                                .toHtmlEscaped());
    html += paragraph(QCoreApplication::translate(
        "ui::StartText", "Sample papers in Kazakh for people who must write to a court: claims, "
                         "petitions and complaints in civil, administrative and criminal cases, "
                         "150 of them in 25 groups."));
    html += QStringLiteral("<ol>");
    // The command goes into %1 before the whole step is escaped, so its ">" becomes "&gt;" exactly
    // once.
    for (const QString& step :
         {QCoreApplication::translate(
              "ui::StartText",
              "Pick a sample in the list on the left, or find one by typing a few of its words "
              "in the field above the list (Ctrl+K)."),
          QCoreApplication::translate(
              "ui::StartText",
              "Fill in its blanks in the panel beside it (F6): what you type shows in the sample "
              "at once."),
          QCoreApplication::translate(
              "ui::StartText",
              "Send it to the word processor (%1), print it (Ctrl+P) or save it as a PDF "
              "(Ctrl+Shift+S).")
              .arg(command("Tools", "Send to Word"))})
        html += QStringLiteral("<li>%1</li>").arg(step.toHtmlEscaped());
    html += QStringLiteral("</ol>");
    html += paragraph(QCoreApplication::translate(
        "ui::StartText", "These are samples, not legal advice: make sure the paper fits your "
                         "case, and ask a lawyer when in doubt."));
    // The month as it stands alone ("декабрь", not the genitive "декабря"), and in Kazakh and
    // Russian in lower case, as it is written inside a sentence.
    QString month = locale.standaloneMonthName(LawCheckedMonth);
    if (locale.language() != QLocale::English)
        month = locale.toLower(month);
    // The numbered places let a translation reorder them: English reads "December 2026", Kazakh
    // puts the year first, "2026 жылғы желтоқсан айында".
    html += paragraph(
        QCoreApplication::translate("ui::StartText",
                                    "The samples were checked against the law in force in %1 %2.")
            .arg(month)
            .arg(LawCheckedYear));
    return html;
}

} // namespace ui
