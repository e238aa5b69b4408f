// The printable message list behind the session layer's ShowMessageList:
// the lines become a one-column printout (title, date and time, one row per
// line) that the preview window shows, from where the user can print it.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

#include "platform/Object.h"

#include "session/SessioPalvelut.h"

class TSafeStringList;
class TTulostusTaulu;
class TVirtualFont;

// Shows a laid-out printout modally (the print preview window).
using TMessageListPreview = std::function<void(TTulostusTaulu& Taulu)>;

// The one-column list for a page PageWidth wide and PageHeight high
// (hundredths of a millimetre). Markup at the start of a line: "# ", "## "
// and "### " make a bold heading of 14, 12 or 11 points; "**" makes the
// text up to the next "**" a highlighted (red) row.
std::unique_ptr<TTulostusTaulu> BuildMessageListPrintout(const QString& Title, const TSafeStringList& Lines,
                                                         int PageWidth, int PageHeight);

// Builds the list for GlobalPrinter's page and shows it with Preview. With
// moPortrait or moLandscape, and with moAuto when the widest line does not
// fit, the printer turns for the list and back afterwards.
void ShowMessageListPrintout(const QString& Title, const TSafeStringList& Lines, TMessageOrientation Orientation,
                             const TMessageListPreview& Preview);

// The session's message lists as this printout in the preview of the print
// services (the message box while they have none).
class TTulostettavaViestiLista : public TSessioPalvelut {
 public:
  void NaytaViestiLista(const QString& Title, const TSafeStringList& Lines, TMessageOrientation Orientation) override;
};

// A list of many columns: a main heading, an info text, column headers and
// rows, each given as fields of a 16-bit length and the text's bytes (the
// form of PackText16). Nayta shows it in the preview of the print services,
// or, without one, as lines of the program's message box.
class TMessageList : public TObject {
 public:
  TMessageList();
  ~TMessageList() override;

  TMessageOrientation Orientation() const { return FOrientation; }
  void SetOrientation(TMessageOrientation Value) { FOrientation = Value; }
  const QString& MainHeader() const { return FMainHeader; }
  void SetMainHeader(const QString& Value) { FMainHeader = Value; }
  const QString& MainInfo() const { return FMainInfo; }
  bool MainInfoHighLight() const { return FMainInfoHighLight; }
  // The text is trimmed.
  void SetMainInfo(const QString& Value, bool HighLight);
  // The column headers become the fields of Value.
  void SetMkiHeaders(const QByteArray& Value);
  const QStringList& Headers() const { return FHeaders; }
  // One row of fields; shaded while the shadow switch is on.
  void MkiError(const QByteArray& Value);
  void Set2Headers(const QString& Head1, const QString& Head2);
  void Error2(const QString& Txt1, const QString& Txt2);
  // Formatting by line number (from 0, the order of adding) and column
  // number (from 1).
  void UpdateShadowRow() { FIsShadowRow = !FIsShadowRow; }
  void AddHighLightRow(int Row) { FHighLightRows.push_back(Row); }
  void AddHeaderRow(int Row, int Size) { FHeaderRows.push_back({Row, Size}); }
  void AddColSpanRow(int Row) { FColSpanRows.push_back(Row); }
  void AddHighLightValue(const QString& Value) { FHighLightValues << Value; }
  void AddHightLightCell(int Row, int Col) { FHighLightCells << QStringLiteral("r%1c%2").arg(Row).arg(Col); }
  // The font of highlight rows and cells: red, 10 points, plain; without a
  // name of its own the cell keeps the printout's.
  TVirtualFont* HighLightFont() const { return FHighLightFont.get(); }
  // Printer pixels to hundredths of a millimetre at the program-wide
  // printer's resolution.
  static int Pix2MM(int Pix);
  // Sorts the lines by their text.
  void Sort();
  int ErrorCount() const { return static_cast<int>(FRows.size()); }
  const QStringList& Row(int Index) const { return FRows.at(static_cast<size_t>(Index)); }
  // The printout of the list for a page PageWidth wide and PageHeight high.
  std::unique_ptr<TTulostusTaulu> Build(int PageWidth, int PageHeight) const;
  virtual void Nayta();

  // The fields of a field string (a short last field ends the reading).
  static QStringList Fields(const QByteArray& Value);

  TMessageOrientation FOrientation = moNone;

 private:
  QString FMainHeader;
  QString FMainInfo;
  bool FMainInfoHighLight = false;
  QStringList FHeaders;
  std::vector<QStringList> FRows;
  bool FIsShadowRow = false;
  std::vector<int> FShadowRows;
  std::vector<int> FHighLightRows;
  std::vector<std::pair<int, int>> FHeaderRows;
  std::vector<int> FColSpanRows;
  QStringList FHighLightValues;
  QStringList FHighLightCells;
  std::unique_ptr<TVirtualFont> FHighLightFont;
  // The widest first column (of a many-field line: the whole line) and the
  // widest second column so far, as the printer measures them at 8 points.
  int FSar1Leveys = 0;
  int FSar2Leveys = 0;
};

// A one-column list whose lines take the report utilities' markup:
// "# ", "## " and "### " make a heading row of 14, 12 or 11 points, "**"
// makes the text up to the next "**" a highlighted row.
class TSingleColumnMessageList : public TMessageList {
 public:
  void Error(const QString& Text);
};
