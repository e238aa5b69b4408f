/*
 * Builds and reads the length-prefixed byte records that carry a printed cell's text and layout
 * parameters. A record holds the text and then a parameter string, which is itself a run of
 * length-prefixed tokens. Reading takes two steps: unpack the record, then pass the parameter
 * bytes to a parser that resets the item and applies the tokens in order. Both steps have a strict
 * form that reports bad lengths and a lenient one.
 */
#include "print/tulparamutils.h"

#include "Utils/utils.h"
#include "platform/CodePages.h"

#include <algorithm>

namespace {

int TulParamNumber(const QByteArray& s) {
  bool ok = false;
  const int v = s.trimmed().toInt(&ok);
  return ok ? v : 0;
}

}  // namespace

// Tokens only switch flags on, never off, so a reused item depends on this reset between cells.
void TTulParamItem::Clear() {
  Header = Footer = Bold = Italic = false;
  BorderBits = 0;
  BackColor = false;
  HorizAlign = haLeft;
  VertAlign = vaTop;
  Vertical = false;
  Colspan = 1;
  Rowspan = 1;
  ColWidth = 0;
  SuggestPageBreak = ForcePageBreak = false;
  FontSizeChange = 0;
  HorizMargin = 0;
  ListHeaderRow = false;
  FontName.clear();
  RowHeight = 0;
  RowHeightMultiplier = 0;
}

// Each sign writes its own field and leaves the other as it was; 0 changes neither.
void TTulParamItem::SetRowHeight(int value) {
  if (value < 0)
    RowHeightMultiplier = -value / 100.0;
  else if (value > 0)
    RowHeight = value;
}

QByteArray PackBorderBits(int n) { return PackLen16("BB" + QByteArray::number(n)); }
QByteArray PackBackColor() { return PackLen16("BC"); }
QByteArray PackSolu(const QByteArray& text, const QByteArray& params) { return PackLen16(text) + PackLen16(params); }

// The outputs are filled only after both fields pass, so a failure leaves them empty. Empty data
// is a valid record of two empty fields.
bool TryUnpackSolu(const QByteArray& data, QString& text, QByteArray& params) {
  text.clear();
  params.clear();
  qsizetype pos = 0;
  QByteArray fields[2];
  for (QByteArray& f : fields) {
    if (pos == data.size()) break;  // a record may leave out its parameters
    if (pos + 2 > data.size()) return false;
    // The length is a signed 16-bit number, low byte first: bytes 03 00 give 3, while FF FF give
    // -1, which is refused below.
    const int len = static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint8_t>(data[pos]) |
                                                               (static_cast<uint8_t>(data[pos + 1]) << 8)));
    pos += 2;
    if (len < 0 || pos + len > data.size()) return false;
    f = data.mid(pos, len);
    pos += len;
  }
  text = RawToStr(fields[0]);
  params = fields[1];
  return true;
}

void UnpackSolu(const QByteArray& data, QString& text, QByteArray& params) {
  int pos = 1;
  text = UnpackText16(data, pos);
  params = UnpackLen16(data, pos);
}

namespace {

// Codes are case-sensitive and unknown ones have no effect. When two tokens set the same field the
// later one wins: HL then HC centres the cell.
void TulParamApply(TTulParamItem& item, const QByteArray& t) {
  auto prefix = [&](const char* p, QByteArray& rest) {
    if (!t.startsWith(p)) return false;
    rest = t.mid(static_cast<qsizetype>(qstrlen(p)));
    return true;
  };
  QByteArray v;
  if (t == "B") item.Bold = true;
  else if (t == "I") item.Italic = true;
  else if (t == "BC") item.BackColor = true;
  else if (t == "HL") item.HorizAlign = haLeft;
  else if (t == "HC") item.HorizAlign = haCenter;
  else if (t == "HR") item.HorizAlign = haRight;
  else if (t == "VT") item.VertAlign = vaTop;
  else if (t == "VC") item.VertAlign = vaCenter;
  else if (t == "VB") item.VertAlign = vaBottom;
  else if (t == "VRT") item.Vertical = true;
  else if (t == "HDR") item.Header = true;
  else if (t == "FTR") item.Footer = true;
  else if (t == "SPB") item.SuggestPageBreak = true;
  else if (t == "FPB") item.ForcePageBreak = true;
  else if (prefix("BB", v)) item.BorderBits = TulParamNumber(v.left(2));
  else if (prefix("CSPN", v)) item.Colspan = TulParamNumber(v);
  else if (prefix("RSPN", v)) item.Rowspan = TulParamNumber(v);
  else if (prefix("CWD", v)) item.ColWidth = TulParamNumber(v);
  else if (prefix("RH", v)) item.SetRowHeight(TulParamNumber(v));
  else if (prefix("FS", v)) item.FontSizeChange = TulParamNumber(v);
  else if (prefix("HM", v)) item.HorizMargin = TulParamNumber(v);
  else if (t == "LHR") item.ListHeaderRow = true;
  else if (prefix("FN", v)) item.FontName = CodePageToUnicode(1252, v);
}

}  // namespace

namespace {

// On a strict failure the item keeps the tokens applied before the bad one. An item created here
// is left to the caller; nothing in this code deletes it.
bool TulParamParse(TTulParamItem*& item, const QByteArray& params, bool strict) {
  if (!item) item = new TTulParamItem();
  item->Clear();
  qsizetype pos = 0;
  // Tokens start while at least two bytes remain; a lone last byte is ignored.
  while (pos + 1 < params.size()) {
    const int len = static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint8_t>(params[pos]) |
                                                               (static_cast<uint8_t>(params[pos + 1]) << 8)));
    pos += 2;
    if (strict && (len < 0 || pos + len > params.size())) return false;
    const QByteArray token = len > 0 ? params.mid(pos, len) : QByteArray();
    // A negative length skips only its two prefix bytes. A length past the end carries pos beyond
    // the size, which ends the loop.
    pos += std::max(0, len);
    if (!token.isEmpty()) TulParamApply(*item, token);
  }
  return true;
}

}  // namespace

bool TryParseTulParams(TTulParamItem*& item, const QByteArray& params) { return TulParamParse(item, params, true); }

void ParseTulParams(TTulParamItem*& item, const QByteArray& params) { TulParamParse(item, params, false); }
