#include "ui/fillpanel.h"

#include "fillin/values.h"
#include "ui/clearbutton.h"
#include "ui/fonts.h"

#include <QAbstractItemView>
#include <QAction>
#include <QCalendarWidget>
#include <QCompleter>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QScrollBar>
#include <QStringListModel>
#include <QStyle>
#include <QTextCursor>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidgetAction>

#include <utility>

namespace ui {
namespace {

constexpr int ShownLabelLength = 140;
constexpr qsizetype MaxSuggestions = 20;
constexpr char IndexProperty[] = "blankIndex";
constexpr char FlaggedProperty[] = "flagged";

QPalette flaggedPalette(QPalette palette)
{
    palette.setColor(QPalette::Base, QColor(0xFD, 0xE2, 0xE2));
    return palette;
}

int indexOf(const QObject* field)
{
    return field->property(IndexProperty).toInt();
}

bool isDate(fillin::Kind kind)
{
    return kind == fillin::Kind::Date || kind == fillin::Kind::DayMonth ||
           kind == fillin::Kind::DateYearFirst || kind == fillin::Kind::Year ||
           kind == fillin::Kind::DayMonthYear;
}

QString shownLabel(const QString& label)
{
    return label.size() <= ShownLabelLength ? label
                                            : label.left(ShownLabelLength - 1).trimmed() + u'…';
}

} // namespace

FillPanel::FillPanel(QTextEdit* view, QWidget* parent) : QWidget(parent), m_view(view)
{
    setObjectName(QStringLiteral("FillPanel"));
    m_buildTimer.setSingleShot(true);
    m_buildTimer.setInterval(0);
    connect(&m_buildTimer, &QTimer::timeout, this, [this] {
        if (!m_fieldsBuilt && !isHidden())
            buildFields();
    });
    // Labels are read and fields typed into at length: a size larger than the window's own.
    setFont(uiFont(QStringLiteral("MS Sans Serif"), 9));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(4);
    auto* top = new QHBoxLayout;
    m_count = new QLabel(this);
    m_count->setObjectName(QStringLiteral("FillCount"));
    top->addWidget(m_count, 1);
    m_nextEmpty = new QPushButton(tr("Next Empty"), this);
    m_nextEmpty->setObjectName(QStringLiteral("NextEmpty"));
    m_nextEmpty->setToolTip(tr("Go to the next blank not filled in yet"));
    connect(m_nextEmpty, &QPushButton::clicked, this, &FillPanel::focusNextEmpty);
    top->addWidget(m_nextEmpty);
    layout->addLayout(top);

    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("FillFields"));
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_fieldsArea = new QWidget(m_scroll);
    m_fieldsLayout = new QVBoxLayout(m_fieldsArea);
    m_fieldsLayout->setContentsMargins(2, 2, 2, 2);
    m_fieldsLayout->setSpacing(2);
    m_fieldsLayout->addStretch(1);
    m_scroll->setWidget(m_fieldsArea);
    m_idValidator =
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,12}")), this);
    m_yearValidator =
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,4}")), this);
    layout->addWidget(m_scroll, 1);
    updateCount();
}

void FillPanel::showDocument(int number)
{
    m_number = number;
    m_fieldsBuilt = false;
    m_viewFill.detach();
    m_blanks.clear();
    const bool filled = number > 0 && m_form.filledCount(number) > 0;
    // While the panel is hidden, a document with nothing typed into it needs no blanks.
    if (number > 0 && (filled || !isHidden())) {
        QTextDocument* document = m_view->document();
        m_blanks = fillin::findBlanks(*document);
        m_viewFill.attach(document, m_blanks);
        const fillin::Fills& fills = m_form.fills(number);
        for (int i = 0; i < int(m_blanks.size()) && filled; ++i) {
            const QString text = fills.value(m_blanks[std::size_t(i)].name);
            if (!text.isEmpty())
                m_viewFill.set(i, text);
        }
    }
    // The fields follow once the page is shown (a timer, not a posted event, which would come
    // before the page's paint): laying out a label and a field for each of 50 or 70 blanks takes
    // as long as showing the page itself. Quick steps through the tree build them once.
    if (!isHidden())
        m_buildTimer.start();
}

