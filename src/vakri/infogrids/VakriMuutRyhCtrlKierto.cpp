/*
 * Shows the positions of a rotating-lesson scheme in a grid, lets the user rename one of them, and
 * supplies the position column used on rows of groups, bars and bar chains. The grid builds its
 * menus in the constructor and its columns in CreateSarakkeet, which needs a school. A rename is
 * checked on the client and then sent to the server as a change message through LahetaJaPaivita.
 * The column classes keep no data of their own: they find the position behind a row object and
 * return its captions or hours.
 */
#include "vakri/infogrids/VakriMuutRyhCtrlKierto.h"

#include "Utils/Locale.h"
#include "Utils/SafeStringList.h"
#include "controls/OptionReq.h"
#include "controls/kysyrivi.h"
#include "platform/Forms.h"
#include "platform/Menus.h"
#include "vakri/engines/VakriPalkkiKetjut.h"
#include "vakri/grid/VakriRyhmittelyCtrlEdit.h"
#include "vakri/model/VakriBase.h"
#include "vakri/server/VakriGlobals.h"
#include "vakri/server/VakriKoulutManager.h"
#include "vakri/server/VakriMuutokset.h"

namespace {

QString KtTeksti(int Nro, const char* Oletus) { return LocText(Nro, QString::fromUtf8(Oletus)); }

// The cast gives nullptr both for a null row and for an object of another type, so the columns
// below can answer with an empty text or zero.
TKiertoTuntiPositio* KtPositio(TObject* Olio) { return dynamic_cast<TKiertoTuntiPositio*>(Olio); }

}  // namespace

TKiertoTuntiKaavioCtrl::TKiertoTuntiKaavioCtrl(TComponent* AOwner) : TResTiedotCtrl(AOwner) {
  SetPerusTyyppi(vakrityyppi::KiertoTuntiPositio);
  SetMultiSelect(true);
  SetSummaRiviMode(srmNone);
  CreateMenus();
}

// FMuutaNimi is created before the popup handler is attached, because MenuPopup uses the item
// without a null test.
void TKiertoTuntiKaavioCtrl::CreateMenus() {
  TCustomRyhCtrl::CreateMenus();
  UusiViiva();
  FMuutaNimi = UusiMenu(KtTeksti(30651, "Muuta position nimi") + QStringLiteral("..."),
                        [this](TObject* S) { MuutaNimiClick(S); });
  UusiViiva();
  LuoPoistaMenu();
  MainMenu()->OnPopup = [this](TObject* Sender) { MenuPopup(Sender); };
}

void TKiertoTuntiKaavioCtrl::MenuPopup(TObject* Sender) {
  TResTiedotCtrl::MenuPopup(Sender);
  FMuutaNimi->SetEnabled(ValitutOliot()->Count() == 1);
}

void TKiertoTuntiKaavioCtrl::CreateSarakkeet(const QString& Nakyvat) {
  TResTiedotCtrl::CreateSarakkeet(Nakyvat);
  TVakriKoulu* k = Koulu();
  if (!k) return;
  SetSarakeString(k->KiertoTuntiKaavioSarStr());
  SetSarakeBase(2000);
  // Both columns are cleared first because LisaaSarake can return nullptr for column 2000; a
  // pointer from an earlier build must not stay in use then.
  SetSortSarake(nullptr);
  SetNimiSarake(nullptr);
  if (TRyhSarake* s = LisaaSarake(new TKiertoTuntiPositioCaptionSarake, 2000, KtTeksti(30652, "Positio"), 100)) {
    SetSortSarake(s);
    SetNimiSarake(s);
  }
  if (TRyhSarake* s =
          LisaaSarake(new TKiertoTuntiPositioVvtSarake, 2001, KtTeksti(3781, "Vuosiviikkotunteja"), 100))
    s->SetInfoSarake(true);
  if (TRyhSarake* s = LisaaSarake(new TKiertoTuntiPositioPaikatSarake, 2002, KtTeksti(30653, "Tuntipositiot"), 400))
    s->SetInfoSarake(true);
}

