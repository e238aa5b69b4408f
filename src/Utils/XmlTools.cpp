#include "Utils/XmlTools.h"

#include <QFile>
#include <QXmlStreamReader>

namespace {

// Wraps a fragment so that the reader sees one root; the wrapper's own tags
// are dropped from the parts.
const QString kFragmentRoot = QStringLiteral("selkar-fragment-root");

using TPart = TXmlParserWithoutExternalEntities::TPart;
using TPartKind = TXmlParserWithoutExternalEntities::TPartKind;

// XML turns CR LF and a lone CR in text into LF. A CR in text (outside
// markup) is handed over as a character reference, which reads back as
// itself. Inside tags, comments, CDATA and processing instructions the text
// stays as written.
QString KeepCarriageReturns(const QString& Text) {
  if (!Text.contains(QLatin1Char('\r'))) return Text;
  enum class TState { Text, Tag, Comment, CData, Pi };
  TState state = TState::Text;
  QChar quote;
  QString out;
  out.reserve(Text.size() + 64);
  auto at = [&Text](qsizetype i, QLatin1String s) { return QStringView(Text).mid(i).startsWith(s); };
  for (qsizetype i = 0; i < Text.size(); ++i) {
    const QChar c = Text.at(i);
    switch (state) {
      case TState::Text:
        if (c == QLatin1Char('<')) {
          if (at(i, QLatin1String("<!--")))
            state = TState::Comment;
          else if (at(i, QLatin1String("<![CDATA[")))
            state = TState::CData;
          else if (at(i, QLatin1String("<?")))
            state = TState::Pi;
          else
            state = TState::Tag;
          out += c;
        } else if (c == QLatin1Char('\r')) {
          out += QLatin1String("&#13;");
        } else {
          out += c;
        }
        continue;
      case TState::Tag:
        if (!quote.isNull()) {
          if (c == quote) quote = QChar();
        } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
          quote = c;
        } else if (c == QLatin1Char('>')) {
          state = TState::Text;
        }
        break;
      case TState::Comment:
        if (c == QLatin1Char('>') && out.endsWith(QLatin1String("--"))) state = TState::Text;
        break;
      case TState::CData:
        if (c == QLatin1Char('>') && out.endsWith(QLatin1String("]]"))) state = TState::Text;
        break;
      case TState::Pi:
        if (c == QLatin1Char('>') && out.endsWith(QLatin1Char('?'))) state = TState::Text;
        break;
    }
    out += c;
  }
  return out;
}

bool XmlChar(char32_t c) {
  return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
         (c >= 0x10000 && c <= 0x10FFFF);
}

}  // namespace

bool TXmlParserWithoutExternalEntities::LoadFromBuffer(const QByteArray& Data) {
  return Parse(&Data, nullptr, false);
}

bool TXmlParserWithoutExternalEntities::LoadFromText(const QString& Text) {
  return Parse(nullptr, &Text, false);
}

bool TXmlParserWithoutExternalEntities::LoadFragment(const QString& Text) {
  const QString wrapped = QLatin1Char('<') + kFragmentRoot + QLatin1Char('>') + KeepCarriageReturns(Text) +
                          QLatin1String("</") + kFragmentRoot + QLatin1Char('>');
  return Parse(nullptr, &wrapped, true);
}

bool TXmlParserWithoutExternalEntities::Parse(const QByteArray* data, const QString* text,
                                              bool fragment) {
  FParts.clear();
  FIndex = -1;
  FError.clear();
  QXmlStreamReader reader;
  if (data != nullptr) {
    reader.addData(*data);
  } else {
    reader.addData(*text);
  }
  // Prefixes are plain parts of names here, as the program's documents
  // expect; external entities are never fetched by this reader, and the
  // default expansion limit stops entity bombs.
  reader.setNamespaceProcessing(false);
  QList<TPart> parts;
  qint64 lastStartOffset = -1;
  int depth = 0;
  while (!reader.atEnd()) {
    const auto token = reader.readNext();
    TPart part;
    switch (token) {
      case QXmlStreamReader::StartDocument:
        part.Kind = TPartKind::XmlDecl;
        break;
      case QXmlStreamReader::EndDocument:
        continue;
      case QXmlStreamReader::DTD:
        part.Kind = TPartKind::Dtd;
        break;
      case QXmlStreamReader::StartElement:
        ++depth;
        if (fragment && depth == 1) continue;
        part.Kind = TPartKind::StartTag;
        part.Name = reader.qualifiedName().toString();
        for (const auto& a : reader.attributes())
          part.Attributes.append({a.qualifiedName().toString(), a.value().toString()});
        parts.append(part);
        lastStartOffset = reader.characterOffset();
        continue;
      case QXmlStreamReader::EndElement:
        --depth;
        if (fragment && depth == 0) continue;
        // "<a/>" reads as a start and an end with nothing consumed between.
        if (lastStartOffset == reader.characterOffset() && !parts.isEmpty() &&
            parts.last().Kind == TPartKind::StartTag) {
          parts.last().Kind = TPartKind::EmptyTag;
          lastStartOffset = -1;
          continue;
        }
        part.Kind = TPartKind::EndTag;
        part.Name = reader.qualifiedName().toString();
        break;
      case QXmlStreamReader::Characters:
        part.Kind = reader.isCDATA() ? TPartKind::CData : TPartKind::Content;
        part.Content = reader.text().toString();
        break;
      case QXmlStreamReader::Comment:
        part.Kind = TPartKind::Comment;
        part.Content = reader.text().toString();
        break;
      case QXmlStreamReader::ProcessingInstruction:
        part.Kind = TPartKind::PI;
        part.Name = reader.processingInstructionTarget().toString();
        part.Content = reader.processingInstructionData().toString();
        break;
      case QXmlStreamReader::Invalid:
        continue;  // the error is reported below
      default:
        part.Kind = TPartKind::Other;
        part.Name = reader.name().toString();
        break;
    }
    lastStartOffset = -1;
    parts.append(part);
  }
  if (reader.hasError()) {
    FError = reader.errorString();
    return false;
  }
  FParts = std::move(parts);
  return true;
}

