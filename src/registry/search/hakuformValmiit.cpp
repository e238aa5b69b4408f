// The saved-items panel of the search dialog: listing, loading, joining,
// saving, deleting and the default mark of saved searches and sort orders.
#include <memory>

#include "Utils/DesktopServices.h"
#include "Utils/Locale.h"
#include "Utils/utils.h"
#include "controls/TulTyypit.h"
#include "controls/enhctrls.h"
#include "controls/kysyrivi.h"
#include "platform/Dialogs.h"
#include "platform/Interaction.h"
#include "platform/StdCtrls.h"
#include "record/kanta.h"
#include "registry/search/TulProp.h"
#include "registry/search/hakuform.h"
#include "registry/search/tultypefrm.h"
#include "session/CliTalk.h"
#include "session/Hakukutsu.h"
#include "session/SkCliTalk.h"
#include "session/clioikeudet.h"

namespace {

// The marker is part of the visible row text, not separate data, so code that moves the default
// finds it by searching that text. LocText may return a different wording, so adding and stripping
// both go through this function; a literal in one of those places would no longer match.
QString ValmOletusMerkki() { return LocText(257, QStringLiteral(" (oletus)")); }
QString ValmInfoMerkki() { return LocText(5945, QStringLiteral(" (info)")); }

}  // namespace

// Picks the database whose right N is asked for: FOikKanta by name when it is set, otherwise
// FOrigKanta. With neither, the answer is KaikkiSallittu. When there is no session or no rights
// object, there is nothing to ask and the result is true.
bool TCustomHakuruutu::ValmOikeus(int32_t N) const {
  TVuDerovuTalk* talk = SelkarTalk();
  TClientOikeudet* o = talk ? talk->Oikeudet() : nullptr;
  if (!o) return true;
  if (!FOikKanta.isEmpty()) return o->KannanOikeusSallittu(FOikKanta, N);
  return FOrigKanta ? o->KannanOikeusSallittu(FOrigKanta, N) : o->KaikkiSallittu();
}

// Each row carries its card number beside the name, and ValmiitClick, FindIndex and the joining
// code identify items by that number, since the row text may hold markers. FOrigKanta takes
// precedence over FKanta here and in the other database lookups of the panel.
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
  // The item's kind is set along with the list contents, so the two must change together when the
  // panel switches between searches and sort orders.
  FHaku->Tyyppi = THakuTyyppi::Luettelo;
}

// Loads the chosen row into FHaku and copies its line and archive mode to the form. No choice
// gives number 0, which skips the read; the other handlers then stop at their own number checks.
// Rights and fields are refreshed in both cases.
void TCustomHakuruutu::ValmiitClick(TObject*) {
  const int i = Valmiit->ItemIndex();
  FHaku->HakuNumero = i >= 0 ? Valmiit->GetNum(i) : 0;
  if (FHaku->HakuNumero >= 1) {
    FHaku->Read(FHaku->HakuNumero);
    // A search always keeps its name in FHakuNimi, but a sort order does so only when it is the
    // default; for any other sort order FHakuNimi becomes empty.
    const bool nimetty = FRuutuTyyppi == rtHaku || FHaku->Oletus();
    FHakuNimi = nimetty ? FHaku->Nimi : QString();
    // Keeps the line exactly as it was read. LueLadattuHakuUudelleen compares against this copy to
    // notice that the loaded item's line has been replaced since.
    FValmHaku = FHaku->HakuRivi();
    SetHakuRivi(FHaku->HakuRivi());
    SetArkMoodi(FHaku->ArkistoMoodi());
  }
  EnabloiOikeudet(this);
  HaeKentat();
}

// Joins the line being edited with the clicked search: Ctrl means AND, Shift means OR, and Ctrl
// wins when both are held. With the line K1=5 and a clicked search K2=7, Ctrl gives (K1=5) AND
// (K2=7). Without a modifier, a current line or a real row, or for sort orders, it is an ordinary
// click.
void TCustomHakuruutu::YhdistaHaku(TShiftState Shift) {
  const int i = Valmiit->ItemIndex();
  const bool ctrl = Shift.Contains(ssCtrl);
  const bool vaihto = Shift.Contains(ssShift);
  const QString nykyinen = FTilakone->Hakurivi();
  if (i < 0 || Valmiit->GetNum(i) < 1 || (!ctrl && !vaihto) || nykyinen.isEmpty() || FRuutuTyyppi != rtHaku) {
    ValmiitClick(this);
    return;
  }
  if (!TarkistaHakurivi(nykyinen, 0, false)) {
    // The click moved the list's choice: it goes back to the loaded item,
    // which the buttons act on.
    Valmiit->SetItemIndex(FHaku->HakuNumero >= 1 ? Valmiit->FindIndex(FHaku->HakuNumero) : -1);
    EnabloiOikeudet(this);
    return;
  }
  // The clicked search is read into a local THaku, so FHaku is not overwritten by the join. Its
  // database name is FHaku's with the last four characters cut off.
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
  // The joined line belongs to no stored card. With -1 here, changing, deleting and the settings
  // dialog all return early, so the joined line can't overwrite either source search; it can still
  // be saved as a new one.
  FHaku->HakuNumero = -1;
  EnabloiOikeudet(this);
  HaeKentat();
}

