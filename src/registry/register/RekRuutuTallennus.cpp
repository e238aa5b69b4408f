// The register window's saving (one change set for all selected cards),
// new and copied cards, deleting, cards deleted elsewhere, and the edit
// lock's idle release.
#include <QStringList>
#include <memory>

#include "Utils/DesktopServices.h"
#include "Utils/Locale.h"
#include "Utils/SafeStringList.h"
#include "Utils/utils.h"
#include "config/ClientIni.h"
#include "controls/Ilmoita.h"
#include "controls/OptionReq.h"
#include "controls/enhctrls.h"
#include "controls/kysyrivi.h"
#include "platform/Buttons.h"
#include "platform/Controls.h"
#include "platform/ExtCtrls.h"
#include "platform/Interaction.h"
#include "platform/Menus.h"
#include "platform/StdCtrls.h"
#include "record/kanta.h"
#include "record/kortti.h"
#include "registry/register/RekRuutu.h"
#include "session/SkCliTalk.h"
#include "session/muutos.h"

namespace {

// Text 5156 or 5146 with the count filled in.
QString LukuTeksti(int32_t Nro, const QString& Oletus, int32_t Luku) {
  return LocText(Nro, Oletus).replace(QLatin1String("%d"), QString::number(Luku));
}

}  // namespace

void TCustomRekRuutu::KytkeHakuJaTallennus() {
  auto kytke = [this](auto* Osa, void (TCustomRekRuutu::*Kasittelija)(TObject*)) {
    if (Osa) Osa->OnClick = [this, Kasittelija](TObject* Sender) { (this->*Kasittelija)(Sender); };
  };
  kytke(Uusi, &TCustomRekRuutu::UusiClick);
  kytke(NewButton, &TCustomRekRuutu::NewButtonClick);
  kytke(CloneKortti, &TCustomRekRuutu::CloneKorttiClick);
  kytke(Poista, &TCustomRekRuutu::PoistaClick);
  kytke(Hae, &TCustomRekRuutu::HaeClick);
  kytke(AakkostusMaar, &TCustomRekRuutu::AakkostusMaarClick);
  kytke(RefreshImg, &TCustomRekRuutu::HakuRefreshBtnClick);
  for (TRadioButton* r : {MyosArk, VainArk}) {
    if (!r) continue;
    r->OnClick = [this](TObject* Sender) { MyosArkClick(Sender); };
    r->OnMouseUp = [this](TObject* Sender, TMouseButton, TShiftState, int, int) { MyosArkMouseUp(Sender); };
  }
}

void TCustomRekRuutu::EnabloiSave(bool Value) {
  if (Save) Save->SetEnabled(Value);
  if (SaveMnu) SaveMnu->SetEnabled(Value);
}

// Unsaved edits exist exactly when saving is enabled.
static bool SaveEnabled(const TCustomRekRuutu& W) {
  if (W.Save) return W.Save->Enabled();
  return W.SaveMnu && W.SaveMnu->Enabled();
}

void TCustomRekRuutu::SaveClick(TObject*) {
  if (!VahvistaTallennus()) return;
  if (FHenkEdit && FHenkEdit->Index() != 0) {
    if (!SaveEnabled(*this)) return;
    if (SaveMuutokset(false) == 0) return;
  }
  EnabloiSave(false);
  if (FHenkEdit) {
    if (FHenkEdit->KayttajaRyhmaChangePending()) FHenkEdit->UpdateFields();
    FHenkEdit->UpdateSummat(QString());
  }
  RestoreValitut();
  RemoveIlmo(this, QStringLiteral("Ilmo"));
}

