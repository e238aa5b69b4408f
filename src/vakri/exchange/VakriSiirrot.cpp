#include "vakri/exchange/VakriSiirrot.h"

#include <memory>

#include "Utils/Locale.h"
#include "Utils/SafeStringList.h"
#include "controls/FormUtil.h"
#include "controls/OptionReq.h"
#include "platform/Forms.h"
#include "session/SkCliTalk.h"
#include "vakri/basedata/PerusTietoSiirrot.h"
#include "vakri/exchange/VakriPkForm.h"
#include "vakri/exchange/VakriZuzoderuzidForm.h"
#include "vakri/server/VakriUpdateTimer.h"

namespace {

constexpr int SiIkoniInfo = 32516;

}  // namespace

// The school-day start and end times of the students to the registry.
void SiPaivitaAjat(const TOppSiirto& S) {
  auto d = std::make_unique<TVakriPkForm>(S.OwnerForm);
  d->SetTag(7);
  d->SetRuutuMode(rmAjat);
  d->SetDisableValitut(S.DisableValitut);
  d->SetVainValitut(S.Valitut && S.Valitut->Count() > 0);
  d->SetKoulu(S.Koulu);
  if (d->ShowModal() != mrOk) return;
  VakriUpdateNow();
  TVakriPkMaker m;
  m.SetKoulu(S.Koulu);
  m.SetOwnerForm(S.OwnerForm);
  m.SetValittuJakso(d->ValittuJakso());
  if (m.ValittuJakso()) m.SiirraAjat(d->VainValitut() ? S.Valitut : S.Kaikki);
}

// Course choices of the students' groups removed in the registry.
void SiPoistaValintoja(const TOppSiirto& S) {
  auto d = std::make_unique<TVakriPkForm>(S.OwnerForm);
  d->SetTag(7);
  d->SetRuutuMode(rmValOpp);
  d->SetKoulu(S.Koulu);
  d->SetDisableValitut(S.DisableValitut);
  d->SetValitutRyhmat(S.Ryhmat);
  d->SetVainValitut(S.Valitut && S.Valitut->Count() > 0);
  if (d->ShowModal() != mrOk) return;
  VakriSetSilentMode(true);
  try {
    TVakriPkMaker m;
    m.SetKoulu(S.Koulu);
    m.SetKurssiTunniste(d->KurssiTunniste());
    m.SetHuomioiValinnat(d->HuomioiValinnat());
    m.SetKorttinumerolla(d->KorttiNumerolla());
    m.SetTunnistaMode(d->TunnistaMode());
    m.SetOwnerForm(S.OwnerForm);
    TSafeTList* oppilaat = d->VainValitut() ? S.Valitut : S.Kaikki;
    TSafeTList ryhmat;
    if (S.RyhmatOf) S.RyhmatOf(oppilaat, ryhmat);
    m.PoistaValintoja(&ryhmat, oppilaat, d->ValintaPoistoParams());
  } catch (...) {
    VakriSetSilentMode(false);
    throw;
  }
  VakriSetSilentMode(false);
}

// Assessment books of the groups or other tasks to the registry.
void SiArvKirjat(const TRyhmaSiirto& S) {
  auto d = std::make_unique<TVakriPkForm>(S.OwnerForm);
  d->SetTag(7);
  d->SetRuutuMode(S.MuuTyo ? rmArvMuuPk : rmArvPk);
  d->SetDisableValitut(S.DisableValitut);
  d->SetValitutRyhmat(S.Valitut);
  d->SetKoulu(S.Koulu);
  if (d->ShowModal() != mrOk) return;
  VakriUpdateNow();
  TVakriHiljaa hiljaa;
  TVakriPkMaker m;
  m.SetKoulu(S.Koulu);
  m.SetOwnerForm(S.OwnerForm);
  m.SetKurssiTunniste(d->KurssiTunniste());
  m.SetHuomioiValinnat(d->HuomioiValinnat());
  m.SetKorttinumerolla(d->KorttiNumerolla());
  m.SetValittuJakso(d->ValittuJakso());
  m.SetTunnistaMode(d->TunnistaMode());
  m.TeePk(d->VainValitut() ? S.Valitut : S.Kaikki, !S.MuuTyo);
}

// Course choices of the chosen groups removed in the registry.
void SiPoistaRyhmienValintoja(const TRyhmaSiirto& S) {
  auto d = std::make_unique<TVakriPkForm>(S.OwnerForm);
  d->SetTag(7);
  d->SetRuutuMode(rmValRyh);
  d->SetKoulu(S.Koulu);
  d->SetDisableValitut(S.DisableValitut);
  d->SetValitutRyhmat(S.Valitut);
  if (d->ShowModal() != mrOk) return;
  TVakriHiljaa hiljaa;
  TVakriPkMaker m;
  m.SetKoulu(S.Koulu);
  m.SetOwnerForm(S.OwnerForm);
  m.SetKurssiTunniste(d->KurssiTunniste());
  m.SetHuomioiValinnat(d->HuomioiValinnat());
  m.SetKorttinumerolla(d->KorttiNumerolla());
  m.SetTunnistaMode(d->TunnistaMode());
  m.PoistaValintoja(d->VainValitut() ? S.Valitut : S.Kaikki, nullptr, d->ValintaPoistoParams());
}

void SiirraZuzoderuzid(TForm* Form, TVakriKoulu* Koulu, TForm*& Kept) {
  if (!SelkarTalk()) {
    ShowOptionMessage(LocText(3323, QStringLiteral("Tiedonsiirtoa ei voi tehdä ilman yhteyttä Selkarseen.")),
                      LocText(3322, QStringLiteral("Kirjaudu ensin Selkarseen")), nullptr, 0, false, SiIkoniInfo,
                      Form);
    return;
  }
  auto* f = dynamic_cast<TZuzoderuzidForm*>(Kept);
  if (!f) {
    f = new TZuzoderuzidForm(Form);
    Kept = f;
  }
  f->SetTag(7);
  f->SetKoulu(Koulu);
  CenterForm(f, Form);
  if (f->ShowModal() == mrOk) {
    // The settings of the session follow the window also when the run fails.
    try {
      ZuzoderuzidAjo(*f, false);
    } catch (...) {
      f->SaveAsetukset();
      throw;
    }
  }
  f->SaveAsetukset();
}
