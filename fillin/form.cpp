#include "fillin/form.h"

namespace fillin {

const Fills& Form::fills(int document) const
{
    static const Fills none;
    const auto found = m_fills.constFind(document);
    return found == m_fills.constEnd() ? none : *found;
}

void Form::set(int document, const QString& blank, const QString& text)
{
    Fills& fills = m_fills[document];
    if (fills.value(blank) == text)
        return;
    if (text.isEmpty())
        fills.remove(blank);
    else
        fills.insert(blank, text);
    m_changed[document] = true;
}

int Form::filledCount(int document) const
{
    int count = 0;
    for (const QString& text : fills(document))
        count += text.isEmpty() ? 0 : 1;
    return count;
}

void Form::markExported(int document)
{
    m_changed.remove(document);
}

bool Form::hasUnexported() const
{
    for (auto it = m_changed.constBegin(); it != m_changed.constEnd(); ++it) {
        if (it.value() && fillsAnything(fills(it.key())))
            return true;
    }
    return false;
}

} // namespace fillin
