#include "vakri/server/VakriCliTalkImport.h"

#include <exception>
#include <unordered_set>
#include <vector>

#include "Utils/SafeStringList.h"
#include "Utils/ThreadLock.h"
#include "platform/Exceptions.h"
#include "record/kortti.h"
#include "vakri/model/VakriBase.h"
#include "vakri/model/VakriListCache.h"
#include "vakri/server/VakriKantaExport.h"
#include "vakri/server/VakriKantaImport.h"
#include "vakri/server/VakriKortti.h"
#include "vakri/server/VakriLog.h"

namespace {

class TVakriImportLukko {
 public:
  TVakriImportLukko(TThreadLock* Lukko, const QString& Kuka) : FLukko(Lukko) { FLukko->Lock(Kuka); }
  ~TVakriImportLukko() { FLukko->UnLock(); }
  TVakriImportLukko(const TVakriImportLukko&) = delete;
  TVakriImportLukko& operator=(const TVakriImportLukko&) = delete;

 private:
  TThreadLock* FLukko;
};

// Every record of a stream, checked whole before anything is applied.
std::vector<QByteArray> VakriImportRecordit(const QByteArray& Data) {
  std::vector<QByteArray> r;
  TVakriKantaStreamReader lukija(Data);
  QByteArray rec;
  while (lukija.Next(rec)) r.push_back(rec);
  return r;
}

// The object as it stood before a feed: its card, to be read back.
struct TVakriImportKuva {
  TVakriBaseClass* Olio = nullptr;
  uint8_t Tyyppi = 0;
  QByteArray Kortti;
};

void VakriImportKerays(std::vector<TVakriBaseClass*>& Lista, std::unordered_set<TVakriBaseClass*>& Joukko,
                       TVakriBaseClass* O) {
  if (O && Joukko.insert(O).second) Lista.push_back(O);
}

}  // namespace

TVakriClientTalkImport::TVakriClientTalkImport(TVakriKanta* VakriKanta)
    : FVakriKanta(VakriKanta),
      FRekKortti(std::make_unique<TRekKorttiBase>()),
      FImporter(std::make_unique<TVakriKantaImport>()),
      FImportLock(std::make_unique<TThreadLock>(QStringLiteral("VakriCliTalkImport"))),
      FImportErrors(std::make_unique<TSafeStringList>()) {}

TVakriClientTalkImport::~TVakriClientTalkImport() = default;

TVakriKoulu* TVakriClientTalkImport::ImportKoulu(const TVakriImportKouluProps& Props) {
  TVakriImportLukko lukko(FImportLock.get(), QStringLiteral("ImportKoulu"));
  const std::vector<QByteArray> recordit = VakriImportRecordit(Props.FileData);
  FImporter->SetKoulu(nullptr);
  TVakriKoulu* koulu = nullptr;
  try {
    bool eka = true;
    for (const QByteArray& r : recordit) {
      FRekKortti->SetData(r);
      if (eka && KortinTyyppi(*FRekKortti) != vakrityyppi::Koulu)
        throw TVakriImportError(QStringLiteral("The database does not start with a school card"));
      eka = false;
      FImporter->AddUusiKortti(*FRekKortti);
      TVakriKoulu* nyt = FImporter->Koulu();
      if (!koulu && nyt) nyt->AloitaLataus();
      // A later school card replaces the school in the importer: the one
      // it let go of is ours to free.
      if (koulu && nyt != koulu) delete koulu;
      koulu = nyt;
    }
    if (!koulu) throw TVakriImportError(QStringLiteral("The database holds no school"));
    for (const QByteArray& r : recordit) {
      FRekKortti->SetData(r);
      FImporter->HandleKortti(*FRekKortti);
    }
    koulu->LopetaLataus();
  } catch (...) {
    // A school card that failed after the school was made left it only in
    // the importer.
    TVakriKoulu* kesken = FImporter->Koulu();
    FImporter->SetKoulu(nullptr);
    if (kesken != koulu) delete kesken;
    delete koulu;
    throw;
  }
  koulu->SetKouluId(Props.KouluId);
  koulu->SetSrvFileName(Props.FileName);
  // No ConvertTiedot here: this school mirrors the server's file, which the
  // server owns and rewrites. The mirror has no numbering or saving handler
  // (HandleChanges does nothing), so a conversion would create unnumbered
  // objects, leave deleted ones in the lists and save nothing; the flags
  // stay for a school written through a card exporter.
  koulu->InitChanges();
  return koulu;
}

