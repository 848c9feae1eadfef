#include "drucken/druckziel.h"

#include "oberflaeche/dialoge.h"
#include "dateien/ganzedatei.h"

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPrinter>
#include <QString>

bool Druckziel::erlaubt(const QPrinter& drucker, QString* grund)
{
    // A file name prints into a file in either format: PDF, or the system's own print
    // engine, which writes PDF into the name as well.
    const QString datei = drucker.outputFileName();
    QString verweigert;
    if (datei.isEmpty() || !GanzeDatei::stelleVerweigert(datei, &verweigert))
        return true;
    if (grund)
        *grund = verweigert + QStringLiteral(" Es wurde nichts gedruckt.");
    return false;
}

Druckdialog::Druckdialog(QPrinter* drucker, QWidget* eltern) : QPrintDialog(drucker, eltern)
{
    // Qt's button tries the file name (its private _q_checkFields) and only then accepts: the
    // name is looked at before that.
    if (auto* knoepfe = findChild<QDialogButtonBox*>()) {
        QObject::disconnect(knoepfe, &QDialogButtonBox::accepted, this, nullptr);
        connect(knoepfe, &QDialogButtonBox::accepted, this, [this] {
            if (!dateiVerweigert() && !QMetaObject::invokeMethod(this, "_q_checkFields"))
                accept();
        });
    }
}

void Druckdialog::accept()
{
    if (!dateiVerweigert())
        QPrintDialog::accept();
}

bool Druckdialog::dateiVerweigert()
{
    // The field of the file name, which Qt's dialog enables only for "print to file".
    const auto* datei = findChild<QLineEdit*>(QStringLiteral("filename"));
    QString grund;
    if (!datei || !datei->isEnabled() || !GanzeDatei::stelleVerweigert(datei->text(), &grund))
        return false;
    Dialoge::meldung(this, grund + QStringLiteral(" Wählen Sie bitte einen anderen Dateinamen."), Dialoge::Knoepfe::OK,
                     Dialoge::Symbol::Ausruf);
    return true;
}
