/*
 * Supplies the text control with its dialogs for characters, paragraphs, tabs, styles, lists and
 * tables. Each function fills a form from the control's current values, waits in
 * Formular::zeigen() and writes back after OK; its result tells the caller whether something was
 * applied. The functions are local to this unit and reach the control only through
 * SteuerDialogeAnmelden(), which has to run before a dialog is asked for. Lengths are edited as
 * centimetre text and stored in twips.
 */
#include "mainwindow/steuerdialoge.h"

#include "oberflaeche/barrierefrei.h"
#include "dokument/global.h"
#include "dokument/masse.h"
#include "textmodell/textdokument.h"
#include "textsteuerung/textsteuerung.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFontComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

namespace scribolo {

namespace {
// A small dialog with its fields in a form and OK/Abbrechen below; true when confirmed.
class Formular : public QDialog
{
public:
    // The window holding the text control becomes the parent, so the dialog opens over it.
    Formular(const char* name, const QString& titel, TextSteuerung& tx) : QDialog(tx.window())
    {
        setObjectName(QLatin1String(name));
        setWindowTitle(titel);
        setMinimumSize(320, 140);
        form = new QFormLayout(this);
    }
    // Adds a row and returns the widget with its own type, so the caller can read it later. The
    // form's layout makes the dialog its parent; it therefore lives until the Formular goes out of
    // scope, and its value must be read before that.
    template <class T> T* feld(const char* name, const QString& beschriftung, T* w)
    {
        w->setObjectName(QLatin1String(name));
        form->addRow(beschriftung, w);
        return w;
    }
    // Call it once and after the last feld(): it appends the button row at the bottom, and only
    // then are all widgets present for namenSetzen(). exec() blocks until the user decides.
    bool zeigen()
    {
        auto* k = new QDialogButtonBox(this);
        k->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole)->setDefault(true);
        k->addButton(QStringLiteral("Abbrechen"), QDialogButtonBox::RejectRole);
        connect(k, &QDialogButtonBox::accepted, this, &QDialog::accept);
        connect(k, &QDialogButtonBox::rejected, this, &QDialog::reject);
        form->addRow(k);
        Barrierefrei::namenSetzen(this);
        return exec() == QDialog::Accepted;
    }
    QFormLayout* form;
};

QComboBox* auswahl(const QStringList& eintraege, int index)
{
    auto* c = new QComboBox;
    c->addItems(eintraege);
    // An index outside the list falls back to the nearest entry. A name that was not found (-1)
    // selects the first, and 9 in a list of five selects the last.
    c->setCurrentIndex(qBound(0, index, int(eintraege.size()) - 1));
    return c;
}

// Negative lengths are shown as 0. The unit 2 must be the same one the callers pass to
// DlgString2Twips() when reading the field back.
QLineEdit* laenge(int twips) { return new QLineEdit(Masse::Twips2DlgString(qMax(0, twips), 2)); }

bool schrift(TextSteuerung& tx)
{
    Formular d("frmSchrift", QStringLiteral("Zeichen"), tx);
    TextSchrift& schrift = tx.schrift();
    auto* art = d.feld("cboSchrift", QStringLiteral("&Schriftart:"), new QFontComboBox);
    art->setCurrentFont(QFont(schrift.FontName()));
    auto* groesse = d.feld("cboGroesse", QStringLiteral("Schrift&grad:"), new QComboBox);
    groesse->setEditable(true);
    for (int g : {8, 9, 10, 11, 12, 14, 16, 18, 20, 24, 28, 36, 48, 72})
        groesse->addItem(QString::number(g));
    // A size that is not positive leaves the field empty. Others are written with a decimal comma,
    // so 10.5 appears as "10,5", and need not be in the list because the box is editable.
    groesse->setCurrentText(schrift.FontSize() > 0 ? QLocale(QLocale::German).toString(schrift.FontSize()) : QString());
    auto* fett = d.feld("chkFett", QString(), new QCheckBox(QStringLiteral("&Fett")));
    fett->setChecked(schrift.FontBold());
    auto* kursiv = d.feld("chkKursiv", QString(), new QCheckBox(QStringLiteral("&Kursiv")));
    kursiv->setChecked(schrift.FontItalic());
    auto* unter = d.feld("chkUnterstrichen", QString(), new QCheckBox(QStringLiteral("&Unterstrichen")));
    unter->setChecked(schrift.FontUnderline());
    auto* durch = d.feld("chkDurchgestrichen", QString(), new QCheckBox(QStringLiteral("&Durchgestrichen")));
    durch->setChecked(schrift.FontStrikethru());
    if (!d.zeigen())
        return false;
    schrift.setFontName(art->currentFont().family());
    const double g = Masse::punkteLesen(groesse->currentText());
    // A size outside 1 to 1638 points is ignored and the old one stays, while the other attributes
    // are still applied.
    if (g >= 1 && g <= 1638)
        schrift.setFontSize(g);
    schrift.setFontBold(fett->isChecked());
    schrift.setFontItalic(kursiv->isChecked());
    schrift.setFontUnderline(unter->isChecked());
    schrift.setFontStrikethru(durch->isChecked());
    return true;
}

bool absatz(TextSteuerung& tx)
{
    Formular d("frmAbsatz", QStringLiteral("Absatz"), tx);
    // The index is passed to setAlignment() as it is, so the order of the entries is the order of
    // the control's alignment values 0 to 3.
    auto* ausrichtung = d.feld("cboAusrichtung", QStringLiteral("&Ausrichtung:"),
                               auswahl({QStringLiteral("Links"), QStringLiteral("Rechts"), QStringLiteral("Zentriert"),
                                        QStringLiteral("Blocksatz")},
                                       tx.absatz().Alignment()));
    if (!d.zeigen())
        return false;
    tx.absatz().setAlignment(ausrichtung->currentIndex());
    return true;
}

// Sets one tab stop per confirmation. Turning the number loads that tab's stored type and position
// over whatever was typed for the previous one.
bool tabs(TextSteuerung& tx)
{
    Formular d("frmTabs", QStringLiteral("Tabulatoren"), tx);
    auto* nr = d.feld("spnTab", QStringLiteral("&Tabulator Nr.:"), new QSpinBox);
    nr->setRange(1, 14);
    nr->setValue(tx.absatz().TabCurrent());
    auto* typ = d.feld("cboTyp", QStringLiteral("&Art:"),
                       auswahl({QStringLiteral("Links"), QStringLiteral("Rechts"), QStringLiteral("Zentriert"),
                                QStringLiteral("Dezimal")},
                               tx.absatz().TabType() - 1));
    auto* pos = d.feld("txtPos", QStringLiteral("&Position (cm):"), laenge(tx.absatz().TabPos()));
    // TabType() and TabPos() answer for the current tab, so it has to be switched first. Types
    // count from 1 and the list from 0: type 4 is shown as entry 3.
    QObject::connect(nr, &QSpinBox::valueChanged, &d, [&](int n) {
        tx.absatz().setTabCurrent(n);
        typ->setCurrentIndex(qBound(0, tx.absatz().TabType() - 1, 3));
        pos->setText(Masse::Twips2DlgString(tx.absatz().TabPos(), 2));
    });
    // Browsing moves the control's current tab while the dialog is still open, so Abbrechen has to
    // put the old number back.
    const int vorher = tx.absatz().TabCurrent();
    if (!d.zeigen()) {
        tx.absatz().setTabCurrent(vorher);
        return false;
    }
    // The tab must be made current before the two setters below, which act on it.
    tx.absatz().setTabCurrent(nr->value());
    tx.absatz().setTabType(typ->currentIndex() + 1);
    tx.absatz().setTabPos(qMax(0, Masse::DlgString2Twips(pos->text(), 2)));
    return true;
}

bool stil(TextSteuerung& tx)
{
    Formular d("frmStil", QStringLiteral("Formatvorlage"), tx);
    QStringList namen;
    for (const Textdokument::Stil& s : tx.dokument().stile())
        namen << s.name;
    // A style name that is not in the list gives -1, which auswahl() turns into the first entry.
    auto* liste = d.feld("cboStil", QStringLiteral("&Formatvorlage:"),
                         auswahl(namen, int(namen.indexOf(tx.absatz().StyleName()))));
    if (!d.zeigen() || liste->currentText().isEmpty())
        return false;
    // Confirming is not enough for true here: the result is that of StyleApply().
    return tx.absatz().StyleApply(liste->currentText());
}

// Translates between the list types 0 (none), 2 (bullets) and 4 (numbers) and the entries 0, 1 and
// 2. Level, indent and text position share one set of fields for both kinds, although each kind
// keeps them under attribute numbers of its own.
bool liste(TextSteuerung& tx)
{
    Formular d("frmListe", QStringLiteral("Aufzählung und Nummerierung"), tx);
    const int typ = tx.absatz().ListType();
    auto* art =
        d.feld("cboArt", QStringLiteral("&Art:"),
               auswahl({QStringLiteral("Keine"), QStringLiteral("Aufzählungszeichen"), QStringLiteral("Nummerierung")},
                       typ == 2   ? 1
                       : typ == 4 ? 2
                                  : 0));
    // The number formats start at 3, so format 6 is shown as entry 3, "I, II, III, IV", and saving
    // adds the 3 again. The field is read only when numbering is chosen.
    auto* format = d.feld("cboFormat", QStringLiteral("&Nummerierung:"),
                          auswahl({QStringLiteral("1, 2, 3"), QStringLiteral("A, B, C"), QStringLiteral("a, b, c"),
                                   QStringLiteral("I, II, III, IV"), QStringLiteral("i, ii, iii, iv")},
                                  tx.absatz().NumberAttribute(1) - 3));
    // The type at opening decides where the shared fields are filled from; without a list it is
    // the bullet attributes. The type chosen at OK decides where they go, so switching from
    // bullets to numbers carries the shown values over.
    const bool punkte = typ != 4;
    auto* ebene = d.feld("spnEbene", QStringLiteral("&Ebene:"), new QSpinBox);
    ebene->setRange(0, 8);
    ebene->setValue(punkte ? tx.absatz().BulletAttribute(2) : tx.absatz().NumberAttribute(3));
    auto* einzug = d.feld("txtEinzug", QStringLiteral("E&inzug (cm):"),
                          laenge(punkte ? tx.absatz().BulletAttribute(3) : tx.absatz().NumberAttribute(4)));
    auto* text = d.feld("txtText", QStringLiteral("&Textposition (cm):"),
                        laenge(punkte ? tx.absatz().BulletAttribute(5) : tx.absatz().NumberAttribute(9)));
    if (!d.zeigen())
        return false;
    const int neu = art->currentIndex() == 1 ? 2 : art->currentIndex() == 2 ? 4 : 0;
    tx.absatz().setListType(neu);
    // Without a list there is nothing further to store, and the bullet and number attributes are
    // not written.
    if (neu == 0)
        return true;
    const int e = qMax(0, Masse::DlgString2Twips(einzug->text(), 2));
    const int t = qMax(0, Masse::DlgString2Twips(text->text(), 2));
    if (neu == 2) {
        tx.absatz().setBulletAttribute(2, ebene->value());
        tx.absatz().setBulletAttribute(3, e);
        tx.absatz().setBulletAttribute(5, t);
    } else {
        tx.absatz().setNumberAttribute(1, format->currentIndex() + 3);
        tx.absatz().setNumberAttribute(3, ebene->value());
        tx.absatz().setNumberAttribute(4, e);
        tx.absatz().setNumberAttribute(9, t);
    }
    tx.absatz().setListType(neu);
    return true;
}

bool tabelle(TextSteuerung& tx)
{
    Formular d("frmTabelle", QStringLiteral("Tabelle"), tx);
    auto* linien = d.feld("chkLinien", QString(), new QCheckBox(QStringLiteral("&Gitternetzlinien anzeigen")));
    // The box covers the display of grid lines, a setting of the control; the table's own
    // attributes are not touched here.
    linien->setChecked(tx.TableGridLines());
    if (!d.zeigen())
        return false;
    tx.setTableGridLines(linien->isChecked());
    return true;
}
} // namespace

void SteuerDialogeAnmelden()
{
    using D = TextSteuerung::Dialog;
    // setzeDialog() is called on the class, not on a single control, so nothing has to be
    // registered per document. Every function must keep the form bool(TextSteuerung&).
    TextSteuerung::setzeDialog(D::Schrift, schrift);
    TextSteuerung::setzeDialog(D::Absatz, absatz);
    TextSteuerung::setzeDialog(D::Tabs, tabs);
    TextSteuerung::setzeDialog(D::Stil, stil);
    TextSteuerung::setzeDialog(D::Liste, liste);
    TextSteuerung::setzeDialog(D::Tabelle, tabelle);
}

} // namespace scribolo
