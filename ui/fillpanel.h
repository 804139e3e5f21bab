#pragma once

#include "fillin/blanks.h"
#include "fillin/form.h"
#include "fillin/viewfill.h"

#include <QHash>
#include <QIcon>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QTextEdit;
class QValidator;
class QVBoxLayout;

namespace ui {

// The fill-in panel beside the document view: a field for every blank of the shown document,
// in the document's order, labelled by its hint. What is typed shows in the view at once, in
// place of the blank's underscores; it is kept per document for this run, in memory only.
class FillPanel : public QWidget {
    Q_OBJECT

public:
    FillPanel(QTextEdit* view, QWidget* parent = nullptr);

    // The view now shows document `number` (0: no document), as the reader wrote it: its
    // blanks are found and what was typed into them before is shown again.
    void showDocument(int number);

    const fillin::Fills& fills(int number) const { return m_form.fills(number); }
    // An export of document `number` was made with its fills as they are now.
    void markExported(int number) { m_form.markExported(number); }
    bool hasUnexported() const { return m_form.hasUnexported(); }

    // Focuses the field of the blank at `position` in the view; false when none is there.
    bool focusBlankAt(int position);
    // Focuses the first empty field after the focused one, wrapping around.
    void focusNextEmpty();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildFields();
    QLineEdit* fieldFor(int index);
    void fieldChanged(int index, const QString& text);
    void fieldFocused(int index);
    void checkId(QLineEdit* field, bool finished);
    void openCalendar(int index);
    void updateCount();
    void remember(const QString& label, const QString& text);
    void offerSuggestions(QLineEdit* field);

    QTextEdit* m_view;
    fillin::Form m_form;
    fillin::ViewFill m_viewFill;
    std::vector<fillin::Blank> m_blanks;
    int m_number = 0;
    bool m_fieldsBuilt = false;
    QTimer m_buildTimer; // builds the fields of the document shown, once its page is

    QLabel* m_count = nullptr;
    QPushButton* m_nextEmpty = nullptr;
    QScrollArea* m_scroll = nullptr;
    QWidget* m_fieldsArea = nullptr;
    QVBoxLayout* m_fieldsLayout = nullptr;
    // Rows are kept and reused from one document to the next: a label and a field each.
    std::vector<QLabel*> m_labels;
    std::vector<QLineEdit*> m_fields;
    QHash<QString, QStringList> m_typedByLabel; // for this run only, in memory
    QIcon m_clearPicture;                       // the fields' clear buttons' picture, found once
    QValidator* m_idValidator = nullptr;
    QValidator* m_yearValidator = nullptr;
};

} // namespace ui
