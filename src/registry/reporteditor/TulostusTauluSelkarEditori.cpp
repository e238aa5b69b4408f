#include "registry/reporteditor/TulostusTauluSelkarEditori.h"

#include <QtEndian>

#include "Utils/Locale.h"
#include "controls/FormUtil.h"
#include "controls/PickCode.h"
#include "registry/summaries/ListTlst.h"
#include "platform/StdCtrls.h"
#include "record/SelkarKentat.h"
#include "record/SuomiFiUtils.h"
#include "record/kanta.h"
#include "record/kenttamaar.h"
#include "record/kortti.h"
#include "record/kouluntiedot.h"
#include "session/SkCliTalk.h"
#include "session/clioikeudet.h"
#include "platform/CheckLst.h"
#include "platform/Forms.h"
#include "print/TulostusCanvas.h"
#include "print/TulostusForm.h"
#include "print/TulostusPalvelut.h"
#include "print/TulostusSMTP.h"
#include "print/TulostusSkaalaa.h"
#include "print/TulostusTauluSelkar.h"

namespace {
TTulostusValintaForm*& JaettuLomake() {
  static TTulostusValintaForm* f = nullptr;
  return f;
}

bool PaperiKohde(TTulostusKohde k) {
  return k == Esikatselu || k == TulArkisto || k == Kirjoitin || k == PdfTiedosto || k == PdfSelain || k == SMTPPdf ||
         k == SuomiFiPdf;
}
bool TekstiKohde(TTulostusKohde k) { return k == TxtTiedosto || k == Leikekirja || k == TxtSelain; }
}  // namespace

TTulostusValintaForm* EditoriTulostusForm() {
  TTulostusValintaForm*& f = JaettuLomake();
  if (!f) {
    f = new TTulostusValintaForm(nullptr);
    f->SetFontFrameVisible(false);
  }
  return f;
}

void VapautaEditoriTulostusForm() {
  delete JaettuLomake();
  JaettuLomake() = nullptr;
}

TSelkarTulostusEditoriTulostaja::TSelkarTulostusEditoriTulostaja(TKanta* Kanta, TTulostusTauluSelkar* Taulu)
    : TTulostusEditoriTulostaja(Kanta, Taulu) {
  if (!GlobalPrinter) CreateGlobalPrinter();
  if (GlobalPrinter) FScreenResolution = GlobalPrinter->ScreenResolution();
}

TSelkarTulostusEditoriTulostaja::~TSelkarTulostusEditoriTulostaja() {
  // The printout outlives the printer: it must not call back into it.
  if (FTaulu) FTaulu->OnShowForm = nullptr;
}

TTulostusTauluSelkar* TSelkarTulostusEditoriTulostaja::SelkarTaulu() const {
  return static_cast<TTulostusTauluSelkar*>(FTaulu);
}

void TSelkarTulostusEditoriTulostaja::AlustaTulostus() {
  FTaulu->OnShowForm = [this](TObject* s) { NaytaTulostusLomake(s); };
  if (!GlobalPrinter) CreateGlobalPrinter();
  if (GlobalPrinter) GlobalPrinter->SetOrientation(FTuloste->Landscape() ? vpoLandscape : vpoPortrait);
  FTaulu->SetPaperHeight(FTuloste->PaperHeight());
  FTaulu->SetPaperWidth(FTuloste->PaperWidth());
  if (GlobalPrinter) GlobalPrinter->SetPaperSize(FTuloste->PaperSize(), FTuloste->PaperWidth(), FTuloste->PaperHeight());
}

void TSelkarTulostusEditoriTulostaja::Skaalaa() {
  TTulostusSkaalaaja s;
  s.SetTulostusTaulu(FTaulu);
  const TTulostusKohde k = FTaulu->TulostusKohde();
  if (PaperiKohde(k))
    s.SkaalaaKorkeus();
  else if (TekstiKohde(k))
    s.SkaalaaCourier10();
  s.LaskeGridKoot();
}

void TSelkarTulostusEditoriTulostaja::OsaValmis() { SivutaKetju(); }

