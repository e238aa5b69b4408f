// Qt's print support (the system's printers and their dialog), opened when
// a printer or the dialog is first asked for instead of linked, so that the
// start of the program neither loads nor relocates it. The classes are
// those of its headers; their functions are found in the library under the
// names the compiler gives them. Code here therefore calls no function of
// these classes directly (the link, which has no such library, refuses it):
// only their virtual functions (newPage, exec, setPageSize, the
// destructors), which go through the object. Used by the printer and the
// dialogs only.
#pragma once

#include <QAbstractPrintDialog>
#include <QList>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <memory>

class QWidget;

namespace qtprint {

// Loads the library and finds its functions, once: empty when all are
// there, otherwise why printing is unavailable.
QString LoadError();

// The installed printers; none when the library is unavailable.
QStringList AvailablePrinterNames();
QString DefaultPrinterName();

// A printer of its own (a file printer is one given a file format), or the
// installed printer of the name. EPrinter when the library is unavailable.
std::unique_ptr<QPrinter> NewPrinter(QPrinter::PrinterMode Mode);
std::unique_ptr<QPrinter> NewPrinter(const QString& PrinterName, QPrinter::PrinterMode Mode);

void SetOutputFormat(QPrinter& P, QPrinter::OutputFormat Format);
void SetOutputFileName(QPrinter& P, const QString& FileName);
QString OutputFileName(const QPrinter& P);
void SetResolution(QPrinter& P, int Dpi);
void SetFullPage(QPrinter& P, bool Full);
void SetCopyCount(QPrinter& P, int Count);
int CopyCount(const QPrinter& P);
void SetCollateCopies(QPrinter& P, bool Collate);
bool CollateCopies(const QPrinter& P);
void SetDocName(QPrinter& P, const QString& Name);
void SetPrinterName(QPrinter& P, const QString& Name);
QString PrinterName(const QPrinter& P);
void SetFromTo(QPrinter& P, int From, int To);
int FromPage(const QPrinter& P);
int ToPage(const QPrinter& P);
void SetPrintRange(QPrinter& P, QPrinter::PrintRange Range);
QPrinter::PrintRange PrintRange(const QPrinter& P);
bool Abort(QPrinter& P);
QRectF PageRect(const QPrinter& P, QPrinter::Unit Unit);
QRectF PaperRect(const QPrinter& P, QPrinter::Unit Unit);
// The page sizes the printer's system printer offers.
QList<QPageSize> SupportedPageSizes(const QPrinter& P);

// The system's print dialog over the printer (not shown yet); EPrinter
// when the library is unavailable.
std::unique_ptr<QPrintDialog> NewPrintDialog(QPrinter& P, QWidget* Parent);
void SetMinMax(QPrintDialog& D, int Min, int Max);
void SetOption(QPrintDialog& D, QAbstractPrintDialog::PrintDialogOption Option, bool On = true);

}  // namespace qtprint
