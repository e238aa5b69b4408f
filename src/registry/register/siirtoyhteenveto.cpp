// The transfer summary dialog.
#include "registry/register/siirtoyhteenveto.h"

#include <algorithm>
#include <limits>

#include "Utils/Locale.h"
#include "Utils/murto.h"
#include "Utils/utils.h"
#include "controls/FormUtil.h"
#include "controls/LargeFonts.h"
#include "controls/SiirtoListBox.h"
#include "platform/StdCtrls.h"
#include "record/SelkarKentat.h"
#include "record/kanta.h"
#include "record/kenttamaar.h"
#include "record/multi.h"
#include "session/GetWithParseriCache.h"
#include "session/SkCliTalk.h"

namespace {

const QString Sisennys = QStringLiteral("   ");

}  // namespace

TSiirtoYhteenvetoForm::TSiirtoYhteenvetoForm(TComponent* Owner) : TForm(Owner) {
  SetName(QStringLiteral("SiirtoYhteenvetoForm"));
  SetCaption(QStringLiteral("Tiedonsiirron yhteenveto"));
  SetClientWidth(ScaleByDpi(640));
  SetClientHeight(ScaleByDpi(420));
  SetPosition(poScreenCenter);
  FMuutosData = std::make_unique<TRekKortti>();
  FCache = std::make_unique<TGetWithParseriCache>();

  lblMuuttuvia = new TLabel(this);
  lblMuuttuvia->SetParent(this);
  lblMuuttuvia->SetBounds(ScaleByDpi(8), ScaleByDpi(8), ScaleByDpi(300), ScaleByDpi(16));

  grpYhteenveto = new TGroupBox(this);
  grpYhteenveto->SetParent(this);
  grpYhteenveto->SetBounds(ScaleByDpi(8), ScaleByDpi(28), ScaleByDpi(624), ScaleByDpi(344));
  grpYhteenveto->SetAnchors({akLeft, akTop, akRight, akBottom});

  SiirtoLista = new TSiirtoListBox(this);
  SiirtoLista->SetParent(grpYhteenveto);
  SiirtoLista->SetAlign(alClient);
  SiirtoLista->SetMultiSelect(true);
  SiirtoLista->OnDelete = [this](TObject* S) { SiirtoListaDelete(S); };

  btnTallenna = new TButton(this);
  btnTallenna->SetParent(this);
  btnTallenna->SetBounds(ScaleByDpi(452), ScaleByDpi(384), ScaleByDpi(86), ScaleByDpi(26));
  btnTallenna->SetAnchors({akRight, akBottom});
  btnTallenna->SetCaption(QStringLiteral("Tallenna"));
  btnTallenna->OnClick = [this](TObject* S) { btnTallennaClick(S); };

  btnHylkaa = new TButton(this);
  btnHylkaa->SetParent(this);
  btnHylkaa->SetBounds(ScaleByDpi(546), ScaleByDpi(384), ScaleByDpi(86), ScaleByDpi(26));
  btnHylkaa->SetAnchors({akRight, akBottom});
  btnHylkaa->SetCaption(QStringLiteral("Hylkää"));
  btnHylkaa->SetCancel(true);
  btnHylkaa->OnClick = [this](TObject* S) { btnHylkaaClick(S); };
  ApplyDefaultFont(this);
  PaivitaLkm();
}

TSiirtoYhteenvetoForm::~TSiirtoYhteenvetoForm() = default;

void TSiirtoYhteenvetoForm::DoShow() {
  SetCaption(LocText(9602, QStringLiteral("Tiedonsiirron yhteenveto")));
  grpYhteenveto->SetCaption(LocText(2004, QStringLiteral("Yhteenveto")));
  btnTallenna->SetCaption(LocText(1, QStringLiteral("Tallenna")));
  btnHylkaa->SetCaption(LocText(5, QStringLiteral("Hylkää")));
  PaivitaLkm();
  TForm::DoShow();
}

void TSiirtoYhteenvetoForm::SetTunniste(const QString& Nimi, const QString& Aakkostus) {
  FTunnisteNimi = Nimi;
  FTunnisteAakkostus = Aakkostus;
}

