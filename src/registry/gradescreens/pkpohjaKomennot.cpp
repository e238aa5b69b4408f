// The grade-book page's row-menu commands that open a window of their own:
// the remarks editor, the students' order, the students opened in the
// student register, a student's link cards, an extended other grade and
// the printout for chosen students.
#include <algorithm>
#include <memory>

#include "Utils/Locale.h"
#include "Utils/utils.h"
#include "controls/FormUtil.h"
#include "controls/PickCode.h"
#include "controls/ValLista.h"
#include "controls/enhctrls.h"
#include "controls/memoform.h"
#include "platform/Format.h"
#include "platform/Forms.h"
#include "platform/Grids.h"
#include "platform/StdCtrls.h"
#include "platform/StringList.h"
#include "record/arvbase.h"
#include "record/multi.h"
#include "record/kanta.h"
#include "record/kortti.h"
#include "registry/cardeditor/henkedit.h"
#include "platform/Menus.h"
#include "registry/gradescreens/ArvSyottoPalvelut.h"
#include "registry/gradescreens/SuorLinkit.h"
#include "registry/gradescreens/arvsyota.h"
#include "registry/gradescreens/pkpohja.h"
#include "registry/grades/CliArv.h"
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

// A student's own course data: what the course-override window leaves
// becomes the course change of the row's performance, saved with the book.
void TPkPohja::KurssinTiedotClick(TObject*) {
  const int r = FGrid ? FGrid->Row() : 0;
  TPkOppTieto* opp = r > 0 ? OppTieto(r) : nullptr;
  if (!opp || FNykPkKurssi <= 1 || !FOppilasOpsi) return;
  TEstaVapautusScope pito(FHenkEdit);
  OsoitaOpsi(opp->KorttiNumero);
  QString nimi = QStringLiteral(" ") + opp->Nimi;
  while (!nimi.isEmpty() && nimi.back().isSpace()) nimi.chop(1);
  const QString otsikko = Format(LocText(6165, QStringLiteral("Muuta opiskelijan%s kurssitietoja")), {nimi});
  std::unique_ptr<TRekKorttiBase> ohitus;
  std::unique_ptr<TRekKortti> tulos;
  // Courses numbered from a million up are outside every curriculum.
  if (!MuokkaaOmatKurssitiedot(PkKomentoKanta(QStringLiteral("Kurssit")), FOppilasOpsi.get(), FNykPkKurssi,
                               FNykPkKurssi < 1000000, *opp->Suoritus(), otsikko, RekIkkuna(), ohitus, tulos))
    return;
  TallennaRivi(r, true);
}

// A student's demonstrations (tag 1), on-the-job periods (2) or
// recognitions (3): the card view edits the cards, and the links it made or
// dropped go into the row's performance as a change of the book's storage,
// so that a save keeps them.
void TPkPohja::LinkkiKorttiClick(TObject* Sender) {
  auto* m = dynamic_cast<TMenuItem*>(Sender);
  const int r = FGrid ? FGrid->Row() : 0;
  TPkOppTieto* opp = r > 0 ? OppTieto(r) : nullptr;
  if (!m || !opp || FNykPkKurssi <= 1) return;
  const auto tag = static_cast<int32_t>(m->Tag());
  if (tag < 1 || tag > 3) return;
  const auto laji = static_cast<TSuorLinkki>(tag);
  TEstaVapautusScope pito(FHenkEdit);
  OsoitaOpsi(opp->KorttiNumero);
  const QByteArray p = FOppilasOpsi->GetSuorArvPala(FNykPkKurssi);
  TIntegerArray uudet;
  std::unique_ptr<TSuoritus> tulos =
      AvaaSuorituksenLinkki(laji, opp->KorttiNumero, FNykPkKurssi, FOppilasOpsi.get(), RekIkkuna(), uudet, false);
  if (tulos && tulos->ArvPala() != p) {
    static const char* const rekisterit[] = {"suornaytot", "suortopit", "suorhyvluvut"};
    for (int32_t k : uudet) LisaaSuorLnk(k, QString::fromLatin1(rekisterit[tag - 1]));
    TSuoritus* s = opp->Suoritus();
    switch (laji) {
      case TSuorLinkki::Naytto: s->SetNaytot(tulos->GetNaytot(false, false)); break;
      case TSuorLinkki::Top: s->SetTopit(tulos->GetTopit(false, false)); break;
      case TSuorLinkki::HyvLuku: s->SetHyvLuvut(tulos->GetHyvLuvut(false, false)); break;
    }
    TallennaRivi(r, false);
  }
  TaytaRivi(r, true);
}

