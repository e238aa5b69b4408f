// The assessment-book register's controller: the book page, the books'
// menu items and their rights, the completion-date question, executed
// books kept read-only and the clone rules.
#include "registry/register/PkRekRuutu.h"

#include <algorithm>

#include "Utils/DesktopServices.h"
#include "Utils/utils.h"
#include "controls/LargeFonts.h"
#include "controls/FormUtil.h"
#include "controls/Ilmoita.h"
#include "controls/OptionReq.h"
#include "platform/Buttons.h"
#include "platform/DateTime.h"
#include "platform/Interaction.h"
#include "platform/Menus.h"
#include "platform/StdCtrls.h"
#include "record/GradebookUtils.h"
#include "record/kanta.h"
#include "record/kortti.h"
#include "registry/cardeditor/tasoitusfrm.h"
#include "registry/gradescreens/pkpohja.h"
#include "session/ConnectionVariables.h"
#include "session/SkCliTalk.h"
#include "session/clioikeudet.h"
#include "session/muutos.h"

namespace {

void PkTila(TMenuItem* Item, bool Sallittu) {
  if (Item) Item->SetEnabled(Sallittu);
}

// An archive mark is set when it holds anything but zero bytes.
bool PkArkistoitu(const QByteArray& Merkki) {
  return std::any_of(Merkki.begin(), Merkki.end(), [](char c) { return c != 0; });
}

}  // namespace

TPkRekRuutu::TPkRekRuutu() { FHenkEditHeight = 25; }

TPkRekRuutu::~TPkRekRuutu() {
  // The page's settings go with the window's, while both still exist.
  if (OmaIkkuna() && FPkPohja) {
    TPkRekRuutu::WriteAsetukset();
    FAsetuksetKirjoitettu = true;
  }
}

// ---------------------------------------------------------------------------
// The page and the menus

void TPkRekRuutu::CreateSpecialControls() {
  TRekRuutu::CreateSpecialControls();
  if (!FForm) return;
  if (FHenkEdit) FHenkEdit->OnReadNewData = [this](TObject* S, TRekKortti* K) { KorttiLuettu(S, K); };
  FPkPohja = new TPkPohja(FForm);
  FPkPohja->SetName(QStringLiteral("PkPohja"));
  FPkPohja->SetParent(FForm);
  FPkPohja->SetEnabled(false);
  FPkPohja->SetBounds(ScaleByDpi(3), ScaleByDpi(255), ScaleByDpi(550), ScaleByDpi(293));
  FPkPohja->Sethenkedit(FHenkEdit);
  FPkPohja->OnMinMax = [this](TObject*) {
    if (FForm) FForm->FormResize();
  };
  FPkPohja->Init();

  TMenuItem* lisa = FForm->Lisatoiminnot;
  if (lisa) {
    UusiErotin(lisa);
    FToimMenu = UusiItem(lisa, 5441, QStringLiteral("Toimeenpane arviointi"), [this](TObject*) { Toimeenpane(1); });
    FKaytosToimMenu = UusiItem(lisa, 5372, QStringLiteral("Toimeenpane hajautettu käyttäytymisen arviointi"),
                               [this](TObject*) { Toimeenpane(2); });
    FPoistaArvKirjaOppMenu = UusiItem(lisa, 5263, QStringLiteral("Poista lähteneitä opiskelijoita..."),
                                      [this](TObject*) { Toimeenpane(-4); });
    FTasoitusMenu = UusiItem(lisa, 5294, QStringLiteral("Siirrä opiskelijoita kahden arviointikirjan välillä..."),
                             [this](TObject* S) { TasoitusClick(S); });
    FTasoitusMenu->SetShortCut(::ShortCut(VK_F8, {}));
    FLisHakuMenu = UusiItem(lisa, 5475, QStringLiteral("Hae lisättävät opiskelijat..."), [this](TObject*) {
      if (FPkPohja) FPkPohja->MenuHakijaOpp();
    });
    FLisMenu = UusiItem(lisa, 5477, QStringLiteral("Lisää opiskelija nimellä"), [this](TObject*) {
      if (FPkPohja) FPkPohja->MenuLisaaOpp();
    });
    FLisNumMenu = UusiItem(lisa, 5476, QStringLiteral("Lisää opiskelija korttinumerolla"), [this](TObject*) {
      if (FPkPohja) FPkPohja->MenuLisaaNumerollaOpp();
    });
    FLisRyhMenu = UusiItem(lisa, 5502, QStringLiteral("Lisää opiskelijat Ryhmä/luokka-kentän mukaan"),
                           [this](TObject* S) { LisaaRyhmanMukaanClick(S); });
    FLisRyhMenu->SetShortCut(::ShortCut(VK_F4, {}));
    FPoistaOppMenu = UusiItem(lisa, 5498, QStringLiteral("Poista opiskelijoita ryhmästä..."), [this](TObject*) {
      if (FPkPohja) FPkPohja->MenuPoistaOppilaita();
    });
    FSiivoaMenu = UusiItem(lisa, 5418, QStringLiteral("Tyhjennä ruudukko"), [this](TObject* S) { SiivoaClick(S); });
    FHoploPoissaolotMenu = UusiItem(lisa, 5277, QStringLiteral("Hae poissaolot Hoplosta"),
                                    [this](TObject* S) { HoploPoissaolotClick(S); });
    FPaivitaMenu = UusiItem(lisa, 5392, QStringLiteral("Päivitä opiskelijarekisteristä"),
                            [this](TObject* S) { PaivitaOpprekisteristaClick(S); });
    FPaivitaValinnatMenu = UusiItem(lisa, 5344, QStringLiteral("Päivitä valinnat opiskelijarekisteriin"),
                                    [this](TObject* S) { PaivitaValinnatClick(S); });
    UusiErotin(lisa);
    FKopioiArvKirjatMenu = UusiItem(lisa, 5251, QStringLiteral("Kopioi arviointikirjat"),
                                    [this](TObject* S) { KopioiArvKirjatClick(S); });
  }
  LuoSiirtoMenu();
  UusiErotin(FSiirtoMenu);
  if (ServerFacts().SrvFeatureBit7)
    FUntiksestaMenu = UusiItem(FSiirtoMenu, 5293, QStringLiteral("Tiedonsiirto Untiksesta"),
                               [this](TObject* S) { UntiksestaClick(S); });
  if (FForm->Koosteet)
    FKaytYhtVetoMenu = UusiItem(FForm->Koosteet, 8780, QStringLiteral("Käytösnumeroiden yhteenveto"),
                                [this](TObject* S) { KaytYhtVetoClick(S); });
  LuoAutomaattiHaut(2);
}

