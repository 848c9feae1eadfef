// dokumentwerkzeug briefkopf <ziel>   writes the plain default letterhead "Briefkopf.txm"
// The document is typed through the text control as a user would, so the file is exactly
// what the word processor itself writes and reads. Runs without a screen (offscreen).
#include "textformate.h"
#include "textsteuerung.h"

#include <QApplication>
#include <cstdio>

namespace {
int fehler(const QString& text)
{
    std::fprintf(stderr, "dokumentwerkzeug: %s\n", qPrintable(text));
    return 1;
}

// Sender name, street and town, right-aligned above a thin rule; the letter goes on left-
// aligned in the body font in the empty paragraph below it.
bool briefkopf(const QString& ziel, QString* meldung)
{
    TextSteuerung tx;
    tx.setPageMarginT(850);
    tx.setFontName(QStringLiteral("Arial"));
    tx.setAlignment(1);
    tx.setFontSize(14);
    tx.setFontBold(true);
    tx.setSelText(QStringLiteral("Vorname Nachname\r\n"));
    tx.setFontSize(9);
    tx.setFontBold(false);
    tx.setSelText(QStringLiteral("Straße Hausnummer · PLZ Ort · Telefon"));
    tx.setFrameStyle(Textdokument::RahmenUnten | 32);
    tx.setSelText(QStringLiteral("\r\n"));
    tx.setFrameStyle((Textdokument::RahmenUnten) << 8);
    tx.setAlignment(0);
    tx.setFontSize(10);
    return tx.Save(ziel, 0, Textformate::Eigenes, false, meldung);
}
} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3 || args.at(1) != QLatin1String("briefkopf"))
        return fehler(QStringLiteral("Aufruf: dokumentwerkzeug briefkopf <ziel>"));
    QString meldung;
    if (!briefkopf(args.at(2), &meldung))
        return fehler(meldung);
    return 0;
}