void FillPanel::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!m_fieldsBuilt) {
        showDocument(m_number);
        buildFields();
    }
}

QLineEdit* FillPanel::fieldFor(int index)
{
    while (int(m_fields.size()) <= index) {
        const int row = int(m_fields.size());
        auto* label = new QLabel(m_fieldsArea);
        label->setWordWrap(true);
        label->setTextFormat(Qt::PlainText);
        auto* field = new QLineEdit(m_fieldsArea);
        field->setObjectName(QStringLiteral("BlankField%1").arg(row + 1));
        field->setProperty(IndexProperty, row);
        label->setBuddy(field);
        auto* calendar =
            field->addAction(picture(QStringLiteral("calendar")), QLineEdit::TrailingPosition);
        calendar->setObjectName(QStringLiteral("PickDate"));
        calendar->setText(tr("Pick a date"));
        calendar->setToolTip(tr("Pick a date (Alt+Down)"));
        connect(calendar, &QAction::triggered, this,
                [this, field] { openCalendar(indexOf(field)); });
        if (m_clearPicture.isNull())
            m_clearPicture = style()->standardIcon(QStyle::SP_LineEditClearButton, nullptr, field);
        addClearButton(field, m_clearPicture);
        connect(field, &QLineEdit::textChanged, this,
                [this, field](const QString& text) { fieldChanged(indexOf(field), text); });
        connect(field, &QLineEdit::editingFinished, this, [this, field] {
            const std::size_t at = std::size_t(indexOf(field));
            if (!m_fieldsBuilt || at >= m_blanks.size())
                return;
            const fillin::Blank& blank = m_blanks[at];
            if (blank.kind == fillin::Kind::Sum)
                field->setText(fillin::groupDigits(field->text()));
            else if (blank.kind == fillin::Kind::Id)
                checkId(field, true);
            remember(blank.label, field->text());
        });
        field->installEventFilter(this);
        // Before the stretch that keeps the rows at the top; a gap above each label.
        label->setContentsMargins(0, row == 0 ? 0 : 6, 0, 0);
        m_fieldsLayout->insertWidget(2 * row, label);
        m_fieldsLayout->insertWidget(2 * row + 1, field);
        m_labels.push_back(label);
        m_fields.push_back(field);
    }
    return m_fields[std::size_t(index)];
}

void FillPanel::buildFields()
{
    m_fieldsBuilt = true;
    const fillin::Fills& fills = m_form.fills(m_number);
    m_fieldsArea->setUpdatesEnabled(false);
    for (int i = 0; i < int(m_blanks.size()); ++i) {
        const fillin::Blank& blank = m_blanks[std::size_t(i)];
        QLineEdit* field = fieldFor(i);
        QLabel* label = m_labels[std::size_t(i)];
        label->setText(shownLabel(blank.label));
        label->setToolTip(blank.label == blank.context
                              ? blank.label
                              : blank.label + QStringLiteral("\n\n") + blank.context);
        field->setAccessibleName(blank.label);
        field->setPlaceholderText(blank.original);
        field->setValidator(blank.kind == fillin::Kind::Id     ? m_idValidator
                            : blank.kind == fillin::Kind::Year ? m_yearValidator
                                                               : nullptr);
        field->findChild<QAction*>(QStringLiteral("PickDate"))
            ->setVisible(isDate(blank.kind) && blank.kind != fillin::Kind::Year);
        const QSignalBlocker quiet(field);
        field->setText(fills.value(blank.name));
        field->setProperty(FlaggedProperty, false);
        field->setPalette(palette());
        field->setToolTip(QString());
        if (blank.kind == fillin::Kind::Id)
            checkId(field, true);
        // Shown only when hidden: each show lays the rows out again.
        if (label->isHidden())
            label->show();
        if (field->isHidden())
            field->show();
    }
    for (std::size_t i = m_blanks.size(); i < m_fields.size(); ++i) {
        if (!m_labels[i]->isHidden())
            m_labels[i]->hide();
        if (!m_fields[i]->isHidden())
            m_fields[i]->hide();
    }
    m_fieldsArea->setUpdatesEnabled(true);
    m_scroll->verticalScrollBar()->setValue(0);
    updateCount();
}