void TPkRekRuutu::EnabloiOikeudet(TObject* Sender) {
  TRekRuutu::EnabloiOikeudet(Sender);
  if (!FForm) return;
  const bool kortti = FIndex != 0;
  const bool kirjoitus = !FForm->ReadOnly();
  const bool avoin = !ValituissaKirjatyyppi(11);
  const int valittuja = FForm->ValLkm();
  PkTila(FToimMenu, kortti && Oikeus(244) && avoin);
  PkTila(FKaytosToimMenu, kortti && Oikeus(248) && avoin);
  PkTila(FPoistaArvKirjaOppMenu, kortti && Oikeus(249) && kirjoitus && avoin);
  const bool siirto = kortti && Oikeus(245) && kirjoitus && avoin;
  PkTila(FTasoitusMenu, siirto);
  const bool lisays = (valittuja == 1 || FIndex == -1) && siirto;
  for (TMenuItem* m : {FLisMenu, FLisNumMenu, FLisHakuMenu, FPoistaOppMenu}) PkTila(m, lisays);
  PkTila(FLisRyhMenu, lisays || (siirto && valittuja > 1));
  PkTila(FHoploPoissaolotMenu, kortti && Oikeus(250) && kirjoitus && avoin);
  PkTila(FPaivitaMenu, Oikeus(247) && kirjoitus && avoin && kortti);
  PkTila(FSiivoaMenu, ((kortti && valittuja == 1) || FIndex == -1) && kirjoitus && avoin);
  PkTila(FPaivitaValinnatMenu, FIndex > 0 && Oikeus(251) && avoin);
  PkTila(FKopioiArvKirjatMenu, FIndex > 0 && Oikeus(1));
  // Grades kept in the students' study records: the book's own grade
  // operations do not exist.
  const bool pkSuor = ServerFacts().SrvArviointikirjaMode != gbOppSuor;
  for (TMenuItem* m : {FToimMenu, FKaytosToimMenu, FPaivitaMenu, FPaivitaValinnatMenu, FKaytYhtVetoMenu, FSiivoaMenu})
    if (m) m->SetVisible(pkSuor);
  if (FPkPohja) {
    FPkPohja->UpdateTaulukkoEnabled();
    FPkPohja->EnabloiOikeudet();
  }
}

