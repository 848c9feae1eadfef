#pragma once
// The calculator without its window: the display text, the entry state behind the keys,
// the arithmetic and the value conversion. The window routes clicks and typed keys to the
// key operations and shows anzeige() afterwards; what the tape writes arrives through the
// Streifenhaken, what the window must do (a warning box, the clipboard, the copy command)
// through the signals.
#include <QObject>
#include <QString>

namespace rechner {

// What the engine tells its tape, at fixed steps of the keys. The engine reads nothing
// back, so an empty hook (the default) is a complete tape for tests.
class Streifenhaken
{
public:
    virtual ~Streifenhaken() = default;
    // A digit key, with the digit entered.
    virtual void AnzeigeNummer(int) {}
    // The decimal key, with its caption (always ",").
    virtual void kommaEintrag(const QString&) {}
    // An operator key, with its caption and the display after the computation.
    virtual void AnzeigeOperator(const QString&, const QString&) {}
    // The percent key, with the display before the key changed it.
    virtual void prozentEintrag(const QString&) {}
    // Clear entry, with the display that is being cleared.
    virtual void eintragEntfernen(const QString&) {}
    // A pasted value, as the memory label shows it.
    virtual void einfuegeEintrag(const QString&) {}
    // Reset and clear: the tape starts empty again.
    virtual void leeren() {}
    // A new entry begins: the last block on the tape is no longer the result.
    virtual void ergebnismarkeLoeschen() {}
};

class Rechenwerk : public QObject
{
    Q_OBJECT
public:
    // Kinds of the last input (gLetzteEingabe).
    static const QString Keine;         // "NONE"
    static const QString Ziffern;       // "NUMS": digits or the decimal key
    static const QString Minus;         // "NEG": a minus sign begins a negative entry
    static const QString Operator;      // "OPS": operator or percent key
    static const QString Eingabeloesch; // "CE"

    static const QString Starttext;       // "0,"
    static const QString Titel;           // title of the warnings
    static const QString DurchNull;       // division by zero
    static const QString ZuGross;         // a result beyond the range of numbers
    static constexpr int MaxStellen = 15; // digits of one entry

    // The tape is made before the engine and outlives it: the engine's reset at its making
    // empties the tape already.
    explicit Rechenwerk(Streifenhaken* streifen = nullptr, QObject* parent = nullptr);

    // The display (the label Readout) and its value as text ("12," -> "12").
    QString anzeige() const { return m_anzeige; }
    QString anzeigeWert() const;

    // The state the tape and paste read.
    QString gLetzteEingabe() const { return m_letzte; }
    int gOperandenZahl() const { return m_zahl; }
    QString gOperator() const { return m_operator; }
    // Whether the copy command is enabled (digits enable it, clear and clear entry disable).
    bool kopierenAktiv() const { return m_kopieren; }

    // The keys. operatorTaste takes the caption: "+", "-", "x", "/" or "=".
    void ziffer(int d);
    void komma();
    void operatorTaste(const QString& beschriftung);
    void prozent();
    void loeschen();
    void EingabeLoeschen();
    void zuruecksetzen();
    // Paste: the memory label's text becomes the entry (an empty label does nothing).
    void einfuegen(const QString& speicherText);

    // A value as the display shows it: German decimal comma whatever the system's locale,
    // at most 15 significant digits, no grouping. Texts are read by Zahl::Taschenrechner.
    static QString zahlText(double wert);

signals:
    // A warning box with Titel; the engine goes on when it returns.
    void warnung(const QString& text);
    // Every operator key puts the displayed value on the clipboard.
    void zwischenablage(const QString& wert);
    void kopierenFreigabe(bool aktiv);

private:
    // An operand holds the display text as captured until a computation stores a number.
    struct Operand {
        bool istText = true;
        QString text;
        double zahl = 0;
        double wert() const;
        QString anzeige() const;
    };

    void rechnen();
    void kopierenSetzen(bool aktiv);
    int stellenDerEingabe() const;

    Streifenhaken m_leer;
    Streifenhaken* m_streifen;
    QString m_anzeige;
    Operand m_op1;
    Operand m_op2;
    bool m_komma = false;
    int m_zahl = 0;
    QString m_letzte;
    QString m_operator;
    QString m_operatorVorProzent;
    bool m_kopieren = false;
};

} // namespace rechner
