/*
 * Keeps a number in two forms, the text in the line edit and m_wert, and decides when one becomes
 * the other. With BeimVerlassen the text is read into m_wert by abschliessen(), which a lost focus
 * triggers; with Laufend wert() reads the text afresh at each call. Values set by code go through
 * m_wert and anzeigen() to the display.
 */
#include "oberflaeche/zahlfeld.h"

#include "oberflaeche/dialoge.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QRegularExpressionValidator>
#include <QTimer>

ZahlFeld::ZahlFeld(QWidget* parent) : QLineEdit(parent)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // textEdited comes only from edits by the user, not from setText(), so anzeigen() never sets
    // the mark.
    connect(this, &QLineEdit::textEdited, this, [this] {
        m_veraendert = true;
        emit geaendert();
    });
}

ZahlFeld::ZahlFeld(int nachkommastellen, const Zahl::Regeln& regeln, QWidget* parent) : ZahlFeld(parent)
{
    m_stellen = nachkommastellen;
    m_regeln = regeln;
    // Comes after m_regeln is set, since the validator chosen there depends on whether the rules
    // take a minus.
    setUebernahme(Uebernahme::Laufend);
}

void ZahlFeld::setFormat(int nachkommastellen, bool gruppieren, int mindestStellen)
{
    m_stellen = nachkommastellen;
    m_gruppieren = gruppieren;
    m_mindestStellen = mindestStellen;
    anzeigen();
}

void ZahlFeld::setUebernahme(Uebernahme art)
{
    m_uebernahme = art;
    const QValidator* alt = validator();
    // Following the text, a pasted text must not bring characters a key could not.
    if (art == Uebernahme::Laufend) {
        // Only the characters are checked here; whether they form a number is left to
        // Zahl::lesen().
        const QString zeichen = minusErlaubt() ? QStringLiteral("[-0-9.,]*") : QStringLiteral("[0-9.,]*");
        setValidator(new QRegularExpressionValidator(QRegularExpression(zeichen), this));
    } else {
        setValidator(nullptr);
    }
    // Deleted only after setValidator() has let go of it, and only if this field is its parent.
    if (alt && alt->parent() == this)
        delete alt;
}

std::optional<double> ZahlFeld::wert() const
{
    if (m_uebernahme == Uebernahme::Laufend)
        return Zahl::lesen(text(), m_regeln);
    return m_wert;
}

bool ZahlFeld::ungueltig() const { return !text().trimmed().isEmpty() && !Zahl::lesen(text(), m_regeln); }

QString ZahlFeld::formatiert(double wert) const
{
    Zahl::Format format = Zahl::Schlicht;
    format.gruppen = m_gruppieren;
    if (m_stellen >= 0)
        format = Zahl::fest(m_stellen, m_gruppieren);
    const QString t = Zahl::text(wert, format);
    const bool negativ = t.startsWith(QLatin1Char('-'));
    QString ohne = negativ ? t.mid(1) : t;
    // Integer digits are counted up to the comma and the sign is kept apart, so zeros land between
    // the two: with two digits required, "-7,5" becomes "-07,5".
    int ganz = int(ohne.indexOf(QLatin1Char(',')));
    if (ganz < 0)
        ganz = int(ohne.size());
    while (ganz < m_mindestStellen) {
        ohne.prepend(QLatin1Char('0'));
        ++ganz;
    }
    return negativ ? QLatin1Char('-') + ohne : ohne;
}

void ZahlFeld::setWert(std::optional<double> wert)
{
    m_wert = wert;
    m_veraendert = false;
    anzeigen();
}

void ZahlFeld::anzeigen()
{
    const QSignalBlocker sperre(this);
    setText(m_wert ? formatiert(*m_wert) : QString());
}

bool ZahlFeld::textUebernehmen()
{
    const std::optional<double> gelesen = Zahl::lesen(text(), m_regeln);
    if (gelesen || text().trimmed().isEmpty()) {
        m_wert = gelesen;
        anzeigen();
        return true;
    }
    anzeigen(); // the previous value again
    m_veraendert = false;
    QPointer<ZahlFeld> selbst(this);
    // The message waits for the event loop, so it does not open in the middle of the focus change
    // that led here.
    QTimer::singleShot(0, this, [selbst] {
        if (selbst)
            Dialoge::meldung(selbst->window(), QStringLiteral("Bitte geben Sie eine Zahl ein."), Dialoge::Knoepfe::OK,
                             Dialoge::Symbol::Ausruf, QStringLiteral("Eingabe"));
    });
    return false;
}

void ZahlFeld::abschliessen()
{
    if (m_uebernahme == Uebernahme::BeimVerlassen)
        textUebernehmen();
    // Raised after the value is read and before the mark is cleared, so a slot can ask both wert()
    // and veraendert().
    emit verlassen();
    m_veraendert = false;
}

void ZahlFeld::keyPressEvent(QKeyEvent* e)
{
    if (tastenHaken && tastenHaken(e))
        return;
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && m_uebernahme == Uebernahme::BeimVerlassen) {
        // Moving the focus leads to focusOutEvent(), which stores the field; nothing is stored
        // here.
        focusNextChild();
        return;
    }
    const QString t = e->text();
    if (t.size() == 1 && t.at(0).isPrint() && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        const QChar c = t.at(0);
        if (!c.isDigit() && c != QLatin1Char(',') && c != QLatin1Char('.') &&
            (c != QLatin1Char('-') || !minusErlaubt()))
            return;
    }
    QLineEdit::keyPressEvent(e);
}

void ZahlFeld::focusInEvent(QFocusEvent* e)
{
    QLineEdit::focusInEvent(e);
    // Coming back from another window or a popup continues the same edit, so the mark stays,
    // matching focusOutEvent().
    if (e->reason() != Qt::ActiveWindowFocusReason && e->reason() != Qt::PopupFocusReason) {
        m_veraendert = false;
        emit fokusErhalten();
    }
}

void ZahlFeld::focusOutEvent(QFocusEvent* e)
{
    QLineEdit::focusOutEvent(e);
    // Another window coming to the front does not leave the field.
    if (e->reason() == Qt::ActiveWindowFocusReason || e->reason() == Qt::PopupFocusReason ||
        m_uebernahme == Uebernahme::Laufend)
        return;
    abschliessen();
}