int32_t TPkRekRuutu::Kirjatyyppi(const QByteArray& Tieto) { return PkKirjanTyyppi(Tieto); }

bool TPkRekRuutu::ValituissaKirjatyyppi(int32_t Tyyppi) {
  if (!FForm) return false;
  const TIntegerArray valitut = FForm->Valitut();
  TVuDerovuTalk* talk = SelkarTalk();
  if (valitut.empty() || !talk) return false;
  TRekKortti kysely;
  for (size_t i = 0; i < valitut.size(); ++i) kysely.Add(static_cast<int32_t>(i) + 1, IntToRaw(valitut[i]));
  TRekKortti vastaus;
  vastaus.SetData(talk->GetFieldMultiKortti(QStringLiteral("pkhenk"), QStringLiteral("N30"), nullptr, kysely.Data()));
  const QString haettu = QString::number(Tyyppi);
  QByteArray tieto;
  for (int32_t k = vastaus.GetFirst(tieto); k > 0; k = vastaus.GetNext(tieto))
    if (QString::fromLatin1(tieto) == haettu) return true;
  return false;
}

void TPkRekRuutu::ResizeSpecialControls() {
  if (!FPkPohja || !FHenkEdit || !FForm) return;
  const int ch = FForm->ClientHeight();
  if (FPkPohja->Big()) {
    FHenkEdit->SetDynHeight(false);
    FPkPohja->SetBounds(FPkPohja->Left(), 0, FForm->ClientWidth() - FPkPohja->Left() - 1, ch);
  } else if (FPkPohja->Small()) {
    FHenkEdit->SetDynHeight(false);
    int h = ch - ScaleByDpi(30);
    if (FForm->RekInfoPnl && FForm->RekInfoPnl->Visible()) h -= FForm->RekInfoPnl->Height();
    FHenkEdit->SetHeight(std::max(0, h));
    FPkPohja->SetBounds(FPkPohja->Left(), ch - ScaleByDpi(25), FHenkEdit->Width(), ScaleByDpi(25));
  } else {
    const int top = FHenkEdit->Top() + FHenkEdit->Height() + ScaleByDpi(2);
    FPkPohja->SetBounds(FPkPohja->Left(), top, FHenkEdit->Width(), std::max(0, ch - top));
  }
  FPkPohja->ResizeControls();
}

// ---------------------------------------------------------------------------
// The operations the window calls

void TPkRekRuutu::SetIndex(int32_t Value) {
  TRekRuutu::SetIndex(Value);
  if (FPkPohja) FPkPohja->SetIndex(Value);
  if (Value != -1 || !FHenkEdit || Oikeus(246)) return;
  TVuDerovuTalk* talk = SelkarTalk();
  const int32_t opettaja = talk && talk->Oikeudet() ? talk->Oikeudet()->Opettajanumero() : 0;
  if (opettaja > 0) FHenkEdit->ChangeFieldData(6, IntToVarRaw(opettaja));
}

void TPkRekRuutu::KloonaaLisatiedot(int32_t Vanha, TRekKortti*) {
  if (FHenkEdit) {
    if (Kirjatyyppi(FHenkEdit->GetFieldData(30)) == 7)
      FHenkEdit->ChangeFieldData(30, QByteArray());
    FHenkEdit->ChangeFieldData(1001, QByteArray());
    FHenkEdit->ChangeFieldData(1003, QByteArray());
  }
  TClientKannat* kannat = ClientKannat();
  TKanta* suor = kannat ? kannat->FindRekByName(QStringLiteral("PkSuor")) : nullptr;
  if (!suor || !FPkPohja) return;
  std::unique_ptr<TRekKortti> k = suor->RekKorttiCreate();
  k->Read(Vanha);
  FPkPohja->KloonaaKortista(k.get());
}

void TPkRekRuutu::KloonaaKortista(int32_t Vanha, int32_t KohdeKoulu, bool) {
  TRekRuutu::KloonaaKortista(Vanha, KohdeKoulu, true);
}

