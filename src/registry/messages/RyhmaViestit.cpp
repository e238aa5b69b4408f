/*
 * Builds the window where a group message is written and turns it into requests to the server. An
 * opener creates the form, hands it the register and the chosen cards and runs it modally; the
 * send button calls Laheta, which checks the input, asks for the addresses of all cards at once
 * and then sends card by card. The message type given at construction decides which controls
 * exist, which fields are offered and how addresses are checked. The field combo and FKentat must
 * keep the same order, as the position in one is used as the index in the other.
 */
#include "registry/messages/RyhmaViestit.h"

#include <QRegularExpression>
#include <cmath>
#include <QStringList>
#include <algorithm>

#include "Utils/Locale.h"
#include "controls/FormUtil.h"
#include "controls/LargeFonts.h"
#include "controls/OptionReq.h"
#include "platform/ComCtrls.h"
#include "platform/DateTime.h"
#include "platform/Dialogs.h"
#include "platform/Exceptions.h"
#include "platform/Interaction.h"
#include "platform/StdCtrls.h"
#include "platform/StringList.h"
#include "print/TulostusSMTP.h"
#include "record/kanta.h"
#include "record/kenttamaar.h"
#include "record/kentat.h"
#include "registry/cardeditor/henkedit.h"
#include "session/CliTalk.h"
#include "session/SkCliTalk.h"
#include "session/clioikeudet.h"

namespace {

QString ViestiOtsikko(TMessageType Tyyppi) {
  return Tyyppi == mtSMS ? QStringLiteral("Tekstiviestien lähettäminen") : QStringLiteral("Sähköpostin lähettäminen");
}

// The label sits 3 units below Top so that its text lines up with the text inside the field of the
// same row.
TLabel* ViestiNimio(TForm& F, const QString& Teksti, int Top) {
  auto* l = new TLabel(&F);
  l->SetCaption(Teksti);
  l->SetBounds(ScaleByDpi(12), ScaleByDpi(Top + 3), ScaleByDpi(110), ScaleByDpi(16));
  l->SetParent(&F);
  return l;
}

// The control spans from 124 to 12 units short of the right edge: a width of 480 gives 480 - 136 =
// 344. The client size must therefore be set before the first call.
template <class T>
T* ViestiKentta(TForm& F, const char* Nimi, int Top, int Korkeus = 21) {
  auto* c = new T(&F);
  c->SetName(QString::fromLatin1(Nimi));
  c->SetBounds(ScaleByDpi(124), ScaleByDpi(Top), F.ClientWidth() - ScaleByDpi(136), ScaleByDpi(Korkeus));
  c->SetParent(&F);
  return c;
}

}  // namespace

