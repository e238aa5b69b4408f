/*
 * Runs a register window through a controller and a form that point at each other. Luo builds the
 * window, restores the user's settings and sort order, and only then runs the first search or
 * opens what the caller asked for. After that SetIndex moves the controller, the card editor and
 * the notices from card to card, while FLukittuKortti remembers the card locked on the server. The
 * destructor writes the settings and frees that lock while the form is still there. Several
 * methods do nothing or give a fixed answer, which is the behaviour of a register without special
 * needs.
 */
#include "registry/register/RekRuutu.h"

#include <QStringList>

#include "Utils/DesktopServices.h"
#include "Utils/Locale.h"
#include "Utils/SafeStringList.h"
#include "Utils/versiotieto.h"
#include "config/ClientIni.h"
#include "controls/Ilmoita.h"
#include "controls/LargeFonts.h"
#include "controls/enhctrls.h"
#include "platform/ExtCtrls.h"
#include "platform/Graphics.h"
#include "platform/Interaction.h"
#include "platform/Menus.h"
#include "platform/StdCtrls.h"
#include "record/SelkarKentat.h"
#include "record/hakuosumat.h"
#include "record/kanta.h"
#include "record/kortti.h"
#include "record/multi.h"
#include "registry/grades/ArvKirjaSiirtoFrm.h"
#include "registry/invoicing/LaskuFrm.h"
#include "registry/register/MiniRekNakymat.h"
#include "registry/register/RekRuutuPalvelut.h"
#include "registry/search/hakuform.h"
#include "session/ConnectionVariables.h"
#include "session/SkCliTalk.h"
#include "session/clioikeudet.h"
#include "session/muutos.h"

namespace {

// The user's rights, or nil without a registry session.
TClientOikeudet* RekOikeudet() {
  TVuDerovuTalk* talk = SelkarTalk();
  return talk ? talk->Oikeudet() : nullptr;
}

// A missing session, missing rights or an unknown register all count as no right.
bool RekKantaOikeus(TKanta* Kanta, int32_t Oikeus) {
  TClientOikeudet* o = RekOikeudet();
  return o && Kanta && o->KannanOikeusSallittu(Kanta, Oikeus);
}

// The first three numbers of the program version ("4.65.2").
QString RekLyhytVersio() {
  // Shorter versions pass unchanged, so "4.65" stays "4.65".
  QStringList osat = TVersiotieto::ProgramVersion().split(QLatin1Char('.'));
  while (osat.size() > 3) osat.removeLast();
  return osat.join(QLatin1Char('.'));
}

// The list width the settings hold: 225 pixels scaled when none, never more
// than half the window.
int RekListanLeveys(const QByteArray& Asetus, int IkkunanLeveys) {
  bool ok = false;
  int w = QString::fromLatin1(Asetus).toInt(&ok);
  // The default is capped as well. A stored 300 in a window 500 wide gives 250, and unreadable
  // text, zero and negative values fall back to the default.
  if (!ok || w <= 0) w = ScaleByDpi(225);
  return std::min(w, IkkunanLeveys / 2);
}

// Each window of a register gets a name of its own: the first the
// register's, the next ones numbered, as the platform names a second form
// made from the same design.
QString VapaaNimi(TComponent* Owner, const QString& Nimi) {
  if (!Owner || !Owner->FindComponent(Nimi)) return Nimi;
  // Takes the first free number, so with the plain name and "_1" in use the result ends in "_2",
  // and the number of a closed window can come back into use.
  for (int i = 1;; ++i) {
    const QString ehdokas = Nimi + QStringLiteral("_%1").arg(i);
    if (!Owner->FindComponent(ehdokas)) return ehdokas;
  }
}

}  // namespace

// ---------------------------------------------------------------------------
// Windows

TKanta* TCustomRekRuutu::RekKanta() const {
  // The controller's own register comes first, and the lookup by name is the fallback. The result
  // is null without a controller, a register list or a name.
  if (FRekisteri && FRekisteri->Kanta()) return FRekisteri->Kanta();
  TClientKannat* kannat = ClientKannat();
  return FRekisteri && kannat && !FRekisteri->RekNimi().isEmpty() ? kannat->FindRekByName(FRekisteri->RekNimi())
                                                                  : nullptr;
}

