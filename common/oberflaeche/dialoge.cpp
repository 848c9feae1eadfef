/*
 * Opens the program's dialogs for messages, text entry, files, colours and folders, or answers
 * them from a script without showing a window. The dialog functions look at one shared script
 * first: while it is active, a call is logged and takes its answer from the front of the queue for
 * its kind. Otherwise a Qt dialog runs until it is closed, and its result is turned into the
 * caller's form. A script is started first, then filled through the reference returned, and its
 * log is read before it is ended. An empty queue is no error but gives a fixed answer, such as the
 * preselected button, the suggested text, an empty path or -1.
 */
#include "oberflaeche/dialoge.h"

#include "grundwerte/farben.h"
#include "grundwerte/programmidentitaet.h"

#include <QApplication>
#include <QColorDialog>
#include <QDir>
#include <QFileDialog>
#include <QFontMetrics>
#include <QInputDialog>
#include <QLabel>
#include <QLayout>
#include <QMessageBox>
#include <QPushButton>

namespace {
// One script for the whole program; answers are taken from the front, so they must be queued in
// the order in which the dialogs appear.
Dialoge::Skript g_skript;

// Called before an answer is taken, so the log also holds the dialogs for which none was queued.
// The first entry tells the kind, such as "meldung" or "eingabe".
void protokolliere(const QString& art, const QString& titel, const QString& text)
{
    g_skript.protokoll.append({art, titel, text});
}

// The preselected button of the next message box, when its caller names one.
const Dialoge::Antwort* g_vorgabe = nullptr;

// The answer under a script when the queue is empty and no button is preselected. It matches the
// first button of each list built in meldung(), which is the preselected one on screen; the two
// must be kept in step.
Dialoge::Antwort standardAntwort(Dialoge::Knoepfe k)
{
    switch (k) {
    case Dialoge::Knoepfe::OK:
    case Dialoge::Knoepfe::OKAbbrechen: return Dialoge::Antwort::OK;
    case Dialoge::Knoepfe::JaNein:
    case Dialoge::Knoepfe::JaNeinAbbrechen: return Dialoge::Antwort::Ja;
    case Dialoge::Knoepfe::WiederholenAbbrechen: return Dialoge::Antwort::Wiederholen;
    case Dialoge::Knoepfe::AbbrechenWiederholenIgnorieren: return Dialoge::Antwort::Abbrechen;
    }
    return Dialoge::Antwort::OK;
}
} // namespace

// Starts from an empty script, so answers and log left from an earlier one are gone. The reference
// stays valid, but what was queued through it before this call is lost.
Dialoge::Skript& Dialoge::skriptStarten()
{
    g_skript = Skript();
    g_skript.aktiv = true;
    return g_skript;
}
Dialoge::Skript& Dialoge::skript() { return g_skript; }
// Clears the log as well; read it before ending the script.
void Dialoge::skriptBeenden() { g_skript = Skript(); }