// Asks again until the name is usable. Cancelling or leaving the name unchanged ends the command
// without sending anything.
void TKiertoTuntiKaavioCtrl::MuutaNimiClick(TObject*) {
  if (ValitutOliot()->Count() != 1 || !Koulu()) return;
  TKiertoTuntiPositio* p = KtPositio(static_cast<TObject*>(ValitutOliot()->Items(0)));
  if (!p) return;
  QString nimi;
  for (;;) {
    // Every round starts again from the present name, so a refused text is not offered back to the
    // user.
    nimi = p->Nimi();
    if (!AskText(KtTeksti(30649, "Anna kiertotuntikaavion position nimi"), nimi, Screen->ActiveForm())) return;
    // Tested before the duplicate search, which looks through the same scheme that holds this
    // position under its present name.
    if (nimi == p->Nimi()) return;
    // A name of spaces is no name.
    if (nimi.trimmed().isEmpty()) continue;
    // Names need to be unique only within the position's own scheme; a position without a scheme
    // skips the test.
    if (p->Kaavio() && p->Kaavio()->FindPositio(nimi)) {
      ShowOptionMessage(KtTeksti(30650, "Kiertotuntikaaviolla on jo samanniminen positio olemassa."),
                        KtTeksti(128, "Virhe tiedoissa"), nullptr, 0, false, 32515, Screen->ActiveForm());
      continue;
    }
    break;
  }
  TVakriMuutos m;
  m.SetMuutosIdx(p->Idx());
  m.AddMuutosText(248, nimi);
  const uint32_t koulu = Koulu()->KouluId();
  const QByteArray buf = m.MuutosBuf();
  LahetaJaPaivita([&] { return VakriTalk()->SaveMuutokset(koulu, buf); });
}

// ---- columns of the position grid

TKiertoTuntiPositioCaptionSarake::TKiertoTuntiPositioCaptionSarake() { FSortMuoto = srNumberText; }

QString TKiertoTuntiPositioCaptionSarake::GetStrSisalto(TObject* Olio) {
  TKiertoTuntiPositio* p = KtPositio(Olio);
  return p ? p->Caption() : QString();
}

TKiertoTuntiPositioVvtSarake::TKiertoTuntiPositioVvtSarake() { FSortMuoto = srtMurto; }

TMurtoLuku TKiertoTuntiPositioVvtSarake::GetMurSisalto(TObject* Olio) {
  TKiertoTuntiPositio* p = KtPositio(Olio);
  return p ? p->Vvt() : MurtoZero();
}

// A zero amount is shown as an empty cell, while GetMurSisalto still returns it as a number.
QString TKiertoTuntiPositioVvtSarake::GetInfo(TObject* Olio) {
  const TMurtoLuku m = GetMurSisalto(Olio);
  return MurtoIsPositive(m) ? MurtoToStr(m) : QString();
}

QString TKiertoTuntiPositioPaikatSarake::GetStrSisalto(TObject* Olio) {
  TKiertoTuntiPositio* p = KtPositio(Olio);
  return p ? p->TunnitCaption(QStringLiteral(", ")) : QString();
}

// ---- the position column of other grids

TKiertoTuntiPositio* TKiertoTuntiPositioSarake::Positio(TObject* Olio) {
  // The row types are tried in turn. A chain has no position itself and takes that of its original
  // bar.
  if (auto* r = dynamic_cast<TRyhma*>(Olio)) return r->KiertoTuntiPositio();
  if (auto* p = dynamic_cast<TPalkki*>(Olio)) return p->KiertoTuntiPositio();
  if (auto* k = dynamic_cast<TPalkkiKetju*>(Olio)) {
    TPalkki* p = k->OrigPalkki();
    // A bar of a study-module tray has no position of its own.
    if (!p || p->OpintojaksoPalkki(false)) return nullptr;
    return p->KiertoTuntiPositio();
  }
  return nullptr;
}

QString TKiertoTuntiPositioSarake::GetStrSisalto(TObject* Olio) {
  TKiertoTuntiPositio* p = Positio(Olio);
  return p ? p->LongCaption() : QString();
}

QString TKiertoTuntiPositioSarake::HintText(TObject* Olio) {
  TKiertoTuntiPositio* p = Positio(Olio);
  return p ? p->TunnitCaption(QStringLiteral("\r\n")) : QString();
}

// Builds a new list on each call. The options are long captions, the same text that GetStrSisalto
// shows, so the edited value can be matched with an option. Without a grid or a school the list is
// empty.
TSafeStringList* TKiertoTuntiPositioSarake::GetVaihtoehdot() {
  auto* l = new TSafeStringList();
  TVakriKoulu* k = FParent ? FParent->Koulu() : nullptr;
  TSafeTList* kaaviot = k ? k->KiertoTuntiKaaviot() : nullptr;
  for (int i = 0; kaaviot && i < kaaviot->Count(); ++i) {
    auto* kaavio = VakriOlioAs<TKiertoTuntiKaavio>(kaaviot, i);
    for (int j = 0; kaavio && j < kaavio->Positiot()->Count(); ++j)
      l->Add(VakriOlioAs<TKiertoTuntiPositio>(kaavio->Positiot(), j)->LongCaption());
  }
  return l;
}

// With no editor open the object is nullptr, which Positio turns into an empty text.
QString TKiertoTuntiPositioSarake::GetEditTieto() {
  TCustomSarakeEdit* e = FParent ? FParent->Edit() : nullptr;
  return GetStrSisalto(e ? e->EditOlio() : nullptr);
}