bool TCustomRekRuutu::VahvistaTallennus() {
  if (PromptOnSave == -1 && PromptOnVakriSave == -1) return true;
  const int32_t n = FHenkEdit ? FHenkEdit->Index() : 0;
  if (n <= 0 || (PromptOnSave != -1 && PromptOnSave != n) || (PromptOnVakriSave != -1 && PromptOnVakriSave != n))
    return true;
  QStringList rivit;
  if (PromptOnSave == -1) {
    rivit << LocText(5120, QStringLiteral("Olet avannut tämän rekisterin Vakrin kautta."))
          << LocText(5119, QStringLiteral("Huomaathan että tekemäsi muutokset vaikuttavat Selkarin tietoihin."));
  } else {
    rivit << LocText(5123, QStringLiteral("Olet avannut tämän rekisterin linkkikentän tai opetussuunnitelman kautta."))
          << LocText(5122, QStringLiteral("Huomaa, että tekemäsi muutos vaikuttaa kaikkien opiskelijoiden tietoihin."));
  }
  rivit << LocText(230, QStringLiteral("Haluatko varmasti tallentaa?"));
  const int32_t v = ShowMessageBox(rivit.join(QStringLiteral("\r\n")),
                                   LocText(5121, QStringLiteral("Vahvista tallennus")), MB_YESNOCANCEL | MB_ICONQUESTION);
  if (v == IDCANCEL) return false;
  PromptOnSave = -1;
  PromptOnVakriSave = -1;
  if (v == IDYES) return true;
  EnabloiSave(false);
  HylkaaMuutokset();
  ReloadKortti();
  return false;
}

int32_t TCustomRekRuutu::SaveMuutokset(bool Confirm) {
  if (!FRekisteri) return 0;
  auto hylkaa = [this](bool Lataa) {
    EnabloiSave(false);
    HylkaaMuutokset();
    if (Lataa) ReloadKortti();
    return -2;
  };
  if (Confirm) {
    const int32_t v = ShowMessageBox(LocText(5157, QStringLiteral("Tallennetaanko korttiin tehdyt muutokset?")),
                                     LocText(36, QStringLiteral("Tallennetaanko?")), MB_YESNOCANCEL | MB_ICONQUESTION);
    if (v == IDCANCEL) return 0;
    if (v == IDNO) return hylkaa(FRekisteri->Index() > 0);
  }
  const int32_t valLkm = ValLkm();
  if (valLkm > 1) {
    const int32_t v =
        ShowMessageBox(LukuTeksti(5156, QStringLiteral("Tämä tallennus tulee muuttamaan %d rekisterikorttia."), valLkm),
                       LocText(230, QStringLiteral("Haluatko varmasti tallentaa?")), MB_YESNOCANCEL | MB_ICONQUESTION);
    if (v == IDCANCEL) return 0;
    if (v == IDNO) return hylkaa(true);
  }
  if (!FRekisteri->CheckKasittelysaannot()) return 0;
  if (!FRekisteri->CheckPakolliset()) return 0;
  if (FHenkEdit && !FHenkEdit->CheckPakolliset()) return 0;

  TCursorScope odota;
  TVuDerovuTalk* talk = SelkarTalk();
  const bool vuzir = talk && (valLkm > 500 || FRekisteri->RekNimi() == QLatin1String("OPSI")) && talk->ShowVuzir();
  struct TPiilota {
    TVuDerovuTalk* Talk;
    bool Nakyy;
    ~TPiilota() {
      if (Nakyy) Talk->HideVuzir();
    }
  } piilota{talk, vuzir};
  TMuutokset* m = FRekisteri->Muutokset();
  if (m) m->SetMultiple(valLkm > 1);
  FRekisteri->GetChanges();
  LisaaMuutKortit();
  const int32_t tulos = FRekisteri->SaveMuutokset();
  if (tulos != 0) {
    HylkaaMuutokset();
    EnabloiSave(false);
    if (tulos == -1)
      PaivitaValitutRivit();
    else if (tulos > 0)
      ValitseKortti(tulos);
    UpdateLkm();
  } else if (m) {
    // The edits stay in the editor and saving stays enabled, so that the
    // user can correct them and save again.
    m->NaytaViestit();
    m->Clear();
  }
  return tulos;
}

void TCustomRekRuutu::LisaaMuutKortit() {
  TMuutokset* m = FRekisteri ? FRekisteri->Muutokset() : nullptr;
  if (!m) return;
  for (int32_t k : Valitut())
    if (k != FRekisteri->Index()) m->AddKortti(k);
}

