// Print parameters of server-built printouts: the token list carried in a
// cell record and the item that holds one cell's parameters.
#pragma once

#include <QByteArray>
#include <QString>

#include "platform/Object.h"
#include "print/TulostusGrid.h"

// Background of cells marked "BC": red CC, green EB, blue FF.
inline constexpr TVirtualColor TulParamBackColor = 16772044;

class TTulParamItem : public TObject {
 public:
  TTulParamItem() { Clear(); }

  bool Header = false;
  bool Footer = false;
  bool Bold = false;
  bool Italic = false;
  int BorderBits = 0;
  bool BackColor = false;
  THorizAlign HorizAlign = haLeft;
  TVertAlign VertAlign = vaTop;
  bool Vertical = false;
  int Colspan = 1;
  int Rowspan = 1;
  int ColWidth = 0;
  bool SuggestPageBreak = false;
  bool ForcePageBreak = false;
  int FontSizeChange = 0;
  int HorizMargin = 0;
  bool ListHeaderRow = false;
  QString FontName;
  int RowHeight = 0;
  double RowHeightMultiplier = 0;

  // Every parameter back to its default, the font name included, so that
  // one cell's font does not pass to the cells after it.
  void Clear();
  // Negative: a multiplier in hundredths (-150 = 1.5); positive: a height.
  void SetRowHeight(int value);
};

// The token "BB" + n, length-prefixed.
QByteArray PackBorderBits(int n);
// The token "BC", length-prefixed.
QByteArray PackBackColor();
// A cell record: the text and the parameter string, each length-prefixed.
QByteArray PackSolu(const QByteArray& text, const QByteArray& params);
// A field cut short yields the bytes that exist.
void UnpackSolu(const QByteArray& data, QString& text, QByteArray& params);
// False when a field is cut short or has a negative length (a record may
// leave out the parameter field altogether).
bool TryUnpackSolu(const QByteArray& data, QString& text, QByteArray& params);
// Creates Item when it is null, clears it and applies every token; a token
// cut short yields the bytes that exist.
void ParseTulParams(TTulParamItem*& item, const QByteArray& params);
// The same, false when a token is cut short or has a negative length.
bool TryParseTulParams(TTulParamItem*& item, const QByteArray& params);
