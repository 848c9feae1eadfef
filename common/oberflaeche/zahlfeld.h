#pragma once
// A one-line field for a number, the suite's stand-in for the bought numeric input
// control of the old forms. It holds a number or nothing, shows it German ("1.234,56")
// with the decimals of its format, and reads what is typed by its rules (Zahl::Feld
// unless set; see zahl.h). Only digits, ",", "." and, where the rules take negative
// values, "-" can be typed.
//
// Use:
//   auto* f = new ZahlFeld(eltern);
//   f->setFormat(2);                          // "1.234,56"; setFormat(0, false) "1234"
//   f->setWert(12.5);                         // by code: raises no geaendert()
//   connect(f, &ZahlFeld::verlassen, ...);    // the focus left: store f->wert() / f->zahl()
//   f->tastenHaken = [](QKeyEvent* e) { return e->text() == ","; }; // true drops the key
//
// By default the value is taken when the focus leaves the field: Enter moves the focus on
// to the next control, as Tab does, so leaving stores the field, and text that is no
// number is refused there (the field shows its previous value again and the user is
// told). A field of a dialog that takes all its values with a button follows its text
// instead (Uebernahme::Laufend).
#include "grundwerte/zahl.h"

#include <QLineEdit>
#include <functional>
#include <optional>

class ZahlFeld : public QLineEdit
{
    Q_OBJECT
public:
    explicit ZahlFeld(QWidget* parent = nullptr);
    // A field of a dialog that takes its values with a button (Uebernahme::Laufend):
    // nachkommastellen decimals, thousands grouped, read by the rules given.
    ZahlFeld(int nachkommastellen, const Zahl::Regeln& regeln, QWidget* parent);

    // Decimals shown, thousands grouped by ".", at least this many integer digits
    // ("07" for a two-digit rate). Changes only the display, never the value.
    // AlleStellen shows as many decimals as the value has (up to 15 significant digits):
    // "1300" and "1300,5", so a field of whole numbers never hides a stored fraction.
    static constexpr int AlleStellen = -1;
    void setFormat(int nachkommastellen, bool gruppieren = true, int mindestStellen = 1);
    int nachkommastellen() const { return m_stellen; }

    // What counts as a number; a minus sign can be typed only where the rules take a
    // negative value.
    const Zahl::Regeln& regeln() const { return m_regeln; }

    enum class Uebernahme {
        BeimVerlassen, // as described above
        // The value is the text read by the rules at any moment; text that is no number
        // stays as typed and gives no value (ungueltig()), for the window's button to
        // tell. Leaving changes nothing, and Enter belongs to the window. Typing and
        // pasting bring only the characters above.
        Laufend,
    };
    void setUebernahme(Uebernahme art);

    // The value; nullopt when the field is empty (or, Laufend, holds no number).
    std::optional<double> wert() const;
    // The value, 0 when there is none.
    double zahl() const { return wert().value_or(0.0); }
    // Does the field hold text that is no number by its rules?
    bool ungueltig() const;
    // Sets the value by code: shown formatted, raises no geaendert().
    void setWert(std::optional<double> wert);
    // Did the user type into the field since it got the focus or was set by code?
    bool veraendert() const { return m_veraendert; }

    // Reads the text being edited and raises verlassen() as if the focus had left (a
    // window that closes stores the field the user is still in).
    void abschliessen();
    // The German text of a value with the field's format.
    QString formatiert(double wert) const;

    // Called for every key before the field handles it; returning true drops the key.
    std::function<bool(QKeyEvent*)> tastenHaken;

signals:
    void geaendert();     // the user changed the text
    void verlassen();     // the focus left the field; the value has been read
    void fokusErhalten(); // the field got the focus

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    void anzeigen();
    bool textUebernehmen();

    bool minusErlaubt() const { return m_regeln.kleinster < 0; }

    std::optional<double> m_wert;
    Zahl::Regeln m_regeln = Zahl::Feld;
    Uebernahme m_uebernahme = Uebernahme::BeimVerlassen;
    int m_stellen = 0;
    bool m_gruppieren = true;
    int m_mindestStellen = 1;
    bool m_veraendert = false;
};