bool TCustomRekRuutu::Tallenna() {
  if (!FHenkEdit || FHenkEdit->Index() == 0 || !SaveEnabled(*this)) return true;
  if (SaveMuutokset(true) == 0) {
    if (TNumListBox* lista = IsantaNimiLista()) lista->SetItemIndex(lista->FindIndex(FHenkEdit->Index()));
    return false;
  }
  EnabloiSave(false);
  return true;
}

bool TCustomRekRuutu::Clear() {
  if (!Tallenna()) return false;
  ClearRek();
  return true;
}

void TCustomRekRuutu::ClearRek() {
  if (FRekisteri) {
    if (TMuutokset* m = FRekisteri->Muutokset()) {
      m->Clear();
      m->SetKortti(0);
    }
    if (FRekisteri->Index() != 0) FRekisteri->SetIndex(0);
  }
  if (TNumListBox* lista = IsantaNimiLista()) lista->SetItemIndex(-1);
  TyhjennaValinta();
  if (KorttiNumCaption) KorttiNumCaption->SetCaption(QString());
  if (RekInfoPnl) RekInfoPnl->SetCaption(QString());
  PrevBtnClick(nullptr);
}

void TCustomRekRuutu::HylkaaMuutokset() {
  if (!FRekisteri) return;
  FRekisteri->ClearMuutokset();
  if (TMuutokset* m = FRekisteri->Muutokset()) m->Clear();
}

void TCustomRekRuutu::PaivitaValitutRivit() {
  TNumListBox* lista = IsantaNimiLista();
  if (!lista || !FRekisteri) return;
  const TIntegerArray valitut = Valitut();
  // Up to six rows alone; when none of those changed, the rest are taken
  // to be unchanged too.
  int muuttuneet = 0;
  int i = 0;
  for (; i < static_cast<int>(valitut.size()) && i < 6; ++i)
    if (PaivitaRivi(valitut[i])) ++muuttuneet;
  if (valitut.size() >= 6 && muuttuneet == 0) return;
  std::vector<int> rivit;
  for (int r = 0; r < lista->Count(); ++r)
    if (lista->Selected(r)) rivit.push_back(r);
  PaivitaRivienTekstit(rivit);
}

void TCustomRekRuutu::PaivitaKaikkiRivit() {
  TNumListBox* lista = IsantaNimiLista();
  if (!lista) return;
  std::vector<int> rivit;
  for (int r = 0; r < lista->Count(); ++r) rivit.push_back(r);
  PaivitaRivienTekstit(rivit);
}

void TCustomRekRuutu::PaivitaRivienTekstit(const std::vector<int>& Rivit) {
  TNumListBox* lista = IsantaNimiLista();
  TVuDerovuTalk* talk = SelkarTalk();
  TKanta* kanta = RekKanta();
  if (!lista || !FRekisteri || !talk || !kanta || Rivit.empty()) return;
  std::unique_ptr<TRekKortti> kysely = kanta->RekKorttiCreate();
  for (size_t k = 0; k < Rivit.size(); ++k)
    kysely->Add(static_cast<int32_t>(k + 1), IntToRaw(lista->GetNum(Rivit[k])));
  const QByteArray vastaus = talk->GetFieldMultiKortti(FRekisteri->RekNimi(), Aakkostus(), nullptr, kysely->Data());
  std::unique_ptr<TRekKortti> tekstit = kanta->RekKorttiCreate();
  tekstit->SetData(vastaus);
  lista->Items()->BeginUpdate();
  for (size_t k = 0; k < Rivit.size(); ++k) {
    const QString teksti = RawToStr(tekstit->Get(static_cast<int32_t>(k + 1)));
    if (lista->Items()->Strings(Rivit[k]) != teksti) lista->Items()->Put(Rivit[k], teksti);
  }
  lista->Items()->EndUpdate();
}

void TCustomRekRuutu::NewButtonClick(TObject*) { UusiClick(this); }

