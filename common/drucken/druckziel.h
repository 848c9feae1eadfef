#pragma once
// A print into a file is a write as any other. The print dialogs offer Qt's "print to PDF
// file", and Qt's PDF engine opens the name as it is given: through a symbolic link at that
// name it replaces the file the link points to, and where a link points nowhere it makes
// the file named there. Into a FIFO at the name (an unpacked archive can hold one) it waits
// until someone opens the other end, who then gets the document. Every print of the suite
// asks here before its painter begins on a printer, whichever dialog or setting gave the
// name, and its print dialogs are Druckdialog.
#include <QPrintDialog>

class QPrinter;
class QString;

namespace Druckziel {

// Whether the printer may begin: false when it prints into a file whose name is a symbolic
// link (one that points nowhere too) or something that is no regular file (a FIFO, a
// device); then *grund says so in German, naming the file, and nothing is to be printed
// there.
bool erlaubt(const QPrinter& drucker, QString* grund);

} // namespace Druckziel

// Qt's print dialog, refusing a file name that is a symbolic link or no regular file. Qt's
// "Drucken" of "print to file" opens the name to see that it may write there before it
// accepts: through a link that points nowhere it makes the file the link names and then
// removes the link, and at a FIFO it waits for a reader, before any print could look at the
// name. Here the name is looked at first, without opening it; a refused one is named in a
// message and the dialog stays open for another name.
class Druckdialog : public QPrintDialog
{
public:
    Druckdialog(QPrinter* drucker, QWidget* eltern);
    void accept() override;

private:
    // Whether the name in the dialog's file field is refused (and said so).
    bool dateiVerweigert();
};
