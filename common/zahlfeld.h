#pragma once
// A one-line field for a number, the suite's stand-in for the bought numeric input
// control of the old forms. It holds a number or nothing, shows it German ("1.234,56")
// with the decimals of its format whenever it is not being edited, and reads what was
// typed when the focus leaves it. Only digits, ",", "." and "-" reach the text.
//
// Use:
//   auto* f = new ZahlFeld(eltern);
//   f->setFormat(2);                          // "1.234,56"; setFormat(0, false) "1234"
//   f->setWert(12.5);                         // by code: raises no geaendert()
//   connect(f, &ZahlFeld::verlassen, ...);    // the focus left: store f->wert() / f->zahl()
//   f->tastenHaken = [](QKeyEvent* e) { return e->text() == ","; }; // true drops the key
//
// Enter moves the focus on to the next control, as Tab does, so leaving stores the
// field. Text that is no number is refused when the field is left: the field shows its
// previous value again and the user is told.
#include <QLineEdit>
#include <functional>
#include <optional>

class ZahlFeld : public QLineEdit
{
    Q_OBJECT
public:
    explicit ZahlFeld(QWidget* parent = nullptr);

    // Decimals shown, thousands grouped by ".", at least this many integer digits
    // ("07" for a two-digit rate). Changes only the display, never the value.
    // AlleStellen shows as many decimals as the value has (up to 15 significant digits):
    // "1300" and "1300,5", so a field of whole numbers never hides a stored fraction.
    static constexpr int AlleStellen = -1;
    void setFormat(int nachkommastellen, bool gruppieren = true, int mindestStellen = 1);
    int nachkommastellen() const { return m_stellen; }

    // The value; nullopt when the field is empty.
    std::optional<double> wert() const { return m_wert; }
    // The value, 0 when the field is empty.
    double zahl() const { return m_wert.value_or(0.0); }
    // Sets the value by code: shown formatted, raises no geaendert().
    void setWert(std::optional<double> wert);
    // Did the user type into the field since it got the focus or was set by code?
    bool veraendert() const { return m_veraendert; }

    // Reads the text being edited and raises verlassen() as if the focus had left (a
    // window that closes stores the field the user is still in).
    void abschliessen();
    // The German text of a value with the field's format.
    QString formatiert(double wert) const;
    // Reads a typed German number: "1.234,56", "1234,56", "-3", "0,5"; "1.5" (no comma,
    // not a group of three) counts as 1,5. nullopt for anything else; empty gives *leer.
    static std::optional<double> lesen(const QString& text, bool* leer = nullptr);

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

    std::optional<double> m_wert;
    int m_stellen = 0;
    bool m_gruppieren = true;
    int m_mindestStellen = 1;
    bool m_veraendert = false;
};