void TCustomRekRuutu::UusiClick(TObject* Sender) {
  if (!FRekisteri) return;
  const bool kloonaa = Sender && Sender == CloneKortti;
  if (FHenkEdit && FHenkEdit->Index() != 0 && SaveEnabled(*this) && SaveMuutokset(true) == 0) {
    if (TNumListBox* lista = IsantaNimiLista()) lista->SetItemIndex(lista->FindIndex(FHenkEdit->Index()));
    return;
  }
  QByteArray esiTieto;
  if (!kloonaa && !FRekisteri->KysyEsiTieto(esiTieto)) return;
  FReadOnly = false;
  TyhjennaValinta();
  if (TMuutokset* m = FRekisteri->Muutokset()) {
    m->Clear();
    m->SetKortti(-1);
  }
  if (FHenkEdit) FHenkEdit->SetEiOletusarvoja(kloonaa);
  FRekisteri->SetIndex(-1);
  if (FHenkEdit) FHenkEdit->SetEiOletusarvoja(false);
  if (KorttiNumCaption) KorttiNumCaption->SetCaption(LocText(5138, QStringLiteral("Uusi")));
  if (!kloonaa) FRekisteri->TaytaEsiTieto(esiTieto);
  if (FHenkEdit) FHenkEdit->FocusFirst();
}

void TCustomRekRuutu::CloneKorttiClick(TObject*) {
  if (!FRekisteri || !FHenkEdit) return;
  const int32_t n = FHenkEdit->Index();
  if (n <= 0) return;
  bool taysi = true;
  TVuDerovuTalk* talk = SelkarTalk();
  if (FReadOnly) taysi = !(talk && FRekisteri->Kanta() && talk->Readonly(FRekisteri->Kanta(), n));
  if (FRekisteri->RekNimi() == QLatin1String("PKHENK") && FHenkEdit->NykKortti() &&
      VarRawToInt(FHenkEdit->NykKortti()->Get(30)) == 7) {
    // A grade book made by the timetabling module is copied only for exam
    // diaries: the box must be checked before "Kyllä".
    TStringList valinnat;
    valinnat.Add(LocText(10858, QStringLiteral("Olen tekemässä tenttipäiväkirjoja")));
    const int v = OptionRequest(
        LocText(10827, QStringLiteral("Vakrista muodostettu arviointikirja kannattaa kopioida vain tenttipäiväkirjaa "
                                      "varten. Haluatko kopioida arviointikirjat?")),
        LocText(5464, QStringLiteral("Arviointikirjan kopiointi")), &valinnat, 0, rqYesCancel, true, 32514, this);
    if (v < 0) return;
  }
  UusiClick(CloneKortti);
  FRekisteri->KloonaaKortista(n, 0, taysi);
}

