/*
 * Keeps for each bound control the value it showed after the last load and finds edits by
 * comparing that with what it shows now. laden runs when the record set changes its position and
 * sets both the control and this base value. schreiben gathers the differences, hands them over in
 * one call and renews the base values once that has succeeded. A move to another row reloads the
 * controls, so edits have to be written before it.
 */
#include "letters/feldbinder.h"

#include "oberflaeche/dialoge.h"
#include "datenbank/recordset.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace scribolo {

Feldbinder::Feldbinder(RecordSet& rs, QObject* eltern) : QObject(eltern), m_rs(rs)
{
    connect(&m_rs, &RecordSet::positionGeaendert, this, &Feldbinder::laden);
}

// The base value stays invalid until laden runs, and an invalid QVariant equals no text. laden
// must therefore follow before schreiben can tell edits from loaded values.
void Feldbinder::binden(QWidget* steuerelement, const QString& feld)
{
    m_bindungen.append({steuerelement, feld, QVariant()});
}

QVariant Feldbinder::wertVon(const QWidget* w)
{
    if (auto* e = qobject_cast<const QLineEdit*>(w))
        return e->text();
    if (auto* t = qobject_cast<const QPlainTextEdit*>(w))
        return t->toPlainText();
    if (auto* c = qobject_cast<const QComboBox*>(w))
        return c->currentText();
    if (auto* k = qobject_cast<const QCheckBox*>(w))
        return k->isChecked();
    if (auto* l = qobject_cast<const QLabel*>(w))
        return l->text();
    // Another kind of widget gives this invalid value at loading and at writing alike, so it never
    // counts as changed.
    return QVariant();
}

void Feldbinder::zeigen(QWidget* w, const QVariant& wert)
{
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
        e->setText(wert.toString());
        // setText leaves the cursor at the end; from position 0 a text longer than the box shows
        // its beginning.
        e->setCursorPosition(0);
    } else if (auto* t = qobject_cast<QPlainTextEdit*>(w)) {
        t->setPlainText(wert.toString());
    } else if (auto* c = qobject_cast<QComboBox*>(w)) {
        if (c->isEditable())
            c->setEditText(wert.toString());
        else
            c->setCurrentIndex(c->findText(wert.toString()));
    } else if (auto* k = qobject_cast<QCheckBox*>(w)) {
        k->setChecked(wert.toBool());
    } else if (auto* l = qobject_cast<QLabel*>(w)) {
        l->setText(wert.toString());
    }
}

void Feldbinder::laden()
{
    const bool zeile = !m_rs.bof() && !m_rs.eof();
    for (Bindung& b : m_bindungen) {
        if (!b.w)
            continue;
        QVariant wert;
        if (qobject_cast<QCheckBox*>(b.w))
            wert = zeile && m_rs.flag(b.feld);
        else
            wert = zeile ? m_rs.text(b.feld).replace(QStringLiteral("\r\n"), QStringLiteral("\n")) : QString();
        zeigen(b.w, wert);
        // Read back from the control, not taken from wert: a pick-only combo box given "X" that is
        // not in its list shows "", so "" becomes the base value and the row keeps its "X".
        b.geladen = wertVon(b.w);
    }
}

bool Feldbinder::schreiben(QString* fehler)
{
    if (m_rs.bof() || m_rs.eof())
        return true;
    QList<QPair<QString, QVariant>> werte;
    for (Bindung& b : m_bindungen) {
        if (!b.w || m_rs.feldIndex(b.feld) < 0)
            continue;
        const QVariant jetzt = wertVon(b.w);
        if (jetzt == b.geladen)
            continue;
        if (jetzt.typeId() == QMetaType::Bool)
            werte.append({b.feld, jetzt.toBool() ? 1 : 0});
        else
            werte.append({b.feld, jetzt.toString().replace(QLatin1Char('\n'), QStringLiteral("\r\n"))});
    }
    if (werte.isEmpty())
        return true;
    // When this fails the base values stay as they were, so the next call finds the same edits and
    // tries them again.
    if (!m_rs.schreibeFelder(m_rs.absolutePosition(), werte)) {
        if (fehler)
            *fehler = m_rs.letzterFehler();
        return false;
    }
    for (Bindung& b : m_bindungen)
        if (b.w)
            b.geladen = wertVon(b.w);
    return true;
}

namespace {
// Null binders are skipped. Those before the failing one have stored their edits and renewed their
// base values, so a repeated call does not write them twice.
bool schreibenOderGrund(std::initializer_list<Feldbinder*> binder, QString* fehler)
{
    for (Feldbinder* b : binder)
        if (b && !b->schreiben(fehler))
            return false;
    return true;
}
} // namespace

bool Feldbinder::alleSchreiben(QWidget* fenster, std::initializer_list<Feldbinder*> binder)
{
    QString fehler;
    if (schreibenOderGrund(binder, &fehler))
        return true;
    Dialoge::meldung(fenster, QStringLiteral("Data error event hit err:") + fehler);
    return false;
}

bool Feldbinder::gehenDarf(QWidget* fenster, std::initializer_list<Feldbinder*> binder, bool& gemeldet,
                           const QString& weg)
{
    QString fehler;
    if (schreibenOderGrund(binder, &fehler))
        return true;
    const QString text = QStringLiteral("Ihre Änderungen sind noch nicht gespeichert.\r\n") + fehler;
    if (!gemeldet) {
        gemeldet = true;
        Dialoge::meldung(fenster, text + QStringLiteral("\r\nDas Fenster bleibt mit Ihren Eingaben offen."),
                         Dialoge::Knoepfe::OK, Dialoge::Symbol::Ausruf, QStringLiteral("Nicht gespeichert"));
        return false;
    }
    // arg works on the question alone, so a "%1" inside the database's text is left as it is.
    return Dialoge::meldung(fenster, text + QStringLiteral("\r\nWollen Sie %1, ohne sie zu speichern?").arg(weg),
                            Dialoge::Knoepfe::JaNein, Dialoge::Symbol::Frage,
                            QStringLiteral("Nicht gespeichert")) == Dialoge::Antwort::Ja;
}

} // namespace scribolo
