// The saved-items panel of the search dialog: listing, loading, joining,
// saving, deleting and the default mark of saved searches and sort orders.
#include "Utils/Locale.h"
#include "controls/enhctrls.h"
#include "controls/kysyrivi.h"
#include "platform/Interaction.h"
#include "platform/StdCtrls.h"
#include "record/kanta.h"
#include "registry/search/hakuform.h"
#include "session/CliTalk.h"
#include "session/Hakukutsu.h"
#include "session/SkCliTalk.h"
#include "session/clioikeudet.h"

namespace {

QString ValmOletusMerkki() { return LocText(257, QStringLiteral(" (oletus)")); }
QString ValmInfoMerkki() { return LocText(5945, QStringLiteral(" (info)")); }

}  // namespace

bool TCustomHakuruutu::ValmOikeus(int32_t N) const {
  TVuDerovuTalk* talk = SelkarTalk();
  TClientOikeudet* o = talk ? talk->Oikeudet() : nullptr;
  if (!o) return true;
  if (!FOikKanta.isEmpty()) return o->KannanOikeusSallittu(FOikKanta, N);
  return FOrigKanta ? o->KannanOikeusSallittu(FOrigKanta, N) : o->KaikkiSallittu();
}

void TCustomHakuruutu::HaeValmiitHautListaan() {
  Valmiit->Clear();
  HaeValmiitHaut(
      FOrigKanta ? FOrigKanta : FKanta,
      [this](int32_t Kortti, const QString& Nimi, const QString&) { Valmiit->AddItem(Nimi, Kortti); }, 1, QString());
  FHaku->Tyyppi = THakuTyyppi::Haku;
}

void TCustomHakuruutu::HaeAakkostuksetListaan() {
  Valmiit->Clear();
  HaeValmiitAakkostukset(FOrigKanta ? FOrigKanta : FKanta,
                         [this](int32_t Kortti, const QString& Nimi, const QString&) { Valmiit->AddItem(Nimi, Kortti); });
  FHaku->Tyyppi = THakuTyyppi::Luettelo;
}

void TCustomHakuruutu::ValmiitClick(TObject*) {
  const int i = Valmiit->ItemIndex();
  FHaku->HakuNumero = i >= 0 ? Valmiit->GetNum(i) : 0;
  if (FHaku->HakuNumero >= 1) {
    FHaku->Read(FHaku->HakuNumero);
    const bool nimetty = FRuutuTyyppi == rtHaku || FHaku->Oletus();
    FHakuNimi = nimetty ? FHaku->Nimi : QString();
    FValmHaku = FHaku->HakuRivi();
    SetHakuRivi(FHaku->HakuRivi());
    SetArkMoodi(FHaku->ArkistoMoodi());
  }
  EnabloiOikeudet(this);
  HaeKentat();
}

void TCustomHakuruutu::YhdistaHaku(TShiftState Shift) {
  const int i = Valmiit->ItemIndex();
  const bool ctrl = Shift.Contains(ssCtrl);
  const bool vaihto = Shift.Contains(ssShift);
  const QString nykyinen = FTilakone->Hakurivi();
  if (i < 0 || Valmiit->GetNum(i) < 1 || (!ctrl && !vaihto) || nykyinen.isEmpty() || FRuutuTyyppi != rtHaku) {
    ValmiitClick(this);
    return;
  }
  if (!TarkistaHakurivi(nykyinen, 0, false)) return;
  THaku toinen;
  QString kanta = FHaku->KantaNimi();
  kanta.chop(4);
  toinen.Init(kanta);
  toinen.Read(Valmiit->GetNum(i));
  QString uusi;
  if (!toinen.HakuRivi().isEmpty())
    uusi = QStringLiteral("(") + nykyinen + (ctrl ? QStringLiteral(") AND (") : QStringLiteral(") OR (")) +
           toinen.HakuRivi() + QStringLiteral(")");
  SetHakuRivi(uusi);
  FHaku->HakuNumero = -1;
  EnabloiOikeudet(this);
  HaeKentat();
}