void TSiirtoYhteenvetoForm::SetMuutosData(const QByteArray& Value) {
  FKortit.clear();
  FSarakkeet.clear();
  FSarakeKentat.clear();
  FMuutosData->SetData(Value.isEmpty() ? QByteArray(TRekKorttiBase::HeaderSize, '\0') : Value);
  TSelkarKentat* kentat = SelkarKentat();
  QByteArray d;
  for (int32_t k = FMuutosData->GetFirst(d); k > 0; k = FMuutosData->GetNext(d)) {
    auto kortti = std::make_unique<TMuutosKortti>();
    kortti->KortinNumero = k;
    TRekKorttiBase muutokset;
    muutokset.SetData(d.size() >= TRekKorttiBase::HeaderSize ? d : QByteArray(TRekKorttiBase::HeaderSize, '\0'));
    QByteArray x;
    for (int32_t f = muutokset.GetFirst(x); f > 0; f = muutokset.GetNext(x)) {
      if (f == EiMuutos) continue;
      auto m = std::make_unique<TMuutosData>();
      m->KentanMaaritys = kentat && FKanta ? kentat->Kentta(FKanta, f) : nullptr;
      auto it = std::find(FSarakeKentat.begin(), FSarakeKentat.end(), f);
      if (it == FSarakeKentat.end()) {
        FSarakeKentat.push_back(f);
        FSarakkeet.push_back(m->KentanMaaritys);
        it = FSarakeKentat.end() - 1;
      }
      m->SarakeIndeksi = static_cast<int32_t>(it - FSarakeKentat.begin());
      int pos = 1;
      m->VanhaArvo = UnpackLen32(x, pos);
      m->UusiArvo = UnpackLen32(x, pos);
      kortti->MuutosRivit.push_back(std::move(m));
    }
    FKortit.push_back(std::move(kortti));
  }
  if (!FTunnisteNimi.isEmpty() && FKanta && !FKortit.empty()) {
    if (TVuDerovuTalk* talk = SelkarTalk()) {
      TRekKorttiBase kysely;
      kysely.SetData(QByteArray(TRekKorttiBase::HeaderSize, '\0'));
      for (const auto& k : FKortit) kysely.AddNew(IntToRaw(k->KortinNumero));
      TRekKorttiBase vastaus;
      const QByteArray v = talk->GetFieldMultiKortti(FKanta->Nimi(), FTunnisteAakkostus, nullptr, kysely.Data());
      vastaus.SetData(v.size() >= TRekKorttiBase::HeaderSize ? v : QByteArray(TRekKorttiBase::HeaderSize, '\0'));
      for (size_t i = 0; i < FKortit.size(); ++i) FKortit[i]->TunnisteTeksti = vastaus.GetText(static_cast<int32_t>(i) + 1);
    }
  }
  Rakenna();
}

QByteArray TSiirtoYhteenvetoForm::GetMuutosData() const { return FMuutosData->Data(); }

QString TSiirtoYhteenvetoForm::MuotoileYksi(TKenttaMaaritys* Maaritys, const QByteArray& Arvo, bool MultiRivi) {
  switch (Maaritys->Tyyppi()) {
    case 2:
    case 12:
      return Arvo.isEmpty() ? QString() : Maaritys->Rol(VarRawToInt(Arvo), ThreadLangId);
    case 3:
    case 13:
      return HetuRawToText(Arvo);
    case 4:
    case 14:
      return PvmRawToText(Arvo);
    case 5:
    case 15: {
      const TMurtoLuku m = RawToMurto(Arvo);
      return MurtoIsZero(m) ? QString() : MurtoToStr(m);
    }
    case 6:
    case 16:
      if (!Arvo.isEmpty()) return LocText(70, QStringLiteral("Kyllä"));
      return MultiRivi ? LocText(105, QStringLiteral("Ei")) : QString();
    case -1:
    case -2:
      return FCache->Get(Maaritys->LinkKanta(), Maaritys->LinkMuoto(), VarRawToInt(Arvo), 0);
    default:
      return RawToStr(Arvo);
  }
}

QString TSiirtoYhteenvetoForm::Muotoile(TKenttaMaaritys* Maaritys, const QByteArray& Arvo) {
  if (!Maaritys || Arvo.isEmpty()) return RawToStr(Arvo);
  if (Maaritys->IsMulti()) {
    TCustomMulti multi;
    multi.SetData(Arvo);
    QStringList rivit;
    for (int32_t i = 1; i <= multi.Count(); ++i) rivit << MuotoileYksi(Maaritys, multi.GetRivi(i), true);
    return rivit.join(QStringLiteral(", "));
  }
  return MuotoileYksi(Maaritys, Arvo, false);
}