QByteArray TCustomRekRuutu::ValitutString() const {
  // The numbers are joined as raw bytes without separators; an empty selection gives an empty
  // array.
  QByteArray b;
  for (int32_t k : Valitut()) b += IntToRaw(k);
  return b;
}

// ---------------------------------------------------------------------------
// The controller

TRekRuutu::TRekRuutu(TCustomRekRuutu* Form) { SetForm(Form); }

// A controller that made its window also writes the settings, frees the card lock and releases the
// form. One that was given a form only detaches from it.
TRekRuutu::~TRekRuutu() {
  if (FOmaIkkuna) {
    // Settings and lock are handled first, since WriteAsetukset reads the window state and list
    // width from the form.
    if (!FAsetuksetKirjoitettu) WriteAsetukset();
    if (FLukittuKortti > 0) VapautaKortti(FLukittuKortti);
  }
  FOikeusNotify.reset();
  FMuutokset.reset();
  // The form's pointer is cleared only when it still points here; another controller may have
  // taken the form over through SetForm.
  if (FForm && FForm->FRekisteri == this) FForm->FRekisteri = nullptr;
  // The form is released only when it is not already closing and the program is not ending. FForm
  // is cleared first, so nothing reaches the form through this controller afterwards.
  if (FOmaIkkuna && FForm && !FIkkunaMenee && !Application->Terminated()) {
    TCustomRekRuutu* f = FForm;
    FForm = nullptr;
    f->Release();
  }
  if (FOmaIkkuna && !Application->Terminated()) RekRuutuPalvelut().PaivitaIkkunaLuettelo();
}

// Links both directions and takes over the form's card editor. Luo reads the editor again after
// InitHenkEdit, which runs later than this.
void TRekRuutu::SetForm(TCustomRekRuutu* Value) {
  FForm = Value;
  if (FForm) {
    FForm->FRekisteri = this;
    FHenkEdit = FForm->FHenkEdit;
  }
}

