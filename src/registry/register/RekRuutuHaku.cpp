// The register window's name list: filling it from a search, refreshing one
// row, and the count and search-name labels under it.
#include <cmath>

#include "Utils/Locale.h"
#include "Utils/utils.h"
#include "controls/HakuriviAsText.h"
#include "controls/enhctrls.h"
#include "controls/hakuform.h"
#include "platform/ComCtrls.h"
#include "platform/Graphics.h"
#include "platform/StdCtrls.h"
#include "record/hakuosumat.h"
#include "record/kanta.h"
#include "registry/register/RekRuutu.h"
#include "registry/search/hakuform.h"
#include "session/SkCliTalk.h"

namespace {

void Tayta(TNumListBox* Lista, const TPikaHakuOsumat& Osumat) {
  Lista->Items()->BeginUpdate();
  Lista->Clear();
  for (const auto& o : Osumat) Lista->AddItem(o.Nimi, o.Numero);
  Lista->Items()->EndUpdate();
  Lista->SetItemIndex(-1);
}

}  // namespace

QString TCustomRekRuutu::Aakkostus() const {
  if (!FPikaHakuAakkostus.isEmpty()) return FPikaHakuAakkostus;
  return FRekisteri ? FRekisteri->Aakkostus() : QString();
}

TNimiLista TCustomRekRuutu::NimiLista() const {
  TNimiLista l;
  if (!NimiListaBox) return l;
  for (int i = 0; i < NimiListaBox->Count(); ++i)
    l.Rivit.push_back({NimiListaBox->GetNum(i), NimiListaBox->Items()->Strings(i), NimiListaBox->Selected(i)});
  l.ItemIndex = NimiListaBox->ItemIndex();
  return l;
}

int TCustomRekRuutu::HaeRivi(const QString& HakuRivi, int32_t ArkMode) {
  if (!NimiListaBox) return 0;
  LastHaku = HakuRivi;
  QString rivi = HakuRivi;
  // A line beginning with "K1=" carries its archive condition.
  if (!rivi.startsWith(QLatin1String("K1="))) LisaaArkistoEhto(ArkMode, rivi);
  LastHakuArk = rivi;
  TVuDerovuTalk* talk = SelkarTalk();
  TPikaHakuOsumat osumat;
  if (talk && FRekisteri && FRekisteri->Kanta()) {
    FAktHakuAsText = KannanHakuriviAsText(FRekisteri->Kanta(), HakuRivi);
    // The server sorts the list ("#") and sends the sort order's texts.
    const QString a = Aakkostus();
    talk->HaeHaku(FRekisteri->RekNimi(), rivi, a.startsWith(QLatin1Char('#')) ? a : QLatin1Char('#') + a, osumat);
  }
  Tayta(NimiListaBox, osumat);
  if (LuetteloTab) {
    LuetteloTab->SetTabIndex(0);
    LuetteloTabChange(nullptr);
  }
  UpdateLkm();
  return NimiListaBox->Count();
}

// The saved search labelled " (oletus)", else " (oletus-multi)"; with saved
// searches but neither, none (an empty list); without saved searches every
// card that is not archived.
int TCustomRekRuutu::HaeOletus() {
  TVuDerovuTalk* talk = SelkarTalk();
  TClientKannat* kannat = ClientKannat();
  TKanta* kanta = FRekisteri ? FRekisteri->Kanta() : nullptr;
  if (!talk || !kannat || !kanta) return 0;
  const QString hku = kanta->Nimi() + QStringLiteral(".hku");
  TPikaHakuOsumat haut;
  if (kannat->FindRekByName(hku)) talk->HaeHaku(hku, QStringLiteral("K50=\"1\""), QStringLiteral("#K2"), haut);
  if (haut.empty()) return HaeRivi();
  // The label shows the default mark after the name: " (oletus)" for the
  // school's own default, " (oletus-multi)" for one of all schools.
  const QString oletus = LocText(257, QStringLiteral(" (oletus)"));
  const QString multi = QStringLiteral(" ") + LocText(7097, QStringLiteral("(oletus-multi)"));
  std::vector<std::pair<QString, QString>> nimet;
  for (const auto& h : haut) {
    THaku haku;
    haku.Init(kanta->Nimi());
    haku.Read(h.Numero);
    QString nimi = haku.Nimi;
    if (haku.Oletus()) nimi += haku.KaikkiKoulut ? multi : oletus;
    nimet.emplace_back(nimi, haku.HakuRivi());
  }
  for (const QString& merkki : {oletus, multi})
    for (const auto& [nimi, rivi] : nimet)
      if (nimi.contains(merkki)) {
        FAktHaku = nimi;
        return HaeRivi(rivi);
      }
  NimiListaBox->Clear();
  UpdateLkm();
  return 0;
}

void TCustomRekRuutu::HaeHaku(const QString& HakuRivi, bool NumRiviHaku) {
  if (!NumRiviHaku) {
    HaeRivi(HakuRivi);
    return;
  }
  if (!NimiListaBox) return;
  TVuDerovuTalk* talk = SelkarTalk();
  TPikaHakuOsumat osumat;
  if (talk && FRekisteri && FRekisteri->Kanta())
    talk->HaeNumRivi(FRekisteri->RekNimi(), HakuRivi, Aakkostus(), osumat, false);
  Tayta(NimiListaBox, osumat);
  UpdateLkm();
}

bool TCustomRekRuutu::PaivitaRivi(int32_t Num) {
  TVuDerovuTalk* talk = SelkarTalk();
  if (!NimiListaBox || !talk || !FRekisteri) return false;
  const QString teksti = talk->GetWithParseri(FRekisteri->RekNimi(), Aakkostus(), Num, nullptr, 0);
  const int i = NimiListaBox->FindIndex(Num);
  if (i < 0) {
    NimiListaBox->AddItem(teksti, Num);
    return true;
  }
  if (NimiListaBox->Items()->Strings(i) == teksti) return false;
  NimiListaBox->Items()->SetStrings(i, teksti);
  return true;
}

void TCustomRekRuutu::UpdateLkm() {
  if (!NimiListaBox || !HakuLkm || !HakuNimi) return;
  const int valitut = NimiListaBox->SelCount();
  QString lkm = QString::number(NimiListaBox->Count());
  if (valitut > 0) lkm += QStringLiteral(" / ") + QString::number(valitut);
  HakuLkm->SetCaption(lkm + LocText(5155, QStringLiteral(" kpl")));
  HakuNimi->SetHint(FAktHaku);
  TBitmap mitta;
  mitta.Canvas()->Font()->Assign(*HakuNimi->Font());
  const int w = mitta.Canvas()->TextWidth(FAktHaku);
  const int pituus = static_cast<int>(FAktHaku.size());
  if (pituus > 0 && w > HakuNimi->Width()) {
    // The name is cut by its mean character width.
    const int n = static_cast<int>(std::lround(HakuNimi->Width() / (static_cast<double>(w) / pituus)));
    FAktHaku = FAktHaku.left(std::max(0, n - 3)) + QStringLiteral("...");
  }
  HakuNimi->SetCaption(QString(FAktHaku).replace(QLatin1Char('&'), QStringLiteral("&&")));
  if (!LastHaku.isEmpty()) HakuNimi->SetHint(WrapLines(FAktHakuAsText, 150, true));
  SetShowHint(true);
  PrevBtnClick(nullptr);
}
