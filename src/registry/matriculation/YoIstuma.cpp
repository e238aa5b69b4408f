#include "registry/matriculation/YoIstuma.h"

#include <algorithm>
#include <memory>

#include "Utils/Locale.h"
#include "controls/FormUtil.h"
#include "controls/LargeFonts.h"
#include "controls/OptionReq.h"
#include "controls/enhctrls.h"
#include "platform/Grids.h"
#include "platform/Interaction.h"
#include "platform/StdCtrls.h"
#include "platform/StringList.h"
#include "record/kanta.h"
#include "record/multiset.h"
#include "registry/cardeditor/henkedit.h"
#include "session/SkCliTalk.h"

namespace {

void PieniDialogi(TForm& F, int Leveys, int Korkeus) {
  F.SetBorderStyle(bsSingle);
  F.SetBorderIcons(TBorderIcons{biSystemMenu});
  F.Font()->SetName(QStringLiteral("Tahoma"));
  F.Font()->SetHeight(-11);
  F.SetClientSize(ScaleByDpi(Leveys), ScaleByDpi(Korkeus));
}

TLabel* Teksti(TForm& F, const QString& Nimi, int Top, int Korkeus) {
  auto* l = new TLabel(&F);
  l->SetName(Nimi);
  l->SetWordWrap(true);
  l->SetBounds(ScaleByDpi(12), ScaleByDpi(Top), F.ClientWidth() - ScaleByDpi(24), ScaleByDpi(Korkeus));
  l->SetParent(&F);
  return l;
}

TButton* SuljeNappi(TForm& F) {
  auto* b = new TButton(&F);
  b->SetName(QStringLiteral("Sulje"));
  b->SetCaption(LocText(10, QStringLiteral("Ok")));
  b->SetBounds(F.ClientWidth() - ScaleByDpi(101), F.ClientHeight() - ScaleByDpi(33), ScaleByDpi(89),
               ScaleByDpi(25));
  b->SetModalResult(mrOk);
  b->SetDefault(true);
  b->SetCancel(true);
  b->SetParent(&F);
  return b;
}

// The name list row's text of card Kortti; empty when it is not listed.
QString NimiListalla(THenkEditIsanta& Isanta, int32_t Kortti) {
  TNumListBox* l = Isanta.IsantaNimiLista();
  const int i = l ? l->FindIndex(Kortti) : -1;
  return i < 0 ? QString() : l->Items()->Strings(i);
}

}  // namespace

TYoIstumaForm::TYoIstumaForm(TComponent* AOwner, THenkEditIsanta& Isanta) : TForm(AOwner), FIsanta(Isanta) {
  PieniDialogi(*this, 360, 400);
  SetCaption(QStringLiteral("YO-istumajärjestys"));
  Otsikko = Teksti(*this, QStringLiteral("Otsikko"), 10, 16);
  Lista = new TListBox(this);
  Lista->SetName(QStringLiteral("Lista"));
  Lista->SetBounds(ScaleByDpi(12), ScaleByDpi(30), ClientWidth() - ScaleByDpi(24), ScaleByDpi(290));
  Lista->SetParent(this);
  Rajoitus = Teksti(*this, QStringLiteral("Rajoitus"), 326, 28);
  Rajoitus->SetCaption(QStringLiteral("Istumajärjestyksen tulostus ei ole käytettävissä tässä ohjelmassa."));
  Sulje = SuljeNappi(*this);
}

bool TYoIstumaForm::Init() {
  Lista->Items()->Clear();
  TNumListBox* l = FIsanta.IsantaNimiLista();
  const int n = l ? l->Count() : 0;
  for (int i = 0; i < n; ++i) Lista->Items()->Add(QStringLiteral("%1.  %2").arg(i + 1).arg(l->Items()->Strings(i)));
  Otsikko->SetCaption(QStringLiteral("Opiskelijoita %1").arg(n));
  return n > 0;
}

TPaikkaMuokkausForm::TPaikkaMuokkausForm(TComponent* AOwner, THenkEditIsanta& Isanta)
    : TForm(AOwner), FIsanta(Isanta) {
  PieniDialogi(*this, 380, 110);
  SetCaption(QStringLiteral("Yo-istumajärjestyksen paikat"));
  Tila = Teksti(*this, QStringLiteral("Tila"), 12, 16);
  Rajoitus = Teksti(*this, QStringLiteral("Rajoitus"), 34, 30);
  Rajoitus->SetCaption(QStringLiteral("Salin paikkoja ei voi muokata tässä ohjelmassa."));
  Sulje = SuljeNappi(*this);
}

void TPaikkaMuokkausForm::SetKortti(int32_t Kortti) {
  FKortti = Kortti;
  const QString nimi = NimiListalla(FIsanta, Kortti);
  Tila->SetCaption(QStringLiteral("Sali: %1").arg(nimi.isEmpty() ? QString::number(Kortti) : nimi));
}

TYtlForm* YtlForm = nullptr;

