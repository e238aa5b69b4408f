// Whole-file gzip packing and unpacking. The files are standard gzip
// (RFC 1952) and interchange with the gzip tool.
#pragma once

#include <QString>

#include "platform/Exceptions.h"
#include "platform/Object.h"

class TStream;

SELKAR_DECLARE_EXCEPTION(TQuorGzException, Exception)

// One gzip member holding the rest of Source (from its position).
void GZipStream(TStream& Source, TStream& Dest);
// Every member of the gzip data in Source, one after another, into Dest.
// Raises TQuorGzException "Not in gzip format" when Source does not start
// with a gzip member.
void GUnzipStream(TStream& Source, TStream& Dest);

// Packs SourceFile into DestFile, replacing it. OnProgress, when set, gets
// the source stream (a TCompressFileStream) as Sender while it is read.
// A missing source raises TCompressFileStreamException; a destination that
// cannot be replaced or a failure while packing raises TQuorGzException.
bool GZipFile(const QString& SourceFile, const QString& DestFile, bool DeleteSource,
              const TNotifyEvent& OnProgress = TNotifyEvent());
bool GUnzipFile(const QString& SourceFile, const QString& DestFile, const TNotifyEvent& OnProgress = TNotifyEvent(),
                bool DeleteSource = false);
