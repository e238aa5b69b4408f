/*
 * Builds three small modal windows over a register window: a numbered list of its students that
 * can be printed, a notice about a room's seats, and a form that fetches a transfer file from the
 * server and saves it. Each is opened by a Nayta function, which creates the form, prepares it,
 * centres it and lets a unique_ptr destroy it once ShowModal returns. The first two read the
 * caller's name list through THenkEditIsanta, so that object must outlive the window. The third
 * works from the session instead: its constructor fills the term and the schools, and Muodosta
 * sends them and writes the answer to disk.
 */
#include "registry/matriculation/YoIstuma.h"

#include <QFile>
#include <QRegularExpression>
#include <algorithm>
#include <memory>

#include "Utils/Locale.h"
#include "Utils/utils.h"
#include "controls/FormUtil.h"
#include "controls/LargeFonts.h"
#include "controls/OptionReq.h"
#include "controls/enhctrls.h"
#include "platform/Dialogs.h"
#include "platform/Format.h"
#include "platform/Grids.h"
#include "platform/Interaction.h"
#include "platform/StdCtrls.h"
#include "platform/StringList.h"
#include "record/kanta.h"
#include "registry/cardeditor/henkedit.h"
#include "registry/matriculation/YoIstumaTuloste.h"
#include "session/CliTalk.h"
#include "session/SkCliTalk.h"
#include "session/clioikeudet.h"

namespace {

// Must run before a constructor places its controls, because their bounds are computed from the
// client size set here.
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

// Being both the default and the cancel button, it answers Enter as well as Esc, and either way
// the window closes with mrOk. The result therefore tells only that the window was closed, not
// that something was accepted.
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
  // A missing list and an unlisted card both give index -1 and so an empty text, which SetKortti
  // replaces with the card number.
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
  Sulje = SuljeNappi(*this);
  TulostaNappi = new TButton(this);
  TulostaNappi->SetName(QStringLiteral("TulostaNappi"));
  TulostaNappi->SetCaption(LocText(20, QStringLiteral("Tulosta")));
  // Placed from the left edge of Sulje, which must exist first. Unscaled, Sulje starts at 360 -
  // 101 = 259 and this button at 259 - 97 = 162; with a width of 89 it ends at 251, leaving a gap
  // of 8.
  TulostaNappi->SetBounds(Sulje->Left() - ScaleByDpi(97), Sulje->Top(), ScaleByDpi(89), ScaleByDpi(25));
  TulostaNappi->SetParent(this);
  TulostaNappi->OnClick = [this](TObject*) { Tulosta(); };
}

bool TYoIstumaForm::Tulosta() {
  std::vector<TYoIstuja> istujat;
  TNumListBox* l = FIsanta.IsantaNimiLista();
  // The rows are read again from the register window's list and not from Lista, because the card
  // numbers are needed too. The seat is the row index plus one, the same rule as in Init, so the
  // print agrees with the screen as long as the list has not changed in between.
  for (int i = 0; l && i < l->Count(); ++i) istujat.push_back({i + 1, l->GetNum(i), l->Items()->Strings(i)});
  // The term of the school's information, whose exams the list names.
  QString aika;
  TClientKannat* kannat = ClientKannat();
  TVuDerovuTalk* talk = SelkarTalk();
  TClientOikeudet* o = talk ? talk->Oikeudet() : nullptr;
  if (TKanta* kt = kannat ? kannat->FindRekByName(QStringLiteral("KoulunTiedot")) : nullptr) {
    std::unique_ptr<TRekKortti> k = kt->RekKorttiCreate();
    // School card 1 stands in when the user has no school of their own. If the card can't be read,
    // aika stays empty and the printing goes on with an empty term.
    if (k->Read(o && o->KouluIdx() > 0 ? o->KouluIdx() : 1)) aika = RawToStr(k->Get(209)).trimmed();
  }
  return TulostaYoNimiLista(this, istujat, aika);
}

bool TYoIstumaForm::Init() {
  // Clearing first lets Init run again without doubling the rows.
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
  // A room that is not on the name list is shown by its number.
  Tila->SetCaption(QStringLiteral("Sali: %1").arg(nimi.isEmpty() ? QString::number(Kortti) : nimi));
}

TYtlForm* YtlForm = nullptr;