void TCustomHakuruutu::ValmiitDblClick(TObject* Sender) { OkClick(Sender); }

void TCustomHakuruutu::ValmHakuLisaaClick(TObject*) {
  if (!TarkistaHakurivi(FTilakone->Hakurivi(), 1, false)) {
    HaeKentat();
    return;
  }
  QString nimi;
  const QString kysymys = FRuutuTyyppi == rtHaku ? LocText(6005, QStringLiteral("Anna hakuriville nimi"))
                                                 : LocText(5956, QStringLiteral("Anna luettelojärjestykselle nimi"));
  // A cancelled question and a name of only spaces both end here, before FHaku is cleared, so the
  // loaded item survives. The name itself is stored untrimmed.
  if (!AskText(kysymys, nimi, this) || nimi.trimmed().isEmpty()) return;
  // Clearing first keeps settings of the previously loaded item from following into the new one.
  // Name, line and owning school are then filled in before the save.
  FHaku->Clear();
  FHaku->Nimi = nimi;
  FHaku->SetHakuRivi(LisaaJarjestysMerkit(FTilakone->Hakurivi()));
  TVuDerovuTalk* talk = SelkarTalk();
  if (talk && talk->Oikeudet()) FHaku->Koulu = talk->Oikeudet()->AsetusIdHaut();
  const int32_t kortti = FHaku->Save();
  // Save reports failure as -1; no row is added then, so the list doesn't show an item without a
  // card.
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
  // The stored settings must be back in FHaku before its name, mode and flags are used below. The
  // number is tested again afterwards because the read comes in between.
  LueLadattuHakuUudelleen();
  if (FHaku->HakuNumero <= 0) return;
  QString nimi = FHaku->Nimi;
  const QString kysymys = FRuutuTyyppi == rtHaku ? LocText(6005, QStringLiteral("Anna hakuriville nimi"))
                                                 : LocText(5956, QStringLiteral("Anna luettelojärjestykselle nimi"));
  if (!AskText(kysymys, nimi, this) || nimi.trimmed().isEmpty()) return;
  FHaku->Nimi = nimi;
  // Setting a line resets the archive mode, so the mode is picked up before SetHakuRivi and put
  // back after it. Swapping those steps would save the reset mode.
  const int32_t moodi = FHaku->ArkistoMoodi();
  const QString rivi = HakuRivi();
  // Must be compared before SetHakuRivi, which makes the two lines equal. A plain rename leaves it
  // false, and then the cached default and info lines stay untouched.
  const bool muuttui = rivi != FHaku->HakuRivi();
  const bool oletusMuuttui = FHaku->Oletus() && muuttui;
  const bool infoMuuttui = FHaku->InfoTieto() && muuttui;
  if (oletusMuuttui) FOletusAakkostus = rivi;
  if (infoMuuttui) FInfoTieto = rivi;
  FHaku->SetHakuRivi(rivi);
  FHaku->SetArkistoMoodi(moodi);
  FHaku->Save();
  PaivitaValmisHakuNimi(Valmiit->FindIndex(FHaku->HakuNumero), oletusMuuttui, infoMuuttui);
}

void TCustomHakuruutu::ValmHakuPoistaClick(TObject*) {
  if (FHaku->HakuNumero < 1) return;
  // The entry of the card deleted, whatever the list shows chosen.
  const int i = Valmiit->FindIndex(FHaku->HakuNumero);
  if (i >= 0) Valmiit->DelItem(i);
  // The row is looked up and removed while FHaku still holds the card's number, so this comes
  // last.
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
  // The text is built from the item's name rather than from the row, so clicking repeatedly can't
  // pile up markers.
  Valmiit->Items()->SetStrings(i, FHaku->Nimi + ValmOletusMerkki());
}