// The order of the steps matters: the register and change list exist before the window, the editor
// before the menus and special controls, and the settings and sort order before the first search.
void TRekRuutu::Luo(const QString& ARekNimi, const QString& ACaption, const QByteArray& AAvattavat,
                    uint8_t AAvaaja) {
  FAvaaja = AAvaaja;
  if (FHenkEditHeight == 0) FHenkEditHeight = 100;
  FHeightInPix = false;
  SetRekNimi(ARekNimi);
  TClientKannat* kannat = ClientKannat();
  // An unknown name leaves the register null, and the checks of its rights then fail.
  FKanta = kannat ? kannat->FindRekByName(ARekNimi) : nullptr;
  FMuutokset = std::make_unique<TWorkThreadMuutokset>();
  FMuutokset->SetKanta(FKanta);

  auto* ikkuna = new TCustomRekRuutu(Application);
  ikkuna->SetName(VapaaNimi(Application, QStringLiteral("RekRuutu_") + FRekNimi));
  FOmaIkkuna = true;
  SetForm(ikkuna);
  ikkuna->SetRekRuutuCaption(ACaption);
  const TServerFacts facts = ServerFacts();
  ikkuna->SetCaption(QStringLiteral("%1 multiSelkar %2 / %3").arg(ACaption, RekLyhytVersio(), facts.SrvOmistaja));
  ikkuna->InitHenkEdit();
  FHenkEdit = ikkuna->HenkEdit();
  if (facts.SrvTestiKanta) {
    TClientIni ini;
    ini.Read();
    const QString vari = ini.ColorTestMode();
    // A web-style colour has its parts turned round for the platform's blue-green-red order:
    // "#FFCC00" becomes "$0000CCFF". Other values go to StringToColor as they are.
    ikkuna->NimiListaBox->SetColor(StringToColor(vari.startsWith(QLatin1Char('#')) ? QStringLiteral("$00") + vari.mid(5, 2) +
                                                                                 vari.mid(3, 2) + vari.mid(1, 2)
                                                                           : vari));
  }
  const QString nimi = FRekNimi.toLower();
  if (nimi == QLatin1String("opthenk") || nimi == QLatin1String("huoltaja") || nimi == QLatin1String("henkilokunta") ||
      nimi == QLatin1String("hakijat") || nimi == QLatin1String("kirjasto"))
    LuoYleinenLaskuMenu();
  LuoLiitteetMenu();
  CreateSpecialControls();
  ResizeSpecialControls();
  if (nimi == QLatin1String("hankintasop") || nimi == QLatin1String("tyossaohj")) LuoOppisopimusLaskuMenut();
  if (nimi == QLatin1String("kirjasto")) LuoLainaLaskuMenu();

  ikkuna->SetLeft(0);
  ikkuna->SetTop(0);
  ReadAsetukset();
  Application->ProcessMessages();
  // Set before the opening choices below, because a search without an order of its own borrows
  // FAakkostus.
  SetAakkostus(HaeOletusAakkostus());
  SetInfoTieto(HaeInfoTieto());

  // The incoming bytes hold a printout number, a packed search or a plain list of cards. The first
  // two are unpacked and the copy is cleared, so from there on a non-empty copy means a card list.
  QByteArray avattavat = AAvattavat;
  int32_t tulNro = 0;
  bool haku = false;
  TRekRuutuAvattavatHakuParams hakuParams;
  if (TRekRuutuUtils::IsAvattavaTulEdit(avattavat)) {
    tulNro = TRekRuutuUtils::GetAvattavaTulNro(avattavat);
    avattavat.clear();
  } else if (TRekRuutuUtils::IsAvattavatHaku(avattavat)) {
    hakuParams = TRekRuutuUtils::GetAvattavatHakuParams(avattavat);
    haku = true;
    avattavat.clear();
  }
  // A card list needs right 15, except for opener 2. Without the right the window starts with its
  // normal quick searches, but the sizing and prompts below still apply.
  if (!avattavat.isEmpty() && (RekKantaOikeus(FKanta, 15) || FAvaaja == 2)) {
    ikkuna->InitPikaHaut(false);
    ikkuna->HaeLinkinKortti(QString::fromLatin1(avattavat));
  } else if (haku) {
    if (hakuParams.Aakkostus.isEmpty()) hakuParams.Aakkostus = FAakkostus;
    ikkuna->HaeHakuUudestaIkkunasta(hakuParams);
  } else {
    ikkuna->InitPikaHaut(true);
  }
  if (!avattavat.isEmpty()) {
    // A window opened for given cards is made 924 by 668 with a margin of 40, which needs a work
    // area over 964 wide and 708 high. An area of 800 by 600 is maximised instead.
    const TRect tyoalue = Screen->WorkAreaRect();
    if (tyoalue.Height() > 668 + 40 && tyoalue.Width() > 924 + 40)
      ikkuna->SetBounds(40, 40, 924, 668);
    else
      ikkuna->SetWindowState(wsMaximized);
    bool ok = false;
    // A list that is one plain number becomes the prompt value itself, so "15" gives 15, while
    // "15,16" does not parse and gives 1.
    int32_t kehote = QString::fromLatin1(avattavat).toInt(&ok);
    if (!ok) kehote = 1;
    if (FAvaaja == 1 && (FKanta && (FKanta->Nimi().compare(QStringLiteral("Kurssit"), Qt::CaseInsensitive) == 0 ||
                                    FKanta->Nimi().compare(QStringLiteral("Opsi"), Qt::CaseInsensitive) == 0)))
      ikkuna->PromptOnSave = kehote;
    if (FAvaaja == 2) ikkuna->PromptOnVakriSave = kehote;
    ikkuna->UpdateLkm();
  }
  // Comes after the bounds set above, so a work area below the design size ends up maximised
  // whichever way the window was opened.
  if (!CheckRuudunKoko(nullptr)) ikkuna->SetWindowState(wsMaximized);
  ikkuna->Show();
  ikkuna->FormResize();
  EnabloiOikeudet(nullptr);
  if (FHenkEdit) FHenkEdit->UpdateOhjeet();
  // A printout asked for by number opens in the report editor; otherwise a
  // single hit opens as a click on it would.
  if (tulNro > 0)
    ikkuna->AvaaTulostusEditori(tulNro);
  else if (ikkuna->NimiListaBox->Count() == 1)
    ikkuna->ValitseKortti(ikkuna->NimiListaBox->GetNum(0));
  RekRuutuPalvelut().PaivitaIkkunaLuettelo();
}