TYtlForm::TYtlForm(TComponent* AOwner, THenkEditIsanta& Isanta) : TForm(AOwner), FIsanta(Isanta) {
  PieniDialogi(*this, 380, 150);
  SetCaption(QStringLiteral("Ylioppilastutkinnon ilmoittautumistiedot"));
  // Unscaled, a field starts at 130 and is 380 - 142 = 238 wide, so it ends at 368 and leaves the
  // same margin of 12 on the right as the headings have on the left.
  const auto rivi = [this](TWinControl* C, const char* Nimi, int Top) {
    C->SetName(QString::fromLatin1(Nimi));
    C->SetBounds(ScaleByDpi(130), ScaleByDpi(Top), ClientWidth() - ScaleByDpi(142), ScaleByDpi(21));
    C->SetParent(this);
  };
  const auto otsikko = [this](const QString& Teksti, int Top) {
    auto* l = new TLabel(this);
    l->SetCaption(Teksti);
    // The heading sits 3 lower than its field so that a text 16 high is roughly centred on a
    // control 21 high.
    l->SetBounds(ScaleByDpi(12), ScaleByDpi(Top + 3), ScaleByDpi(114), ScaleByDpi(16));
    l->SetParent(this);
    return l;
  };
  KirjoitusaikaOtsikko = otsikko(LocText(4352, QStringLiteral("YTL kirjoitusaika")), 12);
  Kirjoitusaika = new TEdit(this);
  rivi(Kirjoitusaika, "Kirjoitusaika", 12);
  KouluOtsikko = otsikko(LocText(5702, QStringLiteral("Koulu:")), 40);
  Koulu = new TComboBox(this);
  Koulu->SetStyle(csDropDownList);
  rivi(Koulu, "Koulu", 40);
  Numeroi = new TCheckBox(this);
  Numeroi->SetCaption(QStringLiteral("Numeroi kokelaat"));
  rivi(Numeroi, "Numeroi", 70);

  Tallenna = new TButton(this);
  Tallenna->SetName(QStringLiteral("Tallenna"));
  Tallenna->SetCaption(LocText(5208, QStringLiteral("Tallenna tiedostoksi...")));
  Tallenna->SetBounds(ClientWidth() - ScaleByDpi(262), ClientHeight() - ScaleByDpi(33), ScaleByDpi(150),
                      ScaleByDpi(25));
  Tallenna->SetDefault(true);
  Tallenna->SetParent(this);
  // The button has no modal result of its own: the window closes only when Muodosta has saved the
  // file, and after a failure or a cancelled save the choices are still there to try again.
  Tallenna->OnClick = [this](TObject*) {
    if (Muodosta()) SetModalResult(mrOk);
  };
  Peruuta = new TButton(this);
  Peruuta->SetName(QStringLiteral("Peruuta"));
  Peruuta->SetCaption(LocText(2, QStringLiteral("Peruuta")));
  Peruuta->SetBounds(ClientWidth() - ScaleByDpi(101), ClientHeight() - ScaleByDpi(33), ScaleByDpi(89), ScaleByDpi(25));
  Peruuta->SetCancel(true);
  Peruuta->SetModalResult(mrCancel);
  Peruuta->SetParent(this);

  // The term the school's information gives, and the user's schools with
  // the user's own chosen.
  TVuDerovuTalk* talk = SelkarTalk();
  TClientOikeudet* o = talk ? talk->Oikeudet() : nullptr;
  const int32_t oma = o && o->KouluIdx() > 0 ? o->KouluIdx() : 1;
  TClientKannat* kannat = ClientKannat();
  if (TKanta* kt = kannat ? kannat->FindRekByName(QStringLiteral("KoulunTiedot")) : nullptr) {
    std::unique_ptr<TRekKortti> k = kt->RekKorttiCreate();
    if (k->Read(oma)) Kirjoitusaika->SetText(RawToStr(k->Get(209)).trimmed());
  }
  if (talk) {
    const int32_t yhteiso = o ? o->YhteisoIdx() : 0;
    // The widest scope the user's rights give is searched: the community if there is one, else the
    // user's school, else every card numbered above 0.
    const QString haku = yhteiso >= 1 ? QStringLiteral("K500^V1=") + QString::number(yhteiso)
                         : o && o->KouluIdx() > 0 ? QStringLiteral("V1=") + QString::number(o->KouluIdx())
                                                  : QStringLiteral("V1>0");
    TPikaHakuOsumat koulut;
    talk->HaeHaku(QStringLiteral("KoulunTiedot"), haku, QStringLiteral("K2"), koulut);
    // The user's own school at least.
    if (koulut.empty()) talk->HaeHaku(QStringLiteral("KoulunTiedot"), QStringLiteral("V1=%1").arg(oma), QStringLiteral("K2"), koulut);
    for (const TPikaHakuOsuma& h : koulut) {
      // FKoulut and the box's items grow together, one entry each, because KouluNumero uses the
      // box's index to look up FKoulut. Sorting or filtering one of them alone would send the
      // wrong school.
      FKoulut.push_back(h.Numero);
      Koulu->Items()->Add(h.Nimi.trimmed().isEmpty() ? QString::number(h.Numero) : h.Nimi);
    }
  }
  const auto it = std::find(FKoulut.begin(), FKoulut.end(), oma);
  // With schools 4, 7 and 9 and own school 7 the index is 1. If the own school is not among them
  // the first is chosen, and an empty list gets -1, which KouluNumero turns into 0.
  Koulu->SetItemIndex(it != FKoulut.end() ? static_cast<int>(it - FKoulut.begin()) : FKoulut.empty() ? -1 : 0);
}

int32_t TYtlForm::KouluNumero() const {
  const int i = Koulu->ItemIndex();
  return i >= 0 && i < static_cast<int>(FKoulut.size()) ? FKoulut[static_cast<size_t>(i)] : 0;
}