namespace {
// The message box itself: the buttons in their order, the preselected one (else the
// first); Esc and the close box answer like the last one.
Dialoge::Antwort zeigen(QWidget* besitzer, const QString& text, const QList<Dialoge::Knopf>& knoepfe,
                        Dialoge::Symbol symbol, const QString& titel, const Dialoge::Antwort* vorgabe)
{
    using Dialoge::Symbol;
    QMessageBox box(besitzer);
    box.setWindowTitle(titel);
    QString anzeige = text;
    // The pair has to be replaced first: "a\r\nb\rc" becomes three lines, while replacing the
    // single "\r" first would turn the pair into two breaks.
    anzeige.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // Whatever the text holds (a file name, a link target from a document) shows as it is:
    // Qt would read text that looks like markup as HTML.
    box.setTextFormat(Qt::PlainText);
    box.setText(anzeige);
    switch (symbol) {
    case Symbol::Keins: box.setIcon(QMessageBox::NoIcon); break;
    case Symbol::Kritisch: box.setIcon(QMessageBox::Critical); break;
    case Symbol::Frage: box.setIcon(QMessageBox::Question); break;
    case Symbol::Ausruf: box.setIcon(QMessageBox::Warning); break;
    case Symbol::Information: box.setIcon(QMessageBox::Information); break;
    }
    // exec() gives no usable number for buttons added by hand, so the clicked button is looked up
    // here to find its answer.
    QList<QPair<QAbstractButton*, Dialoge::Antwort>> zuordnung;
    for (const Dialoge::Knopf& k : knoepfe) {
        // Answers without a case below, such as OK, Wiederholen and Ignorieren, keep the accepting
        // role. The role tells Qt what kind of button it is, which counts in how a platform
        // arranges them.
        QMessageBox::ButtonRole rolle = QMessageBox::AcceptRole;
        switch (k.antwort) {
        case Dialoge::Antwort::Ja: rolle = QMessageBox::YesRole; break;
        case Dialoge::Antwort::Nein: rolle = QMessageBox::NoRole; break;
        case Dialoge::Antwort::Abbrechen: rolle = QMessageBox::RejectRole; break;
        default: break;
        }
        QPushButton* b = box.addButton(k.text, rolle);
        // The name is given without the mnemonic mark, "Ja" for "&Ja". remove() changes the string
        // it works on, hence the copy.
        b->setAccessibleName(QString(k.text).remove(QLatin1Char('&')));
        zuordnung.append({b, k.antwort});
    }
    if (!zuordnung.isEmpty())
        box.setDefaultButton(qobject_cast<QPushButton*>(zuordnung.first().first));
    // Runs after the first button was made the default, so the later call wins. A preselection
    // that matches no button leaves the first one in place.
    for (const auto& z : zuordnung)
        if (vorgabe && z.second == *vorgabe)
            box.setDefaultButton(qobject_cast<QPushButton*>(z.first));
    // Esc and the close box answer like the cancel button, or the only button there is.
    box.setEscapeButton(zuordnung.last().first);
    box.exec();
    for (const auto& z : zuordnung)
        if (box.clickedButton() == z.first)
            return z.second;
    // Reached when the clicked button is none of those added here; it then counts like Esc.
    return zuordnung.last().second;
}
} // namespace

Dialoge::Antwort Dialoge::meldung(QWidget* besitzer, const QString& text, Knoepfe knoepfe, Symbol symbol,
                                  const QString& titel)
{
    // Taken over and cleared before anything else, so that the preselection holds for this box
    // only and not for the next one. The pointer leads to a parameter of the overload that set it,
    // which is still running at this point.
    const Antwort* vorgabe = g_vorgabe;
    g_vorgabe = nullptr;
    const QString t = titel.isEmpty() ? Programm::titel() : titel;
    if (g_skript.aktiv) {
        protokolliere(QStringLiteral("meldung"), t, text);
        // With JaNein, a preselected Nein and nothing queued the answer is Nein; without a
        // preselection it is Ja.
        if (g_skript.antworten.isEmpty())
            return vorgabe ? *vorgabe : standardAntwort(knoepfe);
        return g_skript.antworten.takeFirst();
    }
    // The order carries meaning in zeigen(): the first button is preselected unless the caller
    // names another, and the last one answers Esc. With JaNein, Enter gives Ja and Esc gives Nein.
    QList<Knopf> liste;
    switch (knoepfe) {
    case Knoepfe::OK: liste = {{Antwort::OK, QStringLiteral("OK")}}; break;
    case Knoepfe::OKAbbrechen:
        liste = {{Antwort::OK, QStringLiteral("OK")}, {Antwort::Abbrechen, QStringLiteral("Abbrechen")}};
        break;
    case Knoepfe::JaNein:
        liste = {{Antwort::Ja, QStringLiteral("&Ja")}, {Antwort::Nein, QStringLiteral("&Nein")}};
        break;
    case Knoepfe::JaNeinAbbrechen:
        liste = {{Antwort::Ja, QStringLiteral("&Ja")},
                 {Antwort::Nein, QStringLiteral("&Nein")},
                 {Antwort::Abbrechen, QStringLiteral("Abbrechen")}};
        break;
    case Knoepfe::WiederholenAbbrechen:
        liste = {{Antwort::Wiederholen, QStringLiteral("&Wiederholen")},
                 {Antwort::Abbrechen, QStringLiteral("Abbrechen")}};
        break;
    case Knoepfe::AbbrechenWiederholenIgnorieren:
        liste = {{Antwort::Abbrechen, QStringLiteral("&Abbrechen")},
                 {Antwort::Wiederholen, QStringLiteral("&Wiederholen")},
                 {Antwort::Ignorieren, QStringLiteral("&Ignorieren")}};
        break;
    }
    return zeigen(besitzer, text, liste, symbol, t, vorgabe);
}