bool TVakriClientTalkImport::ImportMuutoksia(uint32_t KouluId, const QByteArray& ExportData) {
  TVakriImportLukko lukko(FImportLock.get(), QStringLiteral("ImportMuutoksia"));
  ++FGlobalChangeCount;
  TVakriKoulu* koulu = FVakriKanta ? FVakriKanta->FindKouluId(KouluId) : nullptr;
  if (!koulu) return true;
  FImporter->SetKoulu(koulu);

  std::vector<TVakriMuutosRecord> recordit;
  std::vector<TVakriImportKuva> kuvat;
  std::vector<TVakriBaseClass*> uudet;
  std::vector<TVakriBaseClass*> kosketut;
  std::unordered_set<TVakriBaseClass*> kosketutJoukko;
  try {
    recordit = LueMuutokset(ExportData);
    // What the feed's cards will change, as it stands now.
    for (const TVakriMuutosRecord& r : recordit) {
      if (r.Poisto) continue;
      FRekKortti->SetData(r.KortinData);
      if (FRekKortti->kortti() < 0) continue;
      TVakriBaseClass* o = koulu->FindOlio(static_cast<uint32_t>(FRekKortti->kortti()), 0);
      if (!o || !IsVakriKorttiTyyppi(o->Tyyppi())) continue;
      TRekKorttiBase kuva;
      KirjoitaYhteisetKentat(kuva, o);
      KirjoitaVakriOlionKentat(kuva, o);
      kuvat.push_back({o, o->Tyyppi(), kuva.Data()});
    }
    for (const TVakriMuutosRecord& r : recordit) {
      if (r.Poisto) continue;
      FRekKortti->SetData(r.KortinData);
      if (FRekKortti->kortti() >= 0 && koulu->FindOlio(static_cast<uint32_t>(FRekKortti->kortti()), 0)) continue;
      FImporter->AddUusiKortti(*FRekKortti);
      if (FRekKortti->kortti() >= 0)
        if (TVakriBaseClass* o = koulu->FindOlio(static_cast<uint32_t>(FRekKortti->kortti()), 0)) uudet.push_back(o);
    }
    for (const TVakriMuutosRecord& r : recordit) {
      if (r.Poisto) continue;
      FRekKortti->SetData(r.KortinData);
      TVakriBaseClass* o = FImporter->HandleKortti(*FRekKortti);
      if (!o) continue;
      if (auto* p = dynamic_cast<TPalkki*>(o)) {
        VakriImportKerays(kosketut, kosketutJoukko, p);
        VakriImportKerays(kosketut, kosketutJoukko, p->Ryhma());
      } else if (auto* t = dynamic_cast<TTALaji*>(o)) {
        VakriImportKerays(kosketut, kosketutJoukko, t->Opettaja());
      } else if (auto* j = dynamic_cast<TJakso*>(o)) {
        VakriImportKerays(kosketut, kosketutJoukko, j->JaksoJarj());
        VakriImportKerays(kosketut, kosketutJoukko, koulu);
      } else if (dynamic_cast<TRyhma*>(o) || dynamic_cast<TKurssi*>(o) || dynamic_cast<TOpettaja*>(o) ||
                 dynamic_cast<TJaksoJarj*>(o)) {
        VakriImportKerays(kosketut, kosketutJoukko, o);
      }
      o->SetChangeCount(FGlobalChangeCount);
    }
  } catch (const std::exception& e) {
    // Put back what the feed had changed, then drop what it had made.
    // Type codes first: a restored card looks its references up by type.
    for (const TVakriImportKuva& k : kuvat) k.Olio->SetTyyppi(k.Tyyppi);
    for (const TVakriImportKuva& k : kuvat) {
      try {
        FRekKortti->SetData(k.Kortti);
        LueYhteisetKentat(*FRekKortti, k.Olio);
        LueVakriOlionKentat(*FRekKortti, k.Olio, k.Tyyppi);
      } catch (const std::exception&) {
        // The rest is still put back.
      }
    }
    for (auto it = uudet.rbegin(); it != uudet.rend(); ++it) FImporter->DeleteOlio((*it)->Idx());
    koulu->ListCaches()->Clear();
    koulu->ClearTempJaksot();
    koulu->SetUpdate(true);
    TVakriLog::Error(QStringLiteral("TVakriClientTalkImport.ImportMuutoksia"),
                     QStringLiteral("Change feed not applied"), e, koulu);
    return false;
  }
  // What the deletions free is left out of the refresh below.
  std::unordered_set<TVakriBaseClass*> poistetut;
  for (const TVakriMuutosRecord& r : recordit) {
    if (!r.Poisto) continue;
    TVakriBaseClass* o = koulu->FindOlio(static_cast<uint32_t>(r.Idx), 0);
    if (!FImporter->DeleteOlio(static_cast<uint32_t>(r.Idx)))
      FImportErrors->Add(QStringLiteral("Object not found (delete): %1 [%2]").arg(r.Idx).arg(koulu->Kuvaus()));
    else if (o)
      poistetut.insert(o);
  }
  for (TVakriBaseClass* o : kosketut) {
    if (poistetut.count(o)) continue;
    if (auto* l = dynamic_cast<TLuokka*>(o))
      l->AnnounceChangeLuokittaisetRyhmat();
    else if (auto* c = dynamic_cast<TKurssi*>(o))
      c->ClearTempJaksot();
    else if (auto* g = dynamic_cast<TRyhma*>(o))
      g->ClearTempJaksot();
    else if (auto* p = dynamic_cast<TPalkki*>(o))
      p->FirstPalkki()->LaskeCrc();
    else if (auto* t = dynamic_cast<TOpettaja*>(o))
      t->ClearTavoiteTuntimaarat();
    else if (auto* jj = dynamic_cast<TJaksoJarj*>(o))
      jj->ClearTempTiedot();
    else if (o == koulu)
      koulu->ClearTempJaksot();
    o->SetChangeCount(FGlobalChangeCount);
  }
  koulu->ListCaches()->Clear();
  koulu->SetChangeCount(FGlobalChangeCount);
  if (OnChangeCountInc) OnChangeCountInc(FGlobalChangeCount);
  koulu->SetUpdate(true);
  return true;
}
