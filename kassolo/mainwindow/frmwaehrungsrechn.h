#pragma once
// The currency converter: an amount typed in one of fourteen currencies (the euro and
// thirteen former national currencies with their fixed euro rates) is turned into all
// the others. Rates and amounts live only in the boxes; nothing is stored.
#include <QDialog>
#include <QString>
#include <QStringList>
#include <array>

class QAbstractButton;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace kassolo {

// The arithmetic, without a window. Texts are read and written German style (decimal
// comma), as the boxes show them.
namespace Waehrungsrechner {
constexpr int Anzahl = 14;

struct Waehrung {
    const char* name; // as the name box shows it (leading blank included)
    const char* code;
    double kurs; // units per euro; 0 for the euro row, whose box holds " 1"
};
const std::array<Waehrung, Anzahl>& waehrungen();

// The boxes read amounts and rates by Zahl::Umrechnung ("1.234,5", "0,787564", and "1.5" is
// 1,5); the euro amount shows as Zahl::Knapp (51,1291881196219), the others with two
// decimals, thousands grouped (1.936,27); a rate at load as Zahl::Knapp (1,95583).

// One conversion from row q: the euro amount (amount q / rate q) goes unrounded into
// betraege[0], every other row gets rate × euro with two decimals. Returns false and
// changes nothing when amount q is empty or no number, or rate q is no positive number.
// A target row whose rate is no number is emptied rather than left with a stale value.
bool umrechnen(std::array<QString, Anzahl>& betraege, const std::array<QString, Anzahl>& kurse, int q);
} // namespace Waehrungsrechner

class frmWaehrungsRechn : public QDialog
{
    Q_OBJECT
public:
    explicit frmWaehrungsRechn(QWidget* parent = nullptr);

    std::array<QLineEdit*, Waehrungsrechner::Anzahl> Text1{};
    std::array<QLineEdit*, Waehrungsrechner::Anzahl> txtKurse{};
    std::array<QLineEdit*, Waehrungsrechner::Anzahl> txtErgebnis{};
    std::array<QLabel*, Waehrungsrechner::Anzahl> lblCode{};
    QAbstractButton* Umrechnen = nullptr;
    QAbstractButton* cmdClose = nullptr;
    QPlainTextEdit* Text2 = nullptr;
    // The row whose amount box last had a key press; conversions start there.
    int QuellIndex = 0;

    void Umrechnen_Click();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void zeileAufbauen(int i);
    void rechtsAufbauen();
    void Form_Activate();
};

} // namespace kassolo