void TRekRuutu::SetIndex(int32_t Value) {
  // Staying on the same card or moving to the one just locked frees nothing, so a card can be
  // locked first and selected after.
  if (Value != FIndex && Value != FLukittuKortti && FLukittuKortti > 0) VapautaKortti(FIndex);
  // The study-record view keeps its change timer and other notices; only
  // its plain notice goes with the card.
  if (FForm && dynamic_cast<TOppMiniRekRuutu*>(this)) {
    RemoveIlmo(FForm, QStringLiteral("Ilmo"));
  } else if (FForm) {
    FForm->SetChangeAjastin(0);
    RemoveIlmo(FForm);
  }
  FIndex = Value;
  if (FHenkEdit) {
    // Set before the index, so the editor already knows about a group change when it takes the new
    // card. It needs both an open card and more than one selected.
    FHenkEdit->SetRyhmaMuutos(FIndex > 0 && FForm && FForm->ValLkm() > 1);
    FHenkEdit->SetIndex(Value);
  }
  // An open workday calculator follows the card.
  if (TSrvAkkLaskinFrm* laskin = TyopaivaLaskin(FForm); laskin && laskin->Visible()) laskin->SetKortti(FIndex);
  // Runs last, when FIndex and the editor are already on the new card.
  EnabloiOikeudet(nullptr);
}

void TRekRuutu::SetInfoTieto(const QString& Value) {
  FInfoTieto = Value;
  if (FForm) FForm->ShowRekisteriInfo(!Value.isEmpty());
}

void TRekRuutu::KloonaaLisatiedot(int32_t, TRekKortti*) {}

bool TRekRuutu::IsReadOnly() const { return FForm && FForm->ReadOnly(); }

// The same right that Luo requires before it opens a list of cards.
bool TRekRuutu::HakuSallittu() const { return RekKantaOikeus(FKanta, 15); }

// Restores the maximised state and the list width. The setting numbers and their true or false
// argument must match those in WriteAsetukset, or the stored values are not found.
void TRekRuutu::ReadAsetukset() {
  TClientOikeudet* o = RekOikeudet();
  if (!o || !o->Asetukset() || !FForm) return;
  TKayttajaAsetukset* a = o->Asetukset();
  if (FKanta) a->SetKantaNimi(FKanta->Nimi());
  if (a->Asetus(1, true) == "1") FForm->SetWindowState(wsMaximized);
  // The width is fitted to the form's present client width, so it is read after the window state
  // has been set.
  if (FForm->ListaPaneeli)
    FForm->ListaPaneeli->SetWidth(RekListanLeveys(a->Asetus(4, false), FForm->ClientWidth()));
}

void TRekRuutu::WriteAsetukset() {
  TVuDerovuTalk* talk = SelkarTalk();
  TClientOikeudet* o = RekOikeudet();
  // In support mode nothing is written, so a support session leaves the user's own settings as
  // they were.
  if (!talk || !o || !o->Asetukset() || !FForm || talk->Settings().SupportMode) return;
  TKayttajaAsetukset* a = o->Asetukset();
  if (FKanta) a->SetKantaNimi(FKanta->Nimi());
  a->SetAsetus(1, FForm->WindowState() == wsMaximized ? "1" : "0", true);
  if (FForm->ListaPaneeli) a->SetAsetus(4, QByteArray::number(FForm->ListaPaneeli->Width()), false);
  // The recent saved searches and printouts, each in its own section.
  if (FKanta) {
    a->SetKantaNimi(FKanta->Nimi() + QStringLiteral(".hku"));
    a->SetAsetus(1, FForm->RecentHaut(), false);
    a->SetKantaNimi(FKanta->Nimi() + QStringLiteral(".tul"));
    a->SetAsetus(1, FForm->RecentTuls(true), false);
    // The settings object is shared and remembers its section, so it is turned back to the
    // register after the two side sections.
    a->SetKantaNimi(FKanta->Nimi());
  }
}

bool TRekRuutu::CheckPakolliset() { return true; }

bool TRekRuutu::CheckSpecialMuutettu() { return false; }

void TRekRuutu::ClearMuutokset() {
  if (FHenkEdit) FHenkEdit->ClearMuutokset();
}

void TRekRuutu::DropFile(const QString&) {}

// Collects the editor's changes into FMuutokset, which SaveMuutokset then saves; without a change
// list that method returns 0.
void TRekRuutu::GetChanges() {
  if (FHenkEdit && FMuutokset) FHenkEdit->GetChanges(FMuutokset.get());
}

