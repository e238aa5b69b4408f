/*
 * Runs the registry transfers started from the student and group panels, and one transfer that has
 * its own kept window. The four panel routines follow one path: a fresh options dialog is set up
 * for its kind of transfer and shown modally, and any result but OK ends the routine before an
 * exporter exists. The choices then go from the dialog into the exporter, which does the work.
 * TiedonsiirtoZuzoderuzid instead reuses a window between calls and saves its settings afterwards.
 */
#include "vakri/exchange/VakriSiirrot.h"

#include <memory>

#include "Utils/Locale.h"
#include "Utils/SafeStringList.h"
#include "controls/FormUtil.h"
#include "controls/OptionReq.h"
#include "platform/Forms.h"
#include "session/SkCliTalk.h"
#include "vakri/basedata/PerusTietoSiirrot.h"
#include "vakri/exchange/VakriSelkarseenPkForm.h"
#include "vakri/exchange/VakriZuzoderuzidForm.h"
#include "vakri/server/VakriUpdateTimer.h"

namespace {

constexpr int SiIkoniInfo = 32516;

}  // namespace

namespace {

// The dialog's choices into the exporter.
void SiAsetukset(TVakriPkForm& D, TVakriPkMaker& M) {
  // The school and the owner form are not copied here; the three callers set them on the exporter
  // beforehand.
  M.SetKurssiTunniste(D.KurssiTunniste());
  M.SetHuomioiValinnat(D.HuomioiValinnat());
  M.SetKorttinumerolla(D.KorttiNumerolla());
  M.SetTunnistaMode(D.TunnistaMode());
  M.SetValittuJakso(D.ValittuJakso());
  M.SetValittuJJarj(D.ValittuJJarj());
  M.SiirtoMode = D.SiirtoMode();
  M.LuokkaRajaus = D.Luokka();
  M.HuomioiVainValittuJakso = D.HuomioiVainValittuJakso();
  M.HuomioiVainValittuJJarj = D.HuomioiVainValittuJJarj();
  M.PvmTiedotMode = D.PvmTiedotMode();
  M.PvmAlkaa = D.PvmAlkaa();
  M.PvmLoppuu = D.PvmLoppuu();
  M.PaivitaArv = D.PaivitaArv();
  M.PaivitaVal = D.PaivitaVal();
  M.NimiFormat = D.NimiFormat();
  M.UpdateNimi = D.UpdateNimi();
  M.UpdatePvm = D.UpdatePvm();
  M.UpdateMaxKoko = D.UpdateMaxKoko();
  M.UpdateKurType = D.UpdateKurType();
  M.ArvKirjaKouluMode = D.ArvKirjaKouluMode();
}

}  // namespace

// The school-day start and end times of the students to the registry.
void SiPaivitaAjat(const TOppSiirto& S) {
  auto d = std::make_unique<TVakriPkForm>(S.OwnerForm);
  d->SetTag(7);
  d->SetRuutuMode(rmAjat);
  d->SetDisableValitut(S.DisableValitut);
  // The dialog starts on the selected students when there are any, otherwise on all of them.
  d->SetVainValitut(S.Valitut && S.Valitut->Count() > 0);
  d->SetKoulu(S.Koulu);
  if (d->ShowModal() != mrOk) return;
  VakriUpdateNow();
  TVakriPkMaker m;
  m.SetKoulu(S.Koulu);
  m.SetOwnerForm(S.OwnerForm);
  m.SetValittuJakso(d->ValittuJakso());
  // Without a chosen period nothing is sent. The dialog object outlives its closing, so the user's
  // final choice can still be read here.
  if (m.ValittuJakso()) m.SiirraAjat(d->VainValitut() ? S.Valitut : S.Kaikki);
}

// Course choices of the chosen students that the registry rules out.
void SiPoistaValintoja(const TOppSiirto& S) {
  auto d = std::make_unique<TVakriPkForm>(S.OwnerForm);
  d->SetTag(7);
  d->SetRuutuMode(rmValOpp);
  d->SetKoulu(S.Koulu);
  d->SetDisableValitut(S.DisableValitut);
  d->SetValitutRyhmat(S.Ryhmat);
  d->SetVainValitut(S.Valitut && S.Valitut->Count() > 0);
  if (d->ShowModal() != mrOk) return;
  TVakriHiljaa hiljaa;
  TVakriPkMaker m;
  m.SetKoulu(S.Koulu);
  m.SetOwnerForm(S.OwnerForm);
  SiAsetukset(*d, m);
  TSafeTList* oppilaat = d->VainValitut() ? S.Valitut : S.Kaikki;
  TSafeTList ryhmat;
  // The groups are derived from the students the user settled on, so this has to follow the
  // dialog; without RyhmatOf the list stays empty.
  if (S.RyhmatOf) S.RyhmatOf(oppilaat, ryhmat);
  m.PoistaValintoja(&ryhmat, oppilaat, d->ValintaPoistoParams());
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
  SiAsetukset(*d, m);
  // The last argument is true for groups and false for other tasks, in step with the dialog mode
  // chosen above.
  m.TeePk(d->VainValitut() ? S.Valitut : S.Kaikki, !S.MuuTyo);
}

// Course choices of the chosen groups that the registry rules out.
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
  SiAsetukset(*d, m);
  // The groups are given directly and there is no student list; SiPoistaValintoja passes both.
  m.PoistaValintoja(d->VainValitut() ? S.Valitut : S.Kaikki, nullptr, d->ValintaPoistoParams());
}

void TiedonsiirtoZuzoderuzid(TForm* Form, TVakriKoulu* Koulu, TForm*& Kept) {
  if (!SelkarTalk()) {
    ShowOptionMessage(LocText(3323, QStringLiteral("Tiedonsiirtoa ei voi tehdä ilman yhteyttä Selkariin.")),
                      LocText(3322, QStringLiteral("Kirjaudu ensin Selkariin")), nullptr, 0, false, SiIkoniInfo,
                      Form);
    return;
  }
  // A kept window of this type is used again; an empty Kept or one of another type is replaced by
  // a new window.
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
  // Reached after a completed run and also when the window is cancelled; a failing run has saved
  // in the handler above.
  f->SaveAsetukset();
}