void TXmlParserWithoutExternalEntities::StartScan() { FIndex = -1; }

bool TXmlParserWithoutExternalEntities::Scan() {
  if (FIndex + 1 >= FParts.size()) {
    FIndex = FParts.size();
    return false;
  }
  ++FIndex;
  return true;
}

const TPart& TXmlParserWithoutExternalEntities::Current() const {
  if (FIndex < 0 || FIndex >= FParts.size()) return FNone;
  return FParts.at(FIndex);
}

TSafeXmlParser::TSafeXmlParser() : FXml(std::make_unique<TXmlParserWithoutExternalEntities>()) {}

TSafeXmlParser::~TSafeXmlParser() = default;

bool TSafeXmlParser::Loaded(bool ok) {
  if (ok) {
    FXml->StartScan();
    FCurrentPartType = ptUnsupported;
    FCurrentName.clear();
    FCurrentContent.clear();
  }
  return ok;
}

bool TSafeXmlParser::LoadFromFile(const QString& Filename) {
  QFile file(Filename);
  if (!file.open(QIODevice::ReadOnly)) return false;
  const QByteArray data = file.readAll();
  if (file.error() != QFileDevice::NoError) return false;
  return Loaded(FXml->LoadFromBuffer(data));
}

bool TSafeXmlParser::LoadFromString(const QString& Value) {
  return Loaded(FXml->LoadFromText(Value));
}

bool TSafeXmlParser::LoadFragment(const QString& Value) {
  return Loaded(FXml->LoadFragment(Value));
}

bool TSafeXmlParser::Scan() {
  TXmlPartType previous = FCurrentPartType;
  for (;;) {
    if (!FXml->Scan()) return false;
    const TPart& part = FXml->Current();
    TXmlPartType type = ptUnsupported;
    switch (part.Kind) {
      case TPartKind::XmlDecl:
      case TPartKind::Dtd:
        continue;
      case TPartKind::StartTag: type = ptStartTag; break;
      case TPartKind::EmptyTag: type = ptEmptyTag; break;
      case TPartKind::EndTag: type = ptEndTag; break;
      case TPartKind::Content:
      case TPartKind::CData: type = ptContent; break;
      default: type = ptUnsupported; break;
    }
    FCurrentPartType = type;
    if (type == ptContent &&
        (previous == ptUnsupported || previous == ptEmptyTag || previous == ptEndTag)) {
      previous = ptContent;
      continue;
    }
    FCurrentName = part.Name;
    FCurrentContent = type == ptContent ? part.Content : QString();
    return true;
  }
}

QString TSafeXmlParser::AttributeValue(const QString& Name) const {
  for (const auto& a : FXml->Current().Attributes)
    if (a.first == Name) return a.second;
  return QString();
}

QString XmlEscapeContent(const QString& Value) {
  QString out;
  out.reserve(Value.size() + 16);
  for (qsizetype i = 0; i < Value.size(); ++i) {
    const QChar c = Value.at(i);
    if (c.isHighSurrogate() && i + 1 < Value.size() && Value.at(i + 1).isLowSurrogate()) {
      out += c;
      out += Value.at(++i);
      continue;
    }
    if (c.isSurrogate() || !XmlChar(c.unicode())) continue;
    if (c == QLatin1Char('&'))
      out += QLatin1String("&amp;");
    else if (c == QLatin1Char('<'))
      out += QLatin1String("&lt;");
    else if (c == QLatin1Char('>') && out.endsWith(QLatin1String("]]")))
      out += QLatin1String("&gt;");
    else
      out += c;
  }
  return out;
}
