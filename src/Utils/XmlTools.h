// A pull reader for XML that never loads external entities: references to
// them resolve to nothing, and no file or network resource named by a
// document is ever read. Malformed input makes loading fail.
#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <memory>

enum TXmlPartType { ptUnsupported, ptEmptyTag, ptStartTag, ptContent, ptEndTag };

// The underlying pull parser. A document is checked whole when it is
// loaded, so a load either succeeds with every part available or fails.
class TXmlParserWithoutExternalEntities {
 public:
  enum class TPartKind { XmlDecl, Dtd, StartTag, EmptyTag, EndTag, Content, CData, Comment, PI, Other };
  struct TPart {
    TPartKind Kind = TPartKind::Other;
    QString Name;     // tag name, or the target of a processing instruction
    QString Content;  // character data, CDATA, comment text
    QList<QPair<QString, QString>> Attributes;
  };

  // A whole document as bytes (encoding from its declaration) or as text.
  bool LoadFromBuffer(const QByteArray& Data);
  bool LoadFromText(const QString& Text);
  // Any sequence of elements and text (no single root needed). Line ends in
  // text stay as written: the program's fragments carry CR LF in values.
  bool LoadFragment(const QString& Text);
  // Back to before the first part.
  void StartScan();
  // Moves to the next part; false at the end.
  bool Scan();
  const TPart& Current() const;
  // Empty when the parser failed to load.
  const QString& ErrorText() const { return FError; }

 private:
  bool Parse(const QByteArray* data, const QString* text, bool fragment);

  QList<TPart> FParts;
  qsizetype FIndex = -1;
  QString FError;
  TPart FNone;
};

class TSafeXmlParser {
 public:
  TSafeXmlParser();
  ~TSafeXmlParser();
  TSafeXmlParser(const TSafeXmlParser&) = delete;
  TSafeXmlParser& operator=(const TSafeXmlParser&) = delete;

  // The file is read as bytes; other programs may keep it open.
  bool LoadFromFile(const QString& Filename);
  bool LoadFromString(const QString& Value);
  // Text keeps its line ends (CR LF stays CR LF).
  bool LoadFragment(const QString& Value);
  // The next reported part; false at the end of the document. Text between
  // an end tag (or an empty tag, or an unsupported part) and the next tag is
  // skipped, and so are the XML and document type declarations.
  bool Scan();
  // Value of the named attribute of the current tag; empty when absent.
  QString AttributeValue(const QString& Name) const;

  TXmlPartType CurPartType() const { return FCurrentPartType; }
  const QString& CurName() const { return FCurrentName; }
  const QString& CurContent() const { return FCurrentContent; }

 private:
  bool Loaded(bool ok);

  std::unique_ptr<TXmlParserWithoutExternalEntities> FXml;
  TXmlPartType FCurrentPartType = ptUnsupported;
  QString FCurrentName;
  QString FCurrentContent;
};

// Text for element content: "&" and "<" escaped, the ">" of "]]>" too, and
// characters that XML cannot carry at all (control characters other than
// tab and line ends, U+FFFE, U+FFFF, unpaired surrogates) left out, so that
// what is written always reads back. Line ends are written as they stand.
QString XmlEscapeContent(const QString& Value);
