#include "client/reporteditor/TulostusTauluSelkar.h"

#include <QtEndian>

#include "Utils/Locale.h"
#include "client/controls/FormUtil.h"
#include "platform/CheckLst.h"
#include "platform/Forms.h"
#include "print/TulostusCanvas.h"
#include "print/TulostusForm.h"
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
  if (GlobalPrinter) GlobalPrinter->SetOrientation(FTuloste.Landscape ? vpoLandscape : vpoPortrait);
  FTaulu->SetPaperHeight(FTuloste.PaperHeight);
  FTaulu->SetPaperWidth(FTuloste.PaperWidth);
  if (GlobalPrinter) GlobalPrinter->SetPaperSize(FTuloste.PaperSize, FTuloste.PaperWidth, FTuloste.PaperHeight);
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

void TSelkarTulostusEditoriTulostaja::TulostaTaulu(bool Lopeta) {
  if (FTaulu->TulostusKohde() == Hylkaa) return;
  FTaulu->SetSivutaHoriz(false);
  Skaalaa();
  FTaulu->SetSkaalaa(EiSkaalausta);
  FTaulu->SetVainSivutus(false);
  FTaulu->SetSelkarMode(true);
  FTaulu->Print();
  if (Lopeta) NaytaRaportti();
}

void TSelkarTulostusEditoriTulostaja::NaytaRaportti() {
  const TTulostusKohde k = FTaulu->TulostusKohde();
  if ((k == SMTPPdf || k == SuomiFiPdf) && SelkarTaulu()->SMTPLahettaja() &&
      SelkarTaulu()->SMTPLahettaja()->Log())
    SelkarTaulu()->SMTPLahettaja()->Log()->ShowRaport();
}

void TSelkarTulostusEditoriTulostaja::AsetaLahetysKentat(TTulostusKohde Kohde, const TPikaHakuOsumat& Valinnat) {
  SelkarTaulu()->SetSMTPLahetysKentat(Kohde, Valinnat);
}

void TSelkarTulostusEditoriTulostaja::TaytaKortit(TTulostusValintaForm* f) {
  if (FTuloste.EsiHakuOn) {
    f->Clear();
    f->Lista->Items()->Add(LocText(88, QStringLiteral("Tuloste")));
    f->ListaNumerot.push_back(0);
    f->Lista->SetChecked(0, true);
    return;
  }
  const TNimiLista nimet = NimiLista ? NimiLista() : TNimiLista{};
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
  if (!FTuloste.LuetteloTuloste) {
    if (SahkopostiVastaanottajaValinnat) AsetaLahetysKentat(SMTPPdf, SahkopostiVastaanottajaValinnat());
    if (FTuloste.SalliSuomiFiViesti && SuomiFiVastaanottajaValinnat)
      AsetaLahetysKentat(SuomiFiPdf, SuomiFiVastaanottajaValinnat());
  }
  TaytaKortit(f);
  if (f->TulosteNimi() != FTuloste.TulosteNimi || FPaivita) {
    f->NollaaAsetukset();
    f->SetTulosteNimi(FTuloste.TulosteNimi);
    f->SetThumbScale(FTuloste.ThumbScale);
    f->SetThumbXCount(FTuloste.ThumbXCount);
    f->SetThumbYCount(FTuloste.ThumbYCount);
  }
  if (FRekRuutu) CenterForm(f, FRekRuutu);
  f->ShowModal();
  if (f->TulostusKohde() != Hylkaa && !FTuloste.EsiHakuOn) {
    TIntegerArray kortit;
    for (int i = 0; i < f->Lista->Items()->Count() && i < static_cast<int>(f->ListaNumerot.size()); ++i)
      if (f->Lista->Checked(i)) kortit.push_back(f->ListaNumerot[i]);
    SetTulostettavatKortit(kortit);
  }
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

void TulostaKorttienTuloste(TForm* Form, TKanta* Kanta, const TTulosteFile& Tuloste, const QByteArray& Kortit,
                            int OverrideKurssi) {
  if (Tuloste.Laji.compare(QStringLiteral("tuledit"), Qt::CaseInsensitive) != 0) return;
  if (TTulostusValintaForm* f = JaettuLomake()) f->TulosteVaihtunut();
  TTulostusAsetustenPalautus palautus(false);
  TTulostusTauluSelkar taulu(Form);
  taulu.SetKanta(Kanta);
  TSelkarTulostusEditoriTulostaja t(Kanta, &taulu);
  t.SetRekRuutu(Form);
  t.SetTulosteKortti(Tuloste);
  TIntegerArray kortit;
  for (qsizetype i = 0; i + 4 <= Kortit.size(); i += 4)
    kortit.push_back(qFromLittleEndian<int32_t>(Kortit.constData() + i));
  t.SetTulostettavatKortit(kortit);
  t.SetOverrideKurssi(OverrideKurssi);
  t.Tulosta();
}