void TSelkarTulostusEditoriTulostaja::SivutaKetju() {
  if (!FTaulu->Empty()) {
    FTaulu->SetAllEmpty(false);
    FTaulu->SetSivutaHoriz(false);
    Skaalaa();
    FTaulu->SetVainSivutus(true);
    FTaulu->SetSelkarMode(true);
    FTaulu->Print();
  }
  FTaulu->Clear();
}

void TSelkarTulostusEditoriTulostaja::TulostusValmis(bool Lopeta) { TulostaTaulu(Lopeta); }

void TSelkarTulostusEditoriTulostaja::TulostaTaulu(bool Lopeta) {
  if (FTaulu->TulostusKohde() == Hylkaa) return;
  FTaulu->SetSivutaHoriz(false);
  Skaalaa();
  FTaulu->SetSkaalaa(EiSkaalausta);
  FTaulu->SetVainSivutus(false);
  FTaulu->SetSelkarMode(true);
  FTaulu->Print();
  if (Lopeta) LahetysValmis();
}

void TSelkarTulostusEditoriTulostaja::LahetysValmis() { NaytaRaportti(); }

void TSelkarTulostusEditoriTulostaja::NaytaRaportti() {
  const TTulostusKohde k = FTaulu->TulostusKohde();
  if ((k == SMTPPdf || k == SuomiFiPdf) && SelkarTaulu()->SMTPLahettaja() &&
      SelkarTaulu()->SMTPLahettaja()->Log())
    SelkarTaulu()->SMTPLahettaja()->Log()->ShowRaport();
}

namespace {

// The register's e-mail fields as recipient choices: a multi-row field
// gives its first, second and last row. Nimi names the field's choice.
TPikaHakuOsumat EditoriVastaanottajat(TKanta* Kanta,
                                      const std::function<QString(const TKenttaMaaritys* Kentta)>& Nimi) {
  TPikaHakuOsumat out;
  TSelkarKentat* kentat = SelkarKentat();
  TKenttaList* l = kentat ? kentat->Kentat(Kanta) : nullptr;
  if (!l || l->Count() == 0) l = kentat ? kentat->KaikkiKentat(Kanta) : nullptr;
  for (int i = 0; l && i < l->Count(); ++i) {
    const TKenttaMaaritys* k = l->Maaritys(i);
    if (!k->IsEmail()) continue;
    const QString nimi = Nimi(k);
    if (nimi.isEmpty()) continue;
    if (!k->IsMulti()) {
      out.push_back({k->Numero(), nimi});
      continue;
    }
    out.push_back({k->Numero() + 1000000, nimi + QStringLiteral(" - ") + LocText(4225, QStringLiteral("1. rivi"))});
    out.push_back({k->Numero() + 2000000, nimi + QStringLiteral(" - ") + LocText(8993, QStringLiteral("2. rivi"))});
    out.push_back(
        {k->Numero() + 3000000, nimi + QStringLiteral(" - ") + LocText(255, QStringLiteral("Viimeinen rivi"))});
  }
  return out;
}

TClientOikeudet* EditoriOikeudet() {
  TVuDerovuTalk* talk = SelkarTalk();
  return talk ? talk->Oikeudet() : nullptr;
}

}  // namespace

TPikaHakuOsumat TSelkarTulostusEditoriTulostaja::SahkopostiVastaanottajaValinnat() {
  TClientOikeudet* o = EditoriOikeudet();
  if (!FKanta || !o || !o->KannanOikeusSallittu(FKanta, 44)) return {};
  auto* kannat = dynamic_cast<TClientKannat*>(FKanta->Owner());
  TClientKoulunTiedot tiedot(kannat ? kannat : ClientKannat(), o->KouluIdx());
  if (tiedot.GetKentta(900).isEmpty() || tiedot.GetKentta(905).isEmpty()) return {};
  return EditoriVastaanottajat(FKanta, [](const TKenttaMaaritys* k) { return k->Nimi(); });
}