// For buttons with captions of the caller's own. The preselection is passed on directly and does
// not go through g_vorgabe.
Dialoge::Antwort Dialoge::meldung(QWidget* besitzer, const QString& text, const QList<Knopf>& knoepfe, Symbol symbol,
                                  const QString& titel, Antwort vorgabe)
{
    const QString t = titel.isEmpty() ? Programm::titel() : titel;
    if (g_skript.aktiv) {
        protokolliere(QStringLiteral("meldung"), t, text);
        // A queued answer is returned as it is, without a check that one of the buttons carries
        // it.
        return g_skript.antworten.isEmpty() ? vorgabe : g_skript.antworten.takeFirst();
    }
    return zeigen(besitzer, text, knoepfe, symbol, t, &vorgabe);
}

// Hands the preselection to the overload above through g_vorgabe, since that one has no parameter
// for it. The address is that of a parameter and is good only until this call returns, so no other
// message may come between the two lines.
Dialoge::Antwort Dialoge::meldung(QWidget* besitzer, const QString& text, Knoepfe knoepfe, Symbol symbol,
                                  const QString& titel, Antwort vorgabe)
{
    g_vorgabe = &vorgabe;
    return meldung(besitzer, text, knoepfe, symbol, titel);
}

void Dialoge::fehlerMelden(QWidget* besitzer, int nummer, const QString& quelle, const QString& beschreibung)
{
    // The number with its sign position, as the old programs wrote it: a blank before a
    // number of 0 or more, so a positive one stands two blanks after the "#".
    const QString zahl = nummer < 0 ? QString::number(nummer) : QLatin1Char(' ') + QString::number(nummer);
    // The three values go in with one arg() call, so a "%1" inside a description is not replaced
    // in turn. The "\r" becomes a line break in zeigen(), while a script logs it unchanged.
    meldung(besitzer, QStringLiteral("Fehler # %1 wurde ausgelöst von %2\r%3").arg(zahl, quelle, beschreibung),
            Knoepfe::OK, Symbol::Keins, QStringLiteral("Fehler"));
}

// Returns an empty text both for a cancelled dialog and for an empty entry; only *abgebrochen
// tells them apart. It may be null when the caller does not need to know.
QString Dialoge::eingabe(QWidget* besitzer, const QString& frage, const QString& titel, const QString& vorgabe,
                         bool* abgebrochen)
{
    const QString t = titel.isEmpty() ? Programm::titel() : titel;
    if (g_skript.aktiv) {
        protokolliere(QStringLiteral("eingabe"), t, frage);
        // In a script a null QString stands for cancelling, and an empty one that is not null for
        // OK with nothing typed. With no answer queued the suggestion is used, so a null
        // suggestion counts as cancelled too.
        QString antwort = g_skript.eingaben.isEmpty() ? vorgabe : g_skript.eingaben.takeFirst();
        if (abgebrochen)
            *abgebrochen = antwort.isNull();
        return antwort.isNull() ? QString() : antwort;
    }
    QInputDialog dlg(besitzer);
    dlg.setWindowTitle(t);
    dlg.setLabelText(frage);
    dlg.setTextValue(vorgabe);
    dlg.setOkButtonText(QStringLiteral("OK"));
    dlg.setCancelButtonText(QStringLiteral("Abbrechen"));
    // The prompt is a label of Qt's own that the dialog does not hand out, so it is looked up
    // among the children, after setLabelText() has made it. As plain text it shows markup as
    // typed.
    if (auto* frageText = dlg.findChild<QLabel*>())
        frageText->setTextFormat(Qt::PlainText);
    // The title bar shows the title in bold beside the window's icon and buttons; a short
    // prompt must not leave the box too narrow for its whole title.
    // The box keeps its layout's size, so the width is asked of its prompt.
    QFont fett = dlg.font();
    fett.setBold(true);
    const QFontMetrics fm(fett);
    if (auto* frageText = dlg.findChild<QLabel*>()) {
        const QMargins rand = dlg.layout() ? dlg.layout()->contentsMargins() : QMargins();
        // Eight line heights are allowed for the icon and buttons of the title bar. With a title
        // 200 wide, a line height of 16 and margins of 9 the prompt gets 200 + 128 - 18 = 310,
        // which makes the box 328 wide.
        frageText->setMinimumWidth(fm.horizontalAdvance(t) + 8 * fm.height() - rand.left() - rand.right());
    }
    const bool ok = dlg.exec() == QDialog::Accepted;
    if (abgebrochen)
        *abgebrochen = !ok;
    return ok ? dlg.textValue() : QString();
}

