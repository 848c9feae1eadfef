#pragma once
// A plain numeric input for the tariff windows: shows a number German style with a fixed
// count of decimals ("1.234,500") and reads what is typed with a comma as decimal
// separator ("28,5"); a point alone is taken as the decimal point as well ("28.5"),
// points before a comma group thousands ("1.234,5"). Only digits, comma, point and minus
// can be typed. Values outside -99999 .. 9999999 are not numbers here; a field whose
// lowest value is 0 or more takes no minus sign either.
#include <QLineEdit>
#include <optional>

class Zahleingabe : public QLineEdit
{
    Q_OBJECT
public:
    explicit Zahleingabe(int nachkommastellen, QWidget* parent = nullptr, double kleinster = Kleinster);

    // The value typed or set; empty when the field holds no number in its range.
    std::optional<double> wert() const;
    // Shows the value with the field's decimals; an empty value empties the field.
    void setWert(std::optional<double> wert);
    // Holds text that is not a number.
    bool ungueltig() const { return !text().trimmed().isEmpty() && !wert(); }

    static std::optional<double> lesen(const QString& text);
    static constexpr double Kleinster = -99999;
    static constexpr double Groesster = 9999999;

private:
    int m_stellen;
    double m_kleinster;
};