void FillPanel::fieldChanged(int index, const QString& text)
{
    // Until the fields are built for the document shown, they are another document's.
    if (!m_fieldsBuilt || index < 0 || std::size_t(index) >= m_blanks.size() || m_number <= 0)
        return;
    const fillin::Blank& blank = m_blanks[std::size_t(index)];
    m_form.set(m_number, blank.name, text);
    m_viewFill.set(index, text);
    if (blank.kind == fillin::Kind::Id)
        checkId(m_fields[std::size_t(index)], false);
    if (m_fields[std::size_t(index)]->hasFocus())
        fieldFocused(index); // the view follows the typing
    updateCount();
}

// A ЖСН or БСН is flagged, never refused: a wrong check digit as soon as 12 digits are there,
// too few digits once the field is left.
void FillPanel::checkId(QLineEdit* field, bool finished)
{
    const QString text = field->text();
    QString problem;
    if (text.size() == 12 && !fillin::idChecksOut(text))
        problem = tr("The check digit does not match: look at the number again.");
    else if (finished && !text.isEmpty() && text.size() < 12)
        problem = tr("A ЖСН or БСН has 12 digits.");
    // Flagged by a tint of the field's own background, the font and frame left as they are.
    field->setProperty(FlaggedProperty, !problem.isEmpty());
    field->setPalette(problem.isEmpty() ? palette() : flaggedPalette(palette()));
    field->setToolTip(problem);
}

void FillPanel::fieldFocused(int index)
{
    const fillin::Span span = m_viewFill.span(index);
    if (span.length == 0)
        return;
    // The blank being filled is selected in the view and scrolled into sight.
    QTextCursor cursor(m_view->document());
    cursor.setPosition(span.start);
    cursor.setPosition(span.start + span.length, QTextCursor::KeepAnchor);
    m_view->setTextCursor(cursor);
    // Brought to the middle of the view when it is out of sight.
    const QRect at = m_view->cursorRect(cursor);
    const int height = m_view->viewport()->height();
    if (at.top() < 0 || at.bottom() > height) {
        QScrollBar* bar = m_view->verticalScrollBar();
        bar->setValue(bar->value() + at.center().y() - height / 2);
    }
    m_scroll->ensureWidgetVisible(m_fields[std::size_t(index)]);
}

