/*
 * Extracts what the later steps of a multipart upload need: the upload id from the XML body and
 * the ETag from the header lines. Both parsers drop their old value first, so an empty result
 * means that none was found.
 */
#include "config/AWSResponseS3.h"

#include "Utils/XmlTools.h"
#include "Utils/utils.h"

void TAWSResponseS3CreateMultipartUpload::ParseResponse(int Code, const QString& Text, const QByteArray& Body) {
  TAWSResponse::ParseResponse(Code, Text, Body);
  FUploadId.clear();
  TSafeXmlParser xml;
  if (!xml.LoadFromString(QString::fromUtf8(Body))) return;
  // Content counts only directly after an UploadId start tag; a part of another kind resets the
  // flag.
  bool inUploadId = false;
  while (xml.Scan()) {
    if (xml.CurPartType() == ptContent) {
      if (inUploadId) {
        FUploadId = xml.CurContent();
        return;
      }
    } else {
      inUploadId = xml.CurPartType() == ptStartTag && xml.CurName() == QLatin1String("UploadId");
    }
  }
}

void TAWSResponseS3UploadPart::ParseResponse(int Code, const QString& Text, const QByteArray& Body) {
  TAWSResponse::ParseResponse(Code, Text, Body);
  FETag.clear();
  for (int i = 0; i < FHeaders->Count(); ++i) {
    QString name, value;
    SplitAtChar(FHeaders->Get(i), QLatin1Char(':'), name, value, false);
    if (name.toLower() != QLatin1String("etag")) continue;
    // Takes the text between the first two quotes, so "abc" in quotes gives abc; an unquoted value
    // leaves FETag empty.
    const int first = value.indexOf(QLatin1Char('"'));
    const int second = first < 0 ? -1 : value.indexOf(QLatin1Char('"'), first + 1);
    if (second > first) FETag = value.mid(first + 1, second - first - 1);
    return;
  }
}