TPikaHakuOsumat TSelkarTulostusEditoriTulostaja::SuomiFiVastaanottajaValinnat() {
  TClientOikeudet* o = EditoriOikeudet();
  const int32_t oikeus = SuomiFiViestiOikeus(FKanta);
  if (!FKanta || !o || oikeus == 0 || !o->KannanOikeusSallittu(QStringLiteral("mdsuomifimessages"), oikeus))
    return {};
  if (TSuomiFiUtils::DatabaseNameToRecipientDatabase(FKanta->Nimi()) == srdbUnknown) return {};
  return EditoriVastaanottajat(FKanta, [](const TKenttaMaaritys* k) {
    int32_t sotu = 0;
    const TSuomiFiRecipientDatabase laji = TulostusPalvelut().SotuKanta(k, sotu);
    return laji == srdbUnknown ? QString() : TSuomiFiUtils::GetRecipientLoc(laji);
  });
}

void TSelkarTulostusEditoriTulostaja::AsetaLahetysKentat(TTulostusKohde Kohde, const TPikaHakuOsumat& Valinnat) {
  SelkarTaulu()->SetSMTPLahetysKentat(Kohde, Valinnat);
}

void TSelkarTulostusEditoriTulostaja::TaytaKortit(TTulostusValintaForm* f) {
  if (FTuloste->EsiHakuOn()) {
    f->Clear();
    f->Lista->Items()->Add(LocText(88, QStringLiteral("Tuloste")));
    f->ListaNumerot.push_back(0);
    f->Lista->SetChecked(0, true);
    return;
  }
  auto* rekRuutu = dynamic_cast<TCustomRekRuutu*>(FRekRuutu);
  if (!NimiLista && !rekRuutu) {
    // No register window: the cards given are the list, all checked.
    f->Clear();
    for (int32_t k : FKorttiLista) {
      f->ListaNumerot.push_back(k);
      f->Lista->Items()->Add(QString::number(k));
      f->Lista->SetChecked(f->Lista->Items()->Count() - 1, true);
    }
    return;
  }
  const TNimiLista nimet = NimiLista ? NimiLista() : rekRuutu->NimiLista();
  const int n = static_cast<int>(nimet.Rivit.size());
  bool pida = FTulostusEditorista && f->Lista->Items()->Count() == n && static_cast<int>(f->ListaNumerot.size()) == n;
  bool valittu = false;
  for (int i = 0; pida && i < n; ++i) {
    if (f->ListaNumerot[i] != nimet.Rivit[i].Numero) pida = false;
    if (f->Lista->Checked(i)) valittu = true;
  }
  if (pida && (valittu || nimet.ItemIndex < 0)) return;
  f->Clear();
  for (const TNimiListaRivi& r : nimet.Rivit) {
    f->ListaNumerot.push_back(r.Numero);
    f->Lista->Items()->Add(r.Teksti);
    f->Lista->SetChecked(f->Lista->Items()->Count() - 1, r.Valittu);
  }
}

void TSelkarTulostusEditoriTulostaja::NaytaTulostusLomake(TObject*) {
  TTulostusValintaForm* f = EditoriTulostusForm();
  SelkarTaulu()->SetTulostusForm(f);
  SelkarTaulu()->SetVapautaTulostusForm(false);
  if (!FTuloste->LuetteloTuloste()) {
    AsetaLahetysKentat(SMTPPdf, SahkopostiVastaanottajaValinnat());
    if (FTuloste->SalliSuomiFiViesti()) AsetaLahetysKentat(SuomiFiPdf, SuomiFiVastaanottajaValinnat());
  }
  TaytaKortit(f);
  // A pre-search prints the cards it found, not the dialog's one line: a
  // send looks up their recipients (the group breaks are no cards).
  if (FTuloste->EsiHakuOn())
    SelkarTaulu()->SetVastaanottajaKortit(FKorttiLista);
  else
    SelkarTaulu()->SetVastaanottajaKortit(std::nullopt);
  if (f->TulosteNimi() != FTuloste->TulosteNimi() || FPaivita) {
    f->NollaaAsetukset();
    f->SetTulosteNimi(FTuloste->TulosteNimi());
    f->SetThumbScale(FTuloste->ThumbScale());
    f->SetThumbXCount(FTuloste->ThumbXCount());
    f->SetThumbYCount(FTuloste->ThumbYCount());
  }
  if (FRekRuutu) CenterForm(f, FRekRuutu);
  f->ShowModal();
  if (f->TulostusKohde() != Hylkaa && !FTuloste->EsiHakuOn()) LueValitutKortit(f);
}

