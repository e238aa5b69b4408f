#include "vakri/basedata/VakriPerustietoLista.h"

#include "Utils/Locale.h"
#include "Utils/utils.h"
#include "client/controls/OptionReq.h"
#include "platform/Forms.h"
#include "vakri/infogrids/VakriMuutRyhCtrl.h"
#include "vakri/model/VakriBase.h"
#include "vakri/server/VakriGlobals.h"
#include "vakri/server/VakriKoulutManager.h"
#include "vakri/server/VakriMuutokset.h"
#include "vakri/server/VakriUpdateTimer.h"

TCustomPerusTietoEdit::TCustomPerusTietoEdit(TComponent* AOwner) : TCustomControl(AOwner) {}
TCustomPerusTietoEdit::~TCustomPerusTietoEdit() = default;

void TCustomPerusTietoEdit::Alusta() {
  FListaCtrl = LuoListaCtrl();
  if (!FListaCtrl) return;
  FListaCtrl->SetParent(this);
  FListaCtrl->SetAlign(alClient);
}

void TCustomPerusTietoEdit::SetKoulu(TVakriKoulu* Value) {
  FKoulu = Value;
  if (FListaCtrl) FListaCtrl->SetKoulu(Value);
}

bool TCustomPerusTietoEdit::TallennaSolu(TCustomRyhCtrl*, TObject*, TRyhSarake*, const QString&, const QString&) {
  return true;
}

bool TCustomPerusTietoEdit::LahetaMuutos(int Kentta, TVakriBaseClass* Olio, const QByteArray& Tieto) {
  if (!Olio || !Olio->Koulu()) return false;
  TVakriMuutos m;
  m.SetMuutosIdx(Olio->Idx());
  m.AddMuutos(static_cast<uint8_t>(Kentta), Tieto);
  const QByteArray buf = m.MuutosBuf();
  TVakriKoulutManagerClient* talk = VakriTalk();
  if (buf.isEmpty() || !talk) return false;
  return talk->SaveMuutokset(Olio->Koulu()->KouluId(), buf);
}

bool TCustomPerusTietoEdit::LahetaMuutosTeksti(int Kentta, TVakriBaseClass* Olio, const QString& Teksti) {
  return LahetaMuutos(Kentta, Olio, StrToRaw(Teksti));
}

// ---- groups

TRyhmaPerusTietoEdit::TRyhmaPerusTietoEdit(TComponent* AOwner) : TCustomPerusTietoEdit(AOwner) { Alusta(); }

TResTiedotCtrl* TRyhmaPerusTietoEdit::LuoListaCtrl() {
  auto* g = new TResTiedotCtrl(Owner());
  g->SetPerusTyyppi(vakrityyppi::Ryhma);
  g->OnEdit = [this](TCustomRyhCtrl* Sender, TObject* Olio, TRyhSarake* Sarake, const QString& Data,
                     const QString& OrigData) { return TallennaSolu(Sender, Olio, Sarake, Data, OrigData); };
  return g;
}

namespace {

constexpr int PlIkoniKysymys = 32514;

// A date cell's text as it is stored: "dd.mm.yyyy", or empty for none.
// False for a text that is no date.
bool PlPvm(const QString& Data, QString& Tulos) {
  Tulos = NormalizePvmText(ExpandTodayShortcut(Data.trimmed()));
  return !(Tulos.isEmpty() && !Data.trimmed().isEmpty());
}

}  // namespace

bool TRyhmaPerusTietoEdit::TallennaSolu(TCustomRyhCtrl*, TObject* EditOlio, TRyhSarake* Sarake, const QString& Data,
                                        const QString& OrigData) {
  auto* ryhma = dynamic_cast<TRyhma*>(EditOlio);
  TVakriKoulu* koulu = ryhma ? ryhma->Koulu() : nullptr;
  if (!ryhma || !koulu || !Sarake) return true;

  int kentta = 0;
  QByteArray arvo;
  // A value that names nothing is refused rather than stored as a cleared
  // field: a typing slip must not erase what the group had.
  if (dynamic_cast<TRyhmaProjektiSarake*>(Sarake)) {
    TProjekti* p = Data.trimmed().isEmpty() ? nullptr : koulu->FindProjekti(Data.trimmed());
    if (!p && !Data.trimmed().isEmpty()) return false;
    kentta = 106;
    arvo = OlioIdxBuf(p);
  } else if (dynamic_cast<TVoimassaoloAlkSarake*>(Sarake)) {
    QString pvm;
    if (!PlPvm(Data, pvm)) return false;
    kentta = dynamic_cast<TVoimassaoloLopSarake*>(Sarake) ? 109 : 108;
    arvo = StrToRaw(pvm);
  } else if (dynamic_cast<TRyhmaVastuuOpeSarake*>(Sarake)) {
    TResurssi* o = Data.trimmed().isEmpty() ? nullptr : koulu->FindOpettajaByLyhenne(Data.trimmed());
    if (!o && !Data.trimmed().isEmpty()) return false;
    kentta = 110;
    arvo = OlioIdxBuf(o);
  } else if (auto* l = dynamic_cast<TLaskutunnisteSarake*>(Sarake)) {
    if (l->Osa() < 1 || l->Osa() > 5) return true;
    kentta = 203 + l->Osa();
    arvo = StrToRaw(Data);
  } else {
    return true;
  }

  if (OrigData == VakriUseitaText() &&
      OptionRequest(LocText(3337, QStringLiteral("Ryhmälle on merkitty useita eri resursseja. Tallennetaanko muutokset?")),
                    LocText(3336, QStringLiteral("Tiedon muuttaminen")), nullptr, 0, rqYesNo | rqNoDefault, false,
                    PlIkoniKysymys, Screen->ActiveForm()) != 0)
    return true;

  TVakriMuutos m;
  m.SetMuutosIdx(ryhma->Idx());
  m.AddMuutos(static_cast<uint8_t>(kentta), arvo);
  TVakriKoulutManagerClient* talk = VakriTalk();
  if (!talk) return false;
  const bool ok = talk->SaveMuutokset(koulu->KouluId(), m.MuutosBuf());
  VakriUpdateNow();
  return ok;
}