bool TPkRekRuutu::CheckPakolliset() {
  if (!FHenkEdit) return true;
  const QByteArray pvm = FHenkEdit->GetFieldData(4);
  if (pvm.size() != 3 || PkArkistoitu(FHenkEdit->GetFieldData(1))) return true;
  const TDateTime paiva = PvmRawToDate(pvm, true);
  if (paiva <= 0) return true;
  const double ero = paiva - Now();
  if (ero <= 364 && ero >= -364) return true;
  const QString kysymys =
      Format(LocText(6132, QStringLiteral("Suorituspäivämäärä %s poikkeaa yli vuodella nykyisestä päivämäärästä. "
                                          "Hyväksytäänkö arviointi?")),
             {FormatDateTime(QStringLiteral("dd.mm.yyyy"), paiva)});
  return ShowMessageBox(kysymys, LocText(5391, QStringLiteral("Suorituspäimäärän varmistus")),
                        MB_YESNO | MB_ICONQUESTION) == IDYES;
}

bool TPkRekRuutu::CheckSpecialMuutettu() { return FPkPohja && FPkPohja->IsChanged(); }

void TPkRekRuutu::ClearMuutokset() {
  TRekRuutu::ClearMuutokset();
  if (FPkPohja) FPkPohja->ClearMuutokset();
}

void TPkRekRuutu::WriteAsetukset() {
  TRekRuutu::WriteAsetukset();
  if (FPkPohja) FPkPohja->WriteAsetukset();
}

void TPkRekRuutu::GetChanges() {
  TRekRuutu::GetChanges();
  if (FPkPohja && FMuutokset) FPkPohja->GetChanges(FMuutokset.get());
}

void TPkRekRuutu::KorttiChanged(TObject* Sender, bool Changed) {
  TRekRuutu::KorttiChanged(Sender, Changed);
  if (Sender && Sender == FHenkEdit && FPkPohja) FPkPohja->YlaOsaMuuttunut();
}

int32_t TPkRekRuutu::SaveMuutokset() {
  const int32_t tulos = FMuutokset ? FMuutokset->Save(true) : 0;
  // Only a save that went through keeps the link cards made meanwhile.
  if (FPkPohja && tulos != 0) FPkPohja->ClearModified(true);
  // The server fills field 1003 on save.
  if (FIndex > 0 && FHenkEdit) FHenkEdit->UpdateField(1003);
  return tulos;
}

void TPkRekRuutu::KorttiLuettu(TObject*, TRekKortti* Kortti) {
  if (!Kortti || !FForm || Kortti->Get(1001).isEmpty()) return;
  if (Oikeus(252) || ServerFacts().SrvArviointikirjaMode != gbPkSuor) return;
  FForm->SetReadOnly(true);
  ShowIlmo(FForm,
           LocText(5232, QStringLiteral("Arviointikirja on jo toimeenpantu. Toimeenpantuun arviointikirjaan on "
                                        "ainoastaan lukuoikeus.")),
           LocText(2482, QStringLiteral("Rekisterikortti lukutilassa")), 0, IDI_INFORMATION);
}

// ---------------------------------------------------------------------------
// The page's items

void TPkRekRuutu::SiivoaClick(TObject*) {
  if (AskYesNo(LocText(5491, QStringLiteral("Tyhjennetäänkö ruudukko?")),
               LocText(5490, QStringLiteral("Tyhjennyksen varmistus")), nullptr, 0, false, FForm) < 0)
    return;
  if (FPkPohja) FPkPohja->SiivoaGridi(false);
}

void TPkRekRuutu::HoploPoissaolotClick(TObject*) {
  if (!FForm) return;
  if (FForm->Save && FForm->Save->Enabled()) {
    if (FForm->SaveMuutokset(true) == 0) return;
    FForm->RestoreValitut();
  }
  if (FPkPohja) FPkPohja->PoissaolotHoplosta();
}

void TPkRekRuutu::UntiksestaClick(TObject*) {
  if (!FForm || !ClearRekRuutu()) return;
  TRekAliIkkuna p;
  p.Luokka = QStringLiteral("TVakristaForm");
  p.Caption = LocText(5293, QStringLiteral("Tiedonsiirto Untiksesta"));
  p.Kanta = FKanta ? FKanta->Nimi() : QString();
  p.Tag = 1;  // Untis mode
  // Shown without waiting; its closing enables the window again.
  AvaaAliIkkuna(p);
}

void TPkRekRuutu::KaytYhtVetoClick(TObject*) {
  TRekAliIkkuna p = PidettyPyynto(QStringLiteral("TKaytosYhtVeto"));
  p.Kanta = FKanta ? FKanta->Nimi() : QString();
  p.Data = ValitutKortit();
  AvaaAliIkkuna(p);
}