void TSelkarTulostusEditoriTulostaja::LueValitutKortit(TTulostusValintaForm* f) {
  TIntegerArray kortit;
  for (int i = 0; i < f->Lista->Items()->Count() && i < static_cast<int>(f->ListaNumerot.size()); ++i)
    if (f->Lista->Checked(i)) kortit.push_back(f->ListaNumerot[i]);
  SetTulostettavatKortit(kortit);
}

TTulostusAsetustenPalautus::TTulostusAsetustenPalautus(bool PaperiKoko) : FPaperiKoko(PaperiKoko) {
  if (!GlobalPrinter) CreateGlobalPrinter();
  if (GlobalPrinter) {
    GlobalPrinter->SaveOrientation();
    if (FPaperiKoko) GlobalPrinter->SavePaperSize();
  }
  Screen->PushCursor(crHourGlass);
}

TTulostusAsetustenPalautus::~TTulostusAsetustenPalautus() {
  if (GlobalPrinter) {
    GlobalPrinter->RestoreOrientation();
    if (FPaperiKoko) GlobalPrinter->RestorePaperSize();
  }
  Screen->PopCursor();
}

void TulostaKorttienTuloste(TForm* Form, TKanta* Kanta, TRekKortti& Tuloste, const QByteArray& Kortit,
                            int OverrideKurssi) {
  // The dialog learns of another printout whatever its kind.
  if (TTulostusValintaForm* f = JaettuLomake()) f->TulosteVaihtunut();
  if (Tuloste.GetText(3).compare(QStringLiteral("tuledit"), Qt::CaseInsensitive) != 0) return;
  // Only the orientation comes back: the definition's paper stays chosen.
  TTulostusAsetustenPalautus palautus(false);
  TTulostusTauluSelkar taulu(Form);
  taulu.SetKanta(Kanta);
  TSelkarTulostusEditoriTulostaja t(Kanta, &taulu);
  t.SetRekRuutu(Form);
  t.SetTulosteKortti(&Tuloste);
  TIntegerArray kortit;
  for (qsizetype i = 0; i + 4 <= Kortit.size(); i += 4)
    kortit.push_back(qFromLittleEndian<int32_t>(Kortit.constData() + i));
  t.SetTulostettavatKortit(kortit);
  t.SetOverrideKurssi(OverrideKurssi);
  t.Tulosta();
}

int32_t ValitseTuloste(TKanta* Kanta, TForm* Form, bool NaytaLuettelot) {
  if (!Kanta) return 0;
  auto* rekRuutu = dynamic_cast<TCustomRekRuutu*>(Form);
  const bool tyypit = TulosteTyypitKaytossa(Kanta);
  std::unique_ptr<TPickOne> valitsin(tyypit ? new TPickOneTuloste(Application) : new TPickOne(Application));
  auto* tyypitetty = dynamic_cast<TPickOneTuloste*>(valitsin.get());
  if (tyypitetty && rekRuutu) tyypitetty->SetValitutTyypit(rekRuutu->FValitutTulTyypit);
  if (Form) valitsin->SetMaxWidth(Form->Width() / 3 * 2);
  valitsin->SetCaption(LocText(3969, QStringLiteral("Valitse tulostettava tuloste")));
  // Report-editor printouts always; list printouts only when asked for.
  valitsin->SetCaller(PCEditori);
  valitsin->FLuetTulCheck->SetVisible(NaytaLuettelot);
  valitsin->FLuetTulCheck->SetChecked(NaytaLuettelot);
  valitsin->SetKanta(Kanta->Nimi() + QStringLiteral(".tul"));
  valitsin->SetHakuAakkostus(QStringLiteral("K2"));
  TSelkarKentat* kentat = SelkarKentat();
  const TKenttaMaaritys* eka = kentat ? kentat->Kentta(Kanta, 1) : nullptr;
  valitsin->SetHakuRivi(eka && eka->Tyyppi() == 6 ? QStringLiteral("K1=%B0%") : QString());
  if (Form) valitsin->SetParentForm(Form);
  valitsin->ShowModal();
  const int32_t tulos = valitsin->Result();
  if (tyypitetty && rekRuutu) rekRuutu->FValitutTulTyypit = tyypitetty->ValitutTyypit();
  return tulos > 0 ? tulos : 0;
}

