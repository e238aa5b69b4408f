/*
 * Opens Qt's print support library at run time and forwards the functions of qtprint to symbols
 * found in it by name. Api() fills one table of function pointers and keeps an error text beside
 * it. The New functions pass through Required(), which turns that error into EPrinter, and the
 * listing functions answer empty instead. The other wrappers call through the table unchecked, so
 * they rely on a printer or dialog that a New function has already made.
 */
#include "platform/QtPrintSupport.h"

#include <QPrinterInfo>
#include <new>
#include <type_traits>

#include "platform/NativeLibrary.h"
#include "platform/Printers.h"

namespace qtprint {
namespace {

// The functions, with the object first where they are members (the
// platform's C++ calling convention: a member takes its object as the
// first argument, after the place of a returned class).
struct TApi {
  // A class returned by value needs no special care here: the pointer's return type makes the
  // compiler pass the hidden result address as the library expects.
  QStringList (*AvailablePrinterNames)() = nullptr;
  QString (*DefaultPrinterName)() = nullptr;
  // The constructors are called as plain functions: the first argument is raw storage, large and
  // aligned enough for the class, in which the object is built.
  void (*InfoOfName)(void* Info, const QString& Name) = nullptr;
  void (*InfoOfPrinter)(void* Info, const QPrinter& P) = nullptr;
  void (*InfoDestroy)(void* Info) = nullptr;
  QList<QPageSize> (*InfoPageSizes)(const void* Info) = nullptr;
  void (*PrinterOfMode)(void* P, QPrinter::PrinterMode Mode) = nullptr;
  void (*PrinterOfInfo)(void* P, const void* Info, QPrinter::PrinterMode Mode) = nullptr;
  void (*SetOutputFormat)(QPrinter* P, QPrinter::OutputFormat Format) = nullptr;
  void (*SetOutputFileName)(QPrinter* P, const QString& Name) = nullptr;
  QString (*OutputFileName)(const QPrinter* P) = nullptr;
  void (*SetResolution)(QPrinter* P, int Dpi) = nullptr;
  void (*SetFullPage)(QPrinter* P, bool Full) = nullptr;
  void (*SetCopyCount)(QPrinter* P, int Count) = nullptr;
  int (*CopyCount)(const QPrinter* P) = nullptr;
  void (*SetCollateCopies)(QPrinter* P, bool Collate) = nullptr;
  bool (*CollateCopies)(const QPrinter* P) = nullptr;
  void (*SetDocName)(QPrinter* P, const QString& Name) = nullptr;
  void (*SetPrinterName)(QPrinter* P, const QString& Name) = nullptr;
  QString (*PrinterName)(const QPrinter* P) = nullptr;
  void (*SetFromTo)(QPrinter* P, int From, int To) = nullptr;
  int (*FromPage)(const QPrinter* P) = nullptr;
  int (*ToPage)(const QPrinter* P) = nullptr;
  void (*SetPrintRange)(QPrinter* P, QPrinter::PrintRange Range) = nullptr;
  QPrinter::PrintRange (*PrintRange)(const QPrinter* P) = nullptr;
  bool (*Abort)(QPrinter* P) = nullptr;
  QRectF (*PageRect)(const QPrinter* P, QPrinter::Unit Unit) = nullptr;
  QRectF (*PaperRect)(const QPrinter* P, QPrinter::Unit Unit) = nullptr;
  void (*DialogOfPrinter)(void* D, QPrinter* P, QWidget* Parent) = nullptr;
  // This one belongs to the base class, so it takes a QAbstractPrintDialog; the conversion from
  // QPrintDialog happens at the call.
  void (*SetMinMax)(QAbstractPrintDialog* D, int Min, int Max) = nullptr;
  void (*SetOption)(QPrintDialog* D, QAbstractPrintDialog::PrintDialogOption Option, bool On) = nullptr;
  // Empty means that every pointer above is set. Otherwise some or all of them are null, so it
  // must be tested before the first call through the table.
  QString Error;
};

// The table is filled by the first call and then shared. A failure is kept as well: a library that
// could not be loaded is not tried again while the program runs.
const TApi& Api() {
  static const TApi api = [] {
    // Static, so that the library object outlives this lambda: the pointers in the table lead into
    // its code.
    static TNativeLibrary library;
    TApi a;
    if (!library.Load(QStringLiteral("libQt6PrintSupport.so.6"))) {
      a.Error = library.ErrorText();
      return a;
    }
    QStringList missing;
    // The cast takes its type from the field, so nothing checks that the field's signature agrees
    // with the symbol. Whoever adds or changes an entry must match the parameters, constness and
    // return type by hand.
    const auto find = [&missing](auto& Fn, const char* Name) {
      Fn = reinterpret_cast<std::remove_reference_t<decltype(Fn)>>(library.Symbol(Name));
      if (Fn == nullptr) missing << QString::fromLatin1(Name);
    };
    // The names follow the Itanium C++ ABI: each identifier is preceded by its length (12 for
    // QPrinterInfo, 21 for availablePrinterNames), and a final v means no parameters. _ZNK marks a
    // const member, which is why those fields take a const object.
    find(a.AvailablePrinterNames, "_ZN12QPrinterInfo21availablePrinterNamesEv");
    find(a.DefaultPrinterName, "_ZN12QPrinterInfo18defaultPrinterNameEv");
    // C1 is the constructor of a complete object and D1 the destructor that leaves the storage
    // alone, which is what TInfo needs for its embedded array.
    find(a.InfoOfName, "_ZN12QPrinterInfoC1ERK7QString");
    find(a.InfoOfPrinter, "_ZN12QPrinterInfoC1ERK8QPrinter");
    find(a.InfoDestroy, "_ZN12QPrinterInfoD1Ev");
    find(a.InfoPageSizes, "_ZNK12QPrinterInfo18supportedPageSizesEv");
    find(a.PrinterOfMode, "_ZN8QPrinterC1ENS_11PrinterModeE");
    find(a.PrinterOfInfo, "_ZN8QPrinterC1ERK12QPrinterInfoNS_11PrinterModeE");
    find(a.SetOutputFormat, "_ZN8QPrinter15setOutputFormatENS_12OutputFormatE");
    find(a.SetOutputFileName, "_ZN8QPrinter17setOutputFileNameERK7QString");
    find(a.OutputFileName, "_ZNK8QPrinter14outputFileNameEv");
    find(a.SetResolution, "_ZN8QPrinter13setResolutionEi");
    find(a.SetFullPage, "_ZN8QPrinter11setFullPageEb");
    find(a.SetCopyCount, "_ZN8QPrinter12setCopyCountEi");
    find(a.CopyCount, "_ZNK8QPrinter9copyCountEv");
    find(a.SetCollateCopies, "_ZN8QPrinter16setCollateCopiesEb");
    find(a.CollateCopies, "_ZNK8QPrinter13collateCopiesEv");
    find(a.SetDocName, "_ZN8QPrinter10setDocNameERK7QString");
    find(a.SetPrinterName, "_ZN8QPrinter14setPrinterNameERK7QString");
    find(a.PrinterName, "_ZNK8QPrinter11printerNameEv");
    find(a.SetFromTo, "_ZN8QPrinter9setFromToEii");
    find(a.FromPage, "_ZNK8QPrinter8fromPageEv");
    find(a.ToPage, "_ZNK8QPrinter6toPageEv");
    find(a.SetPrintRange, "_ZN8QPrinter13setPrintRangeENS_10PrintRangeE");
    find(a.PrintRange, "_ZNK8QPrinter10printRangeEv");
    find(a.Abort, "_ZN8QPrinter5abortEv");
    find(a.PageRect, "_ZNK8QPrinter8pageRectENS_4UnitE");
    find(a.PaperRect, "_ZNK8QPrinter9paperRectENS_4UnitE");
    find(a.DialogOfPrinter, "_ZN12QPrintDialogC1EP8QPrinterP7QWidget");
    find(a.SetMinMax, "_ZN20QAbstractPrintDialog9setMinMaxEii");
    find(a.SetOption, "_ZN12QPrintDialog9setOptionEN20QAbstractPrintDialog17PrintDialogOptionEb");
    // A single missing function makes the whole table count as unusable, so callers need just one
    // test. The names are gathered first, so the message lists them all, separated by commas.
    if (!missing.isEmpty())
      a.Error = QStringLiteral("libQt6PrintSupport.so.6 lacks %1").arg(missing.join(QStringLiteral(", ")));
    return a;
  }();
  return api;
}

// The gate for whatever creates a printer or dialog: past it, the pointers are known to be set.
const TApi& Required() {
  const TApi& a = Api();
  if (!a.Error.isEmpty()) throw EPrinter(QStringLiteral("Printing is not available: %1").arg(a.Error));
  return a;
}

// A QPrinterInfo on storage of its own (its destructor is no virtual one).
class TInfo {
 public:
  // Keeps a reference to the table for the destructor; the table is static in Api(), so it
  // outlives each TInfo.
  TInfo(const TApi& A, const QString& Name) : FApi(A) { A.InfoOfName(FStorage, Name); }
  TInfo(const TApi& A, const QPrinter& P) : FApi(A) { A.InfoOfPrinter(FStorage, P); }
  ~TInfo() { FApi.InfoDestroy(FStorage); }
  // A copy would duplicate the raw bytes without running a constructor, and the destructor would
  // then run twice on the same contents.
  TInfo(const TInfo&) = delete;
  TInfo& operator=(const TInfo&) = delete;
  const void* Get() const { return FStorage; }