void TCustomRekRuutu::PoistaClick(TObject*) {
  if (!FRekisteri) return;
  bool suoritukset = false;
  if (!FRekisteri->KysyPoisto(suoritukset)) return;
  const int32_t valLkm = ValLkm();
  if (valLkm > 1 &&
      ShowMessageBox(LukuTeksti(5146, QStringLiteral("Tämä toiminto tulee poistamaan %d rekisterikorttia."), valLkm),
                     LocText(5145, QStringLiteral("Haluatko varmasti poistaa?")),
                     MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
    return;
  QByteArray virheet;
  if (TVuDerovuTalk* talk = SelkarTalk()) {
    TCursorScope odota;
    // The busy indicator carries no text (its Caption stays empty), so the
    // "Poistan..." caption has nowhere to show.
    const bool vuzir = talk->ShowVuzir();
    try {
      virheet = talk->PoistaKortit(FRekisteri->RekNimi(), suoritukset, Valitut(), 0, QString());
    } catch (...) {
      if (vuzir) talk->HideVuzir();
      throw;
    }
    if (vuzir) talk->HideVuzir();
  }
  if (!virheet.isEmpty()) FRekisteri->NaytaPoistonVirheet(virheet);
  ClearRek();
}

bool TRekRuutu::KysyPoisto(bool& Suoritukset) {
  Suoritukset = false;
  return ShowMessageBox(LocText(5147, QStringLiteral("Haluatko poistaa valitut kortit?")),
                        LocText(141, QStringLiteral("Poistetaanko?")), MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) ==
         IDYES;
}

void TRekRuutu::NaytaPoistonVirheet(const QByteArray& Virheet) {
  ShowMessageBox(RawToStr(Virheet), LocText(5144, QStringLiteral("Korttien poistossa virheitä")), MB_OK);
}

void TCustomRekRuutu::KorttiPoistoEvent(const TIntegerArray& Kortit) {
  if (OnKorttiPoisto) OnKorttiPoisto(this, Kortit);
  TNumListBox* lista = IsantaNimiLista();
  if (!lista || !FRekisteri) return;
  TVuDerovuTalk* talk = SelkarTalk();
  bool osui = false;
  bool tyhjenna = false;
  for (int32_t k : Kortit) {
    const int i = lista->FindIndex(k);
    if (i < 0) continue;
    osui = true;
    if (k != FRekisteri->Index()) {
      lista->DelItem(i);
    } else if (talk && talk->IsConnected()) {
      // The shown card goes only while connected: a lost connection can
      // report deletions that did not happen.
      lista->DelItem(i);
      tyhjenna = true;
    }
  }
  if (tyhjenna) ClearRek();
  if (osui) {
    KeraaValitut();
    UpdateLkm();
  }
}

int32_t TCustomRekRuutu::IdleRaja() const {
  if (FIdleRaja < 0) {
    TClientIni ini;
    ini.Read();
    const_cast<TCustomRekRuutu*>(this)->FIdleRaja = ini.ReadOnlyTimeout();
  }
  return FIdleRaja;
}

void TCustomRekRuutu::IncTimer() {
  const int32_t raja = IdleRaja();
  if (FTuhoutuu || raja <= 0) return;
  if (SaveEnabled(*this) || (FHenkEdit && FHenkEdit->EstaVapautus())) {
    FChangeAjastin = 0;
    return;
  }
  // The user is dragging a scroll bar: the time does not run.
  if (dynamic_cast<TScrollBar*>(ActiveControl()) && TMouse::Instance().Capture()) return;
  ++FChangeAjastin;
  if (FChangeAjastin <= raja) return;
  if (!FRekisteri || FRekisteri->LukittuKortti() <= 0) {
    FChangeAjastin = 0;
    return;
  }
  TVuDerovuTalk* talk = SelkarTalk();
  if (!talk || !talk->IsConnected()) return;
  FChangeAjastin = 0;
  FRekisteri->VapautaKortti(FRekisteri->LukittuKortti());
  FReadOnly = true;
  FRekisteri->EnabloiOikeudet(this);
  TaytaHakuLista();
  ShowTimeoutIlmo(this);
}

void TCustomRekRuutu::VapautaLukittuKorttiClick(TObject*) {
  QString teksti;
  if (!AskText(LocText(5132, QStringLiteral("Anna vapautettava korttinumero")), teksti, this)) return;
  bool ok = false;
  const int32_t n = teksti.trimmed().toInt(&ok);
  TVuDerovuTalk* talk = SelkarTalk();
  if (ok && n > 0 && talk && FRekisteri && FRekisteri->Kanta()) talk->VapautaKortti(FRekisteri->Kanta(), n);
}

QByteArray TCustomRekRuutu::KaikkiMklString() const {
  TQuorStringBuilder b;
  TIntegerArray kortit;
  GetKorttiNumerot(kortit);
  for (int32_t k : kortit) b.Add(IntToRaw(k));
  return b.Buffer();
}

void TCustomRekRuutu::GetKorttiNumerot(TIntegerArray& NumList) const {
  NumList.clear();
  TNumListBox* lista = IsantaNimiLista();
  if (!lista) return;
  NumList.reserve(lista->Count());
  for (int i = 0; i < lista->Count(); ++i) NumList.push_back(lista->GetNum(i));
}