// Reads the old card and lets the editor copy it, then adds fields on top. The added fields are
// set after the copy, as the copy could otherwise replace them.
void TRekRuutu::KloonaaKortista(int32_t Vanha, int32_t KohdeKoulu, bool FullCopy) {
  if (!FKanta || !FHenkEdit) return;
  std::unique_ptr<TRekKortti> kortti = FKanta->RekKorttiCreate();
  kortti->Read(Vanha);
  FHenkEdit->KloonaaKortista(kortti.get(), FullCopy);
  TClientKannat* kannat = ClientKannat();
  // Only a partial copy in the student register gets these additions; a full copy goes to
  // KloonaaLisatiedot instead.
  if (!FullCopy && kannat && FKanta == kannat->FindRekByName(QStringLiteral("OppHenk"))) {
    TVuDerovuTalk* talk = SelkarTalk();
    if (talk && talk->Settings().TammervaMode) {
      // The school comes from the old card's field 15, which is read from the card object and so
      // is not affected by the target school set in the editor below.
      const int32_t koulu = TLinkMulti::First(kortti->Get(15));
      TKanta* koulut = kannat->FindRekByName(QStringLiteral("KoulunTiedot"));
      if (koulu > 0 && koulut) {
        std::unique_ptr<TRekKortti> k = koulut->RekKorttiCreate();
        if (k->Read(koulu)) FHenkEdit->ChangeFieldData(266, k->Get(2));
      }
    }
    FHenkEdit->ChangeFieldData(60005, QByteArray::number(Vanha));
    // A target school of 0 or less leaves field 15 as the editor's copy made it.
    if (KohdeKoulu > 0) FHenkEdit->ChangeFieldData(15, TLinkMulti::ToMulti({KohdeKoulu}));
  }
  if (FullCopy) KloonaaLisatiedot(Vanha, kortti.get());
}

void TRekRuutu::KorttiValittu(TObject*) {}

bool TRekRuutu::KysyEsiTieto(QByteArray&) { return true; }

// Frees the given card on the server, whether or not it is the remembered one, but forgets the
// remembered lock only when the numbers match. Zero and negative numbers are ignored.
void TRekRuutu::VapautaKortti(int32_t Kortti) {
  if (Kortti <= 0) return;
  TVuDerovuTalk* talk = SelkarTalk();
  if (talk && FKanta) talk->VapautaKortti(FKanta, Kortti);
  if (Kortti == FLukittuKortti) FLukittuKortti = 0;
}

void TRekRuutu::KorttiChanged(TObject*, bool) {}

void TRekRuutu::ResizeSpecialControls() {}

int32_t TRekRuutu::SaveMuutokset() { return FMuutokset ? FMuutokset->Save(true) : 0; }

void TRekRuutu::TaytaEsiTieto(const QByteArray&) {}

void TRekRuutu::UpdateSpecialControls() {}

bool TRekRuutu::Clear() { return true; }

// Tries the new lock before giving up the old one. With 12 locked and 15 requested, a refusal
// leaves 12 locked, while success frees 12 and remembers 15.
bool TRekRuutu::LukitseKortti(int32_t Kortti, QString& Viesti) {
  Viesti.clear();
  if (Kortti <= 0) return false;
  TVuDerovuTalk* talk = SelkarTalk();
  if (!talk || !FKanta) return false;
  QString kayttaja;
  if (talk->LukitseKortti(FKanta, Kortti, kayttaja)) {
    // Must come before the assignment below, since VapautaKortti sets FLukittuKortti to zero when
    // it frees the old card.
    if (FLukittuKortti != 0 && FLukittuKortti != Kortti) VapautaKortti(FLukittuKortti);
    FLukittuKortti = Kortti;
    return true;
  }
  // Only a refused lock gets a message; a bad card number or a missing session returns false with
  // Viesti empty.
  const QString lukutila = LocText(5296, QStringLiteral("Avataan lukutilaan."));
  Viesti = kayttaja.isEmpty() ? LocText(5446, QStringLiteral("Kortti on varattu")) + QStringLiteral("\r\n") + lukutila
                              : LocText(5339, QStringLiteral("Kortin on varannut:")) + QLatin1Char(' ') + kayttaja +
                                    QStringLiteral("\r\n") + lukutila;
  return false;
}