void TSiirtoYhteenvetoForm::Rakenna() {
  SiirtoLista->Clear();
  const bool tunniste = !FTunnisteNimi.isEmpty();
  const int32_t ensimmainen = tunniste ? 1 : 0;
  SiirtoLista->SetColCount(ensimmainen + static_cast<int32_t>(FSarakkeet.size()));
  if (tunniste) SiirtoLista->Column(0)->SetCaption(FTunnisteNimi);
  for (size_t i = 0; i < FSarakkeet.size(); ++i)
    SiirtoLista->Column(ensimmainen + static_cast<int32_t>(i))->SetCaption(FSarakkeet[i] ? FSarakkeet[i]->Nimi()
                                                                                        : QString());
  const TColor normaali = SiirtoLista->Font()->Color();
  // Card number x 1000 does not fit a line number above card 2147483: then
  // the lines are numbered by the cards' order instead.
  FJarjestysNumerot = false;
  for (const auto& k : FKortit)
    if (k->KortinNumero < 0 || k->KortinNumero > std::numeric_limits<int32_t>::max() / 1000)
      FJarjestysNumerot = true;
  for (size_t i = 0; i < FKortit.size(); ++i) {
    const auto& k = FKortit[i];
    const int32_t paa = PaaRivi(i);
    const int32_t lapsi = paa + 1;
    if (tunniste) {
      SiirtoLista->Add(paa, 0, k->TunnisteTeksti, normaali);
      SiirtoLista->Add(lapsi, 0, Sisennys + k->TunnisteTeksti, normaali);
    }
    for (const auto& m : k->MuutosRivit) {
      const int32_t sarake = ensimmainen + m->SarakeIndeksi;
      SiirtoLista->Add(paa, sarake, Muotoile(m->KentanMaaritys, m->UusiArvo), normaali);
      SiirtoLista->Add(lapsi, sarake, Sisennys + Muotoile(m->KentanMaaritys, m->VanhaArvo),
                       m->VanhaArvo == m->UusiArvo ? clBlue : clRed);
    }
    if (tunniste || !k->MuutosRivit.empty()) SiirtoLista->SetParentLine(lapsi, paa);
  }
  SiirtoLista->CountCaptionWidths(true);
  // Widen the columns to their cells too; with many cards a sample of the
  // first lines is enough to size them.
  for (size_t i = 0; i < FKortit.size() && i < 200; ++i) {
    const auto& k = FKortit[i];
    if (tunniste) SiirtoLista->Column(0)->FitWidth(Sisennys + k->TunnisteTeksti, false);
    for (const auto& m : k->MuutosRivit) {
      TSiirtoColumn* c = SiirtoLista->Column(ensimmainen + m->SarakeIndeksi);
      c->FitWidth(SiirtoLista->Get(PaaRivi(i), ensimmainen + m->SarakeIndeksi), false);
      c->FitWidth(SiirtoLista->Get(PaaRivi(i) + 1, ensimmainen + m->SarakeIndeksi), false);
    }
  }
  PaivitaLkm();
}

int32_t TSiirtoYhteenvetoForm::PaaRivi(size_t Indeksi) const {
  return FJarjestysNumerot ? (static_cast<int32_t>(Indeksi) + 1) * 1000 : FKortit[Indeksi]->KortinNumero * 1000;
}

int32_t TSiirtoYhteenvetoForm::KorttiRivilta(int32_t Rivi) const {
  if (!FJarjestysNumerot) return Rivi / 1000;
  const size_t i = static_cast<size_t>(Rivi / 1000) - 1;
  return Rivi > 0 && i < FKortit.size() ? FKortit[i]->KortinNumero : 0;
}

int32_t TSiirtoYhteenvetoForm::Muuttuvia() const {
  int32_t uusia = 0, muuttuvia = 0, useita = 0;
  SiirtoLista->GetInfo(uusia, muuttuvia, useita);
  return muuttuvia;
}

void TSiirtoYhteenvetoForm::PaivitaLkm() {
  SiirtoLista->SetNaytettavat(false, true, false);
  lblMuuttuvia->SetCaption(LocText(4438, QStringLiteral("Muuttuvia:")) + QLatin1Char(' ') +
                           QString::number(Muuttuvia()));
  Invalidate();
}

void TSiirtoYhteenvetoForm::SiirtoListaDelete(TObject*) { PaivitaLkm(); }

void TSiirtoYhteenvetoForm::btnTallennaClick(TObject*) {
  auto uusi = std::make_unique<TRekKortti>();
  uusi->SetData(QByteArray(TRekKorttiBase::HeaderSize, '\0'));
  for (int32_t n : SiirtoLista->GetNumerot())
    if (n % 1000 == 0) {
      const int32_t k = KorttiRivilta(n);
      if (k != 0) uusi->Add(k, FMuutosData->Get(k));
    }
  FMuutosData = std::move(uusi);
  SetModalResult(mrOk);
}

void TSiirtoYhteenvetoForm::btnHylkaaClick(TObject*) { SetModalResult(mrCancel); }