void TCustomHakuruutu::ValmHakuLisaaClick(TObject*) {
  if (!TarkistaHakurivi(FTilakone->Hakurivi(), 1, false)) {
    HaeKentat();
    return;
  }
  QString nimi;
  const QString kysymys = FRuutuTyyppi == rtHaku ? LocText(6005, QStringLiteral("Anna hakuriville nimi"))
                                                 : LocText(5956, QStringLiteral("Anna luettelojärjestykselle nimi"));
  if (!AskText(kysymys, nimi, this) || nimi.trimmed().isEmpty()) return;
  FHaku->Clear();
  FHaku->Nimi = nimi;
  FHaku->SetHakuRivi(HakuRivi());
  TVuDerovuTalk* talk = SelkarTalk();
  if (talk && talk->Oikeudet()) FHaku->Koulu = talk->Oikeudet()->AsetusIdHaut();
  const int32_t kortti = FHaku->Save();
  if (kortti != -1) {
    Valmiit->AddItem(FHaku->Nimi, kortti);
    Valmiit->SetItemIndex(Valmiit->FindIndex(kortti));
  }
  EnabloiOikeudet(this);
}

void TCustomHakuruutu::ValmHakuMuutaClick(TObject*) {
  if (!TarkistaHakurivi(FTilakone->Hakurivi(), 1, false)) {
    HaeKentat();
    return;
  }
  if (FHaku->HakuNumero <= 0) return;
  QString nimi = FHaku->Nimi;
  const QString kysymys = FRuutuTyyppi == rtHaku ? LocText(6005, QStringLiteral("Anna hakuriville nimi"))
                                                 : LocText(5956, QStringLiteral("Anna luettelojärjestykselle nimi"));
  if (!AskText(kysymys, nimi, this) || nimi.trimmed().isEmpty()) return;
  FHaku->Nimi = nimi;
  const int32_t moodi = FHaku->ArkistoMoodi();
  const QString rivi = HakuRivi();
  const bool muuttui = rivi != FHaku->HakuRivi();
  const bool oletusMuuttui = FHaku->Oletus() && muuttui;
  const bool infoMuuttui = FHaku->InfoTieto() && muuttui;
  if (oletusMuuttui) FOletusAakkostus = rivi;
  if (infoMuuttui) FInfoTieto = rivi;
  FHaku->SetHakuRivi(rivi);
  FHaku->SetArkistoMoodi(moodi);
  FHaku->Save();
  PaivitaValmisHakuNimi(Valmiit->ItemIndex(), oletusMuuttui, infoMuuttui);
}

void TCustomHakuruutu::ValmHakuPoistaClick(TObject*) {
  if (FHaku->HakuNumero < 1) return;
  const int i = Valmiit->ItemIndex();
  if (i >= 0) Valmiit->DelItem(i);
  FHaku->Delete();
  EnabloiOikeudet(this);
}

void TCustomHakuruutu::ValmHakuOletusClick(TObject*) {
  for (int i = 0; i < Valmiit->Count(); ++i) {
    const QString t = Valmiit->Items()->Strings(i);
    if (!t.contains(ValmOletusMerkki())) continue;
    Valmiit->Items()->SetStrings(i, QString(t).remove(ValmOletusMerkki()));
    break;
  }
  const int i = Valmiit->ItemIndex();
  if (i < 0) return;
  FOletusAakkostus = FHaku->HakuRivi();
  Valmiit->Items()->SetStrings(i, FHaku->Nimi + ValmOletusMerkki());
}

void TCustomHakuruutu::PaivitaValmisHakuNimi(int Index, bool OletusMuuttui, bool InfoMuuttui) {
  if (OletusMuuttui || InfoMuuttui)
    for (int i = 0; i < Valmiit->Count(); ++i) {
      QString t = Valmiit->Items()->Strings(i);
      if (OletusMuuttui) t.replace(t.indexOf(ValmOletusMerkki()) < 0 ? t.size() : t.indexOf(ValmOletusMerkki()), ValmOletusMerkki().size(), QString());
      if (InfoMuuttui) t.replace(t.indexOf(ValmInfoMerkki()) < 0 ? t.size() : t.indexOf(ValmInfoMerkki()), ValmInfoMerkki().size(), QString());
      Valmiit->Items()->SetStrings(i, t);
    }
  if (Index < 0 || Index >= Valmiit->Count()) return;
  QString t = FHaku->Nimi;
  if (FHaku->Oletus()) t += ValmOletusMerkki();
  if (FHaku->InfoTieto()) t += ValmInfoMerkki();
  Valmiit->Items()->SetStrings(Index, t);
}
