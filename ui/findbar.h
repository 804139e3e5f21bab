#pragma once

#include <QStringList>
#include <QWidget>

#include <vector>

class QLabel;
class QLineEdit;
class QTextEdit;
class QToolButton;

namespace ui {

// The find bar under the document view (object name FindBar): a field, previous and next, the
// count ("3 of 12") and close. Matches are found as people type (search::matchesIn) and shown
// as the view's own highlights, never as formatting of the document; the current one is
// selected and scrolled into sight. Enter goes to the next match, Shift+Enter to the previous,
// Esc closes the bar.
class FindBar : public QWidget {
    Q_OBJECT

public:
    explicit FindBar(QTextEdit* view, QWidget* parent = nullptr);

    // Shows the bar with the field focused and its text selected, and finds again.
    void open();
    // Shows the bar for a document search: the words of `query` highlighted where words of the
    // document start with them (search::wordMatchesIn), the query in the field, the focus left
    // where it is. Typing in the field goes back to finding the typed text.
    void showSearch(const QString& query);
    bool showsSearch() const { return !m_searchWords.isEmpty(); }
    // Hides the bar and takes the highlights away.
    void closeBar();
    // Finds again in the view's document, which has changed: the first match becomes current,
    // or with `keepPlace` (the same text read again, e.g. at another zoom) the current stays.
    void refresh(bool keepPlace = false);
    void next();
    void previous();

    // "3 of 12", or "0 of 0" when nothing matches.
    QString count() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void find(int current = 0);
    void showMatch(int index);

    QTextEdit* m_view;
    QLineEdit* m_field = nullptr;
    QLabel* m_count = nullptr;
    struct Found {
        int position; // in the document
        int length;
    };
    std::vector<Found> m_matches;
    QStringList m_searchWords; // set while the bar shows a document search
    int m_current = -1;
};

} // namespace ui
