#include "zahlfeld.h"

#include "dialoge.h"
#include "geld.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLocale>
#include <QPointer>
#include <QRegularExpression>
#include <QTimer>

ZahlFeld::ZahlFeld(QWidget* parent) : QLineEdit(parent)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    connect(this, &QLineEdit::textEdited, this, [this] {
        m_veraendert = true;
        emit geaendert();
    });
}

void ZahlFeld::setFormat(int nachkommastellen, bool gruppieren, int mindestStellen)
{
    m_stellen = nachkommastellen;
    m_gruppieren = gruppieren;
    m_mindestStellen = mindestStellen;
    anzeigen();
}

QString ZahlFeld::formatiert(double wert) const
{
    QString t;
    if (m_stellen < 0) {
        QLocale de(QLocale::German, QLocale::Germany);
        if (!m_gruppieren)
            de.setNumberOptions(QLocale::OmitGroupSeparator);
        t = de.toString(wert, 'g', 15);
    } else {
        t = zahlDeutsch(wert, m_stellen, m_gruppieren);
    }
    const bool negativ = t.startsWith(QLatin1Char('-'));
    QString ohne = negativ ? t.mid(1) : t;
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

std::optional<double> ZahlFeld::lesen(const QString& text, bool* leer)
{
    const QString t = text.trimmed();
    if (leer)
        *leer = t.isEmpty();
    if (t.isEmpty())
        return std::nullopt;
    static const QRegularExpression mitKomma(QStringLiteral("^-?(\\d{1,3}(\\.\\d{3})+|\\d*),\\d*$"));
    static const QRegularExpression gruppiert(QStringLiteral("^-?\\d{1,3}(\\.\\d{3})+$"));
    static const QRegularExpression punkt(QStringLiteral("^-?(\\d+\\.?\\d*|\\.\\d+)$"));
    QString norm;
    if (mitKomma.match(t).hasMatch())
        norm = QString(t).remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.'));
    else if (gruppiert.match(t).hasMatch())
        norm = QString(t).remove(QLatin1Char('.'));
    else if (punkt.match(t).hasMatch())
        norm = t;
    else
        return std::nullopt;
    if (norm == QLatin1String("-") || norm == QLatin1String(".") || norm == QLatin1String("-."))
        return std::nullopt;
    bool ok = false;
    const double d = norm.toDouble(&ok);
    if (!ok || !Geld::passt(d))
        return std::nullopt;
    return d;
}

bool ZahlFeld::textUebernehmen()
{
    bool leer = false;
    const std::optional<double> gelesen = lesen(text(), &leer);
    if (gelesen || leer) {
        m_wert = gelesen;
        anzeigen();
        return true;
    }
    anzeigen(); // the previous value again
    m_veraendert = false;
    QPointer<ZahlFeld> selbst(this);
    QTimer::singleShot(0, this, [selbst] {
        if (selbst)
            Dialoge::meldung(selbst->window(), QStringLiteral("Bitte geben Sie eine Zahl ein."), Dialoge::Knoepfe::OK,
                             Dialoge::Symbol::Ausruf, QStringLiteral("Eingabe"));
    });
    return false;
}

void ZahlFeld::abschliessen()
{
    textUebernehmen();
    emit verlassen();
    m_veraendert = false;
}

void ZahlFeld::keyPressEvent(QKeyEvent* e)
{
    if (tastenHaken && tastenHaken(e))
        return;
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        focusNextChild();
        return;
    }
    const QString t = e->text();
    if (t.size() == 1 && t.at(0).isPrint() && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        const QChar c = t.at(0);
        if (!c.isDigit() && c != QLatin1Char(',') && c != QLatin1Char('.') && c != QLatin1Char('-'))
            return;
    }
    QLineEdit::keyPressEvent(e);
}

void ZahlFeld::focusInEvent(QFocusEvent* e)
{
    QLineEdit::focusInEvent(e);
    if (e->reason() != Qt::ActiveWindowFocusReason && e->reason() != Qt::PopupFocusReason) {
        m_veraendert = false;
        emit fokusErhalten();
    }
}

void ZahlFeld::focusOutEvent(QFocusEvent* e)
{
    QLineEdit::focusOutEvent(e);
    // Another window coming to the front does not leave the field.
    if (e->reason() == Qt::ActiveWindowFocusReason || e->reason() == Qt::PopupFocusReason)
        return;
    abschliessen();
}