TYtlForm::TYtlForm(TComponent* AOwner, THenkEditIsanta& Isanta) : TForm(AOwner), FIsanta(Isanta) {
  PieniDialogi(*this, 480, 300);
  SetCaption(QStringLiteral("Ylioppilastutkinnon ilmoittautumistiedot"));
  Opiskelija = Teksti(*this, QStringLiteral("Opiskelija"), 10, 16);
  Ilmoittautumiset = new TStringGrid(this);
  Ilmoittautumiset->SetName(QStringLiteral("Ilmoittautumiset"));
  Ilmoittautumiset->SetBounds(ScaleByDpi(12), ScaleByDpi(30), ClientWidth() - ScaleByDpi(24), ScaleByDpi(190));
  Ilmoittautumiset->SetColCount(4);
  Ilmoittautumiset->SetRowCount(2);
  Ilmoittautumiset->SetFixedCols(0);
  Ilmoittautumiset->SetFixedRows(1);
  Ilmoittautumiset->SetDefaultRowHeight(ScaleByDpi(18));
  const int leveydet[] = {80, 180, 90, 80};
  const char* const otsikot[] = {"Kirjoitusaika", "Koe", "Erivapausmaksu", "Ei laskuteta"};
  for (int i = 0; i < 4; ++i) {
    Ilmoittautumiset->SetColWidths(i, ScaleByDpi(leveydet[i]));
    Ilmoittautumiset->SetCells(i, 0, QString::fromUtf8(otsikot[i]));
  }
  Ilmoittautumiset->SetParent(this);
  Rajoitus = Teksti(*this, QStringLiteral("Rajoitus"), 226, 30);
  Rajoitus->SetCaption(
      QStringLiteral("Ilmoittautumistietojen siirto Ylioppilastutkintolautakunnalle ei ole käytettävissä tässä ohjelmassa."));
  Sulje = SuljeNappi(*this);
}

bool TYtlForm::SetKortti(TKanta* Kanta, int32_t Kortti) {
  FKortti = Kortti;
  const QString nimi = NimiListalla(FIsanta, Kortti);
  Opiskelija->SetCaption(nimi.isEmpty() ? QString::number(Kortti) : nimi);
  Ilmoittautumiset->SetRowCount(2);
  for (int i = 0; i < 4; ++i) Ilmoittautumiset->SetCells(i, 1, QString());
  if (!Kanta || Kortti <= 0) return false;
  std::unique_ptr<TRekKortti> kortti = Kanta->RekKorttiCreate();
  if (!kortti->Read(Kortti)) return false;
  TMultiSetBase rivit({KirjoitusAikaKentta, AineKentta, ErivapausKentta, EiLaskutetaKentta},
                      {mstText, mstLink, mstDecimal, mstBoolean}, 1);
  rivit.GetFromKortti(kortti.get());
  // The subjects' names in one round trip.
  QStringList aineet;
  for (int32_t r = 1; r <= rivit.RowCount(); ++r) {
    rivit.SetCurrentRow(r);
    if (rivit.GetFieldLink(1) > 0) aineet << QString::number(rivit.GetFieldLink(1));
  }
  TPikaHakuOsumat nimet;
  if (TVuDerovuTalk* talk = SelkarTalk(); talk && !aineet.isEmpty())
    talk->HaeNumRivi(QStringLiteral("yoaine"), aineet.join(QLatin1Char(',')), QStringLiteral("K2&K3"), nimet, false);
  const auto aineenNimi = [&nimet](int32_t Aine) {
    for (const TPikaHakuOsuma& o : nimet)
      if (o.Numero == Aine) return o.Nimi;
    return Aine > 0 ? QString::number(Aine) : QString();
  };
  Ilmoittautumiset->SetRowCount(std::max(2, rivit.RowCount() + 1));
  for (int32_t r = 1; r <= rivit.RowCount(); ++r) {
    rivit.SetCurrentRow(r);
    const double maksu = rivit.GetFieldDecimal(2);
    Ilmoittautumiset->SetCells(0, r, rivit.GetFieldText(0));
    Ilmoittautumiset->SetCells(1, r, aineenNimi(rivit.GetFieldLink(1)));
    Ilmoittautumiset->SetCells(2, r, maksu == 0 ? QString() : QString::number(maksu, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(',')));
    Ilmoittautumiset->SetCells(3, r, rivit.GetFieldBoolean(3) ? LocText(70, QStringLiteral("Kyllä")) : QString());
  }
  return true;
}

bool NaytaYtlForm(TCustomForm* Ikkuna, THenkEditIsanta& Isanta, TKanta* Kanta, int32_t Kortti) {
  if (Kortti <= 0) {
    ShowIconMessage(LocText(107, QStringLiteral("Valitse kortti")),
                    QStringLiteral("Ylioppilastutkinnon ilmoittautumistiedot"), IDI_INFORMATION, Ikkuna);
    return false;
  }
  auto f = std::make_unique<TYtlForm>(Ikkuna, Isanta);
  f->SetKortti(Kanta, Kortti);
  CenterForm(f.get(), Ikkuna);
  struct TMuuttuja {
    ~TMuuttuja() { YtlForm = nullptr; }
  } muuttuja;
  YtlForm = f.get();
  return f->ShowModal() == mrOk;
}

bool NaytaYoIstuma(TCustomForm* Ikkuna, THenkEditIsanta& Isanta, const QString& Aakkostus) {
  auto f = std::make_unique<TYoIstumaForm>(Ikkuna, Isanta);
  f->OppAakkostus = Aakkostus;
  if (!f->Init()) {
    ShowIconMessage(QStringLiteral("Ikkunassa ei ole opiskelijoita."), f->Caption(), IDI_INFORMATION, Ikkuna);
    return false;
  }
  CenterForm(f.get(), Ikkuna);
  return f->ShowModal() == mrOk;
}

bool NaytaPaikkaMuokkaus(TCustomForm* Ikkuna, THenkEditIsanta& Isanta, int32_t Kortti) {
  auto f = std::make_unique<TPaikkaMuokkausForm>(Ikkuna, Isanta);
  f->SetKortti(Kortti);
  CenterForm(f.get(), Ikkuna);
  return f->ShowModal() == mrOk;
}
