// The grade-book page's row-menu commands that open a window of their own:
// the remarks editor, the students' order and the students opened in the
// student register.
#include <algorithm>
#include <memory>

#include "Utils/Locale.h"
#include "Utils/utils.h"
#include "controls/FormUtil.h"
#include "controls/memoform.h"
#include "platform/Forms.h"
#include "platform/Grids.h"
#include "record/kanta.h"
#include "record/kortti.h"
#include "registry/cardeditor/henkedit.h"
#include "registry/gradescreens/pkpohja.h"
#include "registry/search/hakuform.h"

namespace {

TKanta* PkKomentoKanta(const QString& Nimi) {
  TClientKannat* k = ClientKannat();
  return k ? k->FindRekByName(Nimi) : nullptr;
}

}  // namespace

void TPkPohja::AvaaLisatiedotClick(TObject*) {
  auto* s = dynamic_cast<TPkLisatiedSarake*>(FNykSarake);
  if (!FTaulukkoEnabled || !s || s->ReadOnly() || !FGrid) return;
  TEstaVapautusScope pito(FHenkEdit);
  const int c = FGrid->Col(), r = FGrid->Row();
  auto* omistaja = dynamic_cast<TCustomForm*>(Owner());
  auto f = std::make_unique<TLisatietoMemoFrm>(omistaja);
  CenterForm(f.get(), omistaja);
  f->SetCaption(LocText(7268, QStringLiteral("Lisätietoja")));
  f->SetTeksti(GridSolu(c, r));
  f->ShowModal();
  if (Application->Terminated()) {
    (void)f.release();
    return;
  }
  if (f->Result() <= 0) return;
  QString t = f->TekstiRivivaihdotPois();
  SetGridSolu(c, r, t);
  while (!t.isEmpty() && t.back().isSpace()) t.chop(1);
  s->TallennaTeksti(r, t);
}

void TPkPohja::MuutaOppLuettJarjClick(TObject*) {
  THenkEditIsanta* isanta = FHenkEdit ? FHenkEdit->RekRuutu() : nullptr;
  if (isanta && !isanta->IsantaTyhjenna()) return;
  auto* d = new TAakkostusHakuruutu(Application);
  struct TVapauta {
    TAakkostusHakuruutu* D;
    ~TVapauta() {
      if (!Application->Terminated()) D->Release();
    }
  } vapauta{d};
  d->SetCaption(LocText(5458, QStringLiteral("Luettelon järjestys")));
  d->SetKanta(PkKomentoKanta(QStringLiteral("OppHenk")));
  d->SetOikeudetKanta(QStringLiteral("pkhenk"));
  d->SetJarjestysVisible(false);
  d->SetRuutuTyyppi(rtAakk);
  d->SetHakuRivi(OppAakkostus(false, false));
  CenterForm(d, RekIkkuna());
  d->ShowModal();
  if (Application->Terminated()) return;
  if (d->ClickedOk()) {
    FTmpAakk = d->HakuRivi();
    LataaOppilaat();
    TaytaGridi();
  }
  // A default marked or unmarked in the dialog counts even when cancelled;
  // "-" clears it.
  const QString oletus = d->OletusAakkostus();
  if (TKanta* pk = PkKomentoKanta(QStringLiteral("PkHenk")); pk && !oletus.isEmpty())
    pk->SaveListaAakkostus(oletus == QLatin1String("-") ? QString() : oletus);
}

void TPkPohja::AvaaOppRekClick(TObject*) {
  THenkEditIsanta* isanta = FHenkEdit ? FHenkEdit->RekRuutu() : nullptr;
  if (!isanta) return;
  TIntegerArray oppilaat;
  if (FIndex == -1) {
    oppilaat = FSuorKortti->Kurssit();
  } else if (TKanta* pkSuor = PkKomentoKanta(QStringLiteral("PkSuor"))) {
    const std::vector<int32_t> kirjat = isanta->IsantaValitut();
    std::unique_ptr<TRekKortti> kortti = pkSuor->RekKorttiCreate();
    for (int32_t k : kirjat) kortti->AddPrefetch(k);
    for (int32_t k : kirjat) {
      if (!kortti->Read(k)) continue;
      const TIntegerArray kentat = kortti->Kurssit();
      oppilaat.insert(oppilaat.end(), kentat.begin(), kentat.end());
    }
    std::sort(oppilaat.begin(), oppilaat.end());
    oppilaat.erase(std::unique(oppilaat.begin(), oppilaat.end()), oppilaat.end());
  }
  if (oppilaat.empty()) return;
  QStringList numerot;
  for (int32_t o : oppilaat) numerot << QString::number(o);
  TKanta* oppHenk = PkKomentoKanta(QStringLiteral("OppHenk"));
  isanta->IsantaAvaaRekisteri(QStringLiteral("OppHenk"), oppHenk ? oppHenk->RekisteriNimi() : QString(),
                              numerot.join(QLatin1Char(',')));
}
