/*
 * Switches on FNewKanta between reading and writing cards in a memory list and through
 * FRekKortti's own Read and Write. In the list the position is the card number, so removal empties
 * a slot instead of shifting the rest. SetEvents hooks numbering, saving and export into the
 * school, and ClearEvents takes them out.
 */
#include "vakri/server/VakriCliKantaExport.h"

#include "Utils/SafeStringList.h"
#include "Utils/utils.h"
#include "platform/Exceptions.h"
#include "record/kanta.h"
#include "record/kortti.h"
#include "vakri/model/VakriBase.h"

TCliKantaExport::TCliKantaExport() {
  FRekKortti = new TRekKortti();
  FKorttiList.push_back(QByteArrayLiteral("-"));
}

TCliKantaExport::~TCliKantaExport() = default;

// Emptied slots still count, so this is the highest slot number and not the number of filled
// cards.
int32_t TCliKantaExport::KorttiLkm() { return static_cast<int32_t>(FKorttiList.size()) - 1; }

bool TCliKantaExport::LueKortti(int32_t N) {
  if (!FNewKanta) return FRekKortti->Read(N);
  if (N > 0 && N < static_cast<int32_t>(FKorttiList.size()) && !FKorttiList[static_cast<size_t>(N)].isEmpty()) {
    FRekKortti->SetData(FKorttiList[static_cast<size_t>(N)]);
    FRekKortti->Setkortti(N);
    return true;
  }
  // A missing or emptied card leaves a blank record, so no data of the card read before lingers.
  FRekKortti->Clear();
  return false;
}

void TCliKantaExport::PoistaKortti(int32_t N) {
  if (N < 0 || N >= static_cast<int32_t>(FKorttiList.size()))
    throw EListError(QStringLiteral("List index out of bounds (%1)").arg(N));
  FKorttiList[static_cast<size_t>(N)].clear();
}

void TCliKantaExport::KirjoitaKortti(int32_t N) {
  if (N < 0) throw ERangeError(QStringLiteral("Range check error"));
  if (!FNewKanta) {
    FRekKortti->Write(N);
    return;
  }
  FRekKortti->Setkortti(N);
  QByteArray data = FRekKortti->Data();
  // The header carries the card number at bytes 15 to 18.
  const QByteArray nro = IntToRaw(N);
  if (data.size() >= 18) data.replace(14, 4, nro);
  while (static_cast<int32_t>(FKorttiList.size()) <= N) FKorttiList.emplace_back();
  // Numbers skipped on the way stay empty: writing card 5 to a list ending at 2 adds 3 and 4 as
  // empty slots, which LueKortti reports as missing.
  FKorttiList[static_cast<size_t>(N)] = data;
}

int32_t TCliKantaExport::TallennaUusiKortti() {
  throw Exception(QStringLiteral("Kutsuttu TCliKantaExport.TallennaUusiKortti"));
}

void TCliKantaExport::ClearEvents() {
  if (!FKoulu) return;
  FKoulu->OnVakriSaveClass = nullptr;
  FKoulu->OnZuvuzUrumerateClass = nullptr;
  FKoulu->OnExport = nullptr;
}

void TCliKantaExport::SetEvents() {
  if (!FKoulu) return;
  // The handlers capture this object, so the school must not call them once it is gone.
  FKoulu->OnZuvuzUrumerateClass = [this](TVakriKoulu* K, TVakriBaseClass* O) { NumeroiVakriOlio(K, O); };
  FKoulu->OnVakriSaveClass = [this](TVakriKoulu* K, TVakriBaseClass* O) { SaveVakriOlio(K, O); };
  FKoulu->OnExport = [this](TVakriKoulu* K) { return ExportKanta(K); };
}

void TCliKantaExport::NumeroiVakriOlio(TVakriKoulu* Koulu, TVakriBaseClass* Olio) {
  if (Olio->Deleted() != dsAktiivinen || Olio->Idx() != 0) return;
  // The lowest free index: the school's objects are in index order, the
  // unnumbered first, so both steps are binary searches.
  const TSafeTList* oliot = Koulu->Oliot();
  auto idx = [oliot](int i) { return VakriOlio(oliot->Items(i))->Idx(); };
  int alku = 0;
  int loppu = oliot->Count();
  while (alku < loppu) {
    const int k = alku + (loppu - alku) / 2;
    if (idx(k) == 0)
      alku = k + 1;
    else
      loppu = k;
  }
  const int nollat = alku;
  // The first place whose index is above its rank leaves a gap before it.
  loppu = oliot->Count();
  while (alku < loppu) {
    const int k = alku + (loppu - alku) / 2;
    if (idx(k) > static_cast<uint32_t>(k - nollat) + 1)
      loppu = k;
    else
      alku = k + 1;
  }
  // With indices 0, 0, 1, 2, 4 nollat is 2 and the search stops at place 4, as index 4 exceeds its
  // rank 3; the new index is 4 - 2 + 1 = 3. Without a gap the search ends at Count and gives the
  // number after the last.
  Olio->SetIdx(static_cast<uint32_t>(alku - nollat) + 1);
}
