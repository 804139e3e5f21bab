#pragma once

#include <QPointer>
#include <QTextEdit>
#include <QTimer>

namespace ui {

// Has a document shown a screenful first. Qt's layout lays out at least some 2000 pixels of a
// document before its first paint, three screens and more, and the rest in idle time; with the
// blocks below the first screen hidden, it lays out the screen alone, and the rest once they
// are shown again, just after the paint.
class FirstScreen {
public:
    FirstScreen();

    // Hides the blocks of `view`'s document below what it shows of its top. Called in the edit
    // block that fills the document, before its end lays it out; what an earlier call hid is
    // forgotten, having gone with the text the document held. How much the view shows is
    // estimated from the blocks' letters and sizes on the high side (narrow letters, short
    // lines), so that the screen is always full.
    void hideBelow(QTextEdit& view);
    // Shows what hideBelow hid; it is laid out now, and the view scrolls to its caret where that
    // was put in the hidden part meanwhile (a found word). Nothing when nothing is hidden.
    void reveal();

private:
    QTimer m_timer;
    QPointer<QTextEdit> m_view;
    int m_hiddenFrom = -1; // the position of the first hidden block
};

} // namespace ui
