#pragma once
// The text of the calculation tape: every key of a calculation as the user typed it, each
// operator on a line of its own and each result as a block under a line of hyphens. The
// engine writes it through its Streifenhaken; the read-only control beside the keypad
// shows text() and prints it.
#include "rechnung/rechenwerk.h"

#include <QObject>
#include <QString>

namespace rechner {

class Rechenstreifen : public QObject, public Streifenhaken
{
    Q_OBJECT
public:
    static const QString Zeilenende; // lines end as in the text controls: "\n"
    static const QString Trennlinie; // the 16 hyphens above a result

    explicit Rechenstreifen(QObject* parent = nullptr);

    QString text() const { return m_text; }

    void AnzeigeNummer(int ziffer) override;
    void kommaEintrag(const QString& beschriftung) override;
    void AnzeigeOperator(const QString& taste, const QString& anzeige) override;
    void prozentEintrag(const QString& anzeigeVorher) override;
    // Removes the entry that is being cleared, and only when it is what the tape ends
    // with: the digits typed since the last operator, a pasted value, or a percent entry
    // right before. Right after a result nothing is removed.
    void eintragEntfernen(const QString& anzeige) override;
    void einfuegeEintrag(const QString& wert) override;
    // Also the menu command and the keys that empty the tape: the engine's pending
    // calculation goes on.
    void leeren() override;
    void ergebnismarkeLoeschen() override { m_ergebnis = false; }

signals:
    void geaendert();

private:
    void anhaengen(const QString& text);

    QString m_text;
    bool m_ergebnis = false;
    // The text of the entry being typed (digits, commas, a pasted value) and of the last
    // percent entry, as they stand at the end of the tape.
    QString m_eintrag;
    QString m_prozentEintrag;
};

} // namespace rechner