// Turns pairs of description and patterns, parted by "|", into Qt's filter list.
// "Texte|*.txt;*.csv" becomes "Texte (*.txt *.csv) (*.txt *.csv)", and "Texte (*.txt)|*.txt"
// becomes "Texte (*.txt) (*.txt)".
QString ComDialog::filterAlsQt(const QString& filter)
{
    QStringList teile = filter.split(QLatin1Char('|'));
    // A closing "|" leaves an empty last piece. Kept, it would count as the patterns of a
    // description that has none, as for B in "A|*.a|B|".
    if (!teile.isEmpty() && teile.last().isEmpty())
        teile.removeLast();
    QStringList aus;
    // Walks in pairs; a description left without a partner at the end is dropped.
    for (int i = 0; i + 1 < teile.size(); i += 2) {
        const QString& beschreibung = teile.at(i);
        QStringList muster = teile.at(i + 1).split(QLatin1Char(';'), Qt::SkipEmptyParts);
        // Stays true only if the description already names all of its patterns, in upper or lower
        // case. Otherwise they are added, so that the user sees them once in either case.
        bool genannt = true;
        for (QString& m : muster) {
            m = m.trimmed();
            genannt = genannt && beschreibung.contains(m, Qt::CaseInsensitive);
        }
        const QString klammer = QStringLiteral(" (%1)").arg(muster.join(QLatin1Char(' ')));
        // The dialog hides the last parentheses, which hold the patterns Qt filters by.
        aus << (genannt ? beschreibung : beschreibung + klammer) + klammer;
    }
    return aus.join(QStringLiteral(";;"));
}

