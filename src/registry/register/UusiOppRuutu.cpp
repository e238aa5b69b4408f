// The new-card dialog for an identity code already in the register.
#include "registry/register/UusiOppRuutu.h"

#include <algorithm>

#include "Utils/Locale.h"
#include "controls/FormUtil.h"
#include "controls/LargeFonts.h"
#include "controls/OptionReq.h"
#include "controls/SiirtoListBox.h"
#include "platform/Controls.h"
#include "platform/Interaction.h"
#include "platform/StdCtrls.h"
#include "record/kanta.h"
#include "record/multi.h"
#include "session/GetWithParseriCache.h"
#include "session/SkCliTalk.h"
#include "session/clioikeudet.h"

namespace {

const QString Merkki = QStringLiteral(" @^@");

}  // namespace

TTeeUusiForm::TTeeUusiForm(TComponent* Owner) : TForm(Owner) {
  SetName(QStringLiteral("TeeUusiForm"));
  SetCaption(QStringLiteral("Annettu henkilötunnus löytyy jo Selkarista"));
  SetClientWidth(ScaleByDpi(480));
  SetClientHeight(ScaleByDpi(260));
  SetPosition(poScreenCenter);
  SetKeyPreview(true);
  FCache = std::make_unique<TGetWithParseriCache>();

  Lista = new TSiirtoListBox(this);
  Lista->SetParent(this);
  Lista->SetBounds(ScaleByDpi(8), ScaleByDpi(8), ScaleByDpi(464), ScaleByDpi(206));
  Lista->SetAnchors({akLeft, akTop, akRight, akBottom});
  Lista->SetMultiSelect(false);
  Lista->Lista()->OnClick = [this](TObject* S) { ListaClick(S); };

  auto nappi = [this](int Vasen) {
    auto* b = new TButton(this);
    b->SetParent(this);
    b->SetBounds(ScaleByDpi(Vasen), ScaleByDpi(224), ScaleByDpi(110), ScaleByDpi(26));
    b->SetAnchors({akRight, akBottom});
    return b;
  };
  Kopioi = nappi(8);
  Kopioi->SetAnchors({akLeft, akBottom});
  Kopioi->SetEnabled(false);
  Kopioi->OnClick = [this](TObject* S) { KopioiClick(S); };
  LisaaKoulu = nappi(124);
  LisaaKoulu->SetAnchors({akLeft, akBottom});
  LisaaKoulu->SetEnabled(false);
  LisaaKoulu->OnClick = [this](TObject* S) { LisaaKouluClick(S); };
  Uusi = nappi(246);
  Uusi->OnClick = [this](TObject* S) { UusiClick(S); };
  Hylkaa = nappi(362);
  Hylkaa->OnClick = [this](TObject* S) { HylkaaClick(S); };
  Hylkaa->SetCancel(true);
  OnKeyPress = [this](TObject*, QChar& Key) {
    if (Key.unicode() == 27) HylkaaClick(this);
  };

  SetCaption(LocText(5442, QStringLiteral("Annettu henkilötunnus löytyy jo Selkarista")));
  Kopioi->SetCaption(LocText(52, QStringLiteral("Kopioi")));
  Uusi->SetCaption(LocText(3998, QStringLiteral("Tee uusi")));
  Hylkaa->SetCaption(LocText(5, QStringLiteral("Hylkää")));
  LisaaKoulu->SetCaption(LocText(11158, QStringLiteral("Lisää koulu")));
  ApplyDefaultFont(this);
  AlustaSarakkeet();
}

TTeeUusiForm::~TTeeUusiForm() = default;

void TTeeUusiForm::AlustaSarakkeet() {
  Lista->SetColCount(6);
  const std::pair<int32_t, const char*> otsikot[] = {{60, "Koulu"},        {253, "Opiskelijalaji"}, {205, "Arkistoitu"},
                                                     {6829, "Arkistointipvm"}, {7, "Nimi"},          {31, "Luokka"}};
  for (int i = 0; i < 6; ++i) Lista->Column(i)->SetCaption(LocText(otsikot[i].first, QString::fromUtf8(otsikot[i].second)));
  Lista->Column(3)->SetDataType(dtPvm);
  Lista->SecondarySortCols().clear();
  Lista->SecondarySortCols().push_back(Lista->Column(3));
  Lista->SecondarySortCols().push_back(Lista->Column(1));
}

QString TTeeUusiForm::NaytettavaLauseke() const {
  return QStringLiteral(
      "K15[1]^K2&\"@^@\"&K171^K2&\"@^@\"&K1&\"@^@\"&K60001&\"@^@\"&K2&K3&\"@^@\"&K8^K2&\"@^@\"");
}