// Has the session test the open card against the register's handling rules and blocks the save
// when any rule answers. With no rules or no session the save is allowed.
bool TRekRuutu::CheckKasittelysaannot() {
  TSelkarKentat* kentat = SelkarKentat();
  TSelkarSaantoList* saannot = kentat && FKanta ? kentat->Saannot(FKanta) : nullptr;
  if (!saannot || saannot->Count() == 0) return true;
  TVuDerovuTalk* talk = SelkarTalk();
  if (!talk) return true;
  const QByteArray kortti = FHenkEdit && FHenkEdit->NykKortti() ? FHenkEdit->NykKortti()->Data() : QByteArray();
  // The student register's rules see the curriculum of its study-record panel.
  auto* opp = dynamic_cast<TOppRekRuutu*>(this);
  const QByteArray vastaus =
      talk->GetVirtualWithRekKortti(FKanta->Nimi(), saannot->SaannotStr(), kortti, opp ? opp->Opsi() : nullptr);
  TRawStringList viestit;
  // The answer is a row of two-byte rule indexes, low byte first: bytes 5 and 1 make 261. The loop
  // condition ignores an odd byte at the end.
  for (int i = 0; i + 1 < vastaus.size(); i += 2) {
    // The bytes pass through uint8_t because a plain char may be signed, and a low byte above 127
    // would then spoil the high one.
    const auto idx = static_cast<int16_t>(static_cast<uint8_t>(vastaus[i]) | (static_cast<uint8_t>(vastaus[i + 1]) << 8));
    viestit.Add(PackText16(saannot->GetOhje(idx)) + PackText16(saannot->GetSaanto(idx)));
  }
  if (viestit.Count() == 0) return true;
  ShowSaantoIlmo(FForm, FKanta, viestit, LocText(5387, QStringLiteral("Tallennus estetty")));
  return false;
}

// With a window given, the room is measured from its top left corner to the edges of the work
// area, not from its current size: a left edge at 1500 in an area ending at 1920 leaves 420 to
// compare with the design width.
bool TRekRuutu::RuutuMahtuu(const TRect& Tyoalue, const TRect* Ikkuna) {
  if (Ikkuna)
    return Tyoalue.Right - Ikkuna->Left >= SuunnitteluLeveys && Tyoalue.Bottom - Ikkuna->Top >= SuunnitteluKorkeus;
  return Tyoalue.Width() >= SuunnitteluLeveys && Tyoalue.Height() >= SuunnitteluKorkeus;
}

bool TRekRuutu::CheckRuudunKoko(TCustomForm* Formi) {
  // With no monitor the answer is false, which makes Luo maximise the window.
  if (Screen->MonitorCount() <= 0) return false;
  if (Formi) {
    const TMonitor m = Screen->MonitorFromWindow(Formi);
    const TRect r = Formi->BoundsRect();
    return RuutuMahtuu(m.WorkareaRect, &r);
  }
  // Without a form the main screen's monitor decides, not the primary one.
  TCustomForm* paa = Application ? Application->MainForm() : nullptr;
  return RuutuMahtuu(paa ? Screen->MonitorFromWindow(paa).WorkareaRect : Screen->WorkAreaRect(), nullptr);
}

// Looks for the sort order in three places: the register itself, then a saved search marked as the
// default, and last the plain "K2".
QString TRekRuutu::HaeOletusAakkostus() {
  if (!FKanta) return QStringLiteral("K2");
  QString a = FKanta->Aakkostus();
  if (!a.isEmpty()) return a;
  TVuDerovuTalk* talk = SelkarTalk();
  TClientKannat* kannat = ClientKannat();
  const QString hku = FKanta->Nimi() + QStringLiteral(".hku");
  if (talk && kannat && kannat->FindRekByName(hku)) {
    TPikaHakuOsumat osumat;
    talk->HaeHaku(hku, QStringLiteral("K50=\"2\""), QStringLiteral("#K2"), osumat);
    const QString merkki = LocText(7097, QStringLiteral("(oletus-multi)"));
    for (const auto& h : osumat) {
      // The mark is looked for in the search's name in the user's language. The loop does not stop
      // at the first match, so the last marked search decides.
      if (!h.Nimi.contains(merkki)) continue;
      THaku haku;
      haku.Init(FKanta->Nimi());
      haku.Read(h.Numero);
      a = haku.HakuRivi();
    }
  }
  return a.isEmpty() ? QStringLiteral("K2") : a;
}

// Without a register the text is empty, and SetInfoTieto then hides the info area.
QString TRekRuutu::HaeInfoTieto() { return FKanta ? FKanta->RekisterinInfoTieto() : QString(); }

