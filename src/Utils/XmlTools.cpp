#include "Utils/XmlTools.h"

#include <QFile>
#include <QXmlStreamReader>

namespace {

// Wraps a fragment so that the reader sees one root; the wrapper's own tags
// are dropped from the parts.
const QString kFragmentRoot = QStringLiteral("selkar-fragment-root");

using TPart = TXmlParserWithoutExternalEntities::TPart;
using TPartKind = TXmlParserWithoutExternalEntities::TPartKind;

}  // namespace

bool TXmlParserWithoutExternalEntities::LoadFromBuffer(const QByteArray& Data) {
  return Parse(&Data, nullptr, false);
}

bool TXmlParserWithoutExternalEntities::LoadFromText(const QString& Text) {
  return Parse(nullptr, &Text, false);
}

bool TXmlParserWithoutExternalEntities::LoadFragment(const QString& Text) {
  const QString wrapped =
      QLatin1Char('<') + kFragmentRoot + QLatin1Char('>') + Text + QLatin1String("</") + kFragmentRoot + QLatin1Char('>');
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