bool TYtlForm::Muodosta() {
  const QString otsikko = Caption();
  const QString aika = Kirjoitusaika->Text().trimmed();
  TVuDerovuTalk* talk = SelkarTalk();
  // The term and the session are checked before the request, so neither fault costs a call to the
  // server.
  if (aika.isEmpty()) {
    ShowIconMessage(LocText(4273, QStringLiteral("Kirjoitusaika puuttuu.")), otsikko, IDI_WARNING, this);
    return false;
  }
  if (!talk) {
    ShowIconMessage(LocText(10990, QStringLiteral("Ei yhteyttä Selkariin")), otsikko, IDI_WARNING, this);
    return false;
  }
  QByteArray tiedosto;
  {
    // The wait cursor lasts only for this block and is gone before a message or the save dialog
    // appears.
    TCursorScope odotus;
    tiedosto = talk->TeeYtlSiirto(aika, KouluNumero(), Numeroi->Checked());
  }
  // The server's failure answers: the literal error texts.
  const bool virhe = tiedosto == "error" || tiedosto == "ERROR" || tiedosto.startsWith("#ERROR");
  // An empty answer means there was nothing to transfer and gets its own message; an error answer
  // is shown in the server's own words.
  if (tiedosto.isEmpty() || virhe) {
    ShowIconMessage(tiedosto.isEmpty() ? LocText(4467, QStringLiteral("Ei siirrettävää")) : RawToStr(tiedosto),
                    LocText(7073, QStringLiteral("Tiedonsiirrossa virheitä")), IDI_ERROR, this);
    return false;
  }
  TSaveDialog d(this);
  d.SetTitle(LocText(5208, QStringLiteral("Tallenna tiedostoksi...")));
  d.SetDefaultExt(QStringLiteral("json"));
  d.SetFilter(QStringLiteral("JSON (*.json)|*.json"));
  d.SetOptions({ofOverwritePrompt});
  QString nimi = QStringLiteral("ytl_%1_%2.json").arg(aika).arg(KouluNumero());
  // Takes out the characters Windows forbids in file names, and white space, since the term is
  // free text. Term "K 1/2" and school 7 give "ytl_K12_7.json".
  nimi.remove(QRegularExpression(QStringLiteral("[\\\\/:*?\"<>|\\s]")));
  d.SetFileName(nimi);
  // Cancelling here discards the fetched file without a message; another press of Tallenna asks
  // the server again.
  if (!d.Execute()) return false;
  // Opening, the number of bytes written and the flush are all checked before success is reported,
  // because a full disk may show only when the buffer is flushed.
  QFile f(d.FileName());
  // The file as the server made it, byte for byte.
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(tiedosto) != tiedosto.size() || !f.flush()) {
    ShowIconMessage(Format(LocText(8776, QStringLiteral("Tiedoston %s kirjoitus epäonnistui")), {d.FileName()}),
                    LocText(2605, QStringLiteral("Virhe tallennuksessa!")), IDI_ERROR, this);
    return false;
  }
  // The window closes on a saved file: the user is told where it went.
  ShowIconMessage(Format(LocText(4370, QStringLiteral("Tiedot on tallennettu tiedostoon %s")), {d.FileName()}),
                  otsikko, IDI_INFORMATION, this);
  return true;
}

bool NaytaYtlForm(TCustomForm* Ikkuna, THenkEditIsanta& Isanta) {
  auto f = std::make_unique<TYtlForm>(Ikkuna, Isanta);
  CenterForm(f.get(), Ikkuna);
  // The destructor resets YtlForm on every way out, an exception included. Being declared after f,
  // muuttuja is destroyed first, so the global never points to a form already deleted.
  struct TMuuttuja {
    ~TMuuttuja() { YtlForm = nullptr; }
  } muuttuja;
  YtlForm = f.get();
  return f->ShowModal() == mrOk;
}

bool NaytaYoIstuma(TCustomForm* Ikkuna, THenkEditIsanta& Isanta, const QString& Aakkostus) {
  auto f = std::make_unique<TYoIstumaForm>(Ikkuna, Isanta);
  f->OppAakkostus = Aakkostus;
  // Init must come before ShowModal: it fills the list and tells whether there is anything to
  // show.
  if (!f->Init()) {
    ShowIconMessage(QStringLiteral("Ikkunassa ei ole opiskelijoita."), f->Caption(), IDI_INFORMATION, Ikkuna);
    return false;
  }
  CenterForm(f.get(), Ikkuna);
  return f->ShowModal() == mrOk;
}

bool NaytaPaikkaMuokkaus(TCustomForm* Ikkuna, THenkEditIsanta& Isanta, int32_t Kortti) {
  auto f = std::make_unique<TPaikkaMuokkausForm>(Ikkuna, Isanta);
  // The card is set before the window is shown, since the constructor leaves the caption of Tila
  // empty.
  f->SetKortti(Kortti);
  CenterForm(f.get(), Ikkuna);
  return f->ShowModal() == mrOk;
}