void TTeeUusiForm::Hae(const QString& EsiTieto, TCustomForm* Caller) {
  FIndex = -1;
  FUusin = 0;
  TCursorScope odotus;
  TVuDerovuTalk* talk = SelkarTalk();
  if (!talk || !FKanta) return;
  FOsumat.clear();
  talk->HaeLinkCache(FKanta->Nimi(), QStringLiteral("K5"), EsiTieto, 0, 100, true, FOsumat, true, -1, QString());
  if (FOsumat.empty()) {
    FIndex = 0;
    return;
  }
  FKoulut.assign(FOsumat.size(), QByteArray());
  FKoulutHaettu.assign(FOsumat.size(), false);
  Lista->ClearLines();
  int32_t uusinNumero = FOsumat.front().Numero;
  for (size_t i = 0; i < FOsumat.size(); ++i) {
    const int32_t k = FOsumat[i].Numero;
    if (k >= uusinNumero) {
      uusinNumero = k;
      FUusin = k;
    }
    QString teksti = talk->GetWithParseri(FKanta->Nimi(), NaytettavaLauseke(), k, nullptr, 0);
    int sarake = 0;
    for (int p = teksti.indexOf(Merkki); p >= 0 && sarake < Lista->ColCount(); p = teksti.indexOf(Merkki)) {
      Lista->Add(static_cast<int32_t>(i), sarake++, teksti.left(p), clBlack);
      teksti.remove(0, p + Merkki.size() + 1);
    }
  }
  if (FUusin == 0) FUusin = uusinNumero;
  Lista->SortByColumn(Lista->Column(2));
  Lista->CountCaptionWidths(true);
  int32_t w = 2 * ScaleByDpi(Lista->ColCount()) + ScaleByDpi(1);
  for (int32_t c = 0; c < Lista->ColCount(); ++c) {
    for (size_t i = 0; i < FOsumat.size(); ++i) Lista->Column(c)->FitWidth(Lista->Get(static_cast<int32_t>(i), c), false);
    w += Lista->Column(c)->Width();
  }
  if (Caller) {
    if (w > 2 * (Caller->Width() / 3))
      w = 2 * (Caller->Width() / 3);
    else
      w = std::min(w, ScaleByDpi(600));
  }
  if (ClientWidth() < w) SetClientWidth(w);
  if (Caller) CenterForm(this, Caller);
  ShowModal();
}

int32_t TTeeUusiForm::ValittuKortti() const {
  const int32_t rivi = Lista->ItemIndex();
  if (rivi < 0) return 0;
  const int32_t i = Lista->GetRiviIndex(rivi);
  return i >= 0 && static_cast<size_t>(i) < FOsumat.size() ? FOsumat[static_cast<size_t>(i)].Numero : 0;
}

QByteArray TTeeUusiForm::Koulut(int32_t Kortti) {
  for (size_t i = 0; i < FOsumat.size(); ++i) {
    if (FOsumat[i].Numero != Kortti) continue;
    if (!FKoulutHaettu[i]) {
      TVuDerovuTalk* talk = SelkarTalk();
      if (talk && FKanta) FKoulut[i] = talk->GetField(FKanta->Nimi(), Kortti, FKanta->IndexKentta());
      FKoulutHaettu[i] = true;
    }
    return FKoulut[i];
  }
  return {};
}

void TTeeUusiForm::ListaClick(TObject*) {
  const int32_t kortti = ValittuKortti();
  TVuDerovuTalk* talk = SelkarTalk();
  TClientOikeudet* o = talk ? talk->Oikeudet() : nullptr;
  Kopioi->SetEnabled(kortti > 0 && o && FKanta && o->KannanOikeusSallittu(FKanta, 3));
  if (kortti <= 0 || !FKanta) {
    LisaaKoulu->SetEnabled(false);
    return;
  }
  bool sallittu = FCache->Get(FKanta->Nimi(), QStringLiteral("K171^N12"), kortti, 0) == QLatin1String("1");
  if (sallittu) {
    const TIntegerArray kortilla = TLinkMulti::ToArray(Koulut(kortti));
    sallittu = std::any_of(FUserKoulut.begin(), FUserKoulut.end(), [&](int32_t k) {
      return std::find(kortilla.begin(), kortilla.end(), k) == kortilla.end();
    });
  }
  LisaaKoulu->SetEnabled(sallittu);
}

bool TTeeUusiForm::Vahvista() {
  FIndex = ValittuKortti();
  if (FIndex <= 0) {
    FIndex = -1;
    return false;
  }
  if (FIndex == FUusin) return true;
  const int v = OptionRequest(
      LocText(9270, QStringLiteral("Valitsemasi opiskelija ei ole viimeisin opiskelijasta tallennettu rekisterikortti.")) +
          QStringLiteral("\r\n") + LocText(5285, QStringLiteral("Haluatko jatkaa?")),
      LocText(9271, QStringLiteral("Varmistus")), nullptr, 0, rqYesNo | rqNoDefault, false, IDI_QUESTION, this);
  if (v >= 0) return true;
  for (size_t i = 0; i < FOsumat.size(); ++i)
    if (FOsumat[i].Numero == FUusin) {
      const int32_t rivi = Lista->FindRiviIndex(static_cast<int32_t>(i));
      Lista->Lista()->SetItemIndex(rivi);
      if (rivi >= 0) Lista->Lista()->SetSelected(rivi, true);
    }
  ListaClick(Lista);
  FIndex = -1;
  return false;
}

void TTeeUusiForm::KopioiClick(TObject*) {
  if (!Vahvista()) return;
  if (FKanta && FKanta->Nimi().compare(QLatin1String("OppHenk"), Qt::CaseInsensitive) == 0)
    FKopioiSuoritukset = OptionRequest(LocText(9833, QStringLiteral("Kopioidaanko myös suoritukset")),
                                       LocText(7494, QStringLiteral("Valitse kopioitavat tiedot")), nullptr, 0, rqYesNo,
                                       false, IDI_QUESTION, this) >= 0;
  SetModalResult(mrOk);
}

void TTeeUusiForm::LisaaKouluClick(TObject*) {
  if (!Vahvista()) return;
  FLisaaVainKoulu = true;
  FOppKoulut = Koulut(FIndex);
  SetModalResult(mrOk);
}

void TTeeUusiForm::UusiClick(TObject*) {
  FIndex = 0;
  SetModalResult(mrOk);
}

void TTeeUusiForm::HylkaaClick(TObject*) {
  FIndex = -1;
  SetModalResult(mrCancel);
}
