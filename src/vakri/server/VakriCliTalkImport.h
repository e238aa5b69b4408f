// Brings server data into the loaded school databases: a whole school from
// its database stream, and one school's change feed. A change feed is
// applied whole or not at all: a card that cannot be read puts back every
// object the feed had touched, and the failure is logged once.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/Object.h"

class TRekKorttiBase;
class TSafeStringList;
class TThreadLock;
class TVakriKanta;
class TVakriKantaImport;
class TVakriKoulu;

struct TVakriImportKouluProps {
  uint32_t KouluId = 0;
  QString FileName;
  QByteArray FileData;
};

using TVakriChangeCountEvent = std::function<void(uint32_t ChangeCount)>;

class TVakriClientTalkImport : public TObject {
 public:
  explicit TVakriClientTalkImport(TVakriKanta* VakriKanta);
  ~TVakriClientTalkImport() override;
  TVakriClientTalkImport(const TVakriClientTalkImport&) = delete;
  TVakriClientTalkImport& operator=(const TVakriClientTalkImport&) = delete;

  TVakriKanta* VakriKanta() const { return FVakriKanta; }
  uint32_t GlobalChangeCount() const { return FGlobalChangeCount; }
  TSafeStringList* ImportErrors() const { return FImportErrors.get(); }
  TVakriChangeCountEvent OnChangeCountInc;

  // The school of a database stream; the caller owns it. A stream that is
  // cut, does not start with a school card or names a missing object raises,
  // and nothing of it is kept.
  TVakriKoulu* ImportKoulu(const TVakriImportKouluProps& Props);
  // Applies one change feed to the loaded school of KouluId. False when the
  // feed could not be applied: the school is then as it was before it.
  bool ImportMuutoksia(uint32_t KouluId, const QByteArray& ExportData);

 private:
  TVakriKanta* FVakriKanta;
  std::unique_ptr<TRekKorttiBase> FRekKortti;
  std::unique_ptr<TVakriKantaImport> FImporter;
  std::unique_ptr<TThreadLock> FImportLock;
  uint32_t FGlobalChangeCount = 0;
  std::unique_ptr<TSafeStringList> FImportErrors;
};