// Separators go before the plus sign is looked for, so a start such as "(+358)" passes too. "+358
// (0)12-345" becomes "358012345", 9 digits, and is accepted; a second plus sign stays in and fails
// the digit test.
bool PuhelinnumeroKelpaa(const QString& Numero) {
  QString s = Numero.trimmed();
  s.remove(QRegularExpression(QStringLiteral("[\\s\\-()]")));
  if (s.startsWith(QLatin1Char('+'))) s.remove(0, 1);
  if (s.size() < 6 || s.size() > 15) return false;
  // Compared with '0' to '9' because QChar::isDigit would also let through the digits of other
  // scripts.
  return std::all_of(s.begin(), s.end(), [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
}

// y is the top of the next row in unscaled units and is scaled where it is used. The time row
// lands at 312 in an e-mail window and at 256 in a text message window, so another row of 28 also
// needs a larger client height, or it runs into the buttons at the bottom.
TViestiForm::TViestiForm(TComponent* AOwner, TMessageType Tyyppi)
    : TForm(AOwner), FTyyppi(Tyyppi), FLoki(std::make_unique<TSMTPLahetysLog>()) {
  const bool email = Tyyppi != mtSMS;
  SetBorderStyle(bsSingle);
  SetBorderIcons(TBorderIcons{biSystemMenu});
  Font()->SetName(QStringLiteral("Tahoma"));
  Font()->SetHeight(-11);
  SetClientSize(ScaleByDpi(480), ScaleByDpi(email ? 388 : 330));
  SetCaption(ViestiOtsikko(Tyyppi));
  FLoki->SetTekstiviestit(!email);

  int y = 12;
  ViestiNimio(*this, LocText(2700, QStringLiteral("Haetaan kentästä")), y);
  KenttaCombo = ViestiKentta<TComboBox>(*this, "KenttaCombo", y);
  KenttaCombo->SetStyle(csDropDownList);
  y += 28;
  ViestiNimio(*this, LocText(4240, QStringLiteral("Vastaanottaja")), y);
  KorttiLkm = ViestiKentta<TLabel>(*this, "KorttiLkm", y + 3, 16);
  y += 28;
  // For a text message the sender and subject pointers stay null, which is why Laheta tests them
  // before use.
  if (email) {
    ViestiNimio(*this, LocText(217, QStringLiteral("Lähettäjä")), y);
    LahettajaEdit = ViestiKentta<TEdit>(*this, "LahettajaEdit", y);
    y += 28;
    ViestiNimio(*this, LocText(50, QStringLiteral("Otsikko")), y);
    OtsikkoEdit = ViestiKentta<TEdit>(*this, "OtsikkoEdit", y);
    y += 28;
  }
  ViestiNimio(*this, LocText(4228, QStringLiteral("Viesti")), y);
  ViestiMemo = ViestiKentta<TMemo>(*this, "ViestiMemo", y, email ? 120 : 180);
  y += email ? 128 : 188;
  if (email) {
    // The files go with every message; the list keeps their paths.
    ViestiNimio(*this, LocText(4215, QStringLiteral("Liitteet")), y);
    LiiteLista = ViestiKentta<TListBox>(*this, "LiiteLista", y, 52);
    // Leaves room for the two buttons: the list ends at 372 and they begin at 380 of the 480
    // units.
    LiiteLista->SetWidth(LiiteLista->Width() - ScaleByDpi(96));
    LiiteLista->SetMultiSelect(true);
    // y is captured by value, so both buttons are placed from the top of this row whatever happens
    // to y later.
    const auto liiteNappi = [this, y](const char* Nimi, const QString& Teksti, int Alas) {
      auto* b = new TButton(this);
      b->SetName(QString::fromLatin1(Nimi));
      b->SetCaption(Teksti);
      b->SetBounds(ClientWidth() - ScaleByDpi(100), ScaleByDpi(y + Alas), ScaleByDpi(88), ScaleByDpi(23));
      b->SetParent(this);
      return b;
    };
    LisaaLiiteNappi = liiteNappi("LisaaLiiteNappi", LocText(25, QStringLiteral("Lisää")), 0);
    LisaaLiiteNappi->OnClick = [this](TObject*) {
      TOpenDialog d(this);
      d.SetTitle(LocText(4215, QStringLiteral("Liitteet")));
      d.SetOptions({ofAllowMultiSelect, ofFileMustExist});
      // An empty Files() falls back to the single FileName(); a blank name is dropped in
      // LisaaLiitteet.
      if (d.Execute()) LisaaLiitteet(d.Files().isEmpty() ? QStringList{d.FileName()} : d.Files());
    };
    PoistaLiiteNappi = liiteNappi("PoistaLiiteNappi", LocText(3, QStringLiteral("Poista")), 28);
    PoistaLiiteNappi->OnClick = [this](TObject*) {
      // Runs from the end because a deletion moves the later items down by one.
      for (int i = LiiteLista->Count() - 1; i >= 0; --i)
        if (LiiteLista->Selected(i)) LiiteLista->Items()->Delete(i);
    };
    y += 60;
  }
  // A later sending time: the server's queue keeps the messages until then.
  AjastusChk = new TCheckBox(this);
  AjastusChk->SetName(QStringLiteral("AjastusChk"));
  AjastusChk->SetCaption(LocText(5656, QStringLiteral("Lähetysaika")));
  AjastusChk->SetBounds(ScaleByDpi(12), ScaleByDpi(y + 2), ScaleByDpi(110), ScaleByDpi(17));
  AjastusChk->SetParent(this);
  AikaEdit = new TDateTimePicker(this);
  AikaEdit->SetName(QStringLiteral("AikaEdit"));
  AikaEdit->SetFormat(QStringLiteral("dd.MM.yyyy HH:mm"));
  AikaEdit->SetBounds(ScaleByDpi(124), ScaleByDpi(y), ScaleByDpi(140), ScaleByDpi(21));
  // The next full hour to start from.
  AikaEdit->SetDateTime(std::ceil(Now() * 24.0) / 24.0);
  // Disabled to match the unticked box; Lahetysaika ignores the picker until the box is ticked.
  AikaEdit->SetEnabled(false);
  AikaEdit->SetParent(this);
  AjastusChk->OnClick = [this](TObject*) { AikaEdit->SetEnabled(AjastusChk->Checked()); };

  const auto nappi = [this](const char* Nimi, const QString& Teksti, int Oikealta) {
    auto* b = new TButton(this);
    b->SetName(QString::fromLatin1(Nimi));
    b->SetCaption(Teksti);
    b->SetBounds(ClientWidth() - ScaleByDpi(Oikealta), ClientHeight() - ScaleByDpi(33), ScaleByDpi(89),
                 ScaleByDpi(25));
    b->SetParent(this);
    return b;
  };
  LahetaNappi = nappi("LahetaNappi", LocText(4238, QStringLiteral("Lähetä")), 196);
  LahetaNappi->SetDefault(true);
  // When Laheta refuses, the window stays open with its contents, so the user can correct them and
  // try again.
  LahetaNappi->OnClick = [this](TObject*) {
    if (Laheta()) SetModalResult(mrOk);
  };
  PeruNappi = nappi("PeruNappi", LocText(2, QStringLiteral("Peruuta")), 101);
  PeruNappi->SetModalResult(mrCancel);
  PeruNappi->SetCancel(true);
  if (LahettajaEdit) LahettajaEdit->SetText(SMTPLahettajaTeksti());
}

TViestiForm::~TViestiForm() = default;

// Without the list, as in a text message window, the loop does not start and the result is empty.
QStringList TViestiForm::Liitteet() const {
  QStringList l;
  for (int i = 0; LiiteLista && i < LiiteLista->Count(); ++i) l << LiiteLista->Items()->Strings(i);
  return l;
}

// Liitteet() is read again on each round, so a path given twice in the same call is added once.
// Paths are compared as exact text, letter case included.
void TViestiForm::LisaaLiitteet(const QStringList& Tiedostot) {
  if (!LiiteLista) return;
  for (const QString& t : Tiedostot)
    if (!t.isEmpty() && !Liitteet().contains(t)) LiiteLista->Items()->Add(t);
}

// The present moment is also used when the picker holds no positive date. The clock is read on
// each call, so two calls may give different times.
TDateTime TViestiForm::Lahetysaika() const {
  return AjastusChk && AjastusChk->Checked() && AikaEdit->DateTime() > 0 ? AikaEdit->DateTime() : Now();
}

bool TViestiForm::Kelpaa(const TKenttaMaaritys* M) const { return FTyyppi == mtSMS ? M->IsGSM() : M->IsEmail(); }

// The register's own fields of the kind first, then those behind its
// single links (one step).
void TViestiForm::LisaaKentat(TKanta* Kanta, const QString& Etuliite, const QString& Polku, bool Linkit) {
  // An own field number 33 gets the expression "K33"; field 5 of the register behind link field 8
  // gets "K8^K5", with the link's name in front of its own in the list.
  TKenttaList* l = SMTPKannanKentat(Kanta);
  for (int i = 0; l && i < l->Count(); ++i) {
    TKenttaMaaritys* m = l->Maaritys(i);
    if (m->Tyyppi() != -1 && Kelpaa(m))
      FKentat.push_back({Etuliite + m->Nimi(), Polku + QStringLiteral("K%1").arg(m->Numero())});
  }
  // A second pass, so that own fields come before linked ones and SetKanta preselects an own field
  // when there is one. The call below passes false for Linkit, which ends the recursion after one
  // step even when two registers link to each other.
  for (int i = 0; Linkit && l && i < l->Count(); ++i) {
    TKenttaMaaritys* m = l->Maaritys(i);
    if (m->Tyyppi() == -1 && m->LinkKantaOsoite())
      LisaaKentat(m->LinkKantaOsoite(), m->Nimi() + QStringLiteral(" -> "),
                  QStringLiteral("K%1^").arg(m->Numero()), false);
  }
}

// Can be called again, as the old choices are dropped first. With no register or no suitable field
// the index is -1, which Laheta reports as a missing field.
void TViestiForm::SetKanta(TKanta* Value) {
  FKanta = Value;
  FKentat.clear();
  if (FKanta) LisaaKentat(FKanta, QString(), QString(), true);
  KenttaCombo->Items()->Clear();
  for (const TKenttaValinta& k : FKentat) KenttaCombo->Items()->Add(k.Teksti);
  KenttaCombo->SetItemIndex(FKentat.empty() ? -1 : 0);
}

void TViestiForm::SetValitutKortit(const TIntegerArray& Kortit) {
  FValitut = Kortit;
  KorttiLkm->SetCaption(QStringLiteral("Valittuja kortteja: %1").arg(FValitut.size()));
}

// The first thing missing is put in puute, and while it is set nothing is uploaded or sent. After
// the checks the run goes on to its end or to the first exception, and both return true: the
// result tells that the run was made, not that the server accepted each message.
bool TViestiForm::Laheta() {
  const QString otsikko = Caption();
  const int i = KenttaCombo->ItemIndex();
  const QString viesti = ViestiMemo->Text().trimmed();
  QString puute;
  if (FValitut.empty())
    puute = LocText(107, QStringLiteral("Valitse kortti"));
  else if (i < 0 || i >= static_cast<int>(FKentat.size()))
    puute = FTyyppi == mtSMS ? QStringLiteral("Rekisterissä ei ole puhelinnumerokenttää.")
                             : QStringLiteral("Rekisterissä ei ole sähköpostiosoitekenttää.");
  else if (viesti.isEmpty())
    puute = QStringLiteral("Viesti puuttuu.");
  TSMTPLahettaja vastaanottajat;
  if (LahettajaEdit) vastaanottajat.SetLahettaja(LahettajaEdit->Text());
  // Without the sender's address a reply could go nowhere: the server is
  // not given such a message.
  if (puute.isEmpty() && LahettajaEdit && !SMTPOsoiteKelpaa(vastaanottajat.LahettajaOsoite)) {
    puute = vastaanottajat.LahettajaOsoite.isEmpty()
                ? LocText(0, QStringLiteral("Lähettäjän sähköpostiosoite puuttuu."))
                : LocText(0, QStringLiteral("Lähettäjän sähköpostiosoite ei kelpaa."));
    LahettajaEdit->SetFocus();
  }
  TVuDerovuTalk* talk = SelkarTalk();
  // Tested last, so it is reported only when the input itself is in order. Past the return below,
  // talk and FKanta are not null.
  if (puute.isEmpty() && (!talk || !FKanta)) puute = QStringLiteral("Ei yhteyttä Selkariin.");
  if (!puute.isEmpty()) {
    ShowIconMessage(puute, otsikko, IDI_WARNING, this);
    return false;
  }
  FLoki->Clear();
  FLoki->SetKanta(FKanta);
  const int32_t koulu = talk->Oikeudet() ? talk->Oikeudet()->KouluIdx() : 0;
  const QStringList liitteet = Liitteet();
  // Read once before the loop so that all messages of the run carry the same time, however long
  // the uploads take.
  const TDateTime aika = Lahetysaika();
  const auto laheta = [&](const QString& Vastaanottaja, int32_t Kortti) {
    // Each message carries its own copies of the files, as a printout's
    // mail does. A file that cannot be uploaded ends the sending: the
    // rest would go without it.
    QStringList palvelimella;
    // With 3 cards and 2 files this makes 6 uploads. They come before the request, so a failed
    // file leaves the recipient without a message instead of with an incomplete one.
    for (const QString& liite : liitteet) {
      const QString nimi = SMTPLiitaTiedosto(liite);
      if (nimi.isEmpty())
        throw Exception(LocText(7033, QStringLiteral("Liitetiedoston (%s) liittäminen ei onnistunut!!"))
                            .replace(QStringLiteral("%s"), liite));
      palvelimella << nimi;
    }
    TSendMessageRequest req(koulu, FTyyppi, Vastaanottaja, true);
    TMessageProps* p = req.Props();
    p->SendDateTime = aika;
    if (!palvelimella.isEmpty()) p->Attachments = SMTPLiitteet(palvelimella);
    p->Subject = OtsikkoEdit ? OtsikkoEdit->Text().trimmed() : QString();
    // The body goes as typed; the trimmed copy serves the emptiness check alone.
    p->Body = ViestiMemo->Text();
    if (LahettajaEdit) {
      p->Sender->Name = vastaanottajat.LahettajaNimi;
      p->Sender->EmailAddress = vastaanottajat.LahettajaOsoite;
    }
    p->LangId = GlobalLocale() ? GlobalLocale()->LangId() : 1;
    talk->Request(&req);
    // Reached when the request has returned, accepted or refused. If it throws, the handler at the
    // end of the run logs the error instead.
    FLoki->AddTulos(req.Success(), req.ErrorCode(), Kortti);
  };
  QString virhe;
  try {
    TCursorScope odotus;
    // The card numbers go out as one list such as "12,15,20". The answer is put in
    // VastaanottajaLista of the same object that the loop then asks for the recipients of one card
    // at a time.
    QStringList numerot;
    for (int32_t k : FValitut) numerot << QString::number(k);
    talk->HaeNumRivi(FKanta->Nimi(), numerot.join(QLatin1Char(',')), FKentat[static_cast<size_t>(i)].Lauseke,
                     vastaanottajat.VastaanottajaLista, false);
    for (int32_t kortti : FValitut) {
      TSMTPVastaanottajaTiedotArray t = vastaanottajat.GetVastaanottajaTiedot(kortti, FTyyppi);
      QStringList osoitteet;
      // Email holds the phone number when the type is mtSMS.
      for (const auto& v : t) osoitteet << v->Email;
      // Trimming comes first so that entries of mere blanks become empty and are removed by the
      // next step.
      for (QString& o : osoitteet) o = o.trimmed();
      osoitteet.removeAll(QString());
      if (!FLoki->KarsiOsoitteet(osoitteet, kortti, FTyyppi == mtSMS ? PuhelinnumeroKelpaa : SMTPOsoiteKelpaa))
        continue;
      // One e-mail per card to all its addresses; a text message per number.
      if (FTyyppi == mtSMS)
        for (const QString& n : osoitteet) laheta(n, kortti);
      else
        laheta(osoitteet.join(QLatin1Char(',')), kortti);
    }
  } catch (const Exception& e) {
    // The connection failed or a file could not be uploaded: what was sent
    // stays counted; the rest is not sent.
    FLoki->Add(ltError, 0);
    virhe = e.Message();
  }
  // Shown here and not in the handler; the wait cursor's scope ended with the try block. The
  // summary follows even after an error, because some messages may already have gone.
  if (!virhe.isEmpty()) ShowIconMessage(virhe, otsikko, IDI_ERROR, this);
  FLoki->ShowRaport();
  return true;
}

// The form lives for this call alone. The register and the cards are set before ShowModal because
// Laheta refuses to send without them.
bool TRyhmaEmail::ShowForm(TCustomForm* Owner) {
  auto f = std::make_unique<TViestiForm>(Owner, mtSMTP);
  f->RekRuutu = RekRuutu;
  f->SetKanta(Kanta);
  f->SetValitutKortit(Valitut);
  if (Owner) CenterForm(f.get(), Owner);
  return f->ShowModal() == mrOk;
}

TSmsForm::TSmsForm(TComponent* AOwner) : TViestiForm(AOwner, mtSMS) {}

bool LahetaRyhmaEmail(TCustomForm* Ikkuna, THenkEditIsanta& Isanta, TKanta* Kanta, const TIntegerArray& Valitut) {
  TRyhmaEmail e;
  e.Kanta = Kanta;
  e.RekRuutu = &Isanta;
  e.Valitut = Valitut;
  return e.ShowForm(Ikkuna);
}

// Prepares the window in the same steps as TRyhmaEmail::ShowForm, so a change in that preparation
// concerns both places.
bool LahetaTekstiviestit(TCustomForm* Ikkuna, THenkEditIsanta& Isanta, TKanta* Kanta, const TIntegerArray& Valitut) {
  auto f = std::make_unique<TSmsForm>(Ikkuna);
  f->RekRuutu = &Isanta;
  f->SetKanta(Kanta);
  f->SetValitutKortit(Valitut);
  if (Ikkuna) CenterForm(f.get(), Ikkuna);
  return f->ShowModal() == mrOk;
}