// The settings that opening and saving have in common. Saving accepts a name that does not exist
// yet, opening only an existing file. The labels are set here, so their wording does not depend on
// a translation loaded for Qt.
void ComDialog::einrichten(QFileDialog& dlg, bool speichern)
{
    dlg.setAcceptMode(speichern ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dlg.setFileMode(speichern ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dlg.setOption(QFileDialog::DontUseNativeDialog, true);
    dlg.setOption(QFileDialog::HideNameFilterDetails, true);
    dlg.setLabelText(QFileDialog::Accept, speichern ? QStringLiteral("Speichern") : QStringLiteral("Öffnen"));
    dlg.setLabelText(QFileDialog::Reject, QStringLiteral("Abbrechen"));
    dlg.setLabelText(QFileDialog::FileName, QStringLiteral("Dateiname:"));
    dlg.setLabelText(QFileDialog::FileType, QStringLiteral("Dateityp:"));
    dlg.setLabelText(QFileDialog::LookIn, QStringLiteral("Suchen in:"));
}

// Gives the place of the chosen filter counted from 1, or 0 when none matches. Of two filters that
// show the same text the first is found.
int ComDialog::filterNummer(const QFileDialog& dlg)
{
    // With the patterns hidden, Qt names the chosen filter by what it shows.
    const QString gewaehlt = dlg.selectedNameFilter();
    const QStringList filter = dlg.nameFilters();
    for (int i = 0; i < filter.size(); ++i) {
        // The shown name lacks the last parentheses: "Texte (*.txt) (*.txt)" is shown as "Texte
        // (*.txt)". So the filter is compared whole and then cut at its last " (".
        const QString& f = filter.at(i);
        if (f == gewaehlt || f.left(f.lastIndexOf(QStringLiteral(" ("))) == gewaehlt)
            return i + 1;
    }
    return 0;
}

namespace {
// The common path of opening and saving; an empty result means that nothing was chosen. Under a
// script both take their paths from the same queue, and a path comes back just as it was queued,
// without the suffix or separator changes made below.
QString dateiDialog(bool speichern, QWidget* besitzer, const QString& filter, const QString& titel,
                    const QString& startOrdner, const QString& vorschlag, const QString& standardEndung = QString())
{
    if (g_skript.aktiv) {
        protokolliere(speichern ? QStringLiteral("speichern") : QStringLiteral("oeffnen"), titel, vorschlag);
        return g_skript.dateien.isEmpty() ? QString() : g_skript.dateien.takeFirst();
    }
    QFileDialog dlg(besitzer, titel, startOrdner);
    ComDialog::einrichten(dlg, speichern);
    dlg.setNameFilter(ComDialog::filterAlsQt(filter));
    if (speichern && !vorschlag.isEmpty())
        dlg.selectFile(vorschlag);
    // Qt adds this suffix to a typed name that has none, so "brief" with "txt" becomes
    // "brief.txt".
    if (!standardEndung.isEmpty())
        dlg.setDefaultSuffix(standardEndung);
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
        return QString();
    return QDir::toNativeSeparators(dlg.selectedFiles().first());
}
} // namespace

QString ComDialog::ShowOpen(QWidget* besitzer, const QString& filter, const QString& titel, const QString& startOrdner)
{
    return dateiDialog(false, besitzer, filter, titel, startOrdner, QString());
}

QString ComDialog::ShowSave(QWidget* besitzer, const QString& filter, const QString& titel, const QString& startOrdner,
                            const QString& vorschlag, const QString& standardEndung)
{
    return dateiDialog(true, besitzer, filter, titel, startOrdner, vorschlag, standardEndung);
}

// Returns the chosen colour as the number Farben::alsOle() makes of it, or -1 when the dialog is
// cancelled or the script has no colour queued.
int FarbAuswahl::FarbeWaehlen(QWidget* besitzer, bool vollstaendig)
{
    if (g_skript.aktiv) {
        protokolliere(QStringLiteral("farbe"), QString(), QString());
        return g_skript.farben.isEmpty() ? -1 : g_skript.farben.takeFirst();
    }
    // Custom colours start black each time, as they always did.
    for (int i = 0; i < QColorDialog::customCount(); ++i)
        QColorDialog::setCustomColor(i, QColor(Qt::black));
    QColorDialog dlg(besitzer);
    dlg.setWindowTitle(QStringLiteral("Farbe"));
    dlg.setOption(QColorDialog::DontUseNativeDialog, true);
    Q_UNUSED(vollstaendig);
    if (dlg.exec() != QDialog::Accepted)
        return -1;
    return Farben::alsOle(dlg.selectedColor());
}

// Lets the user choose a folder, or with mitDateien a file. An empty result means that nothing was
// chosen.
QString modBrowseForFolder::OrdnerWaehlen(const QString& titel, const QString& startOrdner, QWidget* besitzer,
                                          bool statuszeile, const QString& wurzel, bool neuerStil, bool mitDateien)
{
    Q_UNUSED(statuszeile);
    Q_UNUSED(neuerStil);
    // A status-line request marks the title "$"; such a title shows as empty.
    const QString t = titel == QLatin1String("$") ? QString() : titel;
    if (g_skript.aktiv) {
        // The title is logged as it would be shown, so "$" appears as an empty one.
        protokolliere(QStringLiteral("ordner"), t, startOrdner);
        return g_skript.ordner.isEmpty() ? QString() : g_skript.ordner.takeFirst();
    }
    // A start folder that does not exist is replaced by an empty one, which leaves the choice of
    // folder to Qt.
    QFileDialog dlg(besitzer, t, QDir(startOrdner).exists() ? startOrdner : QString());
    dlg.setOption(QFileDialog::DontUseNativeDialog, true);
    // With files the folders list their files beside their subfolders, and only an existing
    // file can be chosen (a typed name of no file would come back as a choice).
    dlg.setFileMode(mitDateien ? QFileDialog::ExistingFile : QFileDialog::Directory);
    if (!mitDateien)
        dlg.setOption(QFileDialog::ShowDirsOnly, true);
    dlg.setLabelText(QFileDialog::Accept, QStringLiteral("OK"));
    dlg.setLabelText(QFileDialog::Reject, QStringLiteral("Abbrechen"));
    dlg.setLabelText(QFileDialog::FileName, mitDateien ? QStringLiteral("Datei:") : QStringLiteral("Ordner:"));
    dlg.setLabelText(QFileDialog::FileType, QStringLiteral("Dateityp:"));
    dlg.setLabelText(QFileDialog::LookIn, QStringLiteral("Suchen in:"));
    // Set after the start folder was given to the dialog, so a wurzel takes its place.
    if (!wurzel.isEmpty()) {
        dlg.setDirectory(wurzel);
    }
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
        return QString();
    // cleanPath() resolves ".." and drops doubled separators, so "/a/b/../c" comes back as "/a/c".
    // The path keeps Qt's "/" here, whereas dateiDialog() returns native separators.
    QString pfad = QDir::cleanPath(dlg.selectedFiles().first());
    return pfad;
}