// Works in two passes. If a mark changed, it is first stripped from every row, because another
// item may have held it; then the row at Index is rebuilt from FHaku's name and current flags.
// Moving the default from A to B turns "A (oletus)" into "A" and then "B" into "B (oletus)". An
// Index of -1, as from a failed FindIndex, still gets the stripping but no rebuilt row.
void TCustomHakuruutu::PaivitaValmisHakuNimi(int Index, bool OletusMuuttui, bool InfoMuuttui) {
  if (OletusMuuttui || InfoMuuttui)
    for (int i = 0; i < Valmiit->Count(); ++i) {
      QString t = Valmiit->Items()->Strings(i);
      // A missing marker gives indexOf -1, which is mapped to the end of the text, where there is
      // nothing left to cut, so the row stays as it is.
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

// OK leaves the accepted line in the loaded item, which drops its archive
// mode to 1 for the caller; the item's stored settings are read back before
// they are saved over or shown.
void TCustomHakuruutu::LueLadattuHakuUudelleen() {
  // The read is skipped while the line still equals the copy taken in ValmiitClick. Numbers 0 and
  // -1, meaning no item or a joined line, are never read.
  if (FHaku->HakuNumero > 0 && FHaku->HakuRivi() != FValmHaku) FHaku->Read(FHaku->HakuNumero);
}

void TCustomHakuruutu::ValmHakuAsetuksetClick(TObject*) {
  if (FHaku->HakuNumero < 1) return;
  LueLadattuHakuUudelleen();
  if (FHaku->HakuNumero < 1) return;
  TKanta* kanta = FOrigKanta ? FOrigKanta : FKanta;
  const QString kantaNimi = kanta ? kanta->Nimi() : QString();
  auto prop = std::make_unique<TTulostePropForm>(this);
  if (FRuutuTyyppi == rtHaku) {
    prop->SetStyle(THakuProp);
    static const char* const kHoplo[] = {"OppHenk", "OptHenk", "Henkilokunta", "tyossaohj", "KoulutusTark"};
    for (const char* k : kHoplo)
      if (kantaNimi.compare(QLatin1String(k), Qt::CaseInsensitive) == 0) prop->SetNakyyHoplossa(FHaku->NakyyHoplossa);
    prop->InitForm(kanta);
  } else {
    prop->SetStyle(TLuetteloProp);
    prop->SetRekisterinInfoTieto(FHaku->InfoTieto());
  }
  prop->SetTulosteTyypit(FHaku->HakuTyypit());
  prop->TulKaikkiKoulut->SetChecked(FHaku->KaikkiKoulut);
  prop->SetArkistoMoodi(FHaku->ArkistoMoodi());
  prop->SetOmistajaRyhma(FHaku->Ryhma);
  prop->SetOmistajaKoulu(FHaku->Koulu);
  prop->SetOletus(FHaku->Oletus());
  prop->EnabloiOikeudet(kantaNimi);
  prop->ShowModal();
  // When the application is closing, ownership is given up so that this function doesn't delete
  // the form, and nothing from the dialog is saved.
  if (Application->Terminated()) {
    (void)prop.release();
    return;
  }
  if (!prop->OkClicked()) return;
  // Both change flags are taken before the setters run, since afterwards the dialog and the item
  // would agree. They later tell PaivitaValmisHakuNimi which markers to strip from the list.
  const bool infoMuuttui = prop->RekisterinInfoTieto() != FHaku->InfoTieto();
  if (infoMuuttui) {
    // Turning the mark on caches this item's line; turning it off stores "-" instead of an empty
    // string. The default mark below follows the same pattern.
    FInfoTieto = prop->RekisterinInfoTieto() ? FHaku->HakuRivi() : QStringLiteral("-");
    FHaku->SetInfoTieto(prop->RekisterinInfoTieto());
  }
  const bool oletusMuuttui = prop->Oletus() != FHaku->Oletus();
  if (oletusMuuttui) {
    FOletusAakkostus = prop->Oletus() ? FHaku->HakuRivi() : QStringLiteral("-");
    FHaku->SetOletus(prop->Oletus());
    if (FRuutuTyyppi != rtHaku && FHaku->HakuRivi() == FHakuNimi) SetHakuRivi(FHaku->HakuRivi());
  }
  FHaku->KaikkiKoulut = prop->TulKaikkiKoulut->Checked();
  FHaku->Ryhma = prop->OmistajaRyhma();
  // A school number of 0 or less from the dialog doesn't replace the owner; the item keeps its
  // present school.
  if (prop->OmistajaKoulu() > 0) FHaku->Koulu = prop->OmistajaKoulu();
  FHaku->NakyyHoplossa = prop->NakyyHoplossa();
  FHaku->SetArkistoMoodi(prop->ArkistoMoodi());
  FHaku->SetHakuTyypit(prop->TulosteTyypit());
  FHaku->Save();
  SetArkMoodi(FHaku->ArkistoMoodi());
  PaivitaValmisHakuNimi(Valmiit->FindIndex(FHaku->HakuNumero), oletusMuuttui, infoMuuttui);
}

void TCustomHakuruutu::TyyppiMnuClick(TObject*) {
  TKanta* kanta = FOrigKanta ? FOrigKanta : FKanta;
  if (!kanta) return;
  auto f = std::make_unique<TTulTypeForm>(this);
  f->SetStyle(THakuType);
  f->SetKantaNimi(kanta->Nimi());
  TVuDerovuTalk* talk = SelkarTalk();
  TClientOikeudet* o = talk ? talk->Oikeudet() : nullptr;
  // The group choice is shown when right 13 is granted for the database, and also when there is no
  // rights object to ask.
  if (!o || o->KannanOikeusSallittu(kanta->Nimi(), 13)) f->ShowTulRyhma();
  f->SetShowTyypit(TulTypeKaytossa());
  f->ShowModal();
  if (Application->Terminated()) {
    (void)f.release();
    return;
  }
  // The dialog wrote the cards: the loaded item takes its types and group
  // from its card again.
  if (FHaku->HakuNumero > 0 && FHaku->HakuKanta()) {
    std::unique_ptr<TRekKortti> k = FHaku->HakuKanta()->RekKorttiCreate();
    // Only the types and the group are copied, so a name or line held in FHaku stays. If the card
    // can't be read, FHaku is left unchanged.
    if (k->Read(FHaku->HakuNumero)) {
      FHaku->SetHakuTyypit(k->Get(70));
      FHaku->Ryhma = VarRawToInt(k->Get(21));
    }
  }
}

void TCustomHakuruutu::ToFileMnuClick(TObject*) {
  const int i = Valmiit->ItemIndex();
  if (i < 0) {
    ShowMessageBox(LocText(5972, QStringLiteral("Valitse ensin haku jonka haluat tallentaa tiedostoon!")),
                   LocText(5971, QStringLiteral("Valitse haku!")), MB_OK);
    return;
  }
  TSaveDialog d(this);
  d.SetTitle(LocText(5970, QStringLiteral("Kopioi haku tiedostoon")));
  d.SetFilter(LocText(5961, QStringLiteral("Selkar Q6 haut (*.hku)|*.hku|Kaikki tiedostot (*.*)|*.*")));
  d.SetFilterIndex(1);
  d.SetDefaultExt(QStringLiteral("hku"));
  d.SetOptions(TOpenOptions{ofOverwritePrompt});
  d.SetFileName(RemoveInvalidFileNameChars(Valmiit->Items()->Strings(i)) + QStringLiteral(".hku"));
  // The content comes from the loaded item FHaku; the chosen row supplies only the suggested file
  // name, including any marker in its text.
  if (d.Execute()) FHaku->SaveToFile(d.FileName());
}

void TCustomHakuruutu::FromFileMnuClick(TObject*) {
  TOpenDialog d(this);
  d.SetTitle(LocText(5960, QStringLiteral("Kopioi haku tiedostosta")));
  d.SetFilter(LocText(5961, QStringLiteral("Selkar Q6 haut (*.hku)|*.hku|Kaikki tiedostot (*.*)|*.*")));
  d.SetFilterIndex(1);
  d.SetDefaultExt(QStringLiteral("hku"));
  d.SetOptions(TOpenOptions{ofFileMustExist});
  if (!d.Execute()) return;
  // A refused file leaves the loaded item as it was, its number too.
  if (FHaku->LoadFromFile(d.FileName()) < 1) return;
  // The row has to exist and be chosen before ValmiitClick is called, because that method takes
  // the number from the list choice and reads the item again by it.
  Valmiit->AddItem(FHaku->Nimi, FHaku->HakuNumero);
  Valmiit->SetItemIndex(Valmiit->FindIndex(FHaku->HakuNumero));
  ValmiitClick(this);
}

void TCustomHakuruutu::TaytaHautKoulusta() {
  TVuDerovuTalk* talk = SelkarTalk();
  if (!talk) return;
  const TPikaHakuOsumat koulut = HaeKoulut(QStringLiteral("K1=%B0%"));
  HautKoulusta->Clear();
  const bool haut = FRuutuTyyppi == rtHaku;
  // Row 0 is the public choice and carries number 0, which HautKoulustaChange takes as "no single
  // school". The loops over real schools therefore start from 1.
  HautKoulusta->AddItem(haut ? LocText(6468, QStringLiteral("Julkiset haut"))
                             : LocText(9795, QStringLiteral("Julkiset luettelojärjestykset")),
                        0);
  HautKoulustaGroupBox->SetCaption(haut ? LocText(6466, QStringLiteral("Haut koulusta"))
                                        : LocText(9796, QStringLiteral("Luettelojärjestykset koulusta")));
  for (const TPikaHakuOsuma& k : koulut) HautKoulusta->AddItem(k.Nimi, k.Numero);
  const int32_t oma = talk->Oikeudet() ? talk->Oikeudet()->AsetusIdHaut() : 0;
  bool loytyi = false;
  for (int i = 0; i < HautKoulusta->Count() && !loytyi; ++i) loytyi = i > 0 && HautKoulusta->GetNum(i) == oma;
  // The user's own school is added when the query didn't return it. With schools 5 and 9 and own
  // school 12, the rows become 0, 5, 9, 12 and the last one is chosen. If its card can't be read,
  // the row is still added with an empty name.
  if (!loytyi && oma > 0) {
    TKanta* kk = EtsiKanta(QStringLiteral("kouluntiedot"));
    QString nimi;
    if (kk) {
      std::unique_ptr<TRekKortti> k = kk->RekKorttiCreate();
      if (k->Read(oma)) nimi = RawToStr(k->Get(2));
    }
    HautKoulusta->AddItem(nimi, oma);
  }
  for (int i = 1; i < HautKoulusta->Count(); ++i)
    if (HautKoulusta->GetNum(i) == oma) HautKoulusta->SetItemIndex(i);
}

void TCustomHakuruutu::HautKoulustaChange(TObject*) {
  TVuDerovuTalk* talk = SelkarTalk();
  TClientOikeudet* o = talk ? talk->Oikeudet() : nullptr;
  if (!talk || !o) return;
  // The session's flag and school are put back also when a read fails, so
  // that later saves go under the user's own school.
  struct Palauta {
    TVuDerovuTalk* Talk;
    TClientOikeudet* O;
    bool Lippu;
    int32_t Koulu;
    ~Palauta() {
      Talk->SetVainKoulunOmatHautJaTul(Lippu);
      O->SetAsetusIdHaut(Koulu);
    }
  } palauta{talk, o, talk->VainKoulunOmatHautJaTul(), o->AsetusIdHaut()};
  // The old flag and school were captured just above, before any change. No chosen row counts as 0
  // and so leads to the public branch.
  const int i = HautKoulusta->ItemIndex();
  const int32_t valittu = i >= 0 ? HautKoulusta->GetNum(i) : 0;
  if (valittu > 0) {
    // The listing calls take no school argument; the choice reaches them through the session's
    // flag and school number, so both are set before the call.
    talk->SetVainKoulunOmatHautJaTul(true);
    o->SetAsetusIdHaut(valittu);
    if (FRuutuTyyppi == rtHaku) HaeValmiitHautListaan();
    if (FRuutuTyyppi == rtAakk) HaeAakkostuksetListaan();
  } else {
    talk->SetVainKoulunOmatHautJaTul(false);
    Valmiit->Clear();
    TKanta* kanta = FOrigKanta ? FOrigKanta : FKanta;
    auto lisaa = [this](int32_t Kortti, const QString& Nimi, const QString&) {
      // Of each school's items only those whose name starts with "* " are kept, and each card
      // once: card 40 returned for both school 5 and school 9 gets a single row.
      if (Nimi.startsWith(QStringLiteral("* ")) && Valmiit->FindIndex(Kortti) < 0) Valmiit->AddItem(Nimi, Kortti);
    };
    for (int j = 1; j < HautKoulusta->Count(); ++j) {
      o->SetAsetusIdHaut(HautKoulusta->GetNum(j));
      if (FRuutuTyyppi == rtHaku)
        HaeValmiitHaut(kanta, lisaa, 1, QString());
      else
        HaeValmiitAakkostukset(kanta, lisaa);
    }
    // This branch fills the list without the two list-filling methods, which otherwise set the
    // kind, so it is set here.
    FHaku->Tyyppi = FRuutuTyyppi == rtHaku ? THakuTyyppi::Haku : THakuTyyppi::Luettelo;
  }
}