namespace {

TKanta* EditoriTulKanta(TKanta* Kanta) {
  auto* kannat = Kanta ? dynamic_cast<TClientKannat*>(Kanta->Owner()) : nullptr;
  if (!kannat) kannat = ClientKannat();
  return Kanta && kannat ? kannat->FindRekByName(Kanta->Nimi() + QStringLiteral(".tul")) : nullptr;
}

}  // namespace

void EditoriTulosteVaihtui() {
  if (TTulostusValintaForm* f = JaettuLomake()) f->TulosteVaihtunut();
}

int32_t TulostaMiniRekTuloste(TCustomMiniRekRuutu* Ruutu) {
  TKanta* kanta = Ruutu ? Ruutu->RekKanta() : nullptr;
  const int32_t nro = ValitseTuloste(kanta, Ruutu, false);
  if (nro <= 0) return nro;
  std::unique_ptr<TRekKortti> tuloste = HaeTulosteKortti(EditoriTulKanta(kanta), nro);
  if (!tuloste || tuloste->GetText(3).toLower() != QLatin1String("tuledit")) return nro;
  EditoriTulosteVaihtui();
  // Only the orientation comes back: the definition's paper stays chosen.
  TTulostusAsetustenPalautus palautus(false);
  TTulostusTauluSelkar taulu(Ruutu);
  taulu.SetKanta(kanta);
  TSelkarTulostusEditoriTulostaja t(kanta, &taulu);
  t.SetTulosteKortti(tuloste.get());
  t.SetTulostettavatKortit(Ruutu->NykKortti() > 0 ? TIntegerArray{Ruutu->NykKortti()} : TIntegerArray{});
  t.Tulosta();
  return nro;
}

int32_t TulostaRekisterinTuloste(TCustomRekRuutu* RekRuutu, int32_t Numero, TListaTulostaja* Lista) {
  TKanta* kanta = RekRuutu ? RekRuutu->RekKanta() : nullptr;
  if (Numero == 0) Numero = ValitseTuloste(kanta, RekRuutu, true);
  if (Numero <= 0) return Numero;
  std::unique_ptr<TRekKortti> tuloste = HaeTulosteKortti(EditoriTulKanta(kanta), Numero);
  if (!tuloste) return Numero;
  const QString laji = tuloste->GetText(3).toLower();
  EditoriTulosteVaihtui();
  TCursorScope odotus;
  if (laji == QLatin1String("list")) {
    std::unique_ptr<TListaTulostaja> oma;
    TListaTulostaja* l = Lista;
    if (!l) {
      oma = std::make_unique<TListaTulostaja>();
      l = oma.get();
    }
    l->SetRekRuutu(RekRuutu);
    l->SetKanta(kanta);
    l->LoadTuloste(Numero);
    l->Tulosta();
  } else if (laji == QLatin1String("tuledit")) {
    TTulostusAsetustenPalautus palautus(true);
    TTulostusTauluSelkar taulu(RekRuutu);
    taulu.SetKanta(kanta);
    TSelkarTulostusEditoriTulostaja t(kanta, &taulu);
    t.SetRekRuutu(RekRuutu);
    t.SetTulosteKortti(tuloste.get());
    t.HaeEsiHaku();
    t.Tulosta();
  }
  return Numero;
}

int32_t TulostaKorttienTuloste(TForm* Form, TKanta* Kanta, const QByteArray& Kortit, int OverrideKurssi,
                               bool NaytaLuettelot) {
  const int32_t nro = ValitseTuloste(Kanta, Form, NaytaLuettelot);
  if (nro <= 0) return nro;
  std::unique_ptr<TRekKortti> tuloste = HaeTulosteKortti(EditoriTulKanta(Kanta), nro);
  if (!tuloste) return nro;
  TulostaKorttienTuloste(Form, Kanta, *tuloste, Kortit, OverrideKurssi);
  return nro;
}