 private:
  const TApi& FApi;
  // Size and alignment come from the headers at compile time, so the loaded library must use the
  // same class layout.
  alignas(QPrinterInfo) unsigned char FStorage[sizeof(QPrinterInfo)];
};

// Made in storage of the class's size: the destructor, reached through the
// object, frees it so.
template <class T, class Make>
std::unique_ptr<T> Construct(Make&& make) {
  // Plain operator new with the class's size pairs with the delete that unique_ptr performs: the
  // virtual destructor is found through the object, which therefore must be fully constructed by
  // make.
  void* storage = ::operator new(sizeof(T));
  make(storage);
  return std::unique_ptr<T>(static_cast<T*>(storage));
}

}  // namespace

QString LoadError() { return Api().Error; }

// Without the library this is an empty list and not an exception, so a caller sees the same as on
// a system with no printer.
QStringList AvailablePrinterNames() {
  const TApi& a = Api();
  return a.Error.isEmpty() ? a.AvailablePrinterNames() : QStringList();
}

QString DefaultPrinterName() {
  const TApi& a = Api();
  return a.Error.isEmpty() ? a.DefaultPrinterName() : QString();
}

std::unique_ptr<QPrinter> NewPrinter(QPrinter::PrinterMode Mode) {
  const TApi& a = Required();
  return Construct<QPrinter>([&](void* p) { a.PrinterOfMode(p, Mode); });
}

std::unique_ptr<QPrinter> NewPrinter(const QString& PrinterName, QPrinter::PrinterMode Mode) {
  const TApi& a = Required();
  // Needed just for the constructor call below; it is destroyed when this function returns, while
  // the printer lives on.
  const TInfo info(a, PrinterName);
  return Construct<QPrinter>([&](void* p) { a.PrinterOfInfo(p, info.Get(), Mode); });
}

void SetOutputFormat(QPrinter& P, QPrinter::OutputFormat Format) { Api().SetOutputFormat(&P, Format); }
void SetOutputFileName(QPrinter& P, const QString& FileName) { Api().SetOutputFileName(&P, FileName); }
QString OutputFileName(const QPrinter& P) { return Api().OutputFileName(&P); }
void SetResolution(QPrinter& P, int Dpi) { Api().SetResolution(&P, Dpi); }
void SetFullPage(QPrinter& P, bool Full) { Api().SetFullPage(&P, Full); }
void SetCopyCount(QPrinter& P, int Count) { Api().SetCopyCount(&P, Count); }
int CopyCount(const QPrinter& P) { return Api().CopyCount(&P); }
void SetCollateCopies(QPrinter& P, bool Collate) { Api().SetCollateCopies(&P, Collate); }
bool CollateCopies(const QPrinter& P) { return Api().CollateCopies(&P); }
void SetDocName(QPrinter& P, const QString& Name) { Api().SetDocName(&P, Name); }
void SetPrinterName(QPrinter& P, const QString& Name) { Api().SetPrinterName(&P, Name); }
QString PrinterName(const QPrinter& P) { return Api().PrinterName(&P); }
void SetFromTo(QPrinter& P, int From, int To) { Api().SetFromTo(&P, From, To); }
int FromPage(const QPrinter& P) { return Api().FromPage(&P); }
int ToPage(const QPrinter& P) { return Api().ToPage(&P); }
void SetPrintRange(QPrinter& P, QPrinter::PrintRange Range) { Api().SetPrintRange(&P, Range); }
QPrinter::PrintRange PrintRange(const QPrinter& P) { return Api().PrintRange(&P); }
bool Abort(QPrinter& P) { return Api().Abort(&P); }
QRectF PageRect(const QPrinter& P, QPrinter::Unit Unit) { return Api().PageRect(&P, Unit); }
QRectF PaperRect(const QPrinter& P, QPrinter::Unit Unit) { return Api().PaperRect(&P, Unit); }

// The information object is built from the printer for this one question; the list is returned by
// value and does not depend on it afterwards.
QList<QPageSize> SupportedPageSizes(const QPrinter& P) {
  const TApi& a = Api();
  const TInfo info(a, P);
  return a.InfoPageSizes(info.Get());
}

// The dialog works on P itself, so P must outlive it. With a Parent, the returned pointer must be
// released before the parent is destroyed: a Qt parent deletes its children, and the dialog would
// be deleted twice.
std::unique_ptr<QPrintDialog> NewPrintDialog(QPrinter& P, QWidget* Parent) {
  const TApi& a = Required();
  return Construct<QPrintDialog>([&](void* d) { a.DialogOfPrinter(d, &P, Parent); });
}

void SetMinMax(QPrintDialog& D, int Min, int Max) { Api().SetMinMax(&D, Min, Max); }
void SetOption(QPrintDialog& D, QAbstractPrintDialog::PrintDialogOption Option, bool On) {
  Api().SetOption(&D, Option, On);
}

}  // namespace qtprint