// An extended other grade (the item's tag: its number N) in the partial
// assessment window; the student's nested record N is made first when the
// performance has fewer.
void TPkPohja::MuokkaaSanlaArvClick(TObject* Sender) {
  auto* m = dynamic_cast<TMenuItem*>(Sender);
  const auto n = m ? static_cast<int32_t>(m->Tag()) : 0;
  if (!FTaulukkoEnabled || n <= 0 || !FGrid) return;
  TPkMuuArvSarake* sarake = nullptr;
  for (const auto& s : FSarakkeet)
    if (auto* muu = dynamic_cast<TPkMuuArvSarake*>(s.get()); muu && muu->MuuSarNum() == n) {
      sarake = muu;
      break;
    }
  const int r = FGrid->Row();
  TPkOppTieto* opp = r > 0 ? OppTieto(r) : nullptr;
  if (!sarake || !opp) return;
  TEstaVapautusScope pito(FHenkEdit);
  TSanlaSuoritus rakenne;
  rakenne.SetArvPala(opp->Suoritus()->GetSanlaSuoritus());
  // Appended records are empty, with no choice year: only record N gets the
  // placeholder year below, when it has no grade.
  while (rakenne.GetSuoritusLkm() < n) rakenne.InsertArvPala(QByteArray(5, '\0'), 0);
  std::unique_ptr<TSuoritus> w = UusiSuoritus();
  w->SetArvPala(rakenne.ArvPala());
  w->SetIndex(n);
  if (w->GetArvosana() == 0) w->SetValinta(TSanlaSuoritus::PaikkaVuosi);
  std::unique_ptr<TSuoritus> v = UusiSuoritus();
  v->SetArvPala(w->ArvPala());
  v->SetIndex(n);
  TCustomForm* ikkuna = RekIkkuna();
  // Released on every way out, a failure too; kept only when the
  // application is terminating.
  struct TVapauta {
    void operator()(TSanlaArvForm* F) const { F->Release(); }
  };
  std::unique_ptr<TSanlaArvForm, TVapauta> ikkunaPito(new TSanlaArvForm(ikkuna));
  TSanlaArvForm* f = ikkunaPito.get();
  struct TRekisteroity {
    TCustomForm* Isanta;
    TSanlaArvForm* F;
    ~TRekisteroity() { ArvSyottoPalvelut().RekisteroiIkkuna(Isanta, F, false); }
  } rekisteroity{ikkuna, f};
  ArvSyottoPalvelut().RekisteroiIkkuna(ikkuna, f, true);
  f->SetParentForm(dynamic_cast<TForm*>(ikkuna));
  OsoitaOpsi(opp->KorttiNumero);
  f->SetOpsi(FOppilasOpsi.get());
  f->SetCaption(LocText(6190, QStringLiteral("Kurssisuoritukset")));
  f->SetKurssi(FNykPkKurssi);
  f->SetOppNimi(opp->Nimi);
  f->SetKurNimi(sarake->Caption());
  f->SetSuoritus(w.get());
  f->SetVanhaSuoritus(w.get());
  TLinkMulti opettajat;
  opettajat.SetData(TLinkMulti::ToMulti({VarRawToInt(KenttaData(6))}));
  opettajat.Merge(KenttaData(115), true);
  f->SetSallitutOpet(opettajat.Data());
  f->ShowModal();
  if (Application->Terminated()) {
    (void)ikkunaPito.release();
    return;
  }
  if (f->OKPainettu()) {
    if (w->GetArvosana() != v->GetArvosana() && w->GetArvosana() == 0) {
      w->SetOpettaja(0);
      w->SetPvm(0);
      w->SetLisatieto(QString());
    }
    opp->Suoritus()->SetSanlaSuoritus(w->ArvPala());
    TallennaRivi(r, true);
  }
}

// The registry printout for students picked from the book, with the book's
// course; the picked students are offered again next time.
void TPkPohja::TulostaOppilaalleClick(TObject*) {
  TEstaVapautusScope pito(FHenkEdit);
  std::unique_ptr<TPickOne> dlg(new TPickOne(nullptr));
  dlg->SetCaption(LocText(5448, QStringLiteral("Valitse tulostettavat opiskelijat")));
  dlg->SetCaller(PCLista);
  // The list numbers its items by position; the students' cards by the same.
  TStringList rivit;
  TIntegerArray kortit;
  for (int r = 1; r <= FOppLkm; ++r)
    if (TPkOppTieto* o = OppTieto(r)) {
      rivit.Add(o->Nimi);
      kortit.push_back(o->KorttiNumero);
    }
  dlg->SetLista(&rivit);
  TNumListBox* l = dlg->ValLista() ? dlg->ValLista()->ValLista() : nullptr;
  auto kortti = [&](int Indeksi) {
    const int32_t n = l->GetNum(Indeksi);
    return n >= 0 && n < static_cast<int32_t>(kortit.size()) ? kortit[static_cast<size_t>(n)] : 0;
  };
  if (l) {
    l->SetMultiSelect(true);
    for (int i = 0; i < l->Count(); ++i)
      for (qsizetype k = 0; k + 4 <= FValitutTulOpp.size(); k += 4)
        if (RawToInt(FValitutTulOpp.mid(k, 4)) == kortti(i)) l->SetSelected(i, true);
  }
  dlg->Ok->SetCaption(LocText(20, QStringLiteral("Tulosta")));
  CenterForm(dlg.get(), GetParentForm(this));
  dlg->ShowModal();
  if (Application->Terminated()) {
    (void)dlg.release();
    return;
  }
  if (dlg->Result() == -1 || !l) return;
  FValitutTulOpp.clear();
  for (int i = 0; i < l->Count(); ++i)
    if (l->Selected(i)) FValitutTulOpp += IntToRaw(kortti(i));
  if (FValitutTulOpp.isEmpty()) return;
  ArvSyottoPalvelut().TulostaKorteille(RekIkkuna(), QStringLiteral("OppHenk"), FValitutTulOpp,
                                       VarRawToInt(KenttaData(1000)), false);
}
