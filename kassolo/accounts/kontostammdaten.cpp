/*
 * Lays out the master-data fields, fills them from a record set and passes each typed value on
 * when its editing ends. Both the signal connections and anzeigen walk the list from felder(), so
 * a field added there is reported and shown alike. That list copies the member pointers, which is
 * why the constructor creates all four fields before it asks for it.
 */
#include "accounts/kontostammdaten.h"

#include "oberflaeche/formbau.h"
#include "datenbank/recordset.h"

#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace kassolo {

Kontostammdaten::Kontostammdaten(QWidget* fenster) : QObject(fenster)
{
    using Formbau::neu;
    QFont fett = fenster->font();
    fett.setBold(true);
    auto stammFeld = [&](QLineEdit*& e, const char* objektName, const QString& text, int zeile) {
        auto* l = neu<QLabel>(fenster, QString(), {120, 120 + zeile * 390, 1620, 315}, text);
        e = neu<QLineEdit>(fenster, QLatin1String(objektName), {1800, 120 + zeile * 390, 3000, 315});
        e->installEventFilter(fenster);
        l->setBuddy(e);
    };
    stammFeld(bank, "txtBank", QStringLiteral(" &Bank"), 0);
    stammFeld(kontoNr, "txtKontNR", QStringLiteral(" K&onto - Nr.:"), 1);
    stammFeld(inhaber, "txtInhaber", QStringLiteral(" Konto &Inhaber"), 2);
    stammFeld(blz, "txtBLZ", QStringLiteral(" Ban&kleitzahl :"), 3);
    // The pattern also matches an empty text, so the bank code can be cleared and still be
    // reported by editingFinished. The field owns the validator.
    blz->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), blz));
    // The lambda copies the pointer and the column name, because the list they come from is gone
    // after the loop.
    for (const auto& [feld, spalte] : felder())
        connect(feld, &QLineEdit::editingFinished, this,
                [this, feld = feld, spalte = spalte] { emit feldVerlassen(spalte, feld->text()); });
    auto* nameLabel = neu<QLabel>(fenster, QString(), {120, 120 + 4 * 390, 1620, 315}, QStringLiteral(" Konto - Name"));
    name = neu<QLabel>(fenster, QStringLiteral("txtKtoName"), {1800, 120 + 4 * 390, 3000, 315});
    name->setFrameShape(QFrame::Panel);
    name->setFrameShadow(QFrame::Sunken);
    name->setFont(fett);
    // A label showing a value is read by its text; its caption is read as its label.
    nameLabel->setBuddy(name);
}

QList<std::pair<QLineEdit*, QString>> Kontostammdaten::felder() const
{
    return {{bank, QStringLiteral("Bank")},
            {kontoNr, QStringLiteral("KontNR")},
            {inhaber, QStringLiteral("Inhaber")},
            {blz, QStringLiteral("BLZ")}};
}

void Kontostammdaten::anzeigen(const RecordSet& stamm)
{
    // setText does not raise editingFinished, so filling the fields does not send the values back
    // through feldVerlassen.
    for (const auto& [feld, spalte] : felder())
        feld->setText(stamm.text(spalte));
    name->setText(stamm.text(QStringLiteral("KontoName")));
}

QString Kontostammdaten::titel() const { return bank->text() + QStringLiteral(" Kto-Nr.: ") + kontoNr->text(); }

} // namespace kassolo
