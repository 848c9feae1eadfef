#pragma once
// The year box of the create and rename windows is checked when the user leaves it and
// again before the command; the message box it shows must not set off the check itself.
#include <QFocusEvent>
#include <functional>

namespace kassolo {

// Leaving the box by this focus change counts: switching to another program or opening a
// menu does not.
inline bool jahresfeldVerlassen(const QEvent* e)
{
    if (e->type() != QEvent::FocusOut)
        return false;
    const auto grund = static_cast<const QFocusEvent*>(e)->reason();
    return grund != Qt::ActiveWindowFocusReason && grund != Qt::PopupFocusReason;
}

// Shows the year message with the check on leaving the box held back meanwhile.
inline void jahrMelden(bool& pruefen, const std::function<void()>& meldung)
{
    pruefen = false;
    meldung();
    pruefen = true;
}

} // namespace kassolo