void FillPanel::openCalendar(int index)
{
    if (index < 0 || std::size_t(index) >= m_blanks.size())
        return;
    const fillin::Blank blank = m_blanks[std::size_t(index)];
    QLineEdit* field = m_fields[std::size_t(index)];
    auto* menu = new QMenu(field);
    menu->setObjectName(QStringLiteral("DatePicker"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    auto* calendar = new QCalendarWidget(menu);
    calendar->setObjectName(QStringLiteral("Calendar"));
    calendar->setGridVisible(true);
    // Names for screen readers where Qt's calendar has pictures only.
    calendar->setAccessibleName(tr("Pick a date"));
    const std::pair<const char*, QString> parts[] = {
        {"qt_calendar_prevmonth", tr("Previous month")},
        {"qt_calendar_nextmonth", tr("Next month")},
        {"qt_calendar_yearedit", tr("Year")},
        {"qt_calendar_calendarview", tr("Days of the month")}};
    for (const auto& [name, text] : parts) {
        if (auto* part = calendar->findChild<QWidget*>(QString::fromLatin1(name)))
            part->setAccessibleName(text);
    }
    auto* action = new QWidgetAction(menu);
    action->setText(tr("Pick a date"));
    action->setDefaultWidget(calendar);
    menu->addAction(action);
    const auto pick = [this, blank, field, menu](QDate date) {
        field->setText(fillin::formatDate(date, blank.kind, blank.monthCase));
        menu->close();
        field->setFocus();
    };
    connect(calendar, &QCalendarWidget::activated, menu, pick);
    connect(calendar, &QCalendarWidget::clicked, menu, pick);
    menu->popup(field->mapToGlobal(QPoint(0, field->height())));
    calendar->setFocus();
}

// What was typed for a label, most recent first: the applicant's name or address is asked for
// again further on and in other papers.
void FillPanel::remember(const QString& label, const QString& text)
{
    if (text.trimmed().isEmpty())
        return;
    QStringList& typed = m_typedByLabel[label];
    typed.removeAll(text);
    typed.prepend(text);
    if (typed.size() > MaxSuggestions)
        typed.removeLast();
}

// A field offers, as its completions, what was typed before for blanks of the same label in
// this run; nothing is filled in unless the person picks it.
void FillPanel::offerSuggestions(QLineEdit* field)
{
    const std::size_t index = std::size_t(indexOf(field));
    if (!m_fieldsBuilt || index >= m_blanks.size())
        return;
    QStringList typed = m_typedByLabel.value(m_blanks[index].label);
    typed.removeAll(field->text());
    if (!field->completer()) {
        if (typed.isEmpty())
            return;
        auto* completer = new QCompleter(new QStringListModel(field), field);
        completer->setCaseSensitivity(Qt::CaseInsensitive);
        completer->setFilterMode(Qt::MatchContains);
        field->setCompleter(completer);
    }
    static_cast<QStringListModel*>(field->completer()->model())->setStringList(typed);
}

bool FillPanel::eventFilter(QObject* watched, QEvent* event)
{
    auto* field = qobject_cast<QLineEdit*>(watched);
    if (field && event->type() == QEvent::FocusIn) {
        fieldFocused(indexOf(field));
        offerSuggestions(field);
    } else if (field && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const int index = indexOf(field);
        const bool calendarKey =
            (key->key() == Qt::Key_Down && key->modifiers() == Qt::AltModifier) ||
            key->key() == Qt::Key_F4;
        // Down shows what was typed before for this label, whatever the field holds.
        if (key->key() == Qt::Key_Down && key->modifiers() == Qt::NoModifier &&
            field->completer() && !field->completer()->popup()->isVisible()) {
            field->completer()->setCompletionPrefix(QString());
            field->completer()->complete();
            return true;
        }
        if (calendarKey && std::size_t(index) < m_blanks.size() &&
            isDate(m_blanks[std::size_t(index)].kind) &&
            m_blanks[std::size_t(index)].kind != fillin::Kind::Year) {
            openCalendar(index);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

bool FillPanel::focusBlankAt(int position)
{
    if (!m_fieldsBuilt && !isHidden())
        buildFields();
    const int index = m_viewFill.blankAt(position);
    if (index < 0 || std::size_t(index) >= m_fields.size() || !m_fieldsBuilt)
        return false;
    m_fields[std::size_t(index)]->setFocus(Qt::MouseFocusReason);
    return true;
}

void FillPanel::focusNextEmpty()
{
    if (!m_fieldsBuilt && !isHidden())
        buildFields();
    if (m_blanks.empty())
        return;
    int from = -1;
    for (int i = 0; i < int(m_blanks.size()); ++i) {
        if (m_fields[std::size_t(i)]->hasFocus())
            from = i;
    }
    const fillin::Fills& fills = m_form.fills(m_number);
    const int count = int(m_blanks.size());
    for (int step = 1; step <= count; ++step) {
        const int i = (from + step) % count;
        if (fills.value(m_blanks[std::size_t(i)].name).isEmpty()) {
            m_fields[std::size_t(i)]->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

void FillPanel::updateCount()
{
    const int total = int(m_blanks.size());
    m_count->setText(m_number <= 0 ? tr("No document shown")
                     : total == 0
                         ? tr("This document has no blanks")
                         : tr("%1 of %2 filled").arg(m_form.filledCount(m_number)).arg(total));
    m_nextEmpty->setEnabled(total > 0 && m_form.filledCount(m_number) < total);
}

} // namespace ui
